// Reads arbitrary bytes as an album text, then builds every category, photo and layer the
// text holds and writes everything back: the forgiving and the strict readers both see it.
#include "model/clsAlbum.h"
#include "model/clsPhoto.h"
#include "model/colCategory.h"
#include "model/colClsLayer.h"
#include "model/colPhoto.h"

#include <cstddef>
#include <cstdint>

namespace {

void exercisePhoto(clsPhoto& photo) {
    try {
        photo.LoadLayer();
    } catch (const QuoralisError&) {
    }
    (void)photo.ObjectString();
    try {
        photo.SaveAndReleaseLayer();
    } catch (const QuoralisError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    clsAlbum album;
    album.setObjectString(text);
    (void)album.CountPhoto();
    exercisePhoto(*album.FrontCover());
    QStringList fields;
    album.getAllFieldName(fields);
    for (const QString& field : fields) {
        try {
            (void)album.getFieldVisible(field);
            (void)album.getFieldWidth(field);
            (void)album.getFieldType(field);
        } catch (const QuoralisError&) {
        }
    }
    for (const auto& category : *album.colCategory()) {
        (void)category->DisplayArea_WPercent();
        category->LoadPhoto();
        for (const auto& photo : *category->colPhoto())
            exercisePhoto(*photo);
        try {
            category->SaveAndReleasePhoto();
        } catch (const QuoralisError&) {
        }
    }
    clsAlbum again;
    again.setObjectString(album.ObjectString());
    return 0;
}
