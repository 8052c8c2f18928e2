/*
 * Adds background settings to the shared library dialog: a colour swatch button, an opacity slider
 * from 0 to 100, and three draw-style radio buttons. The public fields lngInOutBackColor,
 * lngInOutDrawStyle and sngAlpha carry the settings in and out. memberStart shows them, the
 * controls write back to them, and each change redraws a preview that clsDC builds at the album
 * display size and that is then scaled down. The chosen picture is used only while the dialog's
 * check box is on.
 */
#include "editor/windows/dlgBackground.h"

#include "editor/core/LibraryChoice.h"
#include "picture/clsDC.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

dlgBackground::dlgBackground(QWidget* parent, const Prompts& prompts)
    : LibraryDialog(parent, prompts, QStringLiteral("dlgBackground"), QStringLiteral("Dialog Caption"),
                    QStringLiteral("Use Background Picture"),
                    QStringLiteral("You can get many background by adjusting picture, backcolor, alpha."),
                    QStringLiteral("AlbumBackGround_Form")) {
    auto* colorCaption = new QLabel(QStringLiteral("BackColor :"), this);
    colorCaption->setObjectName(QStringLiteral("lbl(0)"));
    // The swatch's text is the colour's number and its fill is the colour itself; showBackColor
    // keeps both in step.
    m_swatch = new QPushButton(QStringLiteral("0"), this);
    m_swatch->setObjectName(QStringLiteral("lbl(1)"));
    m_swatch->setAutoDefault(false);
    m_swatch->setToolTip(QStringLiteral("Click to choose the back colour"));
    auto* alphaCaption = new QLabel(QStringLiteral("Alpha :"), this);
    alphaCaption->setObjectName(QStringLiteral("lbl(4)"));
    m_slider = new QSlider(Qt::Horizontal, this);
    m_slider->setObjectName(QStringLiteral("S"));
    m_slider->setRange(0, 100);
    m_slider->setPageStep(10);
    m_slider->setValue(100);
    memberArea()->addWidget(colorCaption);
    memberArea()->addWidget(m_swatch);
    memberArea()->addWidget(alphaCaption);
    memberArea()->addWidget(m_slider);
    const char* styles[] = {"Tile", "Center", "Stretch"};
    for (int i = 0; i < 3; ++i) {
        m_opt[std::size_t(i)] = new QRadioButton(QString::fromLatin1(styles[i]), this);
        m_opt[std::size_t(i)]->setObjectName(QStringLiteral("opt(%1)").arg(i));
        memberArea()->addWidget(m_opt[std::size_t(i)]);
        // toggled fires for the button turned off as well as the one turned on; only the one
        // turned on records its index as the draw style.
        connect(m_opt[std::size_t(i)], &QRadioButton::toggled, this, [this, i](bool on) {
            if (!on) return;
            lngInOutDrawStyle = i;
            drawPreview();
        });
    }
    showBackColor(0);
    connect(m_swatch, &QPushButton::clicked, this, &dlgBackground::chooseBackColor);
    connect(m_slider, &QSlider::valueChanged, this, [this](int value) {
        // While memberStart moves the slider to match sngAlpha, this returns early, so sngAlpha
        // keeps its exact value instead of being rounded to hundredths.
        if (m_showing) return;
        sngAlpha = float(value) / 100;
        drawPreview();
    });
}

void dlgBackground::showBackColor(qint32 color) {
    m_swatch->setText(QString::number(color));
    const QColor c = colorOfBgr(color);
    // Text is black on colours lighter than 128 and white otherwise, so the number stays readable
    // on its own colour.
    m_swatch->setStyleSheet(
        QStringLiteral("background: %1; color: %2; border: 1px solid black; padding: 4px;")
            .arg(c.name(), c.lightness() > 128 ? QStringLiteral("black") : QStringLiteral("white")));
}

void dlgBackground::chooseBackColor() {
    QColor colour = colorOfBgr(lngInOutBackColor);
    // With no colour chooser, or a cancelled one, the colour and preview stay unchanged.
    if (!prompts().chooseColor || !prompts().chooseColor(this, colour)) return;
    lngInOutBackColor = bgrOfColor(colour);
    showBackColor(lngInOutBackColor);
    drawPreview();
}

void dlgBackground::memberStart() {
    showBackColor(lngInOutBackColor);
    // The style indexes m_opt, so it is clamped first; for example, 5 becomes 2 (stretch).
    lngInOutDrawStyle = std::clamp(lngInOutDrawStyle, 0, 2);
    m_showing = true;
    m_opt[std::size_t(lngInOutDrawStyle)]->setChecked(true);
    // With no selected file, opacity resets to fully opaque; otherwise the slider shows the given
    // alpha.
    if (!strInOutPutSelectedFile.isEmpty()) {
        m_picture = QImage(strInOutPutSelectedFile).convertToFormat(QImage::Format_RGB32);
        m_slider->setValue(int(std::lround(sngAlpha * 100)));
    } else {
        sngAlpha = 1;
        m_slider->setValue(100);
    }
    m_showing = false;
    drawPreview();
}

void dlgBackground::memberPressed(const QString& path) {
    m_picture = QImage(path).convertToFormat(QImage::Format_RGB32);
    drawPreview();
}

void dlgBackground::drawPreview() {
    // With the check box off, an empty picture is passed; the draw style goes as upper-case text.
    const QImage design = clsDC().GetDrawBackPicture(
        chk()->isChecked() ? m_picture : QImage(), lngAlbumDisplayWidth, lngAlbumDisplayHeight,
        lngInOutBackColor, library::DrawStyleText(lngInOutDrawStyle).toUpper(), sngAlpha);
    // If nothing could be drawn, the previous preview stays.
    if (design.isNull()) return;
    showPreview(design.scaled(kPreviewSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                    .convertToFormat(QImage::Format_RGB32));
}

// Turning the picture on or off enables or disables the style buttons and drops any picture held
// so far.
void dlgBackground::memberUse(bool on) {
    for (QRadioButton* o : m_opt)
        o->setEnabled(on);
    m_picture = QImage();
    drawPreview();
}
