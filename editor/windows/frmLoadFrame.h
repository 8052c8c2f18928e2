#pragma once

#include "editor/windows/LibraryDialog.h"

class QLineEdit;
class UpDown;

// The frame and picture object library: the chosen picture drawn over the sample with its
// mask colour transparent. Ctrl and a click on the preview picks the mask colour; the
// tolerance steps with an up-down. Both are remembered per picture in "frame.ini".
class frmLoadFrame : public LibraryDialog {
    Q_OBJECT
public:
    frmLoadFrame(QWidget* parent, const Prompts& prompts);

    qint32 lngInOutPutMaskColor = 0;
    qint32 lngInOutPutApproximateColor = 0;

    QLabel* swatch() const { return m_swatch; }
    QLineEdit* tolerance() const { return m_tolerance; }
    UpDown* UD() const { return m_ud; }
    // Ctrl+release on the preview at that point, as the mouse gives it.
    void pickColor(QPoint at);

protected:
    void memberStart() override;
    void memberPressed(const QString& path) override;
    void drawPreview() override;
    void memberUse(bool on) override;

private:
    void showMaskColor(qint32 color);
    void toleranceChanged();

    QLabel* m_swatch = nullptr;
    QLineEdit* m_tolerance = nullptr;
    UpDown* m_ud = nullptr;
    QImage m_base;    // the sample at the preview size
    QImage m_overlay; // the chosen picture fitted into the preview
    bool m_showing = false;
};
