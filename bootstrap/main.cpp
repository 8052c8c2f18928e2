#include "bootstrap/Unfurl.h"
#include "util/plain/PrivateFolder.h"

#include <climits>
#include <string>
#include <unistd.h>

int main(int argc, char** argv) {
    char self[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return unfurl::kRefused;
    const std::string own(self, static_cast<std::size_t>(n));
    const std::string system = systemFolderPath();
    if (system.empty()) return unfurl::kNoSystemFolder;
    return unfurl::install(own.substr(0, own.rfind('/')), argc > 1 ? argv[1] : "", system);
}
