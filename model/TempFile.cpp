#include "model/TempFile.h"

#include "model/ModelError.h"
#include "util/clsFileAndRegProcess.h"

#include <QFile>
#include <QSaveFile>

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

QString TempFile::read() const {
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

void TempFile::write(const QString& text, const QString& source) const {
    // Written beside and renamed, so a failed write leaves the previous content whole.
    QSaveFile file(m_path);
    const QByteArray bytes = text.toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        modelerror::fileAccess(source, m_path);
}
