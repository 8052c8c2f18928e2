/*
 * Builds the editor's main window from tables and keeps its commands enabled to match the album
 * mode. The constructor runs buildControls (two splitters of panes and their signal wiring), then
 * buildCommands (menus and toolbar from kCommands), then buildStatusBar (panels, progress, Cancel,
 * clocks) and buildStoredTexts (hidden message labels). Only after that does it apply the language
 * and set the mode. Commands are looked up by object name or tool key through m_menuItems and
 * m_toolButtons, which setEnabled and setMode use. Message texts with a "[1]" slot are read back
 * from their labels by storedText.
 */
#include "editor/windows/frmMain.h"

#include "editor/core/Profile.h"
#include "editor/print/Printers.h"
#include "editor/windows/ApplyLanguage.h"
#include "editor/windows/CategoryTree.h"
#include "editor/windows/EditorIcons.h"
#include "editor/windows/PhotoTable.h"
#include "editor/windows/PhotoTableModel.h"
#include "editor/windows/ThumbnailPane.h"
#include "model/clsAlbum.h"
#include "model/clsCategory.h"
#include "model/clsPhoto.h"

#include <QApplication>
#include <QDateTime>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

namespace {

using Slot = void (frmMain::*)();

// One command: its menu item and, when it has one, its toolbar button.
struct Command {
    // Index into kMenuTitles, kMenuNames and m_menus, so it must be 0 to 4.
    int menu;
    // Object name of the menu item, and its key in m_menuItems for menuItem and setEnabled.
    const char* name;
    const char* caption;
    // An empty string means no shortcut; buildCommands tests the first character.
    const char* shortcut;
    // An empty string means menu only. Otherwise it is the icon key, the toolbar button's object
    // name and its key in m_toolButtons.
    const char* toolKey;
    const char* toolTip;
    Slot slot;
    // Adds a menu separator after this item; it has no effect on the toolbar.
    bool separatorAfter;
};

// Position is the menu index used in kCommands: 0 Album, 1 Category, 2 Photo, 3 View, 4 Help.
// buildCommands reads exactly five entries from each array.
const char* const kMenuTitles[] = {"&Album", "&Category", "&Photo", "&View", "&Help"};
const char* const kMenuNames[] = {"mnuAlbum", "mnuCategory", "mnuPhoto", "mnuView", "mnuHelp"};

// Table order is both menu order and toolbar order. Keep one menu's entries together, because a
// toolbar separator is added whenever consecutive button-bearing entries change menu.
const Command kCommands[] = {
    {0, "mnuNew", "&New", "Ctrl+N", "new", "new album", &frmMain::NewAlbum, false},
    {0, "mnuOpen", "&Open...", "Ctrl+O", "open", "open album", &frmMain::OpenAlbum, false},
    {0, "mnuSave", "&Save", "Ctrl+S", "save", "save album", &frmMain::SaveAlbum, false},
    {0, "mnuSaveAs", "Save &As...", "Ctrl+Shift+S", "", "", &frmMain::SaveAlbumAsCommand, true},
    {0, "mnuProperties", "&Properties...", "", "properties", "album properties", &frmMain::AlbumProperties,
     true},
    {0, "mnuBackground", "&Background...", "", "background", "album background", &frmMain::AlbumBackground,
     false},
    {0, "mnuAlbumForeCover", "Album &ForeCover...", "", "", "", &frmMain::AlbumForeCover, false},
    {0, "mnuAlbumBackCover", "Album &BackCover...", "", "", "", &frmMain::AlbumBackCover, true},
    {0, "mnuMusic", "&Music", "", "music", "album music", &frmMain::AlbumMusic, true},
    {0, "mnuPlay", "&Play", "", "play", "play", &frmMain::PlayAlbum, false},
    {0, "mnuExportExe", "Export exe file ...", "", "exe", "Export exe ...", &frmMain::ExportExe, false},
    {0, "mnuExportScr", "Export ScreenSaver...", "", "screensaver", "Export Screensaver...",
     &frmMain::ExportScreenSaver, false},
    {0, "mnuExportAvi", "&Export AVI...", "", "avi", "Export Avi...", &frmMain::ExportAvi, false},
    {0, "mnuExportVideo", "Export &Video...", "", "", "", &frmMain::ExportVideo, true},
    {0, "mnuExit", "&Exit", "Ctrl+Q", "", "", &frmMain::ExitEditor, false},
    {1, "mnuFrame", "&Frame And Display Area...", "", "layout", "category frame and display area",
     &frmMain::CategoryFrameAndDisplayArea, false},
    {1, "mnuCategoryForeCover", "&Category ForeCover...", "", "", "", &frmMain::CategoryForeCover, false},
    {1, "mnuCategoryBackCover", "Category &BackCover...", "", "", "", &frmMain::CategoryBackCover, true},
    {1, "mnuMoveUp", "Move &Up", "", "", "", &frmMain::MoveCategoryUp, false},
    {1, "mnuMoveDown", "Move &Down", "", "", "", &frmMain::MoveCategoryDown, true},
    {1, "mnuNewCategory", "Create &New Category", "", "newcategory", "create new category",
     &frmMain::CreateCategory, false},
    {1, "mnuDeleteCategory", "&Delete Category", "", "", "", &frmMain::DeleteCategory, false},
    {1, "mnuRenameCategory", "&Rename Category", "", "", "", &frmMain::RenameCategory, true},
    {1, "mnuCategoryDescription", "&Edit Description...", "", "categorydescription", "category description",
     &frmMain::EditDescription, false},
    {2, "mnuEditPhoto", "&Edit", "Ctrl+E", "editphoto", "edit photo", &frmMain::EditPhoto, false},
    {2, "mnuPrint", "&Print...", "Ctrl+P", "", "", &frmMain::PrintPhoto, true},
    {2, "mnuImportPhotos", "&Import Photos...", "", "importphoto", "import photo", &frmMain::ImportPhotos,
     false},
    {2, "mnuImportBlank", "Import Blank Photo", "", "", "", &frmMain::ImportBlankPhoto, false},
    {2, "mnuDeletePhotos", "&Delete Seleted Photos", "Ctrl+D", "", "", &frmMain::DeleteSelectedPhotos, true},
    {2, "mnuSelectAll", "Select &All", "Ctrl+A", "", "", &frmMain::SelectAll, false},
    {2, "mnuInvert", "&Invert Selection", "", "", "", &frmMain::InvertSelection, true},
    {2, "mnuFind", "&Find Photo", "Ctrl+F", "find", "find photo", &frmMain::FindPhoto, false},
    {3, "mnuViewToolbar", "&Toolbar", "", "", "", &frmMain::ViewToolbar, false},
    {3, "mnuViewStatusBar", "&Status Bar", "", "", "", &frmMain::ViewStatusBar, true},
    {3, "mnuViewCategoryList", "&Category List", "", "categorylist", "View Category List",
     &frmMain::ViewCategoryList, false},
    {3, "mnuViewDetail", "&Detail Text", "", "detail", "View Detail", &frmMain::ViewDetailText, false},
    {3, "mnuViewPhotoList", "&Photo List", "", "table", "View Table", &frmMain::ViewPhotoList, false},
    {3, "mnuViewThumbnail", "&Thumbnail Picture", "", "thumbnail", "View Thumbnail", &frmMain::ViewThumbnail,
     true},
    {3, "mnuOption", "Option", "", "", "", &frmMain::ViewOption, false},
    {4, "mnuContents", "&Contents", "F1", "help", "Help", &frmMain::HelpContents, false},
    {4, "mnuTip", "Tip of the day", "", "", "", &frmMain::HelpTipOfTheDay, true},
    {4, "mnuWeb", "&Search For Help On Web...", "", "", "", &frmMain::HelpSearchWeb, false},
    {4, "mnuEMail", "EMail To Author", "", "", "", &frmMain::HelpEMail, true},
    {4, "mnuAbout", "&About ", "", "", "", &frmMain::HelpAbout, false},
};

// The toolbar's view toggles and the settings they flip.
const QHash<QString, QString>& toolToggles() {
    // Maps a tool key to the setting its toolbar button flips. A key listed here gets a checkable
    // button wired to toolToggle instead of the command's slot. The table is built once, on the
    // first call.
    static const QHash<QString, QString> toggles{
        {QStringLiteral("categorylist"), QStringLiteral("picContainLeftVisible")},
        {QStringLiteral("detail"), QStringLiteral("txtDetailVisible")},
        {QStringLiteral("table"), QStringLiteral("tdbVisible")},
        {QStringLiteral("thumbnail"), QStringLiteral("wbVisible")}};
    return toggles;
}

// The array index is the index storedText and storedTextLabel take, and the N in the label name
// lblStoreTextN. Reordering entries changes what every caller gets.
const char* const kStoredTexts[] = {
    "Album",
    "You have seleted [1] photos. Are you sure to delete them? ",
    "Load New Background Picture",
    "Create an new category, please input the category name.",
    "Are you sure to delete category \"[1]\"?",
    "Please input the new name of category \"[1]\"!",
    "Now closing category \"[1]\" ...",
    "Now opening category \"[1]\" ...",
    "Now saving album ...",
    "Loading Album ...",
    "Import Photos ... ([1]%)",
    "Remove Photos ... ([1]%)",
    "Modify Album Property",
    "Please input the field value of the field name \"[1]\" which you want to find ?",
    "Prepare file ...",
};

} // namespace

