#include "model/TempFile.h"

#include "model/ModelError.h"
#include "util/clsFileAndRegProcess.h"

#include <QFile>
#include <cstdio>

TempFile::TempFile(const QString& extension) {
    const clsFileAndRegProcess files;
    QString name;
    try {
        name = files.createTempFileWithoutPath(extension);
    } catch (const QuoralisError&) {
        // The temporary folder refuses new files: keep a fresh name anyway; every write will
        // then fail and report it, as an unwritable file should.
        name = files.getTempFileNameWithoutPath(extension);
    }
    m_path = files.getTempDir() + name;
}

TempFile::~TempFile() {
    QFile::remove(m_path);
}

QString TempFile::read(const QString& source) const {
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly)) modelerror::fileAccess(source, m_path);
    return QString::fromUtf8(file.readAll());
}

void TempFile::write(const QString& text, const QString& source) const {
    // Written beside and renamed, so a failed write leaves the previous content whole. No
    // sync to disk: the file does not outlive the process, and albums write thousands.
    if (m_path.isEmpty()) modelerror::fileAccess(source, m_path);
    const QString next = m_path + u'~';
    QFile file(next);
    const QByteArray bytes = text.toUtf8();
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                         file.write(bytes) == bytes.size() && file.flush();
    file.close();
    if (!written ||
        std::rename(QFile::encodeName(next).constData(), QFile::encodeName(m_path).constData()) != 0) {
        QFile::remove(next);
        modelerror::fileAccess(source, m_path);
    }
}
