/*
 * Edits one photo of an album as layers of objects drawn over a grey area: a floating, draggable
 * panel lists the layers and holds the selected object's values, and a canvas shows the composed
 * picture with that object's outline. Every change goes through edit or pushEdit, which capture
 * the layers as text before and after and push a PhotoEditCommand; undo and redo restore those
 * texts. PaintPhoto composes on a worker with the panel disabled, and most actions wait until
 * m_paintOver is set again. On closing, done waits for any paint, saves panel settings to the
 * profile, releases pending store files and clears the undo stack.
 */
#include "editor/windows/frmEditPhoto.h"

#include "editor/compose/CanvasGeometry.h"
#include "editor/compose/PhotoRender.h"
#include "editor/compose/ResultPictures.h"
#include "editor/core/AlbumCommands.h"
#include "editor/core/Profile.h"
#include "editor/core/TextObjects.h"
#include "editor/core/Wallpaper.h"
#include "editor/windows/ApplyLanguage.h"
#include "editor/windows/EditTextObject.h"
#include "editor/windows/EditorIcons.h"
#include "editor/windows/LibraryDrivers.h"
#include "editor/windows/PhotoCanvas.h"
#include "editor/windows/frmPrintPreview.h"
#include "model/AlbumFolder.h"
#include "model/clsAlbum.h"
#include "model/clsCategory.h"
#include "model/clsLayer.h"
#include "model/clsObjectInLayer.h"
#include "model/clsPhoto.h"
#include "model/colClsLayer.h"
#include "model/colObjectInLayer.h"
#include "picture/Rounding.h"
#include "picture/clsDC.h"
#include "util/ProgramFolder.h"
#include "util/QuoralisError.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QUndoStack>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// The messages, as hidden labels the language file translates: lbl(0), lbl(9), lbl(12),
// lbl(13), lbl(15), lbl(16).
struct Message {
    // index is the number in the hidden label's name, lbl(index); it skips the numbers taken by
    // visible labels such as lbl(1), lbl(2) and lbl(11).
    int index;
    const char* text;
};
constexpr Message kMessages[] = {
    {0, "Please input the new layer name :"},
    {9, "The layer name is exists!"},
    {12, "Are you sure to delete layer \"[1]\"?"},
    {13, "Load Border File"},
    {15, "Load Picture Object"},
    {16, "Load Album Frame Object"},
};

// How near, in canvas coordinates, a point must come to a handle for HandleAt to pick it; the size
// readout is also offset from its handle by this amount in both directions.
constexpr int kHandleReach = 6;

// Panel buttons never become the default button, so Enter pressed in a panel field is not taken as
// a click on one of them.
QPushButton* textButton(QWidget* parent, int index, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QStringLiteral("cmd(%1)").arg(index));
    button->setAutoDefault(false);
    return button;
}

// Named Txt(index) like the rest of the panel's boxes and held to [minimum, maximum].
QSpinBox* numberBox(QWidget* parent, int index, int minimum, int maximum) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(QStringLiteral("Txt(%1)").arg(index));
    box->setRange(minimum, maximum);
    // A typed value counts on Enter or when the box is left; the arrows count at once.
    box->setKeyboardTracking(false);
    box->setAlignment(Qt::AlignRight);
    return box;
}

// Returns the text, possibly translated, of hidden label lbl(index), or an empty string when no
// such label exists.
QString messageText(const QWidget* window, int index) {
    const auto* label = window->findChild<QLabel*>(QStringLiteral("lbl(%1)").arg(index));
    return label ? label->text() : QString();
}

} // namespace

// One edit of the photo's layers: undo and redo go between the layers' texts, and move the
// releases of store files that the edit stopped using (or added) along with them.
class PhotoEditCommand : public QUndoCommand {
public:
    using Selection = frmEditPhoto::Selection;
    // before and after are the layers as text around the edit, the selections say what to
    // reselect, dropped lists store files the edit stopped using and added those it brought in.
    PhotoEditCommand(frmEditPhoto* window, const QString& text, QStringList before, QStringList after,
                     Selection selectedBefore, Selection selectedAfter, QStringList dropped,
                     QStringList added)
        : QUndoCommand(text), m_window(window), m_before(std::move(before)), m_after(std::move(after)),
          m_selectedBefore(std::move(selectedBefore)), m_selectedAfter(std::move(selectedAfter)),
          m_dropped(std::move(dropped)), m_added(std::move(added)) {}

    void redo() override {
        // Pushed after the edit was made: the first redo has nothing to do.
        if (m_done) {
            m_done = false;
            return;
        }
        // Redoing adds the dropped files to m_pending with 1 and the added ones with -1; undo
        // applies the opposite counts, so the pending counts always follow the layer state being
        // restored.
        m_window->m_pending.add(m_dropped, 1);
        m_window->m_pending.add(m_added, -1);
        m_window->restoreLayers(m_after, m_selectedAfter.layer, m_selectedAfter.object);
    }
    void undo() override {
        m_window->m_pending.add(m_dropped, -1);
        m_window->m_pending.add(m_added, 1);
        m_window->restoreLayers(m_before, m_selectedBefore.layer, m_selectedBefore.object);
    }

private:
    frmEditPhoto* m_window;
    QStringList m_before, m_after;
    Selection m_selectedBefore, m_selectedAfter;
    QStringList m_dropped, m_added;
    // True only until QUndoStack::push makes its first call to redo.
    bool m_done = true;
};

