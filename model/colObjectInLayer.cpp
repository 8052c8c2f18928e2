/*
 * Builds layer objects and appends them to the layer's keyed list. Add builds one from stored
 * text; the two AddNew builders build a picture or text object from individual settings. Each
 * builder creates a fresh object, sets its fields, and adds it only after every step that can fail
 * has passed, so a failure leaves the list unchanged.
 */
#include "model/colObjectInLayer.h"

#include "model/ValueText.h"

#include <limits>

namespace {

// Text sizes arrive as singles and are held as whole pixels.
qint32 roundedPixels(float value) {
    // Rounding happens in double precision before the range check.
    const double v = valuetext::roundHalfEven(value);
    // The negated test also catches NaN, since every comparison with NaN is false; out-of-range
    // values fail here before the cast, which would otherwise be undefined behaviour.
    if (!(v >= std::numeric_limits<qint32>::min() && v <= std::numeric_limits<qint32>::max()))
        modelerror::typeMismatch(QStringLiteral("colObjectInLayer"));
    return static_cast<qint32>(v);
}

} // namespace

colObjectInLayer::RecordPtr colObjectInLayer::Add(const QString& ObjectInLayerString, const QString& sKey) {
    auto object = std::make_shared<clsObjectInLayer>();
    object->setObjectInLayerString(ObjectInLayerString);
    m_list.Add(object, sKey);
    return object;
}

colObjectInLayer::RecordPtr
colObjectInLayer::AddNewPictureObject(const QString& vPictureFileName, float vHeightPercent,
                                      float vWidthPercent, float vAlpha, qint32 vAngle, qint32 vMaskColor,
                                      qint32 vMaskApproximateColor, bool vIsHorReverse, bool vIsVerReverse,
                                      const clsPoint& vOriginStartPoint, const QString& sKey) {
    auto object = std::make_shared<clsObjectInLayer>();
    // The type is set first; then only the picture-related fields are filled.
    object->setObjectType(enumObjectType::enumPicture);
    object->setPictureFilename(vPictureFileName);
    object->setHeightPercent(vHeightPercent);
    object->setWidthPercent(vWidthPercent);
    object->setOriginStartPoint(vOriginStartPoint);
    object->setAlpha(vAlpha);
    object->setAngle(vAngle);
    object->setisHorReverse(vIsHorReverse);
    object->setisVerReverse(vIsVerReverse);
    object->setMaskApproximateColor(vMaskApproximateColor);
    object->setMaskColor(vMaskColor);
    // With the default empty key the object is added without a key.
    m_list.Add(object, sKey);
    return object;
}

colObjectInLayer::RecordPtr colObjectInLayer::AddNewTextObject(
    float vAlpha, qint32 vAngle, qint32 vBackColor, bool vIsHorReverse, bool vIsVerReverse,
    float vHeightPercent, float vWidthPercent, qint32 vFontColor, const QString& vFontName,
    qint16 vFontOriginSize, bool vFontBold, qint16 vFontCharset, bool vFontItalic, bool vFontStrikeThrou,
    bool vFontUnderline, qint32 vFontWeight, const clsPoint& vOriginStartPoint,
    const QString& vTextContentString, float vTextOriginHeight, float vTextOriginWidth, const QString& sKey) {
    auto object = std::make_shared<clsObjectInLayer>();
    // The text object carries both the shared layer-object fields and every font field of the text
    // content.
    object->setObjectType(enumObjectType::enumText);
    object->setHeightPercent(vHeightPercent);
    object->setWidthPercent(vWidthPercent);
    object->setFontWeight(vFontWeight);
    object->setFontUnderline(vFontUnderline);
    object->setFontBold(vFontBold);
    object->setFontCharset(vFontCharset);
    object->setFontItalic(vFontItalic);
    object->setFontColor(vFontColor);
    object->setFontName(vFontName);
    object->setFontStrikethrou(vFontStrikeThrou);
    object->setFontOriginSize(vFontOriginSize);
    object->setOriginStartPoint(vOriginStartPoint);
    object->setTextContentString(vTextContentString);
    // Text sizes are rounded to whole pixels here, so an out-of-range size fails before anything
    // is added.
    object->setTextOriginHeight(roundedPixels(vTextOriginHeight));
    object->setTextOriginWidth(roundedPixels(vTextOriginWidth));
    object->setAlpha(vAlpha);
    object->setAngle(vAngle);
    object->setBackColor(vBackColor);
    object->setisHorReverse(vIsHorReverse);
    object->setisVerReverse(vIsVerReverse);
    object->setMaskColor(vBackColor);
    // The approximate mask colour is always 0 for a new text object.
    object->setMaskApproximateColor(0);
    m_list.Add(object, sKey);
    return object;
}
