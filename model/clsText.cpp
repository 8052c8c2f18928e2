/*
 * Converts a text object's content and font settings to and from thirteen named elements.
 * ObjectString writes them in a fixed order with the shared number and boolean formatters.
 * setObjectString finds each element by name, so the order of elements in the input does not
 * matter.
 */
#include "model/clsText.h"

#include "model/RecordReading.h"
#include "model/ValueText.h"
#include "util/ElementText.h"

using elementtext::appendElement;
using namespace valuetext;

QString clsText::ObjectString() const {
    QString out;
    appendElement(out, QStringLiteral("TFOS"), formatInteger(m_fontOriginSize));
    appendElement(out, QStringLiteral("TOW"), formatInteger(m_textOriginWidth));
    appendElement(out, QStringLiteral("TOH"), formatInteger(m_textOriginHeight));
    appendElement(out, QStringLiteral("TFN"), m_fontName);
    appendElement(out, QStringLiteral("TFC"), formatInteger(m_fontColor));
    appendElement(out, QStringLiteral("TCS"), m_textContentString);
    appendElement(out, QStringLiteral("TBC"), formatInteger(m_backColor));
    appendElement(out, QStringLiteral("TFB"), formatBoolean(m_fontBold));
    appendElement(out, QStringLiteral("TFI"), formatBoolean(m_fontItalic));
    appendElement(out, QStringLiteral("TFST"), formatBoolean(m_fontStrikethrou));
    appendElement(out, QStringLiteral("TFU"), formatBoolean(m_fontUnderline));
    appendElement(out, QStringLiteral("TFW"), formatInteger(m_fontWeight));
    appendElement(out, QStringLiteral("TFCH"), formatInteger(m_fontCharset));
    return out;
}

void clsText::setObjectString(const QString& value) {
    using namespace recordread;
    using elementtext::firstValue;
    const QString source = QStringLiteral("clsText");
    m_fontOriginSize = strictInteger16(value, QStringLiteral("TFOS"), source);
    // Width and height are written as integers but read as singles and rounded, so a fractional
    // stored value is accepted as whole pixels.
    m_textOriginWidth = strictRoundedSingle(value, QStringLiteral("TOW"), source);
    m_textOriginHeight = strictRoundedSingle(value, QStringLiteral("TOH"), source);
    // Font name and content are plain text, read without a strict check, unlike the numbers and
    // booleans around them.
    m_fontName = firstValue(value, QStringLiteral("TFN"));
    m_fontColor = strictInteger32(value, QStringLiteral("TFC"), source);
    m_textContentString = firstValue(value, QStringLiteral("TCS"));
    m_backColor = strictInteger32(value, QStringLiteral("TBC"), source);
    m_fontBold = strictBoolean(value, QStringLiteral("TFB"), source);
    m_fontItalic = strictBoolean(value, QStringLiteral("TFI"), source);
    m_fontStrikethrou = strictBoolean(value, QStringLiteral("TFST"), source);
    m_fontUnderline = strictBoolean(value, QStringLiteral("TFU"), source);
    m_fontWeight = strictInteger32(value, QStringLiteral("TFW"), source);
    m_fontCharset = strictInteger16(value, QStringLiteral("TFCH"), source);
}
