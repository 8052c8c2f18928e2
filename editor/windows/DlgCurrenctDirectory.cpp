/*
 * A folder picker: a combo box of volume roots drives a file system tree that lists only folders,
 * and a label below shows the whole path of the current folder. setstrCurrentDir chooses the drive
 * whose root holds the folder, roots the tree there and selects the folder; choosing another drive
 * re-roots the tree at that drive. New folders are made one name deep inside the selection, with
 * names and failures going through the prompts. OK stores the selection with a final separator in
 * strCurrentDir and sets bolOk; Cancel only clears bolOk.
 */
#include "editor/windows/DlgCurrenctDirectory.h"

#include "editor/windows/ApplyLanguage.h"
#include "model/AlbumFolder.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStorageInfo>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// The volumes a user can keep an album on: the root, the home folder and mounted
// volumes that are not the system's own pseudo file systems.
QStringList driveRoots() {
    // The root and the home folder come first, so index 0 is the root, and a volume already listed
    // is not added twice.
    QStringList roots{QDir::rootPath(), QDir::homePath()};
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady()) continue;
        const QString type = QString::fromLatin1(volume.fileSystemType());
        static const QStringList pseudo{"proc", "sysfs", "tmpfs", "devtmpfs", "devpts", "cgroup", "cgroup2",
                                        "overlay", "squashfs", "securityfs", "debugfs", "tracefs", "mqueue",
                                        "pstore", "bpf", "autofs", "fusectl", "configfs", "hugetlbfs"};
        const QString root = volume.rootPath();
        // Pseudo file systems are dropped by type, and anything mounted under the system's own
        // trees by path prefix.
        if (pseudo.contains(type) || root.startsWith(QLatin1String("/proc")) ||
            root.startsWith(QLatin1String("/sys")) || root.startsWith(QLatin1String("/dev")) ||
            root.startsWith(QLatin1String("/run")) || root.startsWith(QLatin1String("/snap")))
            continue;
        if (!roots.contains(root)) roots << root;
    }
    return roots;
}

// The drive whose root holds the folder: the longest root that is a prefix of it.
int driveOf(const QStringList& roots, const QString& folder) {
    int best = 0;
    for (int i = 0; i < roots.size(); ++i) {
        const QString root = albumfolder::withFinalSeparator(roots[i]);
        // The separator appended to the folder lets a root match itself and keeps "/mnt/data/"
        // from matching "/mnt/database". With roots "/", "/home/user" and "/mnt/data", the folder
        // "/mnt/data/pics" picks index 2; a tie keeps the earlier root, and when only the root
        // matches the result stays 0.
        if ((folder + u'/').startsWith(root) && root.size() > albumfolder::withFinalSeparator(roots[best]).size())
            best = i;
    }
    return best;
}

} // namespace

DlgCurrenctDirectory::DlgCurrenctDirectory(QWidget* owner, Prompts prompts)
    : QDialog(owner), m_prompts(std::move(prompts)) {
    setObjectName(QStringLiteral("DlgCurrenctDirectory"));
    setWindowTitle(QStringLiteral("Select Directory"));
    // A fixed dialog without a control box: it ends through its buttons.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_drives = new QComboBox(this);
    m_drives->setObjectName(QStringLiteral("Drive1"));
    m_drives->addItems(driveRoots());
    layout->addWidget(m_drives);

    m_model = new QFileSystemModel(this);
    // Only folders are listed, without the "." and ".." entries; the read-only model keeps the
    // tree from renaming or moving them.
    m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_model->setReadOnly(true);
    m_folders = new QTreeView(this);
    m_folders->setObjectName(QStringLiteral("Dir1"));
    m_folders->setModel(m_model);
    // Only the name column stays visible.
    for (int column = 1; column < m_model->columnCount(); ++column)
        m_folders->hideColumn(column);
    m_folders->setHeaderHidden(true);
    m_folders->setMinimumSize(360, 320);
    layout->addWidget(m_folders, 1);
    // The whole path of the selected folder: the list shows only its last part.
    auto* path = new QLabel(this);
    path->setObjectName(QStringLiteral("lblPath"));
    path->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A long path must not widen the dialog; the tool tip shows it whole.
    path->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    layout->addWidget(path);

    auto* buttons = new QHBoxLayout;
    m_newFolder = new QPushButton(QStringLiteral("&New Folder"), this);
    m_newFolder->setObjectName(QStringLiteral("cmdNewFolder"));
    m_okButton = new QPushButton(QStringLiteral("&OK"), this);
    m_okButton->setObjectName(QStringLiteral("cmdOK"));
    m_okButton->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addWidget(m_newFolder);
    buttons->addStretch(1);
    buttons->addWidget(m_okButton);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    connect(m_folders->selectionModel(), &QItemSelectionModel::currentChanged, path,
            [this, path] {
                path->setText(selectedFolder());
                path->setToolTip(selectedFolder());
            });
    // Off so that focus on New Folder does not take over the default: Enter still presses OK.
    m_newFolder->setAutoDefault(false);
    connect(m_drives, &QComboBox::currentIndexChanged, this, &DlgCurrenctDirectory::showDrive);
    connect(m_newFolder, &QPushButton::clicked, this, &DlgCurrenctDirectory::makeNewFolder);
    connect(m_okButton, &QPushButton::clicked, this, &DlgCurrenctDirectory::accept);
    connect(cancel, &QPushButton::clicked, this, &DlgCurrenctDirectory::reject);
    // Captions come from the "DlgCurrenctDirectory" section, the object name set above, before the
    // first folder is shown.
    ApplyLanguage(this);
    setstrCurrentDir(QDir::homePath());
}

