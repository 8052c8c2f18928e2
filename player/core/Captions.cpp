/*
 * Reads window texts out of a settings file text. captionEntries finds the section's header
 * anywhere in the text, without case, and collects its key and value pairs up to the next line
 * starting with "[". captionValue looks one key up in that list, and localCaptionsText supplies
 * the built-in Chinese text from a compiled resource.
 */
#include "player/core/Captions.h"

#include <QFile>
#include <QRegularExpression>

QList<QPair<QString, QString>> captionEntries(const QString& fileText, const QString& formName) {
    QList<QPair<QString, QString>> entries;
    const QString header = u'[' + formName + u']';
    const qsizetype at = fileText.indexOf(header, 0, Qt::CaseInsensitive);
    if (at < 0) return entries;
    const QStringList lines = fileText.mid(at + header.size()).split(QRegularExpression("\r\n|\n|\r"));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (line.startsWith(u'[')) break;
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0) continue;
        const QString key = line.left(eq);
        const qsizetype second = line.indexOf(u'=', eq + 1);
        // "Title=Main=x" gives the key "Title" and the value "Main"; with no second "=", the rest
        // of the line.
        const QString value = line.mid(eq + 1, second < 0 ? -1 : second - eq - 1);
        if (value.trimmed().isEmpty()) continue;
        bool seen = false;
        for (const auto& entry : entries)
            seen = seen || entry.first.compare(key, Qt::CaseInsensitive) == 0;
        if (!seen) entries.append({key, value});
    }
    return entries;
}

QString captionValue(const QString& fileText, const QString& section, const QString& key) {
    for (const auto& [k, value] : captionEntries(fileText, section))
        if (k.compare(key, Qt::CaseInsensitive) == 0) return value;
    return {};
}

QString localCaptionsText(const QLocale& locale) {
    if (locale.language() != QLocale::Chinese) return {};
    // Registers the captions resource so that the ":/" path below can be opened.
    Q_INIT_RESOURCE(captions);
    QFile file(QStringLiteral(":/vistaro/captions/playercaptions.zh.ini"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}