// The order matters: the controls, commands and labels must all exist before ApplyLanguage walks
// the window and before setMode looks items up by name.
frmMain::frmMain(const QString& commandLine, Prompts windowPrompts, QWidget* parent)
    : QMainWindow(parent), prompts(std::move(windowPrompts)), m_album(std::make_unique<clsAlbum>()) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Quoralis"));
    setWindowIcon(ProgramIcon());
    // Sizes are written in twips at 15 per pixel: 3000 / 15 = 200 pixels.
    setMinimumWidth(3000 / 15);
    buildControls();
    buildCommands();
    buildStatusBar();
    buildStoredTexts();

    // Load handler.
    ApplyLanguage(this, &m_menuPictures);
    // Read after ApplyLanguage, so the caption is the translated title rather than the literal set
    // above.
    m_caption = windowTitle();
    // Mode 1 is not 2 or 3, so setMode disables both the album commands and the category and photo
    // commands.
    setMode(1);
    setmActiveCategoryIndex(0);
    sizeControls();
    // Surrounding blanks are dropped; a command line of only spaces opens nothing.
    const QString albumFile = commandLine.trimmed();
    if (!albumFile.isEmpty()) {
        // The given file path itself is stored as the last open directory before the album is
        // loaded.
        GB::WriteProfile(QStringLiteral("LoadAlbum"), QStringLiteral("LastOpenDir"), albumFile);
        LoadAlbumFile(albumFile);
    }
}

