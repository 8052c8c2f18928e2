// Loading, wrapping, saving and the screen depth query of clsDC.
#include "native/VexAlbumPicture.h"
#include "picture/DCError.h"
#include "picture/JpegCodec.h"
#include "picture/PictureBuffers.h"
#include "picture/PictureFile.h"
#include "picture/clsDC.h"
#include "util/PathResolver.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QWindow>

QImage clsDC::getOriginPictureFromPicFile(const QString& FilePathAndName) {
    const QString path = existingPictureFile(FilePathAndName);
    if (path.isEmpty()) return {};
    return loadPictureFile(path).picture;
}

QImage clsDC::CreateBitmapPicture(const QImage& hBmp, const QList<QRgb>& hPal) {
    if (hBmp.isNull()) return {};
    if (!hPal.isEmpty() && hBmp.format() == QImage::Format_Indexed8) {
        QImage indexed = hBmp;
        indexed.setColorTable(hPal);
        return asRgb32(indexed);
    }
    return asRgb32(hBmp);
}

QImage clsDC::CreatePictureFrom24BitBitmap(const QImage& hBmp) {
    return CreateBitmapPicture(hBmp, {});
}

QImage clsDC::CreatePictureFromDC(const QImage& hDCSrc, int LeftSrc, int TopSrc, int WidthSrc,
                                  int HeightSrc) {
    // Surfaces here are true-colour images, so there is never a palette to capture.
    return getCutPictureOfMainPicture(hDCSrc, LeftSrc, TopSrc, WidthSrc, HeightSrc);
}

QImage clsDC::CaptureWindow(WId hWndSrc, bool Client, int LeftSrc, int TopSrc, int WidthSrc, int HeightSrc) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return {};
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || WidthSrc <= 0 || HeightSrc <= 0) return {};
    if (!Client) {
        // With its frame: grab the desktop at the frame's place, for windows of this process.
        const auto windows = QGuiApplication::allWindows();
        for (QWindow* window : windows) {
            if (window->winId() != hWndSrc) continue;
            const QPoint origin = window->frameGeometry().topLeft();
            return asRgb32(
                screen->grabWindow(0, origin.x() + LeftSrc, origin.y() + TopSrc, WidthSrc, HeightSrc)
                    .toImage());
        }
    }
    return asRgb32(screen->grabWindow(hWndSrc, LeftSrc, TopSrc, WidthSrc, HeightSrc).toImage());
}

void clsDC::SaveDCPicture(const QImage& inPicture, const QString& FilePathAndName) {
    if (inPicture.isNull())
        dcerror::raise(dcerror::kInvalidPicture, QStringLiteral("SaveDCPicture"), FilePathAndName);
    if (!writeFileAtomically(resolvePathCase(FilePathAndName), encodeBmp(inPicture)))
        dcerror::raise(dcerror::kFileAccess, QStringLiteral("SaveDCPicture"), FilePathAndName);
}

bool clsDC::SavePictureAsFile(const QImage& pic, const QString& PathFilename,
                              const QString& strFileExtraFilename) {
    const QString kind = strFileExtraFilename.toUpper();
    if (kind == QLatin1String("JPG") || kind == QLatin1String("JPEG")) {
        // The encoder works from memory, so no temporary BMP is needed; a failed encoding
        // or write leaves no file and is not reported, as with the outside encoder.
        writeFileAtomically(resolvePathCase(PathFilename), jpegcodec::encode(pic, 90));
        return false;
    }
    SaveDCPicture(pic, PathFilename);
    return false;
}

std::uint8_t clsDC::GetCurrentScreenBMPBitsCount() {
    // The native library has no screen of its own; tell it what the display reports.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            VexAlbumPicture::setScreenBitsCount(screen->depth());
    int bits = 0;
    VexAlbumPicture().TestDCBitscount(bits);
    return static_cast<std::uint8_t>(bits);
}
