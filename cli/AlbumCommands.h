#pragma once

#include <QStringList>

// The album commands of the tool; each returns the process exit status.
namespace quoralis::cli {

int runNew(const QStringList& args);
int runInfo(const QStringList& args);
int runResave(const QStringList& args);
int runSet(const QStringList& args);
int runMusic(const QStringList& args);
int runCheck(const QStringList& args);
int runAddCategory(const QStringList& args);
int runRenameCategory(const QStringList& args);
int runMoveCategory(const QStringList& args);
int runDeleteCategory(const QStringList& args);
int runAddField(const QStringList& args);
int runField(const QStringList& args);

} // namespace quoralis::cli
