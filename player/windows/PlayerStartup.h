#pragma once

#include <QStringList>
#include <optional>

// The player's start-up: our own switches, then the command line of the run modes, then the
// windows of the mode. Returns the process exit status.
int runPlayer(const QStringList& arguments);

// The text of `vistaro --help`.
QString playerUsage();

// The switches that need no display, answered before any window system is touched: --help and
// a mistyped option. Returns the exit status, or nothing when the run goes on to runPlayer.
std::optional<int> answerWithoutDisplay(const QStringList& arguments);
