/*
 * Edits a category's photo display area and frame in a fixed-size dialog: eight percent fields
 * with up-down arrows, and a preview on which an area label and eight handle labels can be
 * dragged. init fills the fields from the category, then a short single-shot timer loads the
 * background, sample and frame pictures once and draws the first preview; drawPreview does nothing
 * before that. Every text change writes its field straight to the category, while leaving a field
 * and clicking an arrow re-place the rectangle and redraw. A finished drag rewrites the four area
 * fields. One event filter serves both the fields (key filtering, select on focus) and the nine
 * preview labels (dragging).
 */
#include "editor/windows/dlgAlbumFrame.h"

#include "editor/compose/AlbumBackground.h"
#include "editor/core/LibraryChoice.h"
#include "editor/core/PictureLibrary.h"
#include "editor/windows/ApplyLanguage.h"
#include "editor/windows/LibraryDrivers.h"
#include "editor/windows/UpDown.h"
#include "model/AlbumFolder.h"
#include "model/ValueText.h"
#include "model/clsAlbum.h"
#include "model/clsCategory.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace displayarea;

namespace {

// A null picture comes back null, so callers can still test isNull. Otherwise the picture is
// stretched to the size, ignoring aspect, and converted to 32-bit RGB.
QImage scaledTo(const QImage& picture, QSize size) {
    return picture.isNull() ? picture
                            : picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                  .convertToFormat(QImage::Format_RGB32);
}

// Cursor for each of the nine preview labels by index: 0 is the area label itself with the move
// cursor, and 1 to 8 are the handles with diagonal, vertical or horizontal resize cursors.
const Qt::CursorShape kCursors[9] = {Qt::SizeAllCursor,   Qt::SizeFDiagCursor, Qt::SizeVerCursor,
                                     Qt::SizeBDiagCursor, Qt::SizeHorCursor,   Qt::SizeHorCursor,
                                     Qt::SizeBDiagCursor, Qt::SizeVerCursor,   Qt::SizeFDiagCursor};

} // namespace

