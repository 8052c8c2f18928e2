/*
 * Filters Qt's message output and checks the display environment before a window program starts.
 * quietenSessionNotices puts handle in front of the handler Qt had before. handle drops the listed
 * session warnings and hands every other message on.
 */
#include "util/QuietStartup.h"

#include <QtGlobal>
#include <QString>

namespace {

QtMessageHandler passOn = nullptr;

bool saysNothingToTheUser(const QString& message) {
    static const char* const notices[] = {
        "QStandardPaths: XDG_RUNTIME_DIR not set",
        "QStandardPaths: runtime directory",
        "QStandardPaths: wrong permissions on runtime directory",
        "This plugin does not support propagateSizeHints()",
    };
    for (const char* notice : notices)
        if (message.startsWith(QLatin1String(notice))) return true;
    return false;
}

void handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && saysNothingToTheUser(message)) return;
    passOn(type, context, message);
}

} // namespace

QString missingDisplayText(const char* program) {
    // Any one of the three variables being set counts as a display being there.
    if (!qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
        !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return {};
    return QStringLiteral("%1: no display to show windows on (neither DISPLAY nor WAYLAND_DISPLAY is set)")
        .arg(QLatin1String(program));
}

void preferWaylandWithoutX11() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "wayland");
}

void quietenSessionNotices() {
    // A second install would make passOn point at handle itself, and every message would then
    // recurse without end.
    if (qEnvironmentVariableIsSet("QUORALIS_DEBUG") || passOn) return;
    passOn = qInstallMessageHandler(handle);
}
