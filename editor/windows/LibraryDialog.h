#pragma once

#include "editor/core/PictureLibrary.h"
#include "editor/windows/Prompts.h"

#include <QDialog>
#include <QImage>
#include <QLabel>
#include <array>
#include <vector>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QPushButton;
class QScrollBar;
class QToolButton;
class QVBoxLayout;

// The preview of a library dialog: shows a picture and tells of a mouse release with the
// keys held (Ctrl picks a colour in the frame dialog).
class LibraryPreview : public QLabel {
    Q_OBJECT
public:
    explicit LibraryPreview(QWidget* parent);
    void setPicking(bool picking) { m_picking = picking; }
signals:
    void released(QPoint at, Qt::KeyboardModifiers keys);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_picking = false;
};

// The family of picture library dialogs: a category list, a strip of thumbnail buttons, a
// preview on the sample photo, the category and picture commands, OK and Cancel, and the
// switch that turns the picture off. The members (frame, background, mask picture) add
// their own controls and previews.
class LibraryDialog : public QDialog {
    Q_OBJECT
public:
    // In: the library root (with a final "/"); in/out: the current file's store name (given
    // only when it exists in the store), "" when switched off, else the chosen library file.
    QString strInCategoryPath;
    QString strInOutPutSelectedFile;
    bool bolOk = false;

    QComboBox* cboCategory() const { return m_category; }
    QToolButton* optPic(int k) const;
    int pictureCount() const { return m_shown; }
    LibraryPreview* pic() const { return m_preview; }
    QPushButton* cmd(int i) const { return m_cmd[std::size_t(i)]; }
    QPushButton* OKButton() const { return m_ok; }
    QPushButton* CancelButton() const { return m_cancel; }
    QCheckBox* chk() const { return m_chk; }
    QScrollBar* V() const { return m_bar; }
    // The picture the preview shows now.
    QImage previewPicture() const { return m_shownPreview; }

    // The first tick of Timer1: fills the categories, starts the member and opens the
    // category last used. Runs once.
    void start();

    // The commands.
    void AddCategory();
    void DeleteCategory();
    void AddPicture();
    void DeletePicture();
    void pressPicture(int k);

    static constexpr QSize kPreviewSize{400, 300};
    static constexpr QSize kButtonSize{150, 112};

protected:
    LibraryDialog(QWidget* parent, const Prompts& prompts, const QString& name, const QString& caption,
                  const QString& useCaption, const QString& hint, const QString& settingsSection);

    // The wheel over the strip scrolls it.
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Where the member puts its own controls (right of the preview, above the commands).
    QVBoxLayout* memberArea() const { return m_memberArea; }
    void showPreview(const QImage& picture);
    QImage samplePicture() const; // scaled to the preview size
    QString categoryFolder() const { return m_folder; }
    QString pressedFile() const { return m_pressedFile; }
    void report(const QString& text);
    const Prompts& prompts() const { return m_prompts; }

    virtual void memberStart() = 0;
    virtual void memberPressed(const QString& path) = 0;
    virtual void drawPreview() = 0;
    // The switch turned the picture on or off (after the common controls followed it).
    virtual void memberUse(bool on) = 0;

private:
    void fillCategories(const QString& select);
    void openCategory(const QString& showName);
    void fillStrip();
    void placeButtons();
    void useToggled(bool on);
    void setCommon(bool enabled);

    const Prompts& m_prompts;
    QString m_section;
    bool m_started = false;
    bool m_busy = false;
    QComboBox* m_category = nullptr;
    QWidget* m_strip = nullptr;
    QScrollBar* m_bar = nullptr;
    std::vector<QToolButton*> m_buttons;
    std::vector<QString> m_buttonFiles; // the full path each button shows
    int m_shown = 0;
    LibraryPreview* m_preview = nullptr;
    QImage m_shownPreview;
    std::array<QPushButton*, 4> m_cmd{};
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QCheckBox* m_chk = nullptr;
    QVBoxLayout* m_memberArea = nullptr;
    QList<library::Category> m_categories;
    QString m_folder;      // the open category's folder path with a final "/", or ""
    QString m_pressedFile; // the pressed picture's name
    QString m_lastCategoryName;
};

// Colours are kept as the album keeps them, 0x00BBGGRR.
QColor colorOfBgr(qint32 bgr);
qint32 bgrOfColor(const QColor& colour);