dlgAlbumFrame::dlgAlbumFrame(QWidget* parent, const Prompts& prompts)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      m_prompts(prompts) {
    setObjectName(QStringLiteral("dlgAlbumFrame"));
    setWindowTitle(QStringLiteral("Album Frame And Photo Display Area"));
    if (parent) setWindowIcon(parent->window()->windowIcon());
    auto* layout = new QGridLayout(this);
    // SetFixedSize holds the dialog at its layout's size hint, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    m_preview = new QLabel(this);
    m_preview->setObjectName(QStringLiteral("picFrame"));
    m_preview->setFixedSize(kPreviewSize);
    layout->addWidget(m_preview, 0, 0, 3, 1);
    // Label 0 is the area picture and labels 1 to 8 are small white handles. All are children of
    // the preview, so their geometry is in preview pixels, and all send their mouse events through
    // eventFilter.
    for (int i = 0; i < 9; ++i) {
        auto* img = new QLabel(m_preview);
        img->setObjectName(QStringLiteral("img(%1)").arg(i));
        img->setCursor(kCursors[i]);
        img->installEventFilter(this);
        if (i > 0) {
            img->setFixedSize(kHandleSize);
            img->setStyleSheet(QStringLiteral("background: white; border: 1px solid black;"));
        }
        m_img[std::size_t(i)] = img;
    }
    m_img[0]->setToolTip(QStringLiteral("Photo Display Area"));
    // The dashed outline only shows a drag in progress. Being transparent to the mouse, it never
    // takes a press meant for the labels beneath it.
    m_outline = new QLabel(m_preview);
    m_outline->setObjectName(QStringLiteral("shp12"));
    m_outline->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_outline->setStyleSheet(QStringLiteral("border: 1px dashed white; background: transparent;"));
    m_outline->hide();
    // The outline was created after the handles and so lies above them; raising the handles keeps
    // them visible and clickable on top of it.
    for (int i = 1; i < 9; ++i)
        m_img[std::size_t(i)]->raise();

    const char* edges[] = {"L:", "T:", "W:", "H:"};
    for (int f = 0; f < 2; ++f) {
        auto* box =
            new QGroupBox(f == 0 ? QStringLiteral("Photo Area (%)") : QStringLiteral("Frame (%)"), this);
        box->setObjectName(QStringLiteral("fra(%1)").arg(f));
        auto* grid = new QGridLayout(box);
        for (int j = 0; j < 4; ++j) {
            // Fields 0 to 3 are the area's L, T, W and H, and fields 4 to 7 are the frame's; the
            // checks k < 4 elsewhere rely on this numbering.
            const int k = f * 4 + j;
            auto* label = new QLabel(QString::fromLatin1(edges[j]), box);
            label->setObjectName(QStringLiteral("lblVP(%1)").arg(k));
            auto* text = new QLineEdit(box);
            text->setObjectName(QStringLiteral("txtVP(%1)").arg(k));
            text->setFixedWidth(70);
            text->installEventFilter(this);
            auto* ud = new UpDown(text, -1000, 1000, 1, box);
            ud->setObjectName(QStringLiteral("UD(%1)").arg(k));
            grid->addWidget(label, j, 0);
            grid->addWidget(text, j, 1);
            grid->addWidget(ud, j, 2);
            m_txt[std::size_t(k)] = text;
            m_ud[std::size_t(k)] = ud;
            // textChanged fires for typing and for every setText, including the arrows' writes and
            // the drag result, so the category always holds the latest text. editingFinished fires
            // on Enter or when focus leaves the box.
            connect(text, &QLineEdit::textChanged, this, [this, k] { fieldChanged(k); });
            connect(text, &QLineEdit::editingFinished, this, [this, k] { fieldLeft(k); });
            // UpDown connected its own click handler first, and Qt calls slots in connection
            // order, so the text (and through textChanged, the category) is already stepped when
            // this runs. Only area fields move the rectangle.
            for (QToolButton* arrow : {ud->upButton(), ud->downButton()})
                connect(arrow, &QToolButton::clicked, this, [this, k] {
                    if (k < 4) placeRectangle();
                    drawPreview();
                });
        }
        layout->addWidget(box, f, 1);
    }
    auto* buttons = new QVBoxLayout;
    m_load = new QPushButton(QStringLiteral("Load Frame"), this);
    m_load->setObjectName(QStringLiteral("cmd"));
    m_load->setAutoDefault(false);
    m_close = new QPushButton(QStringLiteral("&Close"), this);
    m_close->setObjectName(QStringLiteral("OKButton"));
    m_close->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(m_load);
    buttons->addWidget(m_close);
    layout->addLayout(buttons, 2, 1);
    auto* note = new QLabel(
        QStringLiteral(
            "Note : If your computer speed is slowly, please don't use FRAME here. The function would add "
            "many process and make computer slowly. But you can add FRAME when you EDIT PHOTO."),
        this);
    note->setObjectName(QStringLiteral("lblTitle(5)"));
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("color: #808080;"));
    layout->addWidget(note, 3, 0, 1, 2);
    // Never shown: LoadFrame finds this label by its object name and passes its text as the frame
    // picker's caption.
    auto* caption = new QLabel(QStringLiteral("Load New Album Frame"), this);
    caption->setObjectName(QStringLiteral("lblTitle(4)"));
    caption->hide();

    connect(m_load, &QPushButton::clicked, this, &dlgAlbumFrame::LoadFrame);
    // Close only accepts; the category has already received every change, so there is nothing left
    // to commit.
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    ApplyLanguage(this);
}

void dlgAlbumFrame::init(clsAlbum& album, clsCategory& category) {
    m_album = &album;
    m_category = &category;
    // A category without a display area gets the default values, stored at once, before the fields
    // are read.
    UseDefaultsWhenEmpty(category);
    float values[8];
    for (int k = 0; k < 8; ++k)
        values[k] = Field(category, k);
    // Each text change stores its field, so the texts are set from the values read first.
    for (int k = 0; k < 8; ++k)
        m_txt[std::size_t(k)]->setText(FieldText(values[k]));
    placeRectangle();
    // The first draw loads and scales pictures, so it is put off by 20 ms. The m_drawn guard makes
    // it run once, whether the timer or a direct call comes first.
    QTimer::singleShot(20, this, &dlgAlbumFrame::drawFirstPreview);
}

