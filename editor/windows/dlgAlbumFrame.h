#pragma once

#include "editor/compose/DisplayArea.h"
#include "editor/windows/Prompts.h"

#include <QDialog>
#include <QImage>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class UpDown;
class clsAlbum;
class clsCategory;

// "Album Frame And Photo Display Area": the active category's display area (typed in percent
// or dragged with a rectangle and eight handles on the preview) and its frame (rectangle in
// percent, picture from the frame library). Every change goes to the category at once.
class dlgAlbumFrame : public QDialog {
    Q_OBJECT
public:
    dlgAlbumFrame(QWidget* parent, const Prompts& prompts);

    // Fills the fields (a category without display area gets the defaults, stored at once),
    // places the rectangle and starts Timer1, which draws the first preview.
    void init(clsAlbum& album, clsCategory& category);

    QLabel* picFrame() const { return m_preview; }
    QLabel* img(int i) const { return m_img[std::size_t(i)]; }
    QLineEdit* txtVP(int k) const { return m_txt[std::size_t(k)]; }
    UpDown* UD(int k) const { return m_ud[std::size_t(k)]; }
    QPushButton* cmd() const { return m_load; }
    QPushButton* OKButton() const { return m_close; }
    QImage previewPicture() const { return m_shown; }
    displayarea::Rect areaRect() const { return m_rect; }

    // Draws the first preview now if Timer1 has not yet.
    void drawFirstPreview();
    void LoadFrame();

    static constexpr QSize kPreviewSize{416, 311};
    static constexpr QSize kHandleSize{7, 7};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fieldChanged(int k);
    void fieldLeft(int k);
    void placeRectangle();
    void drawPreview();
    void loadFrame();

    const Prompts& m_prompts;
    clsAlbum* m_album = nullptr;
    clsCategory* m_category = nullptr;
    QLabel* m_preview = nullptr;
    std::array<QLabel*, 9> m_img{};
    QLabel* m_outline = nullptr; // shp12
    std::array<QLineEdit*, 8> m_txt{};
    std::array<UpDown*, 8> m_ud{};
    QPushButton* m_load = nullptr;
    QPushButton* m_close = nullptr;
    QImage m_background, m_sample, m_frame, m_shown;
    displayarea::Rect m_rect, m_dragStart, m_dragged;
    int m_dragPart = -1;
    QPointF m_pressAt;
    bool m_drawn = false;
    bool m_busy = false;
};
