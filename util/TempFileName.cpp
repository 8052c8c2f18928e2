#include "util/ErrorNumbers.h"
#include "util/QuoralisError.h"
#include "util/clsFileAndRegProcess.h"

#include <QDateTime>
#include <QFile>
#include <QMutex>
#include <QRandomGenerator>
#include <QSet>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Names handed out by this process, so two calls in the same second never collide even
// before the first caller has created its file.
QMutex handedOutMutex;
QSet<QString> handedOut;

QString extensionWithPoint(const QString& extension) {
    QString ext = extension.trimmed();
    if (!ext.startsWith(QLatin1Char('.'))) ext.prepend(QLatin1Char('.'));
    return ext;
}

// "HHMMSSMS": hours, minutes, seconds, the month of a bare time (always 12) and the seconds
// once more without a leading zero, then the random number 1..100000.
QString candidateName(const QString& ext) {
    const QTime now = QTime::currentTime();
    return now.toString(QStringLiteral("HHmmss")) + QStringLiteral("12") + QString::number(now.second()) +
           QString::number(QRandomGenerator::global()->bounded(1, 100001)) + ext;
}

template <typename Accept> QString freshName(const QString& extension, Accept accept) {
    const QString ext = extensionWithPoint(extension);
    const QString dir = clsFileAndRegProcess().getTempDir();
    QMutexLocker lock(&handedOutMutex);
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const QString name = candidateName(ext);
        if (handedOut.contains(name) || !accept(dir + name)) continue;
        handedOut.insert(name);
        return name;
    }
    return {};
}

} // namespace

QString clsFileAndRegProcess::getTempFileNameWithoutPath(const QString& strPointExtraFilename) const {
    return freshName(strPointExtraFilename, [](const QString& path) { return !QFile::exists(path); });
}

QString clsFileAndRegProcess::createTempFileWithoutPath(const QString& strPointExtraFilename) const {
    const QString name = freshName(strPointExtraFilename, [](const QString& path) {
        const int fd =
            ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) return false;
        ::close(fd);
        return true;
    });
    if (name.isEmpty())
        throw QuoralisError(errornumber::FileAccess, QStringLiteral("clsFileAndRegProcess"),
                            QStringLiteral("Path/File access error"));
    return name;
}
