#pragma once

#include <QStringList>

// The commands over the editor's core: photo import and the album operations, texts on photos,
// the result picture run and the demo album. Each returns the process exit status.
namespace quoralis::cli {

int runImport(const QStringList& args);
int runRender(const QStringList& args);
int runRemovePhoto(const QStringList& args);
int runMovePhotos(const QStringList& args);
int runCopyPhotos(const QStringList& args);
int runAddText(const QStringList& args);
int runDemo(const QStringList& args);
int runPrint(const QStringList& args);
int runBackground(const QStringList& args);
int runFrame(const QStringList& args);
int runAddObject(const QStringList& args);

} // namespace quoralis::cli
