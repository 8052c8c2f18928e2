#pragma once

#include <QStringList>

// The player's start-up: our own switches, then the command line of the run modes, then the
// windows of the mode. Returns the process exit status.
int runPlayer(const QStringList& arguments);

// The text of `vistaro --help`.
QString playerUsage();
