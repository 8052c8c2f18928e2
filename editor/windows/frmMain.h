#pragma once

#include "editor/print/PrinterHandle.h"
#include "editor/windows/BackgroundWork.h"
#include "editor/windows/Prompts.h"
#include "menu/clsSystemMnu.h"
#include "model/AlbumLock.h"

#include <QHash>
#include <QMainWindow>
#include <QRect>
#include <memory>

class clsAlbum;
struct PlayerStart;
class clsCategory;
class clsPhoto;
class CategoryTree;
class PhotoTable;
class PhotoTableModel;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPrinter;
class QProgressBar;
class QPushButton;
class QSplitter;
class QTimer;
class QToolBar;
class ThumbnailPane;
enum class PackageKind;

// The editor's main window: one album, four views (category tree and detail text on the
// left, photo list and thumbnail pane on the right), menus, toolbar and status bar. Every
// command is one slot that calls the core functions of pictorum_core.
class frmAlbum;

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    // commandLine: an album file to open at start (trimmed; empty for none).
    explicit frmMain(const QString& commandLine = {}, Prompts prompts = Prompts::dialogs(),
                     QWidget* parent = nullptr);
    ~frmMain() override;

    clsAlbum& mAlbum() { return *m_album; }
    int Mode() const { return m_mode; }
    void setMode(int value);
    int mActiveCategoryIndex() const { return m_activeCategory; }
    void setmActiveCategoryIndex(int value);
    clsCategory* mCategory() const { return m_category.get(); }
    int mActivePhotoIndex() const { return m_activePhoto; }
    void setmActivePhotoIndex(int value);
    clsPhoto* mPhoto() const { return m_photo.get(); }
    QString albumFilePath() const { return m_albumFilePath; }
    // The printer the print commands start from: the system's default, landscape and in
    // colour. Made on first use (the editor's start makes it) and kept while the window lives.
    QPrinter& printer();

    void LoadAlbumFile(const QString& path);
    // The session ends or the program is told to stop (SIGTERM, SIGHUP): Exit without asking
    // anything; an album that cannot be saved is kept as a recovery copy.
    void endSession();
    // Saves the album with its files in a folder the user chooses, which it then lives in;
    // false when cancelled or failed (with a message).
    bool SaveAlbumAs();
    void SaveAlbumAsCommand();
    // The session manager asks for the work to be kept before the session may end: the album
    // is saved (or kept as a recovery copy), and the editor stays open.
    void commitSession();
    // An ended session's changes could be neither saved nor kept: the program's exit status
    // says so.
    bool workLost() const { return m_workLost; }
    // False (and a message naming the file) when the album could not be written.
    bool SaveAlbumFile(clsAlbum& album, const QString& folder);
    void sizeControls();
    void refreshTV();
    void RefreshThumbnails();
    // The thumbnail page before (-1) or after (+1) the one shown.
    void showThumbnailPage(int step);

    // Controls by the names the language file and the tests use.
    QAction* menuItem(const QString& objectName) const;
    QAction* toolButton(const QString& key) const;
    QLabel* storedTextLabel(int index) const;
    QString storedText(int index, const QString& value = {}) const;
    CategoryTree* tvTreeView() const { return m_tree; }
    PhotoTable* TDB() const { return m_table; }
    PhotoTableModel* photoModel() const { return m_photoModel; }
    ThumbnailPane* WB() const { return m_thumbs; }
    QPlainTextEdit* txtDetail() const { return m_detail; }
    QProgressBar* pgb() const { return m_progress; }
    // Stops the long run in progress at its next photo; shown beside the progress bar.
    QPushButton* cmdCancel() const { return m_cancel; }
    // A long run (import, the result pictures before Play and the exports, Delete Category)
    // has the album on another thread: the album commands are off until it has ended.
    bool busy() const { return m_work && m_work->running(); }
    QSplitter* imgSplitter(int index) const { return m_splitters[index]; }
    QLabel* statusPanel(int index) const { return m_panels[index]; }
    const MenuImageList& imgListMenuPic() const { return m_menuPictures; }

    Prompts prompts;

