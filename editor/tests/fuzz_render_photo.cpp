// Renders one photo from arbitrary category and photo texts (separated by a NUL byte) over a
// small album with real picture files: no value read from an album may crash the compositor.
// A photo that cannot be drawn is reported by a QuoralisError, which is a result, not a crash.
#include "editor/compose/PhotoCompositor.h"
#include "model/AlbumFolder.h"
#include "model/clsAlbum.h"
#include "model/clsCategory.h"
#include "model/clsPhoto.h"
#include "util/QuoralisError.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

namespace {

// The album folder with the pictures the seed texts name, made once per run.
const QString& albumFolder() {
    static int argc = 1;
    static char name[] = "fuzz_render_photo";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv); // text objects need fonts
    static QTemporaryDir dir;
    static const QString folder = [] {
        albumfolder::MakeAlbumFolders(dir.path());
        const QString main = dir.path() + QStringLiteral("/MainAlbum/");
        QImage picture(24, 16, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        picture.save(main + QStringLiteral("sea1.jpg"), "JPG");
        QImage frame(32, 24, QImage::Format_RGB32);
        frame.fill(Qt::green);
        frame.save(main + QStringLiteral("frame.bmp"), "BMP");
        QImage border(8, 8, QImage::Format_RGB32);
        border.fill(Qt::gray);
        border.save(main + QStringLiteral("border.bmp"), "BMP");
        return dir.path();
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype split = bytes.indexOf('\0');
    const QString categoryText = QString::fromUtf8(split < 0 ? bytes : bytes.left(split));
    const QString photoText = split < 0 ? QString() : QString::fromUtf8(bytes.mid(split + 1));

    clsAlbum album;
    album.setSavePath(albumFolder());
    album.setDesignScreenWidth(64);
    album.setDesignScreenHeight(48);
    clsCategory category;
    category.setObjectString(categoryText);
    clsPhoto photo;
    photo.setObjectString(photoText);
    try {
        photo.LoadLayer();
    } catch (const QuoralisError&) {
    }
    QImage background(64, 48, QImage::Format_RGB32);
    background.fill(Qt::black);
    try {
        PhotoCompositor compositor;
        compositor.init(&album, &category, &photo, background, QSize(64, 48));
        const QImage picture = compositor.PaintPhoto();
        if (picture.size() != QSize(64, 48)) __builtin_trap();
    } catch (const QuoralisError&) {
    }
    return 0;
}
