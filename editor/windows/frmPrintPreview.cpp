/*
 * Shows one picture on a scaled drawing of the printer's page and lets the user set margins, the
 * printed size in percent, copies, printer settings and the picture's place, then print. The
 * window keeps a PrintLayout, changes it through the core's layout functions from box edits,
 * buttons and drags, then updateBoxes rewrites the derived boxes and redraw places the page,
 * shadow, printable area, dotted frame and picture widgets. Writing a box fires its textChanged
 * again, so the flags m_inChange, m_inCommand and m_inRedraw stop nested runs. The constructor
 * builds the controls; init must then hand over the picture, which loads the margins and runs Auto
 * Size.
 */
#include "editor/windows/frmPrintPreview.h"

#include "editor/core/PrintPicture.h"
#include "editor/print/Printers.h"
#include "editor/windows/ApplyLanguage.h"
#include "editor/windows/UpDown.h"
#include "picture/Rounding.h"
#include "picture/clsDC.h"
#include "util/QuoralisError.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The preview area and the window, in twips as designed.
constexpr int kPreviewTwips = 6195;
constexpr int kWindowWidthTwips = 8025;
constexpr int kWindowHeightTwips = 6330;
constexpr int kColumnWidthTwips = 1575;
constexpr int kButtonHeightTwips = 375;
constexpr int kBoxHeightTwips = 315;
constexpr int kBoxWidthTwips = 780;
// A scaled copy larger than this is left to the label to stretch: it would cost far more
// memory than the screen can show.
constexpr int kLargestPreviewPicture = 4096;

// Twips to whole pixels; a value exactly halfway between two pixels goes to the even one.
int px(double twips) {
    return roundHalfEven(twips / kTwipsPerPixel);
}

// Width and height are clamped at 0 so a negative size never reaches setGeometry; the position is
// not clamped and may lie outside the parent.
QRect pixels(const QRectF& twips) {
    return {px(twips.x()), px(twips.y()), std::max(0, px(twips.width())), std::max(0, px(twips.height()))};
}

// Sets a flag for a scope and puts the old value back on every way out.
class FlagScope {
public:
    // Restores the old value rather than false. A nested scope on the same flag, such as the quiet
    // scope in updateBoxes inside marginChanged, therefore leaves it set until the outer scope
    // ends.
    explicit FlagScope(bool& flag) : m_flag(flag), m_old(flag) { m_flag = true; }
    ~FlagScope() { m_flag = m_old; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& m_flag;
    bool m_old;
};

// S(0): the dotted frame around the printable area, drawn inverting what lies below it.
class DottedFrame : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // Inverting the destination keeps the dots visible on any colour below them.
        painter.setCompositionMode(QPainter::RasterOp_NotDestination);
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        // Shrinking by one pixel keeps the one-pixel line inside the widget's rectangle.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

// The frames' rows sit close, as in the designed frames.
void compact(QGridLayout* grid) {
    grid->setContentsMargins(px(90), px(60), px(90), px(90));
    grid->setVerticalSpacing(px(45));
    grid->setHorizontalSpacing(px(45));
}

QWidget* filled(QWidget* widget, const QColor& colour) {
    // Without auto-fill the Window colour set below would not be painted as the background.
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    return widget;
}

bool showPrintDialog(QPrinter& printer, QWidget* owner) {
    QPrintDialog dialog(&printer, owner);
    dialog.setObjectName(QStringLiteral("PrinterSetup"));
    // The dialog only sets the printer up here; the printing is "Start Print".
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
        if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok)) ok->setText(QStringLiteral("OK"));
    // True only when the user accepts the dialog; a cancel leaves the caller to skip any update.
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

frmPrintPreview::frmPrintPreview(QWidget* owner, QPrinter& printer, PrinterSetup setup)
    : QDialog(owner), m_printer(printer), m_setup(setup ? std::move(setup) : PrinterSetup(showPrintDialog)) {
    setObjectName(QStringLiteral("frmPrintPreview"));
    setWindowTitle(QStringLiteral("Print Preview"));
    // A fixed border with a close button only: no minimise or maximise.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    if (owner) setWindowIcon(owner->windowIcon());
    buildControls();
    ApplyLanguage(this);
    // The designed size, or larger where the texts (translated ones too) need it.
    layout()->activate();
    setFixedSize(sizeHint().expandedTo(QSize(px(kWindowWidthTwips), px(kWindowHeightTwips))));
    // Copies come from the printer. The margin boxes still hold their default "10" until init
    // loads the stored ones.
    m_layout.copies = m_printer.copyCount();
    recomputeMargins();
}