void DlgCurrenctDirectory::setstrCurrentDir(const QString& folder) {
    const QString trimmed = folder.trimmed();
    // A blank or non-folder argument falls back to home; a folder is made absolute and cleaned, so
    // "pics/../docs" becomes the absolute path of docs under the working folder.
    const QString shown = !trimmed.isEmpty() && QFileInfo(trimmed).isDir()
                              ? QDir::cleanPath(QFileInfo(trimmed).absoluteFilePath())
                              : QDir::homePath();
    // strCurrentDir holds the shown folder even before OK, so a cancelled dialog still reports it.
    m_current = albumfolder::withFinalSeparator(shown);
    QStringList roots;
    for (int i = 0; i < m_drives->count(); ++i)
        roots << m_drives->itemText(i);
    {
        // Blocked so showDrive does not run: it would select the drive root instead of the folder.
        const QSignalBlocker blocker(m_drives);
        m_drives->setCurrentIndex(driveOf(roots, shown));
    }
    // setRootPath returns the model index of the root, which makes the tree show that drive's
    // folders.
    m_folders->setRootIndex(m_model->setRootPath(m_drives->currentText()));
    selectFolder(shown);
}

void DlgCurrenctDirectory::showDrive(int index) {
    const QString root = m_drives->itemText(index);
    m_folders->setRootIndex(m_model->setRootPath(root));
    selectFolder(root);
}

void DlgCurrenctDirectory::selectFolder(const QString& folder) {
    const QModelIndex index = m_model->index(folder);
    // A path the model has no index for leaves the selection as it is.
    if (!index.isValid()) return;
    m_folders->setCurrentIndex(index);
    m_folders->scrollTo(index);
    m_folders->expand(index);
}

QString DlgCurrenctDirectory::selectedFolder() const {
    const QModelIndex index = m_folders->currentIndex();
    return index.isValid() ? m_model->filePath(index) : m_drives->currentText();
}

void DlgCurrenctDirectory::makeNewFolder() {
    const QString parent = selectedFolder();
    const QString name =
        m_prompts.askText(this, QStringLiteral("The name of the new folder in %1:").arg(parent), QStringLiteral("New Folder"))
            .trimmed();
    // One name inside the selected folder, never a path that leads elsewhere.
    if (name.isEmpty()) return;
    QDir folder(parent);
    if (name == u'.' || name == QLatin1String("..") || name.contains(u'/')) {
        m_prompts.showMessage(this, windowTitle(), QStringLiteral("\"%1\" is not a folder name.").arg(name));
        return;
    }
    // An existing folder of that name counts as made and is simply selected; only a failed mkdir
    // is reported.
    if (!folder.exists(name) && !folder.mkdir(name)) {
        m_prompts.showMessage(this, windowTitle(),
                              QStringLiteral("The folder %1 could not be made.").arg(folder.filePath(name)));
        return;
    }
    selectFolder(folder.filePath(name));
}

void DlgCurrenctDirectory::accept() {
    // The folder selected at OK, not the one passed in, becomes strCurrentDir.
    m_current = albumfolder::withFinalSeparator(selectedFolder());
    m_ok = true;
    QDialog::accept();
}

void DlgCurrenctDirectory::reject() {
    m_ok = false;
    QDialog::reject();
}
