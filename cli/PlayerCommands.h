#pragma once

#include <QStringList>

// The commands over the player's core. Each returns the process exit status.
namespace quoralis::cli {

int runExportAvi(const QStringList& args);
int runExportVideo(const QStringList& args);

} // namespace quoralis::cli
