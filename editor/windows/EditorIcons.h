#pragma once

#include <QIcon>
#include <QSize>
#include <QString>

// The pictures of the toolbar and the tree (image list `imgTool`), by key: "new", "open",
// "save", ..., "shelfopen", "categoryopen", "categoryclose". Unknown keys give a null icon.
QIcon ToolImage(const QString& key);

// The program's own icon (drawn from SVG: needs Qt's SVG plugins, package libqt6svg6).
QIcon ProgramIcon();

class QToolButton;
class QWidget;

// A picture button of a control array: object name "cmd(index)", the picture of `key`,
// the tool tip when given, and a smallest size when given.
QToolButton* PictureButton(QWidget* parent, int index, const QString& key, const QString& tip,
                           QSize minimum = {});