// m_work is created by buildStatusBar, so it is only null if construction stopped before that.
frmMain::~frmMain() {
    // The run may hold the album, which goes before the window's children do.
    if (m_work) m_work->cancelAndWait();
}

QPrinter& frmMain::printer() {
    if (!m_printer) m_printer = NewDefaultPrinter();
    return *m_printer;
}

// Splitter 0 is horizontal and holds splitter 1 (left: tree over detail text) and splitter 2
// (right: photo grid over thumbnails). Each pane's place follows its creation order.
void frmMain::buildControls() {
    m_splitters[0] = new QSplitter(Qt::Horizontal, this);
    m_splitters[1] = new QSplitter(Qt::Vertical, m_splitters[0]);
    m_splitters[2] = new QSplitter(Qt::Vertical, m_splitters[0]);
    for (int i = 0; i < 3; ++i) {
        m_splitters[i]->setObjectName(QStringLiteral("imgSplitter%1").arg(i));
        // The bar moves alone while dragged; the panes follow on release.
        m_splitters[i]->setOpaqueResize(false);
        m_splitters[i]->setChildrenCollapsible(false);
        // 105 / 15 = 7 pixels.
        m_splitters[i]->setHandleWidth(105 / 15);
        // A move of any of the three splitters goes to the same splitterMoved.
        connect(m_splitters[i], &QSplitter::splitterMoved, this, [this] { splitterMoved(); });
    }
    m_splitters[1]->setObjectName(QStringLiteral("imgSplitter1"));
    setCentralWidget(m_splitters[0]);

    m_tree = new CategoryTree(m_splitters[1]);
    m_tree->setObjectName(QStringLiteral("tvTreeView"));
    m_detail = new QPlainTextEdit(m_splitters[1]);
    m_detail->setObjectName(QStringLiteral("txtDetail"));
    m_detail->setReadOnly(true);
    m_table = new PhotoTable(m_splitters[2]);
    m_table->setObjectName(QStringLiteral("TDB"));
    // The model's parent is the window, not the grid.
    m_photoModel = new PhotoTableModel(this);
    m_table->setModel(m_photoModel);
    m_thumbs = new ThumbnailPane(m_splitters[2]);
    m_thumbs->setObjectName(QStringLiteral("WB"));
    // Splitters stop 500 twips before either edge.
    for (QWidget* pane : {static_cast<QWidget*>(m_splitters[1]), static_cast<QWidget*>(m_splitters[2]),
                          static_cast<QWidget*>(m_tree), static_cast<QWidget*>(m_detail),
                          static_cast<QWidget*>(m_table), static_cast<QWidget*>(m_thumbs)})
        pane->setMinimumSize(500 / 15, 500 / 15);
    m_splitters[1]->setObjectName(QStringLiteral("imgSplitter1"));

    // A drop is refused on the active category and on any key whose category number is not
    // positive. For example, with category 2 active, category 2 is refused and category 3 is
    // accepted.
    m_tree->acceptsDrop = [this](const QString& key) {
        const int category = CategoryTree::categoryOfKey(key);
        return category > 0 && category != m_activeCategory;
    };
    connect(m_tree, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { ClickNode(CategoryTree::nodeKey(item)); });
    connect(m_tree, &CategoryTree::photosDropped, this, &frmMain::DropPhotosOnCategory);
    // Each finished drop, accepted or not, calls selectCategoryNode.
    connect(m_tree, &CategoryTree::dropFinished, this, &frmMain::selectCategoryNode);
    // Right-clicking the tree pops up the Category menu itself at the point given.
    connect(m_tree, &CategoryTree::contextMenuWanted, this,
            [this](const QPoint& at) { m_menus[1]->popup(at); });
    connect(m_table, &PhotoTable::photosDropped, this, &frmMain::DropPhotosOnRow);
    connect(m_table, &PhotoTable::contextMenuWanted, this, &frmMain::showPhotoMenu);
    connect(m_photoModel, &PhotoTableModel::cellEdited, this, &frmMain::cellEdited);
    // Queued, so the message comes once the refused editor has closed.
    connect(
        m_photoModel, &PhotoTableModel::editRefused, this,
        [this](const QString& why) {
            prompts.showMessage(this, QApplication::applicationDisplayName(), why);
        },
        Qt::QueuedConnection);
    connect(m_table->horizontalHeader(), &QHeaderView::sectionResized, this, &frmMain::columnResized);
    // Any selection change refreshes Delete's enabled state and the thumbnail marks, so the grid
    // and the pane agree.
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        updateDeleteEnabled();
        markSelectedThumbnails();
    });
    // The row of the new current index; an invalid index gives -1.
    connect(m_table->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { currentRowChanged(current.row()); });
    // Keys a desktop user expects of the panes: Delete removes the selected photos (after
    // asking), F2 renames the category, and Tab moves on from the grid instead of through its
    // cells. They belong to their pane, so F2 in the grid still edits a cell.
    m_table->setTabKeyNavigation(false);
    // StrongFocus lets the pane take keyboard focus, which its Delete shortcut needs.
    m_thumbs->setFocusPolicy(Qt::StrongFocus);
    // WidgetShortcut fires only while the grid itself has focus. The thumbnail pane uses
    // WidgetWithChildrenShortcut, so there Delete also works while one of its children has focus.
    auto* deleteKey = new QShortcut(QKeySequence::Delete, m_table, this, &frmMain::DeleteSelectedPhotos,
                                    Qt::WidgetShortcut);
    deleteKey->setObjectName(QStringLiteral("deletePhotosKey"));
    auto* thumbnailDeleteKey = new QShortcut(QKeySequence::Delete, m_thumbs, this,
                                             &frmMain::DeleteSelectedPhotos, Qt::WidgetWithChildrenShortcut);
    thumbnailDeleteKey->setObjectName(QStringLiteral("deleteThumbnailsKey"));
    auto* renameKey =
        new QShortcut(QKeySequence(Qt::Key_F2), m_tree, this, &frmMain::RenameCategory, Qt::WidgetShortcut);
    renameKey->setObjectName(QStringLiteral("renameCategoryKey"));
    connect(m_thumbs, &ThumbnailPane::tileClicked, this, &frmMain::SelectThumbnail);
    connect(m_thumbs, &ThumbnailPane::pageWanted, this, &frmMain::showThumbnailPage);
    // The tile position is ignored; EditPhoto works on the active photo.
    connect(m_thumbs, &ThumbnailPane::tileDoubleClicked, this, [this](int) { EditPhoto(); });
    // Delete's state is always refreshed, but the menu opens only when the right-clicked tile is
    // the active photo.
    connect(m_thumbs, &ThumbnailPane::tileContextMenu, this, [this](int position, const QPoint& at) {
        updateDeleteEnabled();
        if (position == m_activePhoto) showPhotoMenu(at);
    });
}

