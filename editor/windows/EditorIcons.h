#pragma once

#include <QIcon>
#include <QString>

// The pictures of the toolbar and the tree (image list `imgTool`), by key: "new", "open",
// "save", ..., "shelfopen", "categoryopen", "categoryclose". Unknown keys give a null icon.
QIcon ToolImage(const QString& key);