void dlgAlbumFrame::drawFirstPreview() {
    if (m_drawn || !m_album) return;
    m_drawn = true;
    m_background = GetAlbumBackgroundPicture(*m_album, kPreviewSize.width(), kPreviewSize.height());
    m_sample = scaledTo(QImage(library::SamplePicturePath()), kPreviewSize);
    loadFrame();
    drawPreview();
}

// Callers make sure album and category are set. An empty frame name or an empty resolved path
// leaves the frame null, and DrawPreview then gets no frame picture.
void dlgAlbumFrame::loadFrame() {
    const QString path = albumfolder::albumFilePath(m_album->SavePath(), albumfolder::kMainAlbum,
                                                    m_category->FramePictureName());
    m_frame = m_category->FramePictureName().isEmpty() || path.isEmpty()
                  ? QImage()
                  : scaledTo(QImage(path), kPreviewSize);
}

void dlgAlbumFrame::fieldChanged(int k) {
    // Before init has set the category, text changes are not stored anywhere.
    if (m_category) SetField(*m_category, k, FieldFraction(m_txt[std::size_t(k)]->text()));
}

void dlgAlbumFrame::fieldLeft(int k) {
    // Only an emptied area field is turned into "0", which textChanged then stores; an emptied
    // frame field stays empty.
    if (k < 4) {
        if (m_txt[std::size_t(k)]->text().trimmed().isEmpty())
            m_txt[std::size_t(k)]->setText(QStringLiteral("0"));
        placeRectangle();
    }
    drawPreview();
}

void dlgAlbumFrame::placeRectangle() {
    // Reads the area from the four texts rather than the category, so the rectangle matches
    // exactly what the fields show, converted to preview pixels.
    m_rect = AreaOfFields({m_txt[0]->text(), m_txt[1]->text(), m_txt[2]->text(), m_txt[3]->text()},
                          QSizeF(kPreviewSize));
    const auto places = HandlePlaces(m_rect, QSizeF(kHandleSize));
    // The label geometry clamps negative sizes to zero, while m_rect keeps them. For example, a
    // negative W gives a zero-width area label but the negative value still reaches HandlePlaces
    // and later drags.
    const QRect area(int(std::lround(m_rect.x)), int(std::lround(m_rect.y)),
                     int(std::lround(std::max(0.0, m_rect.w))), int(std::lround(std::max(0.0, m_rect.h))));
    m_img[0]->setGeometry(area);
    m_outline->setGeometry(area);
    for (int i = 1; i < 9; ++i)
        m_img[std::size_t(i)]->move(int(std::lround(places[std::size_t(i)].x())),
                                    int(std::lround(places[std::size_t(i)].y())));
}

void dlgAlbumFrame::drawPreview() {
    // No category means init has not run, and !m_drawn means the pictures are not loaded yet.
    // m_busy stops a nested call while a draw is still running.
    if (!m_category || !m_drawn || m_busy) return;
    m_busy = true;
    QImage background = m_background;
    // With no album background picture, the preview is drawn over plain black at preview size.
    if (background.isNull()) {
        background = QImage(kPreviewSize, QImage::Format_RGB32);
        background.fill(Qt::black);
    }
    // The composed picture is kept in m_shown so previewPicture can return it.
    m_shown = DrawPreview(background, m_sample, m_frame, *m_category);
    m_preview->setPixmap(QPixmap::fromImage(m_shown));
    m_busy = false;
}