void frmMain::buildCommands() {
    m_toolBar = addToolBar(QStringLiteral("Toolbar"));
    m_toolBar->setObjectName(QStringLiteral("tbToolBar"));
    m_toolBar->setMovable(false);
    m_toolBar->setIconSize(QSize(20, 20));
    // Each menu's own action is registered under the menu's name, so setEnabled can switch a whole
    // menu such as "mnuCategory" off.
    for (int m = 0; m < 5; ++m) {
        m_menus[m] = menuBar()->addMenu(QString::fromLatin1(kMenuTitles[m]));
        m_menus[m]->setObjectName(QString::fromLatin1(kMenuNames[m]));
        m_menus[m]->menuAction()->setObjectName(QString::fromLatin1(kMenuNames[m]));
        m_menuItems.insert(QString::fromLatin1(kMenuNames[m]), m_menus[m]->menuAction());
    }
    // The menu of the previous toolbar button; -1 keeps a separator from being added before the
    // first button.
    int lastToolMenu = -1;
    for (const Command& c : kCommands) {
        QAction* item = m_menus[c.menu]->addAction(QString::fromLatin1(c.caption));
        item->setObjectName(QString::fromLatin1(c.name));
        if (*c.shortcut) item->setShortcut(QKeySequence(QString::fromLatin1(c.shortcut)));
        m_menuItems.insert(item->objectName(), item);
        const QString key = QString::fromLatin1(c.toolKey);
        const bool isToggle = toolToggles().contains(key);
        // Both branches connect the same slot. The View items and the toggles are made checkable,
        // except Option.
        if (isToggle || c.menu == 3) {
            item->setCheckable(c.slot != &frmMain::ViewOption);
            connect(item, &QAction::triggered, this, c.slot);
        } else {
            connect(item, &QAction::triggered, this, c.slot);
        }
        if (!key.isEmpty()) {
            // For example, "save" then "properties" (both menu 0) get no separator, while "layout"
            // (menu 1) gets one before it.
            if (lastToolMenu >= 0 && lastToolMenu != c.menu) m_toolBar->addSeparator();
            lastToolMenu = c.menu;
            // The button's text is its tooltip, not the menu caption.
            QAction* button = m_toolBar->addAction(ToolImage(key), QString::fromLatin1(c.toolTip));
            button->setObjectName(key);
            button->setToolTip(QString::fromLatin1(c.toolTip));
            m_toolButtons.insert(key, button);
            // A toggle button calls toolToggle with its setting, for example "categorylist" gives
            // "picContainLeftVisible". Its menu item still calls the View slot.
            if (isToggle) {
                button->setCheckable(true);
                connect(button, &QAction::triggered, this,
                        [this, key] { toolToggle(toolToggles().value(key)); });
            } else {
                connect(button, &QAction::triggered, this, c.slot);
            }
            // Keyed by the caption as written, with its "&". The 16x16 picture is what
            // ApplyLanguage receives through m_menuPictures.
            m_menuPictures.insert(QString::fromLatin1(c.caption), ToolImage(key).pixmap(16, 16).toImage());
        }
        if (c.separatorAfter) m_menus[c.menu]->addSeparator();
    }
    // Room for the interface languages; empty and hidden.
    QAction* language = m_menus[3]->addAction(QStringLiteral("&Language"));
    language->setObjectName(QStringLiteral("mnuLanguage"));
    language->setVisible(false);
    m_menuItems.insert(language->objectName(), language);
    // These start disabled before setMode runs. Nothing in setMode enables Delete Seleted Photos.
    menuItem(QStringLiteral("mnuProperties"))->setEnabled(false);
    menuItem(QStringLiteral("mnuDeletePhotos"))->setEnabled(false);
    m_menus[2]->setContextMenuPolicy(Qt::DefaultContextMenu);
}

