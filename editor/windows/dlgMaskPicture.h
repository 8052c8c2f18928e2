#pragma once

#include "editor/windows/LibraryDialog.h"

// The mask picture library: the sample blended over the back picture through the chosen
// mask (the sample shows where the mask is white, the back picture where it is black).
class dlgMaskPicture : public LibraryDialog {
    Q_OBJECT
public:
    dlgMaskPicture(QWidget* parent, const Prompts& prompts);

    // The picture behind the preview (the album background); none gives the album's own,
    // which the driver hands in.
    QImage BackPicture;

protected:
    void memberStart() override;
    void memberPressed(const QString& path) override;
    void drawPreview() override;
    void memberUse(bool on) override;

private:
    QImage m_back, m_fore, m_mask;
};
