/*
 * Converts a layer object's start point to and from X and Y element text, formatting each single
 * with the shared value formatter and reading each back strictly.
 */
#include "model/clsPoint.h"

#include "model/RecordReading.h"
#include "model/ValueText.h"
#include "util/ElementText.h"

using elementtext::appendElement;

QString clsPoint::PointObjectString() const {
    QString out;
    appendElement(out, QStringLiteral("X"), valuetext::formatSingle(m_x));
    appendElement(out, QStringLiteral("Y"), valuetext::formatSingle(m_y));
    return out;
}

void clsPoint::setPointObjectString(const QString& value) {
    const QString source = QStringLiteral("clsPoint");
    m_x = recordread::strictSingle(value, QStringLiteral("X"), source);
    m_y = recordread::strictSingle(value, QStringLiteral("Y"), source);
}
