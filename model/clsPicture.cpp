/*
 * Writes and reads a picture object's file name as a single PFN element.
 */
#include "model/clsPicture.h"

#include "util/ElementText.h"

QString clsPicture::ObjectString() const {
    return elementtext::element(QStringLiteral("PFN"), m_fileName);
}

void clsPicture::setObjectString(const QString& value) {
    m_fileName = elementtext::firstValue(value, QStringLiteral("PFN"));
}
