#pragma once

#include "editor/windows/LibraryDialog.h"

#include <array>

class QRadioButton;
class QSlider;

// The background library: the album background made from the chosen picture with the back
// colour, the draw style and the opacity, previewed at the design size scaled down.
class dlgBackground : public LibraryDialog {
    Q_OBJECT
public:
    dlgBackground(QWidget* parent, const Prompts& prompts);

    qint32 lngInOutBackColor = 0;
    int lngInOutDrawStyle = 0; // 0 tile, 1 centre, 2 stretch
    float sngAlpha = 1;
    int lngAlbumDisplayWidth = 1024;
    int lngAlbumDisplayHeight = 768;

    QPushButton* swatch() const { return m_swatch; }
    QSlider* S() const { return m_slider; }
    QRadioButton* opt(int i) const { return m_opt[std::size_t(i)]; }
    // A click on the swatch: the colour dialog.
    void chooseBackColor();

protected:
    void memberStart() override;
    void memberPressed(const QString& path) override;
    void drawPreview() override;
    void memberUse(bool on) override;

private:
    void showBackColor(qint32 color);

    QPushButton* m_swatch = nullptr;
    QSlider* m_slider = nullptr;
    std::array<QRadioButton*, 3> m_opt{};
    QImage m_picture; // at its own size
    bool m_showing = false;
};