// Panel 0 is a normal widget that stretches on the left. The permanent widgets sit on the right in
// this order: progress bar, Cancel, date panel, time panel.
void frmMain::buildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("sbStatusBar"));
    bar->setSizeGripEnabled(true);
    const char* const names[] = {"sbPanel1", "sbPanel2", "sbPanel3"};
    for (int i = 0; i < 3; ++i) {
        m_panels[i] = new QLabel(bar);
        m_panels[i]->setObjectName(QString::fromLatin1(names[i]));
        m_panels[i]->setFrameShape(QFrame::StyledPanel);
        m_panels[i]->setMargin(1);
    }
    m_panels[0]->setText(QStringLiteral("Status"));
    bar->addWidget(m_panels[0], 1);
    m_progress = new QProgressBar(bar);
    m_progress->setObjectName(QStringLiteral("pgb"));
    m_progress->setMaximumWidth(220);
    m_progress->setVisible(false);
    bar->addPermanentWidget(m_progress);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), bar);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    m_cancel->setVisible(false);
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        if (!m_work) return;
        m_work->cancel();
        m_cancel->setEnabled(false); // pressed once is enough; the run ends at its next photo
    });
    bar->addPermanentWidget(m_cancel);
    // busy() and the destructor rely on this object, so buildStatusBar must run during
    // construction.
    m_work = new BackgroundWork(this);
    bar->addPermanentWidget(m_panels[1]);
    bar->addPermanentWidget(m_panels[2]);
    // Timer1 keeps the date and time panels current.
    m_clock = new QTimer(this);
    m_clock->setObjectName(QStringLiteral("Timer1"));
    auto tick = [this] {
        const QDateTime now = QDateTime::currentDateTime();
        // The C locale keeps the text independent of the system locale. The date has no leading
        // zeros and the time is 12-hour with AM/PM.
        m_panels[1]->setText(QLocale::c().toString(now.date(), QStringLiteral("M/d/yyyy")));
        m_panels[2]->setText(QLocale::c().toString(now.time(), QStringLiteral("h:mm AP")));
    };
    connect(m_clock, &QTimer::timeout, this, tick);
    // Called once now so the panels are filled before the first timeout a second later.
    tick();
    m_clock->start(1000);
    // Timer2 places the window from its settings once it is on screen.
    m_start = new QTimer(this);
    m_start->setObjectName(QStringLiteral("Timer2"));
    // When started it fires once and calls sizeControls; nothing here starts it.
    m_start->setSingleShot(true);
    connect(m_start, &QTimer::timeout, this, [this] { sizeControls(); });
}

