#pragma once

#include "model/KeyedList.h"
#include "model/clsObjectInLayer.h"

#include <memory>

// The objects of a layer, in drawing order. Objects are only ever appended.
class colObjectInLayer {
public:
    using RecordPtr = std::shared_ptr<clsObjectInLayer>;

    colObjectInLayer() : m_list(QStringLiteral("colObjectInLayer")) {}

    // Builds the object from its text; a text the object refuses fails with nothing added.
    RecordPtr Add(const QString& ObjectInLayerString, const QString& sKey = {});

    RecordPtr AddNewPictureObject(const QString& vPictureFileName, float vHeightPercent, float vWidthPercent,
                                  float vAlpha, qint32 vAngle, qint32 vMaskColor,
                                  qint32 vMaskApproximateColor, bool vIsHorReverse, bool vIsVerReverse,
                                  const clsPoint& vOriginStartPoint, const QString& sKey = {});

    // The text's back colour becomes the mask colour, so it is transparent when painted.
    RecordPtr AddNewTextObject(float vAlpha, qint32 vAngle, qint32 vBackColor, bool vIsHorReverse,
                               bool vIsVerReverse, float vHeightPercent, float vWidthPercent,
                               qint32 vFontColor, const QString& vFontName, qint16 vFontOriginSize,
                               bool vFontBold, qint16 vFontCharset, bool vFontItalic, bool vFontStrikeThrou,
                               bool vFontUnderline, qint32 vFontWeight, const clsPoint& vOriginStartPoint,
                               const QString& vTextContentString, float vTextOriginHeight,
                               float vTextOriginWidth, const QString& sKey = {});

    const RecordPtr& Item(const ItemRef& ref) const { return m_list.Item(ref); }
    const RecordPtr& operator[](const ItemRef& ref) const { return m_list.Item(ref); }
    qint32 Count() const { return m_list.Count(); }
    void Remove(const ItemRef& ref) { m_list.Remove(ref); }

    auto begin() const { return m_list.begin(); }
    auto end() const { return m_list.end(); }

private:
    KeyedList<RecordPtr> m_list;
};