frmPrintPreview::~frmPrintPreview() = default;

void frmPrintPreview::buildControls() {
    auto* top = new QHBoxLayout(this);
    top->setContentsMargins(px(60), px(60), px(60), px(60));
    // The gap between preview and column: 6360 - 60 - 6195 = 105 twips.
    top->setSpacing(px(6360 - 60 - kPreviewTwips));

    m_preview = new QFrame(this);
    m_preview->setObjectName(QStringLiteral("P(0)"));
    m_preview->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_preview->setLineWidth(2);
    m_preview->setFixedSize(px(kPreviewTwips), px(kPreviewTwips));
    filled(m_preview, palette().color(QPalette::Dark));
    top->addWidget(m_preview, 0, Qt::AlignTop);

    // The shadow is a sibling of the page under the preview; redraw lowers it so the page covers
    // it.
    m_shadow = new QLabel(m_preview);
    m_shadow->setObjectName(QStringLiteral("lbl(1)"));
    filled(m_shadow, QColor(64, 64, 64));
    m_page = filled(new QWidget(m_preview), palette().color(QPalette::HighlightedText));
    m_page->setObjectName(QStringLiteral("P(1)"));
    // The printable area is a child of the page, so redraw places it in page coordinates without
    // the preview's content offset.
    m_printable = filled(new QWidget(m_page), palette().color(QPalette::HighlightedText));
    m_printable->setObjectName(QStringLiteral("P(3)"));
    m_frame = new DottedFrame(m_printable);
    m_frame->setObjectName(QStringLiteral("S(0)"));
    // Mouse presses pass through the frame, so they reach the picture below it.
    m_frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_image = new QLabel(m_printable);
    m_image->setObjectName(QStringLiteral("Img"));
    m_image->setScaledContents(true);
    m_image->setToolTip(QStringLiteral("Move me"));
    m_image->setCursor(Qt::SizeAllCursor);
    // The filter turns this label's mouse events into the drag.
    m_image->installEventFilter(this);

    // The column keeps the designed width unless a caption (a translated one too) needs more.
    auto* column = new QVBoxLayout;
    column->setSpacing(0);
    const int columnWidth = px(kColumnWidthTwips);

    auto makeBox = [this](int index, const QString& text) {
        auto* box = new QLineEdit(text, this);
        box->setObjectName(QStringLiteral("txtVP(%1)").arg(index));
        box->setFixedHeight(px(kBoxHeightTwips));
        box->setAlignment(Qt::AlignRight);
        // The filter selects a box's whole text when it gains focus.
        box->installEventFilter(this);
        m_boxes[std::size_t(index)] = box;
        return box;
    };
    auto makeUpDown = [this](int index, double minimum, double maximum) {
        // Binds to the box of the same index, so makeBox for that index must run first, as addRow
        // does.
        auto* upDown = new UpDown(m_boxes[std::size_t(index)], minimum, maximum, 1, this);
        upDown->setObjectName(QStringLiteral("UD(%1)").arg(index));
        upDown->setFixedHeight(px(kBoxHeightTwips));
        m_upDowns[std::size_t(index)] = upDown;
        return upDown;
    };
    auto makeButton = [this](int index, const QString& text) {
        auto* button = new QPushButton(text, this);
        button->setObjectName(QStringLiteral("cmd(%1)").arg(index));
        button->setAutoDefault(false);
        button->setFixedHeight(px(kButtonHeightTwips));
        m_buttons[std::size_t(index)] = button;
        return button;
    };
    auto addRow = [&](QGridLayout* grid, int row, int index, const QString& caption, const QString& text,
                      double minimum, double maximum) {
        auto* label = new QLabel(caption, this);
        label->setObjectName(QStringLiteral("lblVP(%1)").arg(index));
        grid->addWidget(label, row, 0);
        QLineEdit* box = makeBox(index, text);
        box->setFixedWidth(px(kBoxWidthTwips));
        grid->addWidget(box, row, 1);
        grid->addWidget(makeUpDown(index, minimum, maximum), row, 2);
    };

    // The limits of the up-down controls: margins up to 100 mm, sizes up to ten times the
    // picture's own size. Typed values may go beyond them.
    auto* margins = new QGroupBox(QStringLiteral("Page Margin (mm)"), this);
    margins->setObjectName(QStringLiteral("fraMargin"));
    auto* marginGrid = new QGridLayout(margins);
    compact(marginGrid);
    const char* const sides[] = {"L:", "T:", "R:", "B:"};
    for (int i = 0; i < 4; ++i)
        addRow(marginGrid, i, i, QString::fromLatin1(sides[i]), QStringLiteral("10"), 0, 100);
    margins->setMinimumWidth(columnWidth);
    column->addWidget(margins);
    // The designed gap, 1860 - 60 - 1695 = 105 twips, between the two frames.
    column->addSpacing(px(1860 - 60 - 1695));

    auto* size = new QGroupBox(QStringLiteral("Size (%)"), this);
    size->setObjectName(QStringLiteral("fraSize"));
    auto* sizeGrid = new QGridLayout(size);
    compact(sizeGrid);
    // The size boxes start empty; updateBoxes fills them once a picture is laid out.
    addRow(sizeGrid, 0, 4, QStringLiteral("W:"), QString(), 1, 1000);
    addRow(sizeGrid, 1, 5, QStringLiteral("H:"), QString(), 1, 1000);
    sizeGrid->addWidget(makeButton(2, QStringLiteral("Auto Size")), 2, 0, 1, 3);
    sizeGrid->addWidget(makeButton(3, QStringLiteral("Origin Size")), 3, 0, 1, 3);
    size->setMinimumWidth(columnWidth);
    column->addWidget(size);
    column->addSpacing(px(3900 - 1860 - 1935));

    column->addWidget(makeButton(4, QStringLiteral("Align left and top")));
    column->addSpacing(px(4320 - 3900 - 375));
    column->addWidget(makeButton(5, QStringLiteral("Align Center")));
    column->addSpacing(px(4800 - 4320 - 375));
    auto* copies = new QHBoxLayout;
    auto* copiesLabel = new QLabel(QStringLiteral("Print Copies:"), this);
    copiesLabel->setObjectName(QStringLiteral("lblCopies"));
    copies->addWidget(copiesLabel);
    copies->addWidget(makeBox(6, QStringLiteral("1")));
    // The copies box width: 7935 - 7380 = 555 twips.
    m_boxes[6]->setFixedWidth(px(7935 - 7380));
    column->addLayout(copies);
    column->addStretch(1);
    column->addWidget(makeButton(0, QStringLiteral("Printer Setting ...")));
    column->addSpacing(px(5880 - 5460 - 375));
    column->addWidget(makeButton(1, QStringLiteral("Start Print")));
    top->addLayout(column);

    // Connected after every box is built with its starting text, so construction runs no change
    // handling. A later setText fires only when the text differs.
    for (int i = 0; i < 4; ++i)
        connect(m_boxes[std::size_t(i)], &QLineEdit::textChanged, this, [this, i] { marginChanged(i); });
    for (int i : {4, 5})
        connect(m_boxes[std::size_t(i)], &QLineEdit::textChanged, this, [this, i] { sizeChanged(i); });
    connect(m_boxes[6], &QLineEdit::textChanged, this, &frmPrintPreview::copiesChanged);
    connect(m_buttons[0], &QPushButton::clicked, this, &frmPrintPreview::PrinterSetting);
    connect(m_buttons[1], &QPushButton::clicked, this, &frmPrintPreview::StartPrint);
    connect(m_buttons[2], &QPushButton::clicked, this, [this] { runCommand(AutoSize); });
    connect(m_buttons[3], &QPushButton::clicked, this, [this] { runCommand(OriginSize); });
    connect(m_buttons[4], &QPushButton::clicked, this, [this] { runCommand(AlignLeftTop); });
    connect(m_buttons[5], &QPushButton::clicked, this, [this] { runCommand(AlignCenter); });
}

