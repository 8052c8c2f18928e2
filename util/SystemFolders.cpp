#include "util/clsFileAndRegProcess.h"

#include <QDir>
#include <QStandardPaths>

namespace {

// A per-user folder of the suite, created on first use; "" when it cannot be created.
QString suiteFolder(const QString& name) {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty()) return {};
    const QString path = QDir::cleanPath(base + QStringLiteral("/quoralis/") + name);
    return QDir().mkpath(path) ? path : QString();
}

} // namespace

QString clsFileAndRegProcess::getTempDir() const {
    QString dir = QDir::tempPath();
    // Qt gives "" when TMPDIR names no folder; fall back as the C library does.
    if (dir.isEmpty()) dir = QStringLiteral("/tmp");
    if (!dir.endsWith(QLatin1Char('/'))) dir += QLatin1Char('/');
    return dir;
}

QString clsFileAndRegProcess::getWindowsDir() const {
    const QString dir = suiteFolder(QStringLiteral("windows"));
    return dir.isEmpty() ? dir : dir + QLatin1Char('/');
}

QString clsFileAndRegProcess::getSystemDir() const {
    return suiteFolder(QStringLiteral("system"));
}
