#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

// The quoralis tool run as a user runs it, for the command tests.
struct ToolRun {
    int status;
    QString out;
    QString err;
};

inline ToolRun quoralis(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(QUORALIS_BIN), args);
    // Rendering an album under a sanitizer on a busy machine takes a while.
    p.waitForFinished(240000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

inline QByteArray readAll(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}
