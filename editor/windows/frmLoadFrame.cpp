/*
 * Picks a frame from the library and previews it over a sample picture, with one mask colour, plus
 * or minus a tolerance, drawn transparent. Ctrl-clicking the preview picks the mask colour; the
 * tolerance runs from 0 to 255 with an up-down control. Both values are held in the lngInOutPut
 * fields. For the pressed file, both are also written to the library's settings. m_showing is set
 * while the code fills in the tolerance, so that change is not written back.
 */
#include "editor/windows/frmLoadFrame.h"

#include "editor/windows/ApplyLanguage.h"
#include "editor/windows/UpDown.h"
#include "model/AlbumFolder.h"
#include "picture/clsDC.h"
#include "util/QuoralisError.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QVBoxLayout>

frmLoadFrame::frmLoadFrame(QWidget* parent, const Prompts& prompts)
    : LibraryDialog(
          parent, prompts, QStringLiteral("frmLoadFrame"), QStringLiteral("Load Frame"),
          QStringLiteral("Use Picture"),
          QStringLiteral("Press <Ctrl> to pick color, the picked color would be transparent. Approximate "
                         "Color is a scope. If you feel not correctly, please reduce Approximate Color.  "),
          QStringLiteral("AlbumFrame_Form")) {
    auto* caption = new QLabel(QStringLiteral("Current Mask Color :"), this);
    caption->setObjectName(QStringLiteral("lbl(0)"));
    // Shows the colour's stored number on a swatch painted in that colour.
    m_swatch = new QLabel(QStringLiteral("0"), this);
    m_swatch->setObjectName(QStringLiteral("lbl(1)"));
    m_swatch->setAlignment(Qt::AlignCenter);
    m_swatch->setFixedHeight(24);
    m_swatch->setAutoFillBackground(true);
    auto* toleranceCaption = new QLabel(QStringLiteral("Approximate Color :"), this);
    toleranceCaption->setObjectName(QStringLiteral("lbl(5)"));
    m_tolerance = new QLineEdit(QStringLiteral("0"), this);
    m_tolerance->setObjectName(QStringLiteral("lbl(4)"));
    // Read-only, so the tolerance changes only through the up-down control, within 0 to 255.
    m_tolerance->setReadOnly(true);
    m_tolerance->setFixedWidth(60);
    m_ud = new UpDown(m_tolerance, 0, 255, 1, this);
    m_ud->setObjectName(QStringLiteral("UD"));
    auto* row = new QHBoxLayout;
    row->addWidget(m_tolerance);
    row->addWidget(m_ud);
    row->addStretch();
    memberArea()->addWidget(caption);
    memberArea()->addWidget(m_swatch);
    memberArea()->addWidget(toleranceCaption);
    memberArea()->addLayout(row);
    showMaskColor(0);
    pic()->setPicking(true);
    pic()->setToolTip(QStringLiteral("Press Button <Ctrl> and pick color"));
    connect(pic(), &LibraryPreview::released, this, [this](QPoint at, Qt::KeyboardModifiers keys) {
        // Only Ctrl with no other modifier picks a colour, and only while chk() is checked.
        if (keys == Qt::ControlModifier && chk()->isChecked()) pickColor(at);
    });
    connect(m_tolerance, &QLineEdit::textChanged, this, &frmLoadFrame::toleranceChanged);
}

void frmLoadFrame::showMaskColor(qint32 color) {
    m_swatch->setText(QString::number(color));
    const QColor c = colorOfBgr(color);
    // The caption is black on colours with lightness over 128 and white otherwise, so it stays
    // readable.
    m_swatch->setStyleSheet(
        QStringLiteral("background: %1; color: %2; border: 1px solid black;")
            .arg(c.name(), c.lightness() > 128 ? QStringLiteral("black") : QStringLiteral("white")));
}

void frmLoadFrame::memberStart() {
    // With no file chosen before, the preview is just the sample picture.
    m_base = samplePicture();
    showPreview(m_base);
    if (strInOutPutSelectedFile.isEmpty()) return;
    m_overlay = clsDC().getScalePictureFromPicFile(strInOutPutSelectedFile, float(kPreviewSize.width()),
                                                   float(kPreviewSize.height()));
    showMaskColor(lngInOutPutMaskColor);
    // Guarded so that filling in the saved tolerance does not write it back to the library.
    m_showing = true;
    m_tolerance->setText(QString::number(lngInOutPutApproximateColor));
    m_showing = false;
    drawPreview();
}

void frmLoadFrame::memberPressed(const QString& path) {
    m_overlay = clsDC().getFixed_Length_Ratio_Width_PictureFromPicFile(path, float(kPreviewSize.width()),
                                                                       float(kPreviewSize.height()));
    // Settings are looked up by the file's name within the category folder; the held values change
    // before the preview is drawn.
    const library::PictureSettings s = library::SettingsOf(categoryFolder(), QFileInfo(path).fileName());
    lngInOutPutMaskColor = s.maskColor;
    lngInOutPutApproximateColor = s.approximateColor;
    showMaskColor(s.maskColor);
    m_showing = true;
    m_tolerance->setText(QString::number(s.approximateColor));
    m_showing = false;
    drawPreview();
}

void frmLoadFrame::drawPreview() {
    // With no frame or with chk() unchecked, the sample picture is shown alone.
    if (m_overlay.isNull() || !chk()->isChecked()) {
        showPreview(m_base);
        return;
    }
    try {
        // Centres the frame: a 160-wide preview with a 120-wide frame gives x = 20. A frame larger
        // than the preview gives a negative offset.
        const int x = (kPreviewSize.width() - m_overlay.width()) / 2;
        const int y = (kPreviewSize.height() - m_overlay.height()) / 2;
        showPreview(clsDC().getTransparentPicture(m_base, m_overlay, lngInOutPutMaskColor,
                                                  lngInOutPutApproximateColor, x, y));
    } catch (const QuoralisError& e) {
        // On failure the error is reported and the preview keeps what it showed before.
        ReportError(this, QStringLiteral("ShowTransparentPicture"), e);
    }
}

void frmLoadFrame::pickColor(QPoint at) {
    const QImage shown = previewPicture();
    // The point is in the preview picture's pixels; a point outside it does nothing.
    if (!shown.valid(at)) return;
    const qint32 color = bgrOfColor(QColor(shown.pixel(at)));
    lngInOutPutMaskColor = color;
    showMaskColor(color);
    if (!pressedFile().isEmpty()) {
        QString error;
        // A failed save is reported, but the picked colour is still kept and drawn.
        if (!library::SetMaskColor(categoryFolder(), pressedFile(), color, &error)) report(error);
    }
    drawPreview();
}

void frmLoadFrame::toleranceChanged() {
    if (m_showing) return;
    // The library receives the text; the held value receives its number.
    lngInOutPutApproximateColor = m_tolerance->text().toInt();
    if (!pressedFile().isEmpty()) {
        QString error;
        if (!library::SetApproximateColor(categoryFolder(), pressedFile(), m_tolerance->text(), &error))
            report(error);
    }
    drawPreview();
}

void frmLoadFrame::memberUse(bool on) {
    m_swatch->setEnabled(on);
    m_tolerance->setEnabled(on);
    m_ud->setEnabled(on);
    pic()->setEnabled(on);
    // Turning the frame off drops the loaded frame, so turning it on again shows only the sample
    // until a file is pressed.
    if (!on) m_overlay = QImage();
    drawPreview();
}
