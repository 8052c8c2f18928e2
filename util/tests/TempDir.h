#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// A scratch folder per test, with helpers to put and read files in it.
class TempDir {
public:
    QString path(const QString& name = {}) const { return m_dir.path() + QLatin1Char('/') + name; }

    QString write(const QString& name, const QByteArray& bytes) const {
        const QString p = path(name);
        QDir().mkpath(p.left(p.lastIndexOf(QLatin1Char('/'))));
        QFile f(p);
        if (f.open(QIODevice::WriteOnly)) f.write(bytes);
        return p;
    }

    QByteArray read(const QString& name) const {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private:
    QTemporaryDir m_dir;
};
