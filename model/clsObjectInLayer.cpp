/*
 * Holds the non-painting half of a layer object: setters that normalize values, checked access to
 * the one content record, the font and file name properties passed through it, and the element
 * text. setObjectInLayerString rebuilds the content record from "<OT>" before handing it the
 * "<OS>" value, so the type must be read first. setPicture resets the paint state that
 * makePaintJob reuses between paints.
 */
#include "model/clsObjectInLayer.h"

#include "model/AlbumFolder.h"
#include "model/ModelError.h"
#include "model/RecordReading.h"
#include "model/ValueText.h"
#include "util/ElementText.h"

#include <algorithm>

namespace {
// Source name passed with every error raised in this file.
const QString kSource = QStringLiteral("clsObjectInLayer");
}

void clsObjectInLayer::setObjectType(enumObjectType value) {
    m_objectType = value;
    // Once either record exists only m_objectType changes, so ObjectType can differ from the
    // record; text() and picture() go by the record, not the type.
    if (m_pictureContent || m_textContent) return;
    // Any other type, such as None, makes no record.
    if (value == enumObjectType::enumPicture) m_pictureContent = std::make_unique<clsPicture>();
    if (value == enumObjectType::enumText) m_textContent = std::make_unique<clsText>();
}

void clsObjectInLayer::setOriginStartPoint(const clsPoint& value) {
    m_originStartPoint.setX(value.X());
    m_originStartPoint.setY(value.Y());
}

void clsObjectInLayer::setAngle(qint32 value) {
    // The remainder keeps the sign of the dividend: -90 gives -90, then 270; 725 gives 5.
    value %= 360;
    m_angle = value < 0 ? value + 360 : value;
}

void clsObjectInLayer::setAlpha(float value) {
    // For example, 1.5 is stored as 1 and -0.2 as 0.
    m_alpha = std::clamp(value, 0.0f, 1.0f);
}

void clsObjectInLayer::setmAlbumPath(const QString& value) {
    m_albumPath = albumfolder::withFinalSeparator(value);
    // setObjectInLayerString also hands m_albumPath to a new picture record, so a picture gets the
    // path whether it is set before or after the read; a text record gets none.
    if (m_pictureContent) m_pictureContent->setAlbumPath(m_albumPath);
}

void clsObjectInLayer::setPicture(const QImage& value) {
    // A non-null picture replaces only the image and keeps the rest of the state, such as the
    // start point makePaintJob compares against.
    if (value.isNull())
        m_paint = ObjectPaintState{};
    else
        m_paint.picture = value;
}

clsText& clsObjectInLayer::text() const {
    // A picture record gives the notSupported error, no record at all gives objectNotSet.
    if (m_textContent) return *m_textContent;
    if (m_pictureContent) modelerror::notSupported(kSource);
    modelerror::objectNotSet(kSource);
}

clsPicture& clsObjectInLayer::picture() const {
    if (m_pictureContent) return *m_pictureContent;
    if (m_textContent) modelerror::notSupported(kSource);
    modelerror::objectNotSet(kSource);
}

// Every accessor below goes through text() or picture(), so a getter on the wrong content fails
// just as a setter does.
qint32 clsObjectInLayer::FontColor() const {
    return text().FontColor();
}
void clsObjectInLayer::setFontColor(qint32 value) {
    text().setFontColor(value);
}
QString clsObjectInLayer::FontName() const {
    return text().FontName();
}
void clsObjectInLayer::setFontName(const QString& value) {
    text().setFontName(value);
}
qint16 clsObjectInLayer::FontOriginSize() const {
    return text().FontOriginSize();
}
void clsObjectInLayer::setFontOriginSize(qint16 value) {
    text().setFontOriginSize(value);
}
bool clsObjectInLayer::FontBold() const {
    return text().FontBold();
}
void clsObjectInLayer::setFontBold(bool value) {
    text().setFontBold(value);
}
bool clsObjectInLayer::FontItalic() const {
    return text().FontItalic();
}
void clsObjectInLayer::setFontItalic(bool value) {
    text().setFontItalic(value);
}
bool clsObjectInLayer::FontStrikethrou() const {
    return text().FontStrikethrou();
}
void clsObjectInLayer::setFontStrikethrou(bool value) {
    text().setFontStrikethrou(value);
}
bool clsObjectInLayer::FontUnderline() const {
    return text().FontUnderline();
}
void clsObjectInLayer::setFontUnderline(bool value) {
    text().setFontUnderline(value);
}
qint32 clsObjectInLayer::FontWeight() const {
    return text().FontWeight();
}
void clsObjectInLayer::setFontWeight(qint32 value) {
    text().setFontWeight(value);
}
qint16 clsObjectInLayer::FontCharset() const {
    return text().FontCharset();
}
void clsObjectInLayer::setFontCharset(qint16 value) {
    text().setFontCharset(value);
}
qint32 clsObjectInLayer::BackColor() const {
    return text().BackColor();
}
void clsObjectInLayer::setBackColor(qint32 value) {
    text().setBackColor(value);
}
QString clsObjectInLayer::TextContentString() const {
    return text().TextContentString();
}
void clsObjectInLayer::setTextContentString(const QString& value) {
    text().setTextContentString(value);
}
qint32 clsObjectInLayer::TextOriginWidth() const {
    return text().TextOriginWidth();
}
void clsObjectInLayer::setTextOriginWidth(qint32 value) {
    text().setTextOriginWidth(value);
}
qint32 clsObjectInLayer::TextOriginHeight() const {
    return text().TextOriginHeight();
}
void clsObjectInLayer::setTextOriginHeight(qint32 value) {
    text().setTextOriginHeight(value);
}
QString clsObjectInLayer::PictureFilename() const {
    return picture().FileName();
}
void clsObjectInLayer::setPictureFilename(const QString& value) {
    picture().setFileName(value);
}

