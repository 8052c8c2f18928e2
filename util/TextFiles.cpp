#include "util/PathResolver.h"
#include "util/QuoralisError.h"
#include "util/clsFileAndRegProcess.h"

#include <QFile>
#include <QSaveFile>

namespace {

[[noreturn]] void raiseAccessError() {
    throw QuoralisError(75, QStringLiteral("clsFileAndRegProcess"), QStringLiteral("Path/File access error"));
}

} // namespace

QString clsFileAndRegProcess::getTxtFileContent(const QString& strFilePathName) const {
    if (!FileExists(strFilePathName)) return {};
    QFile file(resolvePathCase(strFilePathName.trimmed()));
    if (!file.open(QIODevice::ReadOnly)) raiseAccessError();
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) raiseAccessError();
    return QString::fromUtf8(bytes);
}

void clsFileAndRegProcess::writeTextFile(const QString& strText, const QString& strFilePathName,
                                         bool bAppend) const {
    const QString path = resolvePathCase(strFilePathName);
    const QByteArray bytes = strText.toUtf8() + "\r\n";
    if (bAppend) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append) || file.write(bytes) != bytes.size())
            raiseAccessError();
        return;
    }
    // Replace through a sibling file, so a crash never leaves half a file behind.
    QSaveFile file(path);
    file.setDirectWriteFallback(true); // a writable file in a read-only folder is still written
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        raiseAccessError();
}