QWidget* frmPrintPreview::P(int index) const {
    // There is no P(2); any index other than 0, 1 or 3 gives null.
    switch (index) {
    case 0:
        return m_preview;
    case 1:
        return m_page;
    case 3:
        return m_printable;
    default:
        return nullptr;
    }
}

QLineEdit* frmPrintPreview::txtVP(int index) const {
    return index >= 0 && index < int(m_boxes.size()) ? m_boxes[std::size_t(index)] : nullptr;
}

UpDown* frmPrintPreview::UD(int index) const {
    return index >= 0 && index < int(m_upDowns.size()) ? m_upDowns[std::size_t(index)] : nullptr;
}

QPushButton* frmPrintPreview::cmd(int index) const {
    return index >= 0 && index < int(m_buttons.size()) ? m_buttons[std::size_t(index)] : nullptr;
}

void frmPrintPreview::init(const QImage& picture) {
    m_picture = picture;
    // Clearing the remembered size makes redraw build a new scaled copy even when the new picture
    // shows at the old picture's size.
    m_imageSize = {};
    const QSize natural = NaturalSizeTwips(picture.size());
    m_layout.naturalWidth = natural.width();
    m_layout.naturalHeight = natural.height();
    // A filling that changes a box's text runs its change handling, which saves it again.
    for (int side = 0; side < 4; ++side)
        m_boxes[std::size_t(side)]->setText(ReadPrintMargin(side));
    // Margins must be in the layout before Auto Size works out the printed size from the page.
    recomputeMargins();
    runCommand(AutoSize);
}

