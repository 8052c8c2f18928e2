/*
 * Previews a mask picture inside the shared library dialog. memberStart prepares the back picture
 * (BackPicture, or black when it is null) and the sample as the fore picture, both at preview
 * size. Each mask chosen is scaled to the same size and combined with them by clsDC; with no mask,
 * the plain sample is shown.
 */
#include "editor/windows/dlgMaskPicture.h"

#include "picture/clsDC.h"

dlgMaskPicture::dlgMaskPicture(QWidget* parent, const Prompts& prompts)
    : LibraryDialog(
          parent, prompts, QStringLiteral("dlgMaskPicture"), QStringLiteral("Mask Picture"),
          QStringLiteral("Use Mask Picture"),
          QStringLiteral("Use mask picture can make the fore picture be transparent where mask picture is "
                         "black."),
          QStringLiteral("AlbumMaskPicture_Form")) {}

namespace {

QImage atPreviewSize(const QImage& picture) {
    return picture.isNull()
               ? picture
               : picture.scaled(LibraryDialog::kPreviewSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                     .convertToFormat(QImage::Format_RGB32);
}

} // namespace

void dlgMaskPicture::memberStart() {
    m_back = atPreviewSize(BackPicture);
    // Without a back picture, plain black at preview size stands in behind the sample.
    if (m_back.isNull()) {
        m_back = QImage(kPreviewSize, QImage::Format_RGB32);
        m_back.fill(Qt::black);
    }
    m_fore = samplePicture();
    showPreview(m_fore);
    // With no file preselected, the plain sample stays until a mask is pressed.
    if (strInOutPutSelectedFile.isEmpty()) return;
    m_mask = atPreviewSize(QImage(strInOutPutSelectedFile));
    drawPreview();
}

void dlgMaskPicture::memberPressed(const QString& path) {
    m_mask = atPreviewSize(QImage(path));
    drawPreview();
}

void dlgMaskPicture::drawPreview() {
    if (m_mask.isNull()) {
        showPreview(m_fore);
        return;
    }
    showPreview(clsDC().GetAlphaPictureByBorderBitmap(m_back, m_fore, m_mask, 0, 0, 0));
}

// Both turning the mask on and turning it off drop the current mask, so the plain sample shows
// until one is chosen.
void dlgMaskPicture::memberUse(bool) {
    m_mask = QImage();
    drawPreview();
}