// Creates the undo stack, the Edit menu, the grey area with the canvas, and the panel, then
// restores the panel's position and the two remembered check boxes from the profile. m_chk[0] is
// made here, the other check boxes in makePanel.
frmEditPhoto::frmEditPhoto(QWidget* owner, Prompts prompts) : QDialog(owner), m_prompts(std::move(prompts)) {
    setObjectName(QStringLiteral("frmEditPhoto"));
    setWindowTitle(QStringLiteral("Edit Photo"));
    setWindowFlag(Qt::Window);
    if (owner) setWindowIcon(owner->windowIcon());
    m_undo = new QUndoStack(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* menus = new QMenuBar(this);
    QMenu* editMenu = menus->addMenu(QStringLiteral("&Edit"));
    editMenu->setObjectName(QStringLiteral("mnuEdit"));
    QAction* undo = editMenu->addAction(QStringLiteral("&Undo"));
    undo->setObjectName(QStringLiteral("mnuUndo"));
    undo->setShortcut(QKeySequence::Undo);
    QAction* redo = editMenu->addAction(QStringLiteral("&Redo"));
    redo->setObjectName(QStringLiteral("mnuRedo"));
    // Both Ctrl+Y and the platform's own redo key redo.
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence::Redo});
    // Nothing is undone while a composition reads the layers.
    connect(undo, &QAction::triggered, this, [this] {
        if (m_paintOver && m_drag == DragHandle::None) m_undo->undo();
    });
    connect(redo, &QAction::triggered, this, [this] {
        if (m_paintOver && m_drag == DragHandle::None) m_undo->redo();
    });
    // The menu items are enabled exactly while the stack has something to undo or redo.
    connect(m_undo, &QUndoStack::canUndoChanged, undo, &QAction::setEnabled);
    connect(m_undo, &QUndoStack::canRedoChanged, redo, &QAction::setEnabled);
    undo->setEnabled(false);
    redo->setEnabled(false);
    layout->setMenuBar(menus);

    // The grey area is watched so that its resizes refit the canvas and a right click on it
    // toggles the panel.
    m_grey = new QWidget(this);
    m_grey->setObjectName(QStringLiteral("P(0)"));
    m_grey->setAutoFillBackground(true);
    QPalette grey = m_grey->palette();
    grey.setColor(QPalette::Window, QColor(128, 128, 128));
    m_grey->setPalette(grey);
    m_grey->installEventFilter(this);
    layout->addWidget(m_grey, 1);
    // The canvas is a child of the grey area, so placeCanvas positions it in the grey area's
    // coordinates; its mouse signals drive selection and dragging.
    m_canvas = new PhotoCanvas(m_grey);
    connect(m_canvas, &PhotoCanvas::pressed, this, &frmEditPhoto::canvasPressed);
    connect(m_canvas, &PhotoCanvas::moved, this, &frmEditPhoto::canvasMoved);
    connect(m_canvas, &PhotoCanvas::released, this, &frmEditPhoto::canvasReleased);
    m_panel = makePanel();

    // The Hide box is never shown: F2 and right clicks toggle it through togglePanel, and its
    // state is what the profile keeps.
    m_chk[0] = new QCheckBox(QStringLiteral("&Hide ( Key <F2> )"), this);
    m_chk[0]->setObjectName(QStringLiteral("chk(0)"));
    m_chk[0]->hide();
    connect(m_chk[0], &QCheckBox::toggled, this, [this](bool hidden) {
        m_panel->setVisible(!hidden);
        // A panel dragged (nearly) out of the window comes back to its edge.
        QPoint at = m_panel->pos();
        // 100 / 15 is integer division, 6 pixels: with the grey area 800 wide, a panel at x 797
        // has passed 794 and goes back to x 0. The same rule applies to y.
        if (at.x() + m_panel->width() < 100 / 15 || at.x() > m_grey->width() - 100 / 15) at.setX(0);
        if (at.y() + m_panel->height() < 100 / 15 || at.y() > m_grey->height() - 100 / 15) at.setY(0);
        m_panel->move(at);
    });
    // The hidden message labels exist before ApplyLanguage, so translated texts can reach them.
    for (const Message& m : kMessages) {
        auto* label = new QLabel(QString::fromUtf8(m.text), this);
        label->setObjectName(QStringLiteral("lbl(%1)").arg(m.index));
        label->hide();
    }
    ApplyLanguage(this);

    // The profile holds the panel's position multiplied by 15, as done writes it; dividing by 15
    // turns a stored 600 back into 40. The stored text is read as a float.
    m_panel->move(
        QPoint(int(GB::ReadProfile(QStringLiteral("PhotoEdit"), QStringLiteral("FraLeft"), "0").toFloat()),
               int(GB::ReadProfile(QStringLiteral("PhotoEdit"), QStringLiteral("FraTop"), "0").toFloat())) /
        15);
    // Only the text "1" ticks a box; any other value, including the default "0", leaves it
    // unticked.
    m_chk[0]->setChecked(GB::ReadProfile(QStringLiteral("PhotoEdit"), QStringLiteral("HidePanel"), "0") ==
                         "1");
    m_chk[1]->setChecked(
        GB::ReadProfile(QStringLiteral("PhotoEdit"), QStringLiteral("AutoReMakeThumbnail"), "0") == "1");
}

// A paint still running is waited for, so the worker never outlives the window.
frmEditPhoto::~frmEditPhoto() {
    if (m_paint) m_paint->waitForFinished();
}

