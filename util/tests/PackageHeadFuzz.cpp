// Fuzz target: the head of a play package, as the launcher reads it from its own file.
#include "util/plain/PlayPackage.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const int fd = ::memfd_create("package", MFD_CLOEXEC);
    if (fd < 0) return 0;
    // The marker somewhere in the first bytes, so the lengths behind it get read too.
    const std::string marker = playpackage::marker();
    const std::size_t at = size > 0 ? data[0] % 64 : 0;
    std::string bytes(reinterpret_cast<const char*>(data), size);
    if (bytes.size() >= at + marker.size()) bytes.replace(at, marker.size(), marker);
    if (::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size())) {
        playpackage::PackageHead head;
        if (playpackage::readPackageHead(fd, head) == playpackage::HeadResult::Ok) {
            // Every program file and the album data lie inside the file.
            for (std::size_t place = 0; place < playpackage::kProgramFileCount; ++place)
                if (head.fileStart[place] + head.fileLength[place] > static_cast<std::int64_t>(bytes.size()))
                    __builtin_trap();
            if (head.dataStart > static_cast<std::int64_t>(bytes.size())) __builtin_trap();
        }
    }
    ::close(fd);
    return 0;
}