void dlgAlbumFrame::LoadFrame() {
    if (!m_album || !m_category) return;
    const library::Frame before = library::FrameOf(*m_category);
    library::Frame after = before;
    const auto* caption = findChild<QLabel*>(QStringLiteral("lblTitle(4)"));
    GB::SelectFramePicture(this, m_prompts, m_album->SavePath(), caption ? caption->text() : QString(),
                           after.file, after.maskColor, after.approximateColor);
    // When SetFrame reports false, the current frame picture and preview are kept as they are.
    if (!library::SetFrame(*m_category, after)) return;
    loadFrame();
    drawPreview();
}

// Text boxes are matched first and always return after their own handling. Otherwise, only the
// nine preview labels get drag handling, and every other object goes to the base filter.
bool dlgAlbumFrame::eventFilter(QObject* watched, QEvent* event) {
    for (int k = 0; k < 8; ++k) {
        if (watched != m_txt[std::size_t(k)]) continue;
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            const QString text = key->text();
            // Numbers only: digits, ".", "-" and editing keys; anything else beeps.
            if (!text.isEmpty() && text[0].isPrint() && !text[0].isDigit() && text[0] != u'.' &&
                text[0] != u'-') {
                // Swallowing the key means the character never reaches the line edit. Backspace,
                // arrows and other keys with empty or non-printable text pass through.
                QApplication::beep();
                return true;
            }
        } else if (event->type() == QEvent::FocusIn) {
            // Deferred by a zero timer so it runs after the line edit has handled the focus change
            // and any click that caused it, which would otherwise clear the selection.
            QTimer::singleShot(0, m_txt[std::size_t(k)], &QLineEdit::selectAll);
        }
        return QDialog::eventFilter(watched, event);
    }
    int part = -1;
    for (int i = 0; i < 9; ++i)
        if (watched == m_img[std::size_t(i)]) part = i;
    if (part < 0) return QDialog::eventFilter(watched, event);
    // The cast is only dereferenced in the mouse cases below; other event types fall to the
    // default branch.
    auto* mouse = static_cast<QMouseEvent*>(event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // A second press during a drag, or a press with any other button, is swallowed and starts
        // nothing.
        if (m_dragPart >= 0 || mouse->button() != Qt::LeftButton) return true;
        m_dragPart = part;
        m_pressAt = mouse->globalPosition();
        // Each move computes from the start rectangle and the total offset since the press, not
        // step by step, so rounding does not build up. Global coordinates keep the offset
        // independent of which label was pressed.
        m_dragStart = m_dragged = m_rect;
        m_img[0]->setStyleSheet(QStringLiteral("border: 1px solid black;"));
        m_outline->show();
        return true;
    case QEvent::MouseMove: {
        if (m_dragPart < 0) return true;
        const QPointF d = mouse->globalPosition() - m_pressAt;
        // Drag turns the pressed part and the total offset into the new rectangle. Only the
        // outline follows the mouse; the fields and the category change on release.
        m_dragged = Drag(m_dragStart, m_dragPart, d.x(), d.y());
        m_outline->setGeometry(int(std::lround(m_dragged.x)), int(std::lround(m_dragged.y)),
                               int(std::lround(std::max(0.0, m_dragged.w))),
                               int(std::lround(std::max(0.0, m_dragged.h))));
        return true;
    }
    case QEvent::MouseButtonRelease: {
        // The area label's style is reset on every release, even one that ended no drag.
        m_img[0]->setStyleSheet(QString());
        if (m_dragPart < 0) return true;
        m_dragPart = -1;
        m_outline->hide();
        const double values[4] = {
            PercentOf(m_dragged.x, kPreviewSize.width()), PercentOf(m_dragged.y, kPreviewSize.height()),
            PercentOf(m_dragged.w, kPreviewSize.width()), PercentOf(m_dragged.h, kPreviewSize.height())};
        // Each setText stores its field through fieldChanged. placeRectangle then re-reads the
        // formatted texts, so the rectangle matches the rounded values shown.
        for (int k = 0; k < 4; ++k)
            m_txt[std::size_t(k)]->setText(valuetext::formatSingle(float(values[k])));
        placeRectangle();
        drawPreview();
        return true;
    }
    default:
        return QDialog::eventFilter(watched, event);
    }
}