// The buttons keep their cmd(n) indexes, which follow neither the order nor the grouping they have
// on screen.
QWidget* frmEditPhoto::makePanel() {
    auto* panel = new QFrame(m_grey);
    panel->setObjectName(QStringLiteral("fra(0)"));
    panel->setFrameShape(QFrame::Box);
    // The selector escapes the parentheses of the name fra(0), so the border belongs to the panel
    // frame alone and not to the frames nested inside it.
    panel->setStyleSheet(QStringLiteral("QFrame#fra\\(0\\) { border: 3px solid #000080; }"));
    panel->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(panel);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);

    m_title = new QLabel(QStringLiteral("Layer List (F2)"), panel);
    m_title->setObjectName(QStringLiteral("lbl(1)"));
    m_title->setStyleSheet(QStringLiteral("background: #000080; color: white; padding: 2px;"));
    m_title->setCursor(Qt::SizeAllCursor);
    // The title label is the panel's drag handle: eventFilter moves the panel with the mouse.
    m_title->installEventFilter(this);
    layout->addWidget(m_title);
    m_layers = new QListWidget(panel);
    m_layers->setObjectName(QStringLiteral("L"));
    m_layers->setFixedHeight(110);
    layout->addWidget(m_layers);
    // Clicking a layer name selects the layer of that name, which also clears the object
    // selection.
    connect(m_layers, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (m_photo) setmCurrentLayer(m_photo->getLayerObjectByLayerName(item->text()));
    });

    auto* layerButtons = new QHBoxLayout;
    m_cmd[0] = textButton(panel, 0, QStringLiteral("Add Layer"));
    m_cmd[1] = textButton(panel, 1, QStringLiteral("Del Layer"));
    m_cmd[2] = PictureButton(panel, 2, QStringLiteral("up"), {});
    m_cmd[3] = PictureButton(panel, 3, QStringLiteral("down"), {});
    for (int i : {0, 1, 2, 3})
        layerButtons->addWidget(m_cmd[std::size_t(i)]);
    layout->addLayout(layerButtons);
    auto* layerSwitches = new QHBoxLayout;
    m_chk[5] = new QCheckBox(QStringLiteral("Hide Layer"), panel);
    m_chk[5]->setToolTip(QStringLiteral("Hide some layer can accelerate process"));
    m_chk[6] = new QCheckBox(QStringLiteral("Hide Frame"), panel);
    m_chk[6]->setToolTip(QStringLiteral("Hide category frame can accelerate process"));
    layerSwitches->addWidget(m_chk[5]);
    layerSwitches->addWidget(m_chk[6]);
    layout->addLayout(layerSwitches);

    auto* objectTitle = new QLabel(QStringLiteral("Object In Layer"), panel);
    objectTitle->setObjectName(QStringLiteral("lbl(2)"));
    objectTitle->setStyleSheet(QStringLiteral("font-weight: bold;"));
    layout->addWidget(objectTitle);
    auto* objectButtons = new QGridLayout;
    m_cmd[5] = textButton(panel, 5, QStringLiteral("Add Frame"));
    m_cmd[4] = textButton(panel, 4, QStringLiteral("Add From File"));
    m_cmd[6] = textButton(panel, 6, QStringLiteral("Add Picture"));
    m_cmd[7] = textButton(panel, 7, QStringLiteral("Text"));
    m_cmd[8] = textButton(panel, 8, QStringLiteral("Delete Object"));
    m_chk[4] = new QCheckBox(QStringLiteral("Use Border"), panel);
    objectButtons->addWidget(m_cmd[5], 0, 0);
    objectButtons->addWidget(m_cmd[4], 0, 1);
    objectButtons->addWidget(m_cmd[6], 1, 0);
    objectButtons->addWidget(m_cmd[7], 1, 1);
    objectButtons->addWidget(m_cmd[8], 2, 0);
    objectButtons->addWidget(m_chk[4], 2, 1);
    layout->addLayout(objectButtons);

    auto* location = new QGroupBox(QStringLiteral("Location (%)"), panel);
    location->setObjectName(QStringLiteral("fra(1)"));
    auto* locationGrid = new QGridLayout(location);
    const char* locationCaptions[] = {"X :", "Y :", "W:", "H :"};
    for (int i = 0; i < 4; ++i) {
        m_txt[std::size_t(i)] = numberBox(location, i, -100000, 100000);
        locationGrid->addWidget(new QLabel(QString::fromLatin1(locationCaptions[i]), location), i / 2,
                                (i % 2) * 2);
        locationGrid->addWidget(m_txt[std::size_t(i)], i / 2, (i % 2) * 2 + 1);
    }
    layout->addWidget(location);

    auto* rotation = new QGroupBox(QStringLiteral("Rotate Angle (0 -- 360)"), panel);
    rotation->setObjectName(QStringLiteral("fra(2)"));
    auto* rotationGrid = new QGridLayout(rotation);
    const char* angles[] = {"0", "90", "180", "270"};
    for (int i = 0; i < 4; ++i) {
        m_opt[std::size_t(i)] = new QRadioButton(QString::fromLatin1(angles[i]), rotation);
        m_opt[std::size_t(i)]->setObjectName(QStringLiteral("Opt(%1)").arg(i));
        // An angle between the four leaves all of them off.
        m_opt[std::size_t(i)]->setAutoExclusive(false);
        rotationGrid->addWidget(m_opt[std::size_t(i)], 0, i);
        // Each button applies its angle, i * 90, that is 0, 90, 180 or 270, through the same
        // applyAngle as the slow angle box.
        connect(m_opt[std::size_t(i)], &QRadioButton::clicked, this, [this, i] { applyAngle(i * 90); });
    }
    rotationGrid->addWidget(new QLabel(QStringLiteral("Angle(Slowly) :"), rotation), 1, 0, 1, 2);
    // The slow angle box takes any whole angle from -3600 to 3600.
    m_txt[4] = numberBox(rotation, 4, -3600, 3600);
    rotationGrid->addWidget(m_txt[4], 1, 2, 1, 2);
    m_chk[2] = new QCheckBox(QStringLiteral("Horizontal"), rotation);
    m_chk[3] = new QCheckBox(QStringLiteral("Vertical"), rotation);
    rotationGrid->addWidget(m_chk[2], 2, 0, 1, 2);
    rotationGrid->addWidget(m_chk[3], 2, 2, 1, 2);
    layout->addWidget(rotation);

    auto* opacityRow = new QHBoxLayout;
    opacityRow->addWidget(new QLabel(QStringLiteral("Opacity(%) :"), panel));
    m_opacity = new QDoubleSpinBox(panel);
    m_opacity->setObjectName(QStringLiteral("Txt(5)"));
    m_opacity->setRange(0, 100);
    m_opacity->setDecimals(1);
    m_opacity->setKeyboardTracking(false);
    m_opacity->setAlignment(Qt::AlignRight);
    opacityRow->addWidget(m_opacity);
    layout->addLayout(opacityRow);

    auto* setting = new QLabel(QStringLiteral("Setting"), panel);
    setting->setObjectName(QStringLiteral("lbl(11)"));
    setting->setStyleSheet(QStringLiteral("font-weight: bold;"));
    layout->addWidget(setting);
    auto* pageRow = new QHBoxLayout;
    pageRow->addWidget(new QLabel(QStringLiteral("Page View(%) :"), panel));
    // Page view runs from 10 to 400 percent, 10 per arrow press.
    m_txt[6] = numberBox(panel, 6, 10, 400);
    m_txt[6]->setSingleStep(10);
    pageRow->addWidget(m_txt[6]);
    layout->addLayout(pageRow);
    m_chk[1] = new QCheckBox(QStringLiteral("Redraw Thumbnail"), panel);
    layout->addWidget(m_chk[1]);
    auto* closing = new QHBoxLayout;
    m_cmd[9] = PictureButton(panel, 9, QStringLiteral("wallpaper"), QStringLiteral("Set DeskWallPaper"));
    m_cmd[10] = PictureButton(panel, 10, QStringLiteral("Save"), QStringLiteral("Save As ..."));
    m_cmd[12] = PictureButton(panel, 12, QStringLiteral("Print"), {});
    m_cmd[11] = PictureButton(panel, 11, QStringLiteral("exit"), QStringLiteral("Exit"));
    for (int i : {9, 10, 12, 11})
        closing->addWidget(m_cmd[std::size_t(i)]);
    layout->addLayout(closing);
    // The check boxes made in this function get their chk(n) names here, after all of them exist.
    for (int i = 1; i <= 6; ++i)
        if (m_chk[std::size_t(i)]) m_chk[std::size_t(i)]->setObjectName(QStringLiteral("chk(%1)").arg(i));

    connect(m_cmd[0], &QAbstractButton::clicked, this, &frmEditPhoto::AddLayer);
    connect(m_cmd[1], &QAbstractButton::clicked, this, &frmEditPhoto::DelLayer);
    connect(m_cmd[2], &QAbstractButton::clicked, this, [this] { MoveLayer(true); });
    connect(m_cmd[3], &QAbstractButton::clicked, this, [this] { MoveLayer(false); });
    connect(m_cmd[4], &QAbstractButton::clicked, this, &frmEditPhoto::AddFromFile);
    connect(m_cmd[5], &QAbstractButton::clicked, this, [this] { AddLibraryPicture(true); });
    connect(m_cmd[6], &QAbstractButton::clicked, this, [this] { AddLibraryPicture(false); });
    connect(m_cmd[7], &QAbstractButton::clicked, this, &frmEditPhoto::TextCommand);
    connect(m_cmd[8], &QAbstractButton::clicked, this, &frmEditPhoto::DeleteObject);
    connect(m_cmd[9], &QAbstractButton::clicked, this, &frmEditPhoto::SetWallpaper);
    connect(m_cmd[10], &QAbstractButton::clicked, this, &frmEditPhoto::SaveAs);
    connect(m_cmd[12], &QAbstractButton::clicked, this, &frmEditPhoto::PrintPicture);
    connect(m_cmd[11], &QAbstractButton::clicked, this, &frmEditPhoto::Exit);
    connect(m_chk[4], &QCheckBox::clicked, this, &frmEditPhoto::UseBorder);
    // Hiding a layer is an undoable edit of the layer's flag, followed by a repaint.
    connect(m_chk[5], &QCheckBox::clicked, this, [this](bool hidden) {
        if (!m_layer) return;
        edit(QStringLiteral("Hide Layer"), [&] { m_layer->setisHide(hidden); });
        PaintPhoto();
    });
    // Hide Frame is only a view setting that PaintPhoto reads; it is not recorded for undo.
    connect(m_chk[6], &QCheckBox::clicked, this, [this] { PaintPhoto(); });
    // Mirroring drops the object's prepared picture, so the next paint makes it again the mirrored
    // way.
    connect(m_chk[2], &QCheckBox::clicked, this, [this](bool on) {
        if (!m_object) return;
        edit(QStringLiteral("Horizontal"), [&] { m_object->setisHorReverse(on); });
        m_object->setPicture(QImage());
        PaintPhoto();
    });
    connect(m_chk[3], &QCheckBox::clicked, this, [this](bool on) {
        if (!m_object) return;
        edit(QStringLiteral("Vertical"), [&] { m_object->setisVerReverse(on); });
        m_object->setPicture(QImage());
        PaintPhoto();
    });
    connect(m_txt[0], &QSpinBox::valueChanged, this, &frmEditPhoto::applyLocation);
    connect(m_txt[1], &QSpinBox::valueChanged, this, &frmEditPhoto::applyLocation);
    connect(m_txt[2], &QSpinBox::valueChanged, this, &frmEditPhoto::applySize);
    connect(m_txt[3], &QSpinBox::valueChanged, this, &frmEditPhoto::applySize);
    connect(m_txt[4], &QSpinBox::valueChanged, this, [this](int angle) { applyAngle(angle); });
    connect(m_opacity, &QDoubleSpinBox::valueChanged, this, &frmEditPhoto::applyOpacity);
    // A page view chosen in the box marks the canvas as zoomed, which stops window resizes from
    // refitting it; placeCanvas sets this box with m_showing on, so its own updates never count as
    // zooming.
    connect(m_txt[6], &QSpinBox::valueChanged, this, [this](int percent) {
        if (m_showing) return;
        m_zoomed = true;
        setPageView(percent);
    });
    // Enter in a field hands the focus to the canvas, as the value is applied.
    for (QAbstractSpinBox* box : std::initializer_list<QAbstractSpinBox*>{
             m_txt[0], m_txt[1], m_txt[2], m_txt[3], m_txt[4], m_opacity, m_txt[6]})
        box->installEventFilter(this);
    return panel;
}

