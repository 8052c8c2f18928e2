#pragma once

#include <QObject>
#include <functional>

// SIGTERM, SIGINT and SIGHUP end a run the way leaving does: a screen saver host, a session
// ending or a terminal killing a program must not leave its files behind or lose its work. The handler only notes the signal; `onSignal` runs later on the thread of
// `context`'s event loop (also for a signal noted before it was given), and loops without
// one ask terminationRequested().
void catchTerminationSignals(QObject* context, std::function<void()> onSignal);
bool terminationRequested();
