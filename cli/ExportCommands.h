#pragma once

#include <QStringList>

// The play package commands: exe and screen saver albums over the editor's WritePackage.
namespace quoralis::cli {

int runExportExe(const QStringList& args);
int runExportScr(const QStringList& args);

} // namespace quoralis::cli