// Keeps pointers to the album, category and photo, selects the first layer (the collections count
// from 1) and sizes the canvas to the album's design size.
void frmEditPhoto::init(clsAlbum& album, clsCategory& category, clsPhoto& photo,
                        const QImage& backGroundPicture) {
    m_album = &album;
    m_category = &category;
    m_photo = &photo;
    m_background = backGroundPicture;
    refillLayers();
    const auto& layers = *photo.colLayer();
    setmCurrentLayer(layers.Count() > 0 ? layers.Item(1) : nullptr);
    const QSize design(roundHalfEven(album.DesignScreenWidth()), roundHalfEven(album.DesignScreenHeight()));
    // The compositor starts with the same design size the canvas is given below.
    m_compositor.init(&album, &category, &photo, backGroundPicture, design);
    m_canvas->resize(design);
    // The first composition once the window has its size.
    QTimer::singleShot(10, this, &frmEditPhoto::start);
}

// Runs after the window has its size: fits the canvas, enables Hide Frame only when the compositor
// reports a frame, and makes the first paint.
void frmEditPhoto::start() {
    fitCanvas();
    m_chk[6]->setEnabled(m_compositor.hasFrame());
    PaintPhoto();
}

// Fits the design size into the grey area; an empty result, as when the area has no size yet,
// leaves the canvas as it is.
void frmEditPhoto::fitCanvas() {
    if (!m_album) return;
    const QSize design(roundHalfEven(m_album->DesignScreenWidth()),
                       roundHalfEven(m_album->DesignScreenHeight()));
    const QRect fitted = FitCanvas(m_grey->size(), design);
    if (fitted.isEmpty()) return;
    placeCanvas(fitted.size());
}

// Centres the canvas in the grey area; max(0, …) pins a canvas wider or taller than the area to
// its top or left edge: an 800-wide area and a 1000-wide canvas give (800 - 1000) / 2 = -100, so x
// 0.
void frmEditPhoto::placeCanvas(QSize size) {
    const bool resized = size != m_compositor.canvasSize();
    m_canvas->setGeometry(std::max(0, (m_grey->width() - size.width()) / 2),
                          std::max(0, (m_grey->height() - size.height()) / 2), size.width(), size.height());
    {
        // m_showing makes the page view box's handler ignore this update, so fitting never counts
        // as the user zooming.
        m_showing = true;
        m_txt[6]->setValue(PageViewPercent(size.width(), roundHalfEven(m_album->DesignScreenWidth())));
        m_showing = false;
    }
    // When only the position changed, the compositor and the pictures stay as they are.
    if (!resized) return;
    // A running paint would hand its objects pictures prepared for the old size.
    if (m_paint && !m_paintOver) {
        m_paint->waitForFinished();
        paintFinished();
    }
    m_compositor.setCanvasSize(size);
    m_chk[6]->setEnabled(m_compositor.hasFrame());
    // Every prepared picture was made for the old size.
    ClearPreparedPictures(*m_photo);
    // A canvas not painted yet gets its first paint from start instead.
    if (!m_canvas->picture().isNull()) PaintPhoto();
}

// A percent equal to the current canvas width's gives no new layout.
void frmEditPhoto::setPageView(int percent) {
    if (!m_album) return;
    const int designWidth = roundHalfEven(m_album->DesignScreenWidth());
    if (percent == PageViewPercent(m_compositor.canvasSize().width(), designWidth)) return;
    placeCanvas(ZoomedCanvas(QSize(designWidth, roundHalfEven(m_album->DesignScreenHeight())), percent));
}

// While a paint runs, a request only sets m_paintAgain; paintFinished then starts one more paint,
// however many requests came in meanwhile.
void frmEditPhoto::PaintPhoto() {
    if (!m_photo) return;
    if (!m_paintOver) {
        m_paintAgain = true;
        return;
    }
    m_paintOver = false;
    m_paintAgain = false;
    // Hide Frame is read when the paint starts, not while it runs.
    m_compositor.HideFrame = m_chk[6]->isChecked();
    m_canvas->setBusy(true);
    // The model is read into the job here; the pixels are made on a worker while the panel
    // and the canvas wait, so that no edit changes what the paint will write back.
    m_panel->setEnabled(false);
    m_binding = {};
    // beginPaint fills m_binding, which endPaint needs later, and returns the job, which is copied
    // into the worker's lambda.
    m_job = m_compositor.beginPaint(m_binding);
    // One watcher is made on the first paint and reused for all later ones.
    if (!m_paint) {
        m_paint = new QFutureWatcher<PhotoComposeResult>(this);
        connect(m_paint, &QFutureWatcher<PhotoComposeResult>::finished, this, &frmEditPhoto::paintFinished);
    }
    m_paint->setFuture(QtConcurrent::run([job = m_job] { return composePhoto(job); }));
}

// done, placeCanvas and designPicture may wait for the worker and call this directly; the
// watcher's finished signal that arrives afterwards then finds m_paintOver set and returns.
void frmEditPhoto::paintFinished() {
    if (m_paintOver) return;
    m_canvas->setPicture(m_compositor.endPaint(m_binding, m_job, m_paint->result()));
    m_job = {};
    m_binding = {};
    m_paintOver = true;
    m_canvas->setBusy(false);
    m_panel->setEnabled(true);
    // The outline and the values follow the new paint.
    setmCurrentObject(m_object);
    // A repaint requested during the paint starts now, with the latest state.
    if (m_paintAgain) PaintPhoto();
}

// The blocker keeps clear and addItems from emitting; the current layer's row is found again by
// its name.
void frmEditPhoto::refillLayers() {
    if (!m_photo) return;
    const QStringList names = LayerListNames(*m_photo);
    const QSignalBlocker blocker(m_layers);
    m_layers->clear();
    m_layers->addItems(names);
    if (m_layer)
        for (int i = 0; i < m_layers->count(); ++i)
            if (m_layers->item(i)->text() == m_layer->layerName()) m_layers->setCurrentRow(i);
}

