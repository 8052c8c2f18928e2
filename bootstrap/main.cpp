/*
 * Finds the folder of its own executable and the per-user system folder, then hands both and the
 * first argument to unfurl::install, whose result becomes the exit code.
 */
#include "bootstrap/Unfurl.h"
#include "util/plain/PrivateFolder.h"

#include <climits>
#include <cstdio>
#include <string>
#include <unistd.h>

int main(int argc, char** argv) {
    char self[PATH_MAX];
    // readlink adds no terminating null, so the returned length builds the string; a failure or
    // empty result is refused.
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return unfurl::kRefused;
    const std::string own(self, static_cast<std::size_t>(n));
    const std::string system = systemFolderPath();
    if (system.empty()) {
        // A home that does not exist is not made here: it is not this program's to create.
        const std::string wanted = systemFolderPath(false);
        std::fprintf(stderr, "unfurl: %s: the per-user system folder cannot be made (%s)\n",
                     wanted.empty() ? "$HOME" : wanted.c_str(),
                     wanted.empty() ? "HOME is not set" : "its home or data folder does not exist");
        return unfurl::kNoSystemFolder;
    }
    return unfurl::install(own.substr(0, own.rfind('/')), argc > 1 ? argv[1] : "", system);
}