public slots:
    // Album menu.
    void NewAlbum();
    void OpenAlbum();
    void SaveAlbum();
    void AlbumProperties();
    void AlbumBackground();
    void AlbumForeCover();
    void AlbumBackCover();
    void AlbumMusic();
    void PlayAlbum();
    void ExportExe();
    void ExportScreenSaver();
    void ExportAvi();
    // The show as an HD video with its music, made here in the background.
    void ExportVideo();
    void ExitEditor();
    // Category menu.
    void CategoryFrameAndDisplayArea();
    void CategoryForeCover();
    void CategoryBackCover();
    void MoveCategoryUp();
    void MoveCategoryDown();
    void CreateCategory();
    void DeleteCategory();
    void RenameCategory();
    void EditDescription();
    // Photo menu.
    void EditPhoto();
    // Print preview of the active photo's result picture, made first when missing or stale.
    void PrintPhoto();
    void ImportPhotos();
    void ImportBlankPhoto();
    void DeleteSelectedPhotos();
    void SelectAll();
    void InvertSelection();
    void FindPhoto();
    // View menu.
    void ViewToolbar();
    void ViewStatusBar();
    void ViewCategoryList();
    void ViewDetailText();
    void ViewPhotoList();
    void ViewThumbnail();
    void ViewOption();
    // Help menu.
    void HelpContents();
    void HelpTipOfTheDay();
    void HelpSearchWeb();
    void HelpEMail();
    void HelpAbout();

    // Drops and clicks that tests and the views route here.
    void DropPhotosOnCategory(const QString& nodeKey, const QString& dragText);
    void DropPhotosOnRow(int row, const QString& dragText);
    void SelectThumbnail(int position);
    void ClickNode(const QString& nodeKey);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void buildCommands();
    void buildStatusBar();
    void buildStoredTexts();
    void toolToggle(const QString& settingKey);
    void menuToggle(const QString& objectName, const QString& settingKey);
    void SyncViewChecks();
    void writeWindowSettings();
    // The album changed since it was last saved: the title shows a "*" until it is saved.
    void markChanged();
    int thumbnailPageSize() const;
    // The album's name in the title while an album is open, the caption otherwise.
    void updateTitle();
    // SaveAlbumFile without a message; false when the album could not be written.
    bool saveQuietly();
    // After an album is opened: a recovery copy of it left by an ended session is offered.
    void offerRecoveryCopy();
    // Places the window as "profile.ini" says, on a screen that shows it.
    void placeWindow();
    void splitterMoved();
    void showStatus(const QString& text);
    void showProgress(int value, int maximum, const QString& text);
    void setEnabled(const QStringList& names, bool enabled);
    bool runAlbumDialog(frmAlbum& dialog);
    // The photo editor on a photo of the category (none: an album cover); false when it could not open.
    bool OpenPhotoEditor(clsCategory* category, clsPhoto& photo);
    void autoSave(const QString& key);
    void SwitchCategory(int newIndex, int oldIndex);
    void OpenCategory(int index);
    void CloseCategory(int index);
    void MoveCategory(int index, bool up);
    void emptyPhotoList();
    void BindPhotoList();
    void ShowPhotoDetail(int position);
    void updateDeleteEnabled();
    void markSelectedThumbnails();
    void makePhotoActive(int value, bool selectItsRow);
    void cellEdited(int row, int column, const QString& text);
    void columnResized(int column, int oldSize, int newSize);
    void currentRowChanged(int row);
    void selectCategoryNode();
    void showPhotoMenu(const QPoint& globalPos);
    bool lockAlbumFolder(const QString& folderOrFile);
    // Runs `work` off the window's thread with the album commands off, the progress bar and
    // Cancel shown; then, back on the window's thread, puts the commands back and calls `done`.
    void runInBackground(BackgroundWork::Work work, ProgressCallback progress, BackgroundWork::Done done);
    void lockAlbumCommands(bool locked);
    void exportPackage(PackageKind kind);
    // The progress of a result picture run in status panel 1 and the progress bar.
    void showRenderProgress(int value, int maximum, const QString& text);
    // Play and the AVI export: `call` makes the result pictures and starts the player.
    void runPlayer(std::function<PlayerStart(const CancelFlag&, const ProgressCallback&)> call);
    void closeAlbumUnread(const QString& message);

    std::unique_ptr<clsAlbum> m_album;
    PrinterHandle m_printer;
    int m_mode = 0;
    int m_activeCategory = 0;
    std::shared_ptr<clsCategory> m_category;
    int m_activePhoto = 0;
    std::shared_ptr<clsPhoto> m_photo;
    QString m_albumFilePath;
    // Held for as long as the album is open, so no other program saves it meanwhile.
    AlbumLock m_albumLock;
    bool m_placed = false;
    bool m_ending = false;
    bool m_workLost = false;
    QString m_caption;
    // The place and size of the window when it is neither maximised nor minimised: what is
    // saved, so a window left maximised comes back to its own size when restored.
    QRect m_normalGeometry;
    QString m_lastHiddenView; // setting key of the view the user hid last

    CategoryTree* m_tree = nullptr;
    QPlainTextEdit* m_detail = nullptr;
    PhotoTable* m_table = nullptr;
    PhotoTableModel* m_photoModel = nullptr;
    ThumbnailPane* m_thumbs = nullptr;
    QSplitter* m_splitters[3] = {};
    int m_splitterTwips[3] = {2000, 5000, 5000};
    QLabel* m_panels[3] = {};
    QProgressBar* m_progress = nullptr;
    QPushButton* m_cancel = nullptr;
    BackgroundWork* m_work = nullptr;
    QHash<QAction*, bool> m_enabledBeforeWork;
    QString m_statusBeforeWork;
    bool m_closeAfterWork = false;
    bool m_commitAfterWork = false;
    QToolBar* m_toolBar = nullptr;
    QMenu* m_menus[5] = {};
    QTimer* m_clock = nullptr;
    QTimer* m_start = nullptr;
    QHash<QString, QAction*> m_menuItems;
    QHash<QString, QAction*> m_toolButtons;
    QList<QLabel*> m_storedTexts;
    MenuImageList m_menuPictures;

    // Re-entry guards, one per handler that raises events of its own.
    bool m_inSizeControls = false;
    bool m_inActiveCategory = false;
    bool m_inActivePhoto = false;
    bool m_inBusyCommand = false;
};