// Object buttons 4 to 7 and Hide Layer need a layer; Delete and the move buttons also need
// CanDeleteLayer or CanMoveLayer to allow its name, with the && keeping a null layer away from
// layerName. Choosing a layer clears the object selection.
void frmEditPhoto::setmCurrentLayer(const std::shared_ptr<clsLayer>& layer) {
    m_layer = layer;
    const bool has = layer != nullptr;
    for (int i : {4, 5, 6, 7})
        m_cmd[std::size_t(i)]->setEnabled(has);
    m_chk[5]->setEnabled(has);
    m_cmd[1]->setEnabled(has && CanDeleteLayer(layer->layerName()));
    m_cmd[2]->setEnabled(has && CanMoveLayer(layer->layerName()));
    m_cmd[3]->setEnabled(has && CanMoveLayer(layer->layerName()));
    m_chk[5]->setChecked(has && layer->isHide());
    if (has)
        for (int i = 0; i < m_layers->count(); ++i)
            if (m_layers->item(i)->text() == layer->layerName()) {
                const QSignalBlocker blocker(m_layers);
                m_layers->setCurrentRow(i);
            }
    setmCurrentObject(nullptr);
}

// The area in which the current layer's objects are placed, with width and height raised to at
// least 1: a width of 0.4 becomes 1.
DragArea frmEditPhoto::objectArea() const {
    const QRectF area =
        ObjectArea(m_compositor.canvasSize(), *m_category, m_layer ? isTopLayer(*m_layer) : false);
    return {area.x(), area.y(), std::max(1.0, area.width()), std::max(1.0, area.height()),
            m_layer && isTopLayer(*m_layer)};
}

// The corners come from the object's start point, size fractions and angle inside the object area,
// and are then shifted by the area's offset into canvas coordinates.
std::optional<Quad> frmEditPhoto::outlineOf(const clsObjectInLayer& object) const {
    const DragArea area = objectArea();
    auto& o = const_cast<clsObjectInLayer&>(object);
    const ObjectCorners c =
        objectCorners(o.OriginStartPoint().X(), o.OriginStartPoint().Y(), o.WidthPercent(), o.HeightPercent(),
                      o.Angle(), float(area.width), float(area.height));
    const QPointF offset(area.x, area.y);
    return Quad{QPointF(c.x1, c.y1) + offset, QPointF(c.x2, c.y2) + offset, QPointF(c.x3, c.y3) + offset,
                QPointF(c.x4, c.y4) + offset};
}

// The handle number is clamped to 1 to 8, so 0 reads handle 1 and 9 reads handle 8; with no
// outline a null point is returned.
QPointF frmEditPhoto::handlePoint(int n) const {
    const auto& outline = m_canvas->outline();
    return outline ? HandlePoints(*outline)[std::size_t(std::clamp(n, 1, 8))] : QPointF();
}

// Enables the object controls only while an object is selected, then draws its outline and shows
// its values; null clears both.
void frmEditPhoto::setmCurrentObject(const std::shared_ptr<clsObjectInLayer>& object) {
    m_object = object;
    const bool has = object != nullptr;
    m_cmd[8]->setEnabled(has);
    for (int i = 0; i < 5; ++i)
        m_txt[std::size_t(i)]->setEnabled(has);
    m_opacity->setEnabled(has);
    for (QRadioButton* button : m_opt)
        button->setEnabled(has);
    for (int i : {2, 3, 4})
        m_chk[std::size_t(i)]->setEnabled(has);
    m_canvas->setOutline(has ? outlineOf(*object) : std::nullopt);
    showObjectValues();
}

void frmEditPhoto::showObjectValues() {
    m_showing = true;
    // Blockers on every box plus m_showing keep the setters below from being taken as edits.
    std::vector<QSignalBlocker> blockers;
    for (QObject* box : std::initializer_list<QObject*>{m_txt[0], m_txt[1], m_txt[2], m_txt[3], m_txt[4],
                                                        m_opacity, m_chk[2], m_chk[3], m_chk[4]})
        blockers.emplace_back(box);
    clsObjectInLayer* o = m_object.get();
    // The model keeps fractions and the boxes show percent: a start X of 0.25 shows as 25.
    m_txt[0]->setValue(o ? roundHalfEven(100.0 * o->OriginStartPoint().X()) : 0);
    m_txt[1]->setValue(o ? roundHalfEven(100.0 * o->OriginStartPoint().Y()) : 0);
    m_txt[2]->setValue(o ? roundHalfEven(100.0 * o->WidthPercent()) : 0);
    m_txt[3]->setValue(o ? roundHalfEven(100.0 * o->HeightPercent()) : 0);
    m_txt[4]->setValue(o ? o->Angle() : 0);
    // Opacity is a 0 to 1 fraction shown as percent: 0.5 shows as 50.0.
    m_opacity->setValue(o ? double(o->Alpha()) * 100 : 0);
    for (int i = 0; i < 4; ++i)
        m_opt[std::size_t(i)]->setChecked(o && o->Angle() == i * 90);
    m_chk[2]->setChecked(o && o->isHorReverse());
    m_chk[3]->setChecked(o && o->isVerReverse());
    // Use Border is ticked only when the object names a border file and that file exists in the
    // album's main folder.
    m_chk[4]->setChecked(
        o && m_album && !o->AlphaBorderFile().isEmpty() &&
        albumfolder::albumFileExists(m_album->SavePath(), albumfolder::kMainAlbum, o->AlphaBorderFile()));
    m_showing = false;
}

// Returns the object's 1-based position in the current layer, or 0 for no layer, no object or an
// object not found there.
int frmEditPhoto::objectIndexOf(const clsObjectInLayer* object) const {
    if (!m_layer || !object) return 0;
    const auto& objects = *m_layer->colObjectInLayer();
    for (int i = 1; i <= objects.Count(); ++i)
        if (objects.Item(i).get() == object) return i;
    return 0;
}

// The selection is kept as a layer name and an object index because restoreLayers rebuilds the
// layers from text and finds the selection again from those two values.
frmEditPhoto::Selection frmEditPhoto::selection() const {
    return {m_layer ? m_layer->layerName() : QString(), objectIndexOf(m_object.get())};
}

// Does nothing while a paint runs, so the change is not applied at all. The cleared m_dropped and
// m_added are for the change to fill; an album error the change throws is shown, and whatever it
// changed before throwing is still recorded.
void frmEditPhoto::edit(const QString& text, const std::function<void()>& change) {
    if (!m_photo || !m_paintOver) return;
    const QStringList before = LayerTexts(*m_photo);
    const Selection selectedBefore = selection();
    m_dropped.clear();
    m_added.clear();
    try {
        change();
    } catch (const QuoralisError& e) {
        m_prompts.showMessage(this, windowTitle(), e.description());
    }
    pushEdit(text, before, selectedBefore);
}

void frmEditPhoto::pushEdit(const QString& text, const QStringList& before, const Selection& selectedBefore) {
    const QStringList after = LayerTexts(*m_photo);
    // No undo entry is made when the layers' texts are unchanged and no file was added.
    if (after == before && m_added.isEmpty()) return;
    // The first redo is skipped, so the dropped files get here the count that redo would otherwise
    // add.
    m_pending.add(m_dropped, 1);
    m_undo->push(
        new PhotoEditCommand(this, text, before, after, selectedBefore, selection(), m_dropped, m_added));
    m_dropped.clear();
    m_added.clear();
    // MarkResultStale runs only for the first recorded edit in this window.
    if (!m_changed) MarkResultStale(*m_album, *m_photo);
    m_changed = true;
}