// Each message is a hidden label named lblStoreText plus its index. storedText reads the label's
// current text, not the literal in kStoredTexts.
void frmMain::buildStoredTexts() {
    for (int i = 0; i < int(std::size(kStoredTexts)); ++i) {
        auto* label = new QLabel(QString::fromUtf8(kStoredTexts[i]), this);
        label->setObjectName(QStringLiteral("lblStoreText%1").arg(i));
        label->setVisible(false);
        m_storedTexts << label;
    }
}

// A name with no item gives nullptr.
QAction* frmMain::menuItem(const QString& objectName) const {
    return m_menuItems.value(objectName);
}
// An unknown key, including a command with no toolbar button, gives nullptr.
QAction* frmMain::toolButton(const QString& key) const {
    return m_toolButtons.value(key);
}
// An index out of range gives nullptr.
QLabel* frmMain::storedTextLabel(int index) const {
    return m_storedTexts.value(index);
}

// Every "[1]" is replaced. For example, storedText(4, "Trips") gives: Are you sure to delete
// category "Trips"? An index out of range gives an empty string.
QString frmMain::storedText(int index, const QString& value) const {
    QString text = m_storedTexts.value(index) ? m_storedTexts[index]->text() : QString();
    return text.replace(QStringLiteral("[1]"), value);
}

