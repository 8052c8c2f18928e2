/*
 * Reads one section of a language file into a table of lower-cased keys; LanguageText lowers the
 * asked key too, so lookups ignore case.
 */
#include "editor/core/LanguageFile.h"

#include "util/QuoralisError.h"
#include "util/clsFileAndRegProcess.h"

#include <QRegularExpression>

QHash<QString, QString> ReadLanguageSection(const QString& filePath, const QString& section) {
    QHash<QString, QString> table;
    QString text;
    try {
        text = clsFileAndRegProcess().getTxtFileContent(filePath);
    } catch (const QuoralisError&) {
        // A missing or unreadable language file leaves the built-in texts.
        return table;
    }
    const QString header = QLatin1Char('[') + section + QLatin1Char(']');
    // The section header is found without case, so "[frmmain]" finds "[FrmMain]".
    const qsizetype start = text.indexOf(header, 0, Qt::CaseInsensitive);
    if (start < 0) return table;
    QString body = text.mid(start + header.size());
    // The section ends at the first line that begins with "[", whether the line ends in "\n" or
    // "\r\n".
    static const QRegularExpression nextSection(QStringLiteral("\\r?\\n\\["));
    const qsizetype end = body.indexOf(nextSection);
    if (end >= 0) body.truncate(end);
    for (QString line : body.split(QLatin1Char('\n'))) {
        line.remove(QLatin1Char('\r'));
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0) continue;
        const qsizetype eq2 = line.indexOf(QLatin1Char('='), eq + 1);
        // The value runs from the first "=" to a second one, untrimmed: "Caption=Open=x" gives
        // "Open".
        const QString value = line.mid(eq + 1, eq2 < 0 ? -1 : eq2 - eq - 1);
        if (value.trimmed().isEmpty()) continue;
        const QString key = line.left(eq).trimmed().toLower();
        // Keys are trimmed and lowered, so "Caption" and " caption" count as one key and the
        // earlier line wins.
        if (!table.contains(key)) table.insert(key, value);
    }
    return table;
}

QString LanguageText(const QHash<QString, QString>& table, const QString& key) {
    return table.value(key.toLower());
}