// A failed rebuild is shown and changes nothing else. Otherwise the layer is looked up by name,
// none if it is gone, and the object is reselected only when its index is still within the layer.
void frmEditPhoto::restoreLayers(const QStringList& texts, const QString& layerName, int objectIndex) {
    try {
        RestoreLayers(*m_photo, texts);
    } catch (const QuoralisError& e) {
        m_prompts.showMessage(this, windowTitle(), e.description());
        return;
    }
    m_changed = true;
    m_layer = m_photo->isExistsLayer(layerName) ? m_photo->getLayerObjectByLayerName(layerName) : nullptr;
    refillLayers();
    setmCurrentLayer(m_layer);
    if (m_layer && objectIndex > 0 && objectIndex <= m_layer->colObjectInLayer()->Count())
        setmCurrentObject(m_layer->colObjectInLayer()->Item(objectIndex));
    PaintPhoto();
}

// The name asked for is trimmed; a blank answer adds nothing, and an existing name is refused with
// message lbl(9).
void frmEditPhoto::AddLayer() {
    if (!m_photo || !m_paintOver) return;
    const QString name = m_prompts.askText(this, messageText(this, 0), {}).trimmed();
    if (name.isEmpty()) return;
    if (m_photo->isExistsLayer(name)) {
        m_prompts.showMessage(this, windowTitle(), messageText(this, 9));
        return;
    }
    edit(QStringLiteral("Add Layer"), [&] { ::AddLayer(*m_photo, name); });
    refillLayers();
    setmCurrentLayer(m_photo->getLayerObjectByLayerName(name));
}

void frmEditPhoto::DelLayer() {
    if (!m_layer || !CanDeleteLayer(m_layer->layerName()) || !m_paintOver) return;
    const QString name = m_layer->layerName();
    if (!m_prompts.askYesNo(this, StoredText(messageText(this, 12), name))) return;
    // The selection is cleared inside the change, so the command's after-selection holds no layer;
    // the files DeleteLayer returns become the dropped list.
    edit(QStringLiteral("Del Layer"), [&] {
        setmCurrentLayer(nullptr);
        m_dropped = ::DeleteLayer(*m_album, *m_photo, name);
    });
    refillLayers();
    PaintPhoto();
}

void frmEditPhoto::MoveLayer(bool up) {
    if (!m_layer || !CanMoveLayer(m_layer->layerName()) || !m_paintOver) return;
    // The layer is selected again after the list is rebuilt, so its buttons and row match its new
    // place.
    const auto layer = m_layer;
    edit(up ? QStringLiteral("Move Layer Up") : QStringLiteral("Move Layer Down"),
         [&] { MoveLayerInList(*m_photo, layer->layerName(), up); });
    refillLayers();
    setmCurrentLayer(layer);
    PaintPhoto();
}

void frmEditPhoto::AddFromFile() {
    if (!m_layer || !m_paintOver) return;
    // The file dialog starts in the last import folder from the profile, or the program folder;
    // only the first chosen file is used.
    const QString start =
        GB::ReadProfile(QStringLiteral("ImportPhotos"), QStringLiteral("LastOpenDir"), programFolder());
    const QStringList chosen = m_prompts.choosePictureFiles(this, start);
    if (chosen.isEmpty() || chosen.front().trimmed().isEmpty()) return;
    std::shared_ptr<clsObjectInLayer> added;
    QString error;
    edit(QStringLiteral("Add From File"), [&] {
        added = AddPictureFromFile(*m_album, *m_category, *m_layer, chosen.front(), m_compositor.canvasSize(),
                                   &error);
        // The new object's store files become the added list, so undoing the addition moves them
        // toward release.
        if (added) m_added = StoreFilesOf(*m_album, *added);
    });
    // On failure AddPictureFromFile leaves added null and puts its reason into error, which is
    // shown.
    if (!added) {
        m_prompts.showMessage(this, windowTitle(), error);
        return;
    }
    setmCurrentObject(added);
    PaintPhoto();
}

void frmEditPhoto::DeleteObject() {
    if (!m_layer || !m_object || !m_paintOver) return;
    // The copy keeps the object alive after setmCurrentObject(nullptr) clears m_object inside the
    // change.
    const auto object = m_object;
    edit(QStringLiteral("Delete Object"), [&] {
        setmCurrentObject(nullptr);
        m_dropped = ::DeleteObject(*m_album, *m_layer, *object);
    });
    PaintPhoto();
}

// Records its own before state instead of using edit, because the text dialog runs between the
// snapshot and pushEdit. When no text object is selected, a new one is added at the end of the
// layer (Item(Count)) and selected before the dialog opens. The cleared lists mean a text edit
// moves no store files.
void frmEditPhoto::TextCommand() {
    if (!m_layer || !m_paintOver) return;
    const QStringList before = LayerTexts(*m_photo);
    const Selection selectedBefore = selection();
    std::shared_ptr<clsObjectInLayer> text = m_object;
    try {
        // A new text, unless a text is selected; cancelling the dialog keeps it as "Text".
        if (!text || text->ObjectType() != enumObjectType::enumText) {
            AddNewTextObjectTo(*m_album, m_category, *m_layer, m_compositor.canvasSize());
            const auto& objects = *m_layer->colObjectInLayer();
            text = objects.Item(objects.Count());
            setmCurrentObject(text);
        }
        EditTextObject(this, m_prompts.runTextDialog, *m_album, m_category, *m_layer, *text);
    } catch (const QuoralisError& e) {
        m_prompts.showMessage(this, windowTitle(), e.description());
    }
    m_dropped.clear();
    m_added.clear();
    pushEdit(QStringLiteral("Text"), before, selectedBefore);
    // The prepared picture is dropped so the next paint draws the new text.
    if (text) text->setPicture(QImage());
    PaintPhoto();
}

// The percent boxes become fractions again: 25 becomes 0.25.
void frmEditPhoto::applyLocation() {
    if (m_showing || !m_object) return;
    edit(QStringLiteral("Location"), [&] {
        m_object->OriginStartPoint().setX(toSingle(m_txt[0]->value() / 100.0));
        m_object->OriginStartPoint().setY(toSingle(m_txt[1]->value() / 100.0));
    });
    PaintPhoto();
}

void frmEditPhoto::applySize() {
    if (m_showing || !m_object) return;
    edit(QStringLiteral("Size"), [&] {
        m_object->setWidthPercent(toSingle(m_txt[2]->value() / 100.0));
        m_object->setHeightPercent(toSingle(m_txt[3]->value() / 100.0));
    });
    // A new size needs the prepared picture made again.
    m_object->setPicture(QImage());
    PaintPhoto();
}

void frmEditPhoto::applyAngle(int angle) {
    if (m_showing || !m_object) return;
    edit(QStringLiteral("Rotate"), [&] { m_object->setAngle(angle); });
    m_object->setPicture(QImage());
    // Showing the values again ticks the matching angle button: typing 180 ticks the third, typing
    // 100 ticks none.
    showObjectValues();
    PaintPhoto();
}

