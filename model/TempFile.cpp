/*
 * Each object owns one textstore entry: the constructor creates it, the destructor removes it, and
 * every read and write goes to that id. Only read and write convert between QString and UTF-8.
 */
#include "model/TempFile.h"

#include "model/TextStore.h"

TempFile::TempFile(const QString& extension) : m_id(textstore::create()) {
    m_name = QString::number(m_id) + u'.' + extension;
}

TempFile::~TempFile() {
    textstore::remove(m_id);
}

QString TempFile::read(const QString& source) const {
    return QString::fromUtf8(textstore::get(m_id, source));
}

void TempFile::write(const QString& text, const QString& source) const {
    textstore::put(m_id, text.toUtf8(), source);
}

QByteArray TempFile::readUtf8(const QString& source) const {
    return textstore::get(m_id, source);
}

void TempFile::writeUtf8(const QByteArray& text, const QString& source) const {
    textstore::put(m_id, text, source);
}
