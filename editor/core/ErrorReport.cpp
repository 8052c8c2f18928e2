/*
 * Builds the error report's text: the procedure, then the error number, description and source
 * after tab-separated labels, a blank line, and a request to visit webUrl and send the screen to
 * eMail.
 */
#include "editor/core/ErrorReport.h"

#include "util/QuoralisError.h"

#include <QStringList>

QString ErrorReportText(const QString& procedure, const QuoralisError& error, const QString& webUrl,
                        const QString& eMail) {
    QStringList lines;
    lines << QStringLiteral("Err raise in PROC: ") + procedure
          << QStringLiteral("Err Number: \t") + QString::number(error.number())
          << QStringLiteral("Err Desc: \t") + error.description()
          << QStringLiteral("Err Source: \t") + error.source() << QString()
          << QStringLiteral("Please visit ") + webUrl + QStringLiteral(" to ")
          << QStringLiteral("check if the error had been fixed.")
          << QStringLiteral(" If not, please copy this screen and send it to ") + eMail +
                 QStringLiteral(", Thanks!");
    // Lines are joined by "\n" with no final newline.
    return lines.join(QLatin1Char('\n'));
}