void frmEditPhoto::applyOpacity() {
    if (m_showing || !m_object) return;
    // Opacity is applied at every paint: the prepared picture stays.
    edit(QStringLiteral("Opacity"), [&] { m_object->setAlpha(toSingle(m_opacity->value() / 100.0)); });
    PaintPhoto();
}

// Nothing is saved unless the file part of the name contains a dot; the suffix after the last dot
// names the format, so "photo.png" saves as "png".
void frmEditPhoto::SaveAs() {
    const QString name = m_prompts.chooseSavePicture(this);
    if (name.isEmpty() || !QFileInfo(name).fileName().contains(u'.')) return;
    // The toolkit's save reports nothing: a file there afterwards, new or newly written, tells.
    const QFileInfo before(name);
    const QDateTime written =
        before.exists() ? before.fileTime(QFileDevice::FileModificationTime) : QDateTime();
    clsDC().SavePictureAsFile(m_canvas->picture(), name, QFileInfo(name).suffix());
    const QFileInfo after(name);
    // A file that is missing or empty afterwards, or one that existed with a modification time
    // that has not changed, is reported as not saved.
    if (!after.isFile() || after.size() == 0 ||
        (written.isValid() && after.fileTime(QFileDevice::FileModificationTime) == written))
        m_prompts.showMessage(this, windowTitle(),
                              QStringLiteral("The picture could not be saved as %1.").arg(name));
}

void frmEditPhoto::SetWallpaper() {
    SetDesktopWallpaper(m_canvas->picture());
}

// Needs a printer. The preview always gets a design-size picture; when the canvas has another
// size, that picture was composed apart from it, so the canvas is repainted. The preview runs
// through the prompts' hook if one is set, else modally.
void frmEditPhoto::PrintPicture() {
    if (!m_photo || !m_printer) return;
    const QImage picture = designPicture();
    if (m_compositor.canvasSize() != picture.size()) PaintPhoto();
    frmPrintPreview preview(this, *m_printer);
    preview.init(picture);
    if (m_prompts.runPrintPreview)
        m_prompts.runPrintPreview(preview);
    else
        preview.exec();
}

// Frames are chosen with SelectFramePicture titled by lbl(16), other pictures with
// SelectObjectPicture titled by lbl(15); nothing is added unless the chosen file exists in the
// album's main folder.
void frmEditPhoto::AddLibraryPicture(bool frame) {
    if (!m_layer || !m_paintOver) return;
    QString file;
    qint32 maskColor = 0, approximateColor = 0;
    QString replaced;
    const auto select = frame ? &GB::SelectFramePicture : &GB::SelectObjectPicture;
    select(this, m_prompts, m_album->SavePath(), messageText(this, frame ? 16 : 15), file, maskColor,
           approximateColor, &replaced);
    if (file.isEmpty() || !albumfolder::albumFileExists(m_album->SavePath(), albumfolder::kMainAlbum, file))
        return;
    std::shared_ptr<clsObjectInLayer> added;
    edit(frame ? QStringLiteral("Add Frame") : QStringLiteral("Add Picture"), [&] {
        added = AddStoredPictureObject(*m_album, *m_category, *m_layer, file, maskColor, approximateColor,
                                       m_compositor.canvasSize());
        m_added = StoreFilesOf(*m_album, *added);
    });
    setmCurrentObject(added);
    PaintPhoto();
}

// With no object, or while a paint runs, the click is undone by showing the model's state again. A
// replaced border joins the dropped list and a newly chosen non-empty one the added list; when the
// file stays the same and nothing was replaced, no edit is recorded.
void frmEditPhoto::UseBorder() {
    if (!m_object || !m_paintOver) return showObjectValues();
    QString file = m_object->AlphaBorderFile();
    QString replaced;
    const QString before = file;
    GB::SelectMaskPicture(this, m_prompts, m_album->SavePath(), messageText(this, 13), file, m_background,
                          &replaced);
    if (file != before || !replaced.isEmpty()) {
        const auto object = m_object;
        edit(QStringLiteral("Use Border"), [&] {
            object->setAlphaBorderFile(file);
            if (!replaced.isEmpty()) m_dropped << replaced;
            if (file != before && !file.isEmpty()) m_added << file;
        });
        // The prepared picture is dropped so the border is applied at the next paint.
        object->setPicture(QImage());
    }
    showObjectValues();
    PaintPhoto();
}

void frmEditPhoto::togglePanel() {
    m_chk[0]->setChecked(!m_chk[0]->isChecked());
}

// Ignored while a paint runs. A right click toggles the panel. A left press on a handle of the
// selected object starts a drag, keeping the press point, the outline and the layers' texts and
// selection for the undo entry made at release; elsewhere it hit-tests the current layer's
// objects.
void frmEditPhoto::canvasPressed(QPointF point, Qt::MouseButton button) {
    if (!m_paintOver || !m_photo) return;
    if (button == Qt::RightButton) return togglePanel();
    if (button != Qt::LeftButton) return;
    if (m_object) {
        const std::optional<Quad>& outline = m_canvas->outline();
        const DragHandle handle = outline ? HandleAt(*outline, point, kHandleReach) : DragHandle::None;
        if (handle != DragHandle::None) {
            m_drag = handle;
            m_pressPoint = point;
            m_pressOutline = *outline;
            m_beforeDrag = LayerTexts(*m_photo);
            m_selectedBeforeDrag = selection();
            m_canvas->setBand(*outline);
            m_canvas->setReadout(SizeReadout(*outline, m_object->OriginWidth, m_object->OriginHeight),
                                 handlePoint(int(handle)) + QPointF(kHandleReach, kHandleReach));
            return;
        }
    }
    if (!m_layer || m_layer->colObjectInLayer()->Count() == 0) return;
    const DragArea area = objectArea();
    std::vector<int> hits;
    const auto& objects = *m_layer->colObjectInLayer();
    for (int i = 1; i <= objects.Count(); ++i)
        if (objects.Item(i)->isPointInObjectArea(float(point.x() - area.x), float(point.y() - area.y),
                                                 float(area.width), float(area.height)))
            hits.push_back(i);
    // NextSelection picks from the hit indexes using the current object's index; a result of 0
    // clears the selection.
    const int next = NextSelection(hits, objectIndexOf(m_object.get()));
    setmCurrentObject(next > 0 ? objects.Item(next) : nullptr);
}

