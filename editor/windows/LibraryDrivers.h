#pragma once

#include "editor/windows/Prompts.h"

#include <QImage>
#include <QString>

class QWidget;

// The drivers of the picture library dialogs: each shows its dialog on the library, and on
// OK brings the chosen library file into the album's store. `file` is a name in the store
// ("" for none), in and out. The stored file a choice replaces is released at once, or,
// when `replaced` is given, handed to the caller to release (the photo editor releases
// when it closes, so that undo finds its files). Each returns true for OK, and ignores a
// call while it is still running.
namespace GB {

bool SelectFramePicture(QWidget* parent, const Prompts& prompts, const QString& albumFolder,
                        const QString& caption, QString& file, qint32& maskColor, qint32& approximateColor,
                        QString* replaced = nullptr);
bool SelectObjectPicture(QWidget* parent, const Prompts& prompts, const QString& albumFolder,
                         const QString& caption, QString& file, qint32& maskColor, qint32& approximateColor,
                         QString* replaced = nullptr);
bool SelectMaskPicture(QWidget* parent, const Prompts& prompts, const QString& albumFolder,
                       const QString& caption, QString& file, const QImage& backPicture,
                       QString* replaced = nullptr);
// `drawStyle` is "Tile", "Center" or "Stretch" (anything else counts as "Tile" and comes back so).
bool SelectBackground(QWidget* parent, const Prompts& prompts, const QString& albumFolder,
                      const QString& caption, QString& file, qint32& backColor, QString& drawStyle,
                      float& alpha, int displayWidth, int displayHeight, QString* replaced = nullptr);

} // namespace GB