// A name may be a menu object name, a tool key or both; a name matching neither is skipped.
void frmMain::setEnabled(const QStringList& names, bool enabled) {
    for (const QString& name : names) {
        if (QAction* item = m_menuItems.value(name)) item->setEnabled(enabled);
        if (QAction* button = m_toolButtons.value(name)) button->setEnabled(enabled);
    }
}

// Only modes 2 and 3 count as an album being open, and the album-level commands follow that.
void frmMain::setMode(int value) {
    m_mode = value;
    const bool open = value == 2 || value == 3;
    setEnabled({QStringLiteral("mnuProperties"),
                QStringLiteral("mnuBackground"),
                QStringLiteral("mnuAlbumForeCover"),
                QStringLiteral("mnuAlbumBackCover"),
                QStringLiteral("mnuMusic"),
                QStringLiteral("mnuPlay"),
                QStringLiteral("mnuSaveAs"),
                QStringLiteral("mnuExportExe"),
                QStringLiteral("mnuExportScr"),
                QStringLiteral("mnuExportAvi"),
                QStringLiteral("mnuExportVideo"),
                QStringLiteral("mnuCategory"),
                QStringLiteral("mnuNewCategory"),
                QStringLiteral("play"),
                QStringLiteral("exe"),
                QStringLiteral("screensaver"),
                QStringLiteral("avi"),
                QStringLiteral("properties"),
                QStringLiteral("background"),
                QStringLiteral("music"),
                QStringLiteral("newcategory")},
               open);
    // Closing also disables the category and photo commands. Opening leaves them as they were, so
    // other code must enable them.
    if (!open) {
        setEnabled({QStringLiteral("mnuFrame"), QStringLiteral("mnuCategoryForeCover"),
                    QStringLiteral("mnuCategoryBackCover"), QStringLiteral("mnuMoveUp"),
                    QStringLiteral("mnuMoveDown"), QStringLiteral("mnuDeleteCategory"),
                    QStringLiteral("mnuRenameCategory"), QStringLiteral("mnuCategoryDescription"),
                    QStringLiteral("mnuPhoto"), QStringLiteral("mnuEditPhoto"), QStringLiteral("mnuPrint"),
                    QStringLiteral("mnuDeletePhotos"), QStringLiteral("mnuSelectAll"),
                    QStringLiteral("mnuInvert"), QStringLiteral("layout"),
                    QStringLiteral("categorydescription"), QStringLiteral("editphoto"),
                    QStringLiteral("find"), QStringLiteral("importphoto")},
                   false);
    }
}