void frmPrintPreview::recomputeMargins() {
    // The page is asked of the printer each time, so new printer settings take effect at the next
    // recompute.
    const QSize page = PrintablePageTwips(m_printer);
    m_layout.pageWidth = page.width();
    m_layout.pageHeight = page.height();
    ApplyMargins(m_layout, {BoxValue(m_boxes[0]->text()), BoxValue(m_boxes[1]->text()),
                            BoxValue(m_boxes[2]->text()), BoxValue(m_boxes[3]->text())});
}

void frmPrintPreview::marginChanged(int index) {
    if (m_inChange) return;
    // The guard also mutes the textChanged that the correcting setText below fires, and the ones
    // updateBoxes fires.
    FlagScope guard(m_inChange);
    QLineEdit* box = m_boxes[std::size_t(index)];
    const QString checked = MarginTextAfterChange(box->text());
    if (checked != box->text()) box->setText(checked);
    recomputeMargins();
    // Stores the corrected text, not what was typed.
    WritePrintMargin(index, box->text());
    updateBoxes();
}

void frmPrintPreview::sizeChanged(int index) {
    if (m_inChange) return;
    FlagScope guard(m_inChange);
    const double percent = BoxValue(m_boxes[std::size_t(index)]->text());
    // Only the layout changes here; updateBoxes(index) then rewrites the other size box and
    // redraws, leaving the typed box as it is.
    if (index == 4)
        SetPrintedWidthPercent(m_layout, percent);
    else
        SetPrintedHeightPercent(m_layout, percent);
    // The box keeps what is being typed into it ("45." on the way to "45.5").
    updateBoxes(index);
}

void frmPrintPreview::copiesChanged() {
    if (m_inChange) return;
    FlagScope guard(m_inChange);
    // The printer holds the copy count. updateBoxes copies it into the layout and rewrites box 6
    // from ShownTexts.
    m_printer.setCopyCount(CopiesAfterChange(m_boxes[6]->text(), m_printer.copyCount()));
    updateBoxes();
}

void frmPrintPreview::runCommand(void (*command)(PrintLayout&)) {
    // A button's command cannot start while another command, the printer setup or a print is
    // running.
    if (m_inCommand) return;
    FlagScope guard(m_inCommand);
    command(m_layout);
    updateBoxes();
}

bool frmPrintPreview::setBoxText(int index, const QString& text) {
    QLineEdit* box = m_boxes[std::size_t(index)];
    // Comparing first avoids a textChanged and reports whether the shown text really changed.
    if (box->text() == text) return false;
    box->setText(text);
    return true;
}

void frmPrintPreview::updateBoxes(int typedBox) {
    // Taken before the quiet scope below sets m_inChange: true for buttons, drags and printer
    // setup, false inside a box's change handling.
    const bool fromCommand = !m_inChange;
    m_layout.copies = m_printer.copyCount();
    const PrintBoxTexts texts = ShownTexts(m_layout);
    bool widthChanged = false;
    bool heightChanged = false;
    {
        // The window's own writing runs no change handling of its own.
        FlagScope quiet(m_inChange);
        if (typedBox != 4) widthChanged = setBoxText(4, texts.width);
        if (typedBox != 5) heightChanged = setBoxText(5, texts.height);
        setBoxText(6, texts.copies);
    }
    // After a button or a drag the printed size follows the percentages now shown.
    if (fromCommand) {
        if (widthChanged) SetPrintedWidthPercent(m_layout, BoxValue(texts.width));
        if (heightChanged) SetPrintedHeightPercent(m_layout, BoxValue(texts.height));
    }
    redraw();
}