// An object with no type writes an empty "<OT>" value, which setObjectInLayerString refuses.
QString clsObjectInLayer::ObjectInLayerString() const {
    using elementtext::appendElement;
    using namespace valuetext;
    QString typeName;
    if (m_objectType == enumObjectType::enumPicture) typeName = QStringLiteral("Picture");
    if (m_objectType == enumObjectType::enumText) typeName = QStringLiteral("Text");
    QString content;
    // At most one record exists, so the content is that record's text, or empty when there is
    // none.
    if (m_pictureContent) content = m_pictureContent->ObjectString();
    if (m_textContent) content = m_textContent->ObjectString();

    QString out;
    appendElement(out, QStringLiteral("OT"), typeName);
    appendElement(out, QStringLiteral("OS"), content);
    appendElement(out, QStringLiteral("OPS"), m_originStartPoint.PointObjectString());
    // Each value written here with valuetext is read back by the matching strict recordread
    // reader, so both sides must change together.
    appendElement(out, QStringLiteral("OWP"), formatSingle(m_widthPercent));
    appendElement(out, QStringLiteral("OHP"), formatSingle(m_heightPercent));
    appendElement(out, QStringLiteral("OHR"), formatBoolean(m_isHorReverse));
    appendElement(out, QStringLiteral("OVR"), formatBoolean(m_isVerReverse));
    appendElement(out, QStringLiteral("OILAN"), formatInteger(m_angle));
    appendElement(out, QStringLiteral("OILMC"), formatInteger(m_maskColor));
    appendElement(out, QStringLiteral("OILMAC"), formatInteger(m_maskApproximateColor));
    appendElement(out, QStringLiteral("OAL"), formatSingle(m_alpha));
    appendElement(out, QStringLiteral("OBF"), m_alphaBorderFile);
    return out;
}

void clsObjectInLayer::setObjectInLayerString(const QString& value) {
    using namespace recordread;
    using elementtext::firstValue;
    const QString typeName = firstValue(value, QStringLiteral("OT")).toUpper();
    if (typeName == QLatin1String("PICTURE")) {
        m_objectType = enumObjectType::enumPicture;
        // The other record is dropped and a new one made, so no settings of the old content carry
        // into the read.
        m_textContent.reset();
        m_pictureContent = std::make_unique<clsPicture>();
        // The new picture gets the current album path, which it would otherwise lack until
        // setmAlbumPath is called.
        m_pictureContent->setAlbumPath(m_albumPath);
    } else if (typeName == QLatin1String("TEXT")) {
        m_objectType = enumObjectType::enumText;
        m_pictureContent.reset();
        m_textContent = std::make_unique<clsText>();
    } else {
        modelerror::refuse(kSource, QStringLiteral("Property ObjectInLayerString: Object Type is not True(") +
                                        value + u')');
    }
    // Dropping the prepared picture makes the next paint prepare afresh from the values read,
    // instead of reusing m_paint.
    setPicture(QImage());

    // A missing "<OS>" hands an empty string to the content.
    const QString content = firstValue(value, QStringLiteral("OS"));
    if (m_pictureContent) m_pictureContent->setObjectString(content);
    if (m_textContent) m_textContent->setObjectString(content);
    m_originStartPoint.setPointObjectString(firstValue(value, QStringLiteral("OPS")));
    // The order decides what a failure leaves behind: an unreadable "<OILAN>" keeps the new width,
    // height and reversals but the old angle, mask colours, alpha and border file.
    m_widthPercent = strictSingle(value, QStringLiteral("OWP"), kSource);
    m_heightPercent = strictSingle(value, QStringLiteral("OHP"), kSource);
    m_isHorReverse = strictBoolean(value, QStringLiteral("OHR"), kSource);
    m_isVerReverse = strictBoolean(value, QStringLiteral("OVR"), kSource);
    m_angle = strictInteger32(value, QStringLiteral("OILAN"), kSource);
    m_maskColor = strictInteger32(value, QStringLiteral("OILMC"), kSource);
    m_maskApproximateColor = strictInteger32(value, QStringLiteral("OILMAC"), kSource);
    m_alpha = strictSingle(value, QStringLiteral("OAL"), kSource);
    // Read with firstValue, so a missing border file becomes empty rather than failing.
    m_alphaBorderFile = firstValue(value, QStringLiteral("OBF"));
}
