#pragma once

#include "editor/core/PrintLayout.h"

#include <QDialog>
#include <QImage>
#include <QPoint>
#include <array>
#include <functional>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class UpDown;

// "Print Preview": one picture on one page of the editor's printer. Margins in millimetres
// (kept in "profile.ini"), the printed size in percent of the picture's own size, copies, the
// printer's settings, and the picture's place, set by buttons or by dragging it in the scaled
// drawing of the page. The layout rules are the core's (PrintLayout.h); this window shows
// them and passes the user's changes on.
class frmPrintPreview : public QDialog {
    Q_OBJECT
public:
    // Shows the printer set-up for the printer, owned by the window; true when confirmed.
    using PrinterSetup = std::function<bool(QPrinter&, QWidget*)>;

    // `printer` is the editor's printer: its settings changed here stay with it. Without
    // `setup`, "Printer Setting ..." shows the toolkit's print dialog.
    frmPrintPreview(QWidget* owner, QPrinter& printer, PrinterSetup setup = {});
    ~frmPrintPreview() override;

    // Hands the window its picture: its natural size, the margins from "profile.ini", then
    // "Auto Size".
    void init(const QImage& picture);

    // Controls by the names the language file and the tests use.
    // P(0) the preview area, P(1) the page, P(3) the printable area.
    QWidget* P(int index) const;
    QLabel* lbl(int index) const { return index == 1 ? m_shadow : nullptr; }
    QWidget* S(int index) const { return index == 0 ? m_frame : nullptr; }
    QLabel* Img() const { return m_image; }
    // txtVP(0..3) margins L, T, R, B; txtVP(4), txtVP(5) size W, H; txtVP(6) copies.
    QLineEdit* txtVP(int index) const;
    UpDown* UD(int index) const;
    // cmd(0) "Printer Setting ...", cmd(1) "Start Print", cmd(2) "Auto Size", cmd(3) "Origin
    // Size", cmd(4) "Align left and top", cmd(5) "Align Center".
    QPushButton* cmd(int index) const;

    const PrintLayout& printLayout() const { return m_layout; }
    const QImage& picture() const { return m_picture; }
    QPrinter& printer() const { return m_printer; }
    // Why the last "Start Print" printed nothing (empty when it printed); not shown.
    QString lastPrintError() const { return m_lastPrintError; }

    void PrinterSetting();
    void StartPrint();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void buildControls();
    void marginChanged(int index);
    void sizeChanged(int index);
    void copiesChanged();
    // A button's layout step, then the update.
    void runCommand(void (*command)(PrintLayout&));
    // Rewrites the size and copies boxes (all but `typedBox`, which the user is typing in)
    // and redraws. Outside a change handling, a size box whose text changed takes the printed
    // size back from its new percentage.
    void updateBoxes(int typedBox = -1);
    // True when the text changed.
    bool setBoxText(int index, const QString& text);
    void recomputeMargins();
    void redraw();
    void dragStart(QPoint at);
    void dragMove(QPoint at);
    void dragEnd();

    QPrinter& m_printer;
    PrinterSetup m_setup;
    QImage m_picture;
    PrintLayout m_layout;
    QString m_lastPrintError;
    QSize m_imageSize; // of the scaled copy Img shows

    QFrame* m_preview = nullptr;
    QLabel* m_shadow = nullptr;
    QWidget* m_page = nullptr;
    QWidget* m_printable = nullptr;
    QWidget* m_frame = nullptr;
    QLabel* m_image = nullptr;
    std::array<QLineEdit*, 7> m_boxes{};
    std::array<UpDown*, 6> m_upDowns{};
    std::array<QPushButton*, 6> m_buttons{};

    bool m_dragging = false;
    QPoint m_grab; // the mouse in Img when the drag started

    // Re-entry guards: a nested call of the same step returns at once.
    bool m_inChange = false;
    bool m_inCommand = false;
    bool m_inRedraw = false;
    bool m_centred = false;
};