void frmPrintPreview::redraw() {
    if (m_inRedraw) return;
    FlagScope guard(m_inRedraw);
    // Margins are read again from the boxes and printer on each redraw, so a change from any path
    // shows.
    recomputeMargins();
    const QRect inner = m_preview->contentsRect();
    // The preview's inner size in pixels times kTwipsPerPixel gives twips for the core's geometry.
    const PrintPreviewGeometry g = PreviewGeometry(m_layout, inner.size() * kTwipsPerPixel);
    m_page->setGeometry(pixels(g.page).translated(inner.topLeft()));
    m_shadow->setGeometry(pixels(g.shadow).translated(inner.topLeft()));
    m_shadow->lower();
    m_printable->setGeometry(pixels(g.printable));
    m_frame->setGeometry(m_printable->rect());
    // The picture's rectangle is in printable-area coordinates, matching m_image's parent.
    const QRect image = pixels(PreviewImageRect(m_layout, QSizeF(m_printable->size() * kTwipsPerPixel)));
    m_image->setGeometry(image);
    m_frame->raise();
    // The picture stays above the dotted frame; the frame stays above the printable area's fill.
    m_image->raise();
    // A move alone keeps the current pixmap; only a new size builds a new scaled copy.
    if (image.size() == m_imageSize) return;
    m_imageSize = image.size();
    // A smooth copy at the shown size; the label would only stretch the picture coarsely.
    QImage shown = m_picture;
    // An empty or oversized rectangle leaves the full picture to the label's own stretching.
    if (!image.isEmpty() && image.width() <= kLargestPreviewPicture &&
        image.height() <= kLargestPreviewPicture) {
        try {
            shown = clsDC().GetScalePictureFromObj(m_picture, image.width(), image.height());
        } catch (const QuoralisError&) {
            shown = m_picture;
        }
    }
    m_image->setPixmap(shown.isNull() ? QPixmap() : QPixmap::fromImage(shown));
}

void frmPrintPreview::dragStart(QPoint at) {
    if (m_dragging) return;
    m_dragging = true;
    // The grab point is in Img's coordinates.
    m_grab = at;
}

void frmPrintPreview::dragMove(QPoint at) {
    if (!m_dragging) return;
    // The grabbed point stays under the mouse; the picture may leave the printable area.
    m_image->move(m_image->pos() + at - m_grab);
}

void frmPrintPreview::dragEnd() {
    if (!m_dragging) return;
    m_dragging = false;
    // Converts Img's position back to the picture's place in the layout. updateBoxes then redraws,
    // placing Img again from the layout.
    const QPoint place = PicturePlaceFromPreview(m_layout, QPointF(m_image->pos() * kTwipsPerPixel),
                                                 QSizeF(m_printable->size() * kTwipsPerPixel));
    m_layout.pictureLeft = place.x();
    m_layout.pictureTop = place.y();
    updateBoxes();
}

void frmPrintPreview::PrinterSetting() {
    if (m_inCommand) return;
    FlagScope guard(m_inCommand);
    // A cancelled setup changes nothing, and nothing is redrawn.
    if (!m_setup || !m_setup(m_printer, this)) return;
    recomputeMargins();
    updateBoxes();
}

void frmPrintPreview::StartPrint() {
    if (m_inCommand) return;
    FlagScope guard(m_inCommand);
    // A failed print shows no message; the printer's own queue tells the user.
    m_lastPrintError = PrintOnPrinter(m_printer, m_picture, m_layout);
}

bool frmPrintPreview::eventFilter(QObject* watched, QEvent* event) {
    // Every press, move and release on the picture is consumed, so the label never handles them
    // itself. Only the left button starts or ends a drag.
    if (watched == m_image) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                dragStart(static_cast<QMouseEvent*>(event)->position().toPoint());
            return true;
        case QEvent::MouseMove:
            dragMove(static_cast<QMouseEvent*>(event)->position().toPoint());
            return true;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) dragEnd();
            return true;
        default:
            break;
        }
    } else if (event->type() == QEvent::FocusIn) {
        // A box that gets the focus selects its whole text, after the click that focused it.
        if (auto* box = qobject_cast<QLineEdit*>(watched)) QTimer::singleShot(0, box, &QLineEdit::selectAll);
    }
    return QDialog::eventFilter(watched, event);
}

void frmPrintPreview::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centred on the first show only; later shows keep where the user moved the window.
    if (m_centred) return;
    m_centred = true;
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - frameGeometry().center() + pos());
}

void frmPrintPreview::done(int result) {
    // Closing ends any drag and releases the picture, so picture() is empty afterwards.
    m_dragging = false;
    m_image->clear();
    m_picture = QImage();
    QDialog::done(result);
}
