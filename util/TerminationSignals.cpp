/*
 * Turns termination signals into a flag plus a wake-up byte on a socket pair. This lets the real
 * work run in the event loop rather than in the signal handler. The byte wakes a QSocketNotifier
 * on the context's thread, which then calls onSignal.
 */
#include "util/TerminationSignals.h"

#include <QSocketNotifier>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

volatile std::sig_atomic_t gRequested = 0;
int gWakeUp[2] = {-1, -1};

extern "C" void noteSignal(int) {
    // Only a sig_atomic_t store and write are used here, both allowed inside a signal handler.
    gRequested = 1;
    if (gWakeUp[1] >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t written = ::write(gWakeUp[1], &byte, 1);
    }
}

} // namespace

void catchTerminationSignals(QObject* context, std::function<void()> onSignal) {
    // The socket pair is made once, and later calls reuse it. Non-blocking sockets keep a full
    // buffer from stalling the handler and let the drain loop below stop when empty.
    if (gWakeUp[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, gWakeUp) != 0)
        gWakeUp[0] = gWakeUp[1] = -1;
    if (gWakeUp[0] >= 0 && context) {
        auto* notifier = new QSocketNotifier(gWakeUp[0], QSocketNotifier::Read, context);
        QObject::connect(notifier, &QSocketNotifier::activated, context, [onSignal = std::move(onSignal)] {
            char bytes[16];
            // Draining every byte means several quick signals run onSignal once, and the notifier
            // does not fire again for bytes already seen.
            while (::read(gWakeUp[0], bytes, sizeof bytes) > 0) {
            }
            if (onSignal) onSignal();
        });
    }
    struct sigaction action {};
    action.sa_handler = noteSignal;
    action.sa_flags = SA_RESTART; // reads and writes under way go on; the run ends at its next check
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &action, nullptr);
}

bool terminationRequested() {
    return gRequested != 0;
}
