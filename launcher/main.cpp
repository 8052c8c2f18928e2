/*
 * Runs the package that is this executable, found through /proc/self/exe, with the arguments after
 * argv[0].
 */
#include "launcher/Launch.h"

#include <climits>
#include <unistd.h>

int main(int argc, char** argv) {
    char self[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return bootwrap::kNoPackage;
    self[n] = '\0';
    return bootwrap::run(self, std::vector<std::string>(argv + 1, argv + argc));
}