// Without a left-button drag only the cursor changes. During a drag each new value is computed
// from the outline at press time and the total movement since the press, not from the previous
// move.
void frmEditPhoto::canvasMoved(QPointF point, Qt::MouseButtons buttons) {
    if (m_drag == DragHandle::None || !(buttons & Qt::LeftButton) || !m_object) {
        // The pointer tells what a handle does.
        const std::optional<Quad>& outline = m_canvas->outline();
        const DragHandle over =
            (m_object && outline) ? HandleAt(*outline, point, kHandleReach) : DragHandle::None;
        m_canvas->setCursor(over == DragHandle::Move     ? Qt::SizeAllCursor
                            : over == DragHandle::Resize ? Qt::SizeFDiagCursor
                            : over != DragHandle::None   ? Qt::CrossCursor
                                                         : Qt::PointingHandCursor);
        return;
    }
    const QPointF delta = point - m_pressPoint;
    DragResult r;
    // m_showing stays on while the boxes are set, so applyLocation, applySize and the angle
    // handler ignore these updates; the object is changed directly and the whole drag is recorded
    // once at release.
    m_showing = true;
    switch (m_drag) {
    case DragHandle::Move:
        r = DragMove(m_pressOutline, delta, objectArea());
        m_object->OriginStartPoint().setX(r.startX);
        m_object->OriginStartPoint().setY(r.startY);
        m_txt[0]->setValue(roundHalfEven(100.0 * r.startX));
        m_txt[1]->setValue(roundHalfEven(100.0 * r.startY));
        break;
    case DragHandle::RotateByTop:
    case DragHandle::RotateByLeft:
        r = DragRotate(m_pressOutline, delta, m_drag);
        m_object->setAngle(r.angle);
        m_txt[4]->setValue(m_object->Angle());
        break;
    case DragHandle::Resize:
        r = DragResize(m_pressOutline, delta, m_object->Angle(), m_object->OriginWidth,
                       m_object->OriginHeight, objectArea());
        m_object->setWidthPercent(r.widthPercent);
        m_object->setHeightPercent(r.heightPercent);
        m_txt[2]->setValue(roundHalfEven(100.0 * r.widthPercent));
        m_txt[3]->setValue(roundHalfEven(100.0 * r.heightPercent));
        break;
    case DragHandle::None:
        break;
    }
    m_showing = false;
    // A move keeps the object's prepared picture (it is only drawn elsewhere); a turn or a
    // new size needs it made again.
    if (m_drag != DragHandle::Move) m_object->setPicture(QImage());
    // The rubber band and the size readout follow the pointer, the readout offset from the dragged
    // handle by the movement.
    m_canvas->setBand(r.band);
    m_canvas->setReadout(SizeReadout(r.band, m_object->OriginWidth, m_object->OriginHeight),
                         handlePoint(int(m_drag)) + delta + QPointF(kHandleReach, kHandleReach));
}

// Ends a drag: clears band and readout, pushes one Drag entry from the press-time snapshot with no
// store files moved, and repaints. The tooltip then shows the selected object's size.
void frmEditPhoto::canvasReleased(QPointF, Qt::MouseButton button) {
    if (button != Qt::LeftButton) return;
    if (m_drag != DragHandle::None) {
        m_drag = DragHandle::None;
        m_canvas->setBand(std::nullopt);
        m_canvas->setReadout({}, {});
        m_dropped.clear();
        m_added.clear();
        pushEdit(QStringLiteral("Drag"), m_beforeDrag, m_selectedBeforeDrag);
        PaintPhoto();
    }
    if (m_object && m_canvas->outline())
        m_canvas->setToolTip(
            SizeReadout(*m_canvas->outline(), m_object->OriginWidth, m_object->OriginHeight));
}

// A left press on the title keeps the offset between the global pointer and the panel's position,
// so the panel follows the pointer: a press at (500, 300) with the panel at (40, 20) keeps (460,
// 280).
bool frmEditPhoto::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_title) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
            m_panelDrag = true;
            m_panelPress = mouse->globalPosition().toPoint() - m_panel->pos();
            return true;
        }
        if (event->type() == QEvent::MouseMove && m_panelDrag) {
            m_panel->move(mouse->globalPosition().toPoint() - m_panelPress);
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease && m_panelDrag) {
            m_panelDrag = false;
            return true;
        }
    } else if (event->type() == QEvent::KeyPress && qobject_cast<QAbstractSpinBox*>(watched)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // After the box has taken the value (and the paint it starts has disabled the panel).
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            QTimer::singleShot(0, m_canvas, [this] { m_canvas->setFocus(Qt::OtherFocusReason); });
    } else if (watched == m_grey && event->type() == QEvent::Resize) {
        // The canvas follows the window until the user chose a page view.
        if (m_album && !m_zoomed) fitCanvas();
    } else if (watched == m_grey && event->type() == QEvent::MouseButtonPress &&
               static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        // A right click on the grey area itself toggles the panel and is consumed.
        togglePanel();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Escape goes through Exit, which writes the result picture, unlike the close box.
void frmEditPhoto::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F2) {
        togglePanel();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        Exit();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmEditPhoto::reject() {
    // The window's close box: the album keeps the edits, the result picture is made by the
    // next run.
    QDialog::reject();
}

// Finishes a running paint first. The canvas picture is reused when the canvas is at design size
// and painted; otherwise the picture is composed separately at design size.
QImage frmEditPhoto::designPicture() {
    if (m_paint && !m_paintOver) {
        m_paint->waitForFinished();
        paintFinished();
    }
    const QSize design(roundHalfEven(m_album->DesignScreenWidth()),
                       roundHalfEven(m_album->DesignScreenHeight()));
    if (m_compositor.canvasSize() == design && !m_canvas->picture().isNull()) return m_canvas->picture();
    // The canvas's objects are prepared again at its next paint.
    return ComposeAtDesignSize(*m_album, *m_category, *m_photo, m_background);
}

// Without a photo the window simply closes. The result picture goes to the album folder's result
// subfolder, made first if missing, under the photo's result file name.
void frmEditPhoto::Exit() {
    if (!m_photo) return accept();
    const QImage picture = designPicture();
    const QString folder = m_album->SavePath();
    QDir().mkpath(folder + albumfolder::kResultPicture);
    const QString result = folder + albumfolder::kResultPicture + u'/' + m_photo->ResultPictureFileName();
    // The edits are in the album either way; a result picture that is missing is made by the
    // next run, so the user only needs to know.
    if (!writeJpegFile(picture, result))
        m_prompts.showMessage(this, windowTitle(),
                              QStringLiteral("The result picture %1 could not be written; it will be made "
                                             "before the album is played or exported.")
                                  .arg(result));
    // The thumbnail is written only when Redraw Thumbnail is ticked, and a failure to write it is
    // not reported.
    if (m_chk[1]->isChecked())
        writeJpegFile(thumbnailOf(picture, kThumbnailCellSize),
                      folder + albumfolder::kMainAlbum + u'/' + m_photo->ThumbnailPictureFileName());
    accept();
}

// Every way of closing ends here. A running paint is finished, the panel's position is stored
// multiplied by 15 (x 40 is stored as 600), the pending store files are released with any problems
// shown one per line, and the undo stack is cleared.
void frmEditPhoto::done(int result) {
    if (m_paint && !m_paintOver) {
        m_paint->waitForFinished();
        paintFinished();
    }
    GB::WriteProfile(QStringLiteral("PhotoEdit"), QStringLiteral("FraLeft"),
                     QString::number(m_panel->x() * 15));
    GB::WriteProfile(QStringLiteral("PhotoEdit"), QStringLiteral("FraTop"),
                     QString::number(m_panel->y() * 15));
    GB::WriteProfile(QStringLiteral("PhotoEdit"), QStringLiteral("HidePanel"),
                     m_chk[0]->isChecked() ? "1" : "0");
    GB::WriteProfile(QStringLiteral("PhotoEdit"), QStringLiteral("AutoReMakeThumbnail"),
                     m_chk[1]->isChecked() ? "1" : "0");
    // The files the edits stopped using leave the store now that no undo can want them.
    if (m_album) {
        const QStringList problems = m_pending.releaseAll(m_album->SavePath());
        if (!problems.isEmpty()) m_prompts.showMessage(this, windowTitle(), problems.join(u'\n'));
    }
    m_undo->clear();
    QDialog::done(result);
}
