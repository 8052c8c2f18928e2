// Picture files come from users and from album packages: no bytes may crash the reader.
#include "picture/PictureFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    // At full size, and DCT-scaled as thumbnails are.
    const LoadedPicture full = decodePictureData(bytes);
    const LoadedPicture small = decodePictureData(bytes, [](QSize) { return QSize(16, 16); });
    if (!full.picture.isNull() && full.picture.format() != QImage::Format_RGB32) __builtin_trap();
    if (!small.picture.isNull() && small.originSize.isEmpty()) __builtin_trap();
    return 0;
}
