/*
 * Supplies the editor's pictures: toolbar and tree keys map to the current style's standard icons,
 * picture buttons are built as control-array elements with those icons, and the program icon comes
 * from the library's own resources, registered on first use.
 */
#include "editor/windows/EditorIcons.h"

#include <QToolButton>

#include <QApplication>
#include <QHash>
#include <QStyle>

QIcon ToolImage(const QString& key) {
    // Keys are matched with case: "Save" and "save" both exist, while "delete" finds nothing and
    // gives a null icon.
    static const QHash<QString, QStyle::StandardPixmap> pixmaps{
        {QStringLiteral("new"), QStyle::SP_FileIcon},
        {QStringLiteral("open"), QStyle::SP_DialogOpenButton},
        {QStringLiteral("save"), QStyle::SP_DialogSaveButton},
        {QStringLiteral("properties"), QStyle::SP_FileDialogDetailedView},
        {QStringLiteral("background"), QStyle::SP_DesktopIcon},
        {QStringLiteral("music"), QStyle::SP_MediaVolume},
        {QStringLiteral("play"), QStyle::SP_MediaPlay},
        {QStringLiteral("exe"), QStyle::SP_ComputerIcon},
        {QStringLiteral("screensaver"), QStyle::SP_DesktopIcon},
        {QStringLiteral("avi"), QStyle::SP_MediaSeekForward},
        {QStringLiteral("layout"), QStyle::SP_TitleBarNormalButton},
        {QStringLiteral("newcategory"), QStyle::SP_FileDialogNewFolder},
        {QStringLiteral("categorydescription"), QStyle::SP_FileDialogInfoView},
        {QStringLiteral("editphoto"), QStyle::SP_FileDialogContentsView},
        {QStringLiteral("importphoto"), QStyle::SP_ArrowDown},
        {QStringLiteral("find"), QStyle::SP_FileDialogStart},
        {QStringLiteral("categorylist"), QStyle::SP_DirIcon},
        {QStringLiteral("detail"), QStyle::SP_FileDialogListView},
        {QStringLiteral("table"), QStyle::SP_FileDialogDetailedView},
        {QStringLiteral("thumbnail"), QStyle::SP_FileDialogContentsView},
        {QStringLiteral("help"), QStyle::SP_DialogHelpButton},
        {QStringLiteral("shelfopen"), QStyle::SP_DirHomeIcon},
        {QStringLiteral("categoryopen"), QStyle::SP_DirOpenIcon},
        {QStringLiteral("categoryclose"), QStyle::SP_DirClosedIcon},
        {QStringLiteral("Delete"), QStyle::SP_TrashIcon},
        {QStringLiteral("up"), QStyle::SP_ArrowUp},
        {QStringLiteral("down"), QStyle::SP_ArrowDown},
        {QStringLiteral("run"), QStyle::SP_MediaPlay},
        {QStringLiteral("stop"), QStyle::SP_MediaStop},
        {QStringLiteral("wallpaper"), QStyle::SP_DesktopIcon},
        {QStringLiteral("Save"), QStyle::SP_DialogSaveButton},
        {QStringLiteral("Print"), QStyle::SP_FileDialogDetailedView},
        {QStringLiteral("exit"), QStyle::SP_DialogCloseButton},
    };
    const auto it = pixmaps.find(key);
    // The icon comes from the style in use when asked, so it follows that style.
    return it == pixmaps.end() ? QIcon() : QApplication::style()->standardIcon(*it);
}

QToolButton* PictureButton(QWidget* parent, int index, const QString& key, const QString& tip, QSize minimum) {
    auto* button = new QToolButton(parent);
    // ApplyLanguage reads this name as "cmd" plus the index, so button 3 takes "cmd3_Caption" and
    // "cmd3_ToolTipText".
    button->setObjectName(QStringLiteral("cmd(%1)").arg(index));
    button->setIcon(ToolImage(key));
    button->setIconSize(QSize(20, 20));
    // The default QSize is invalid, which leaves the minimum size alone.
    if (minimum.isValid()) button->setMinimumSize(minimum);
    if (!tip.isEmpty()) button->setToolTip(tip);
    return button;
}

// The resources of a static library are registered only when asked for by name.
static void registerEditorResources() {
    Q_INIT_RESOURCE(editor);
}

QIcon ProgramIcon() {
    // A function-local static is initialised only once, so the comma expression registers the
    // resources on the first call alone.
    static const bool registered = (registerEditorResources(), true);
    Q_UNUSED(registered);
    return QIcon(QStringLiteral(":/quoralis/pictorum.svg"));
}
