/*
 * Reads and writes whole text files as UTF-8. Paths are first matched to their case on disk, and
 * failures raise a FileAccess QuoralisError.
 */
#include "util/CheckedWrite.h"
#include "util/ErrorNumbers.h"
#include "util/PathResolver.h"
#include "util/QuoralisError.h"
#include "util/clsFileAndRegProcess.h"

#include <QFile>

namespace {

[[noreturn]] void raiseAccessError() {
    throw QuoralisError(errornumber::FileAccess, QStringLiteral("clsFileAndRegProcess"),
                        QStringLiteral("Path/File access error"));
}

} // namespace

QString clsFileAndRegProcess::getTxtFileContent(const QString& strFilePathName) const {
    // A missing file gives an empty text, not an error.
    if (!FileExists(strFilePathName)) return {};
    QFile file(resolvePathCase(strFilePathName.trimmed()));
    if (!file.open(QIODevice::ReadOnly)) raiseAccessError();
    const QByteArray bytes = file.readAll();
    // A read error after a successful open still counts as an access error rather than returning a
    // partial text.
    if (file.error() != QFileDevice::NoError) raiseAccessError();
    return QString::fromUtf8(bytes);
}

void clsFileAndRegProcess::writeTextFile(const QString& strText, const QString& strFilePathName,
                                         bool bAppend) const {
    const QString path = resolvePathCase(strFilePathName);
    // Every write ends with CRLF, so successive appends stay on separate lines.
    const QByteArray bytes = strText.toUtf8() + "\r\n";
    if (bAppend) {
        QFile file(path);
        const bool ok = file.open(QIODevice::WriteOnly | QIODevice::Append) &&
                        file.write(bytes) == bytes.size() && file.flush();
        file.close();
        // The error state is checked after close, since closing can still fail to write buffered
        // bytes.
        if (!ok || file.error() != QFileDevice::NoError)
            throw QuoralisError(errornumber::FileAccess, QStringLiteral("clsFileAndRegProcess"),
                                QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
        return;
    }
    checkedwrite::replaceFile(path, bytes);
}
