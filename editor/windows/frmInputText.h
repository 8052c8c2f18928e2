#pragma once

#include "editor/core/TextObjects.h"

#include <QColor>
#include <QDialog>
#include <QFont>
#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class clsAlbum;
class clsCategory;

// "Edit Text": a text object's text, font and colours, a list of macros to insert, and the
// switch that places the text on every photo of the category. Nothing reaches the object
// here: the caller reads look() after OK.
class frmInputText : public QDialog {
    Q_OBJECT
public:
    explicit frmInputText(QWidget* owner);

    // Fills the macro list.
    void init(const clsAlbum& album, const clsCategory* category);

    // The text box takes the text, font and fore and back colours; the mask colour button
    // its colour.
    void setLook(const TextLook& look);
    TextLook look() const;

    bool bolOk() const { return m_ok; }
    bool placeOnAll() const;
    void setPlaceOnAllEnabled(bool enabled);

    // lbl(0) to lbl(4); lbl(2) and lbl(3) are the hidden macro headings.
    QLabel* lbl(int index) const;
    QPlainTextEdit* txtInput() const { return m_text; }
    QListWidget* L() const { return m_macros; }
    // cmd(0) Font, cmd(1) OK, cmd(2) Cancel, cmd(3) Fore Color, cmd(4) Back Color,
    // cmd(5) Mask Color.
    QPushButton* cmd(int index) const;
    QCheckBox* chk() const { return m_placeOnAll; }
    // The colour each colour button is painted in.
    QColor buttonColor(int index) const;

    // Types a macro entry at the caret of the text box; headings insert nothing.
    void InsertMacro(const QString& entry);

    // The font and colour choosers, by default the toolkit's dialogs; nothing means
    // cancelled. Tests answer them.
    std::function<std::optional<QFont>(QWidget* parent, const QFont& start)> chooseFont;
    std::function<std::optional<QColor>(QWidget* parent, const QColor& start)> chooseColor;

    void accept() override;
    void reject() override;

private:
    void pickFont();
    // index 3 fore, 4 back, 5 mask.
    void pickColor(int index);
    void paintButton(int index);
    void showColors();

    std::array<QLabel*, 5> m_lbl{};
    std::array<QPushButton*, 6> m_cmd{};
    std::array<QColor, 6> m_colors{};
    QPlainTextEdit* m_text = nullptr;
    QListWidget* m_macros = nullptr;
    QCheckBox* m_placeOnAll = nullptr;
    qint16 m_charset = 0;
    bool m_ok = false;
    // A chooser is open: another press of a font or colour button is ignored.
    bool m_choosing = false;
};
