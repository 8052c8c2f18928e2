/*
 * Converts a layer to and from its element text: LayerString writes the type, the name and each
 * object's own text in collection order, and setLayerString reads them back, replacing every
 * object. The constructor and setcolObjectInLayer keep the object collection non-null, so both
 * methods can dereference it without a check.
 */
#include "model/clsLayer.h"

#include "model/ModelError.h"
#include "model/colObjectInLayer.h"
#include "util/ElementText.h"

clsLayer::clsLayer() : m_objects(std::make_shared<::colObjectInLayer>()) {}

clsLayer::~clsLayer() = default;

void clsLayer::setcolObjectInLayer(std::shared_ptr<::colObjectInLayer> value) {
    // A null collection becomes a fresh empty one, keeping m_objects non-null for LayerString and
    // setLayerString.
    m_objects = value ? std::move(value) : std::make_shared<::colObjectInLayer>();
}

QString clsLayer::LayerString() const {
    using elementtext::appendElement;
    QString out;
    if (m_layerType == enumLayerType::Normal)
        appendElement(out, QStringLiteral("LT"), QStringLiteral("Normal"));
    if (m_layerType == enumLayerType::Mask) appendElement(out, QStringLiteral("LT"), QStringLiteral("Mask"));
    appendElement(out, QStringLiteral("LN"), m_layerName);
    // Objects are written in collection order, which setLayerString restores by adding them in the
    // order read.
    for (const auto& object : *m_objects)
        appendElement(out, QStringLiteral("OIL"), object->ObjectInLayerString());
    return out;
}

void clsLayer::setLayerString(const QString& value) {
    using elementtext::firstValue;
    const QString typeName = firstValue(value, QStringLiteral("LT"));
    if (typeName == QLatin1String("Normal"))
        m_layerType = enumLayerType::Normal;
    else if (typeName == QLatin1String("Mask"))
        m_layerType = enumLayerType::Mask;
    else
        modelerror::refuse(QStringLiteral("clsLayer"),
                           QStringLiteral("Property Let:LayerString(") + value + u')');
    // The name and hide flag change only after the type check passes; a refused type leaves them
    // as they were.
    m_layerName = firstValue(value, QStringLiteral("LN"));
    m_isHide = false;
    // Each pass removes at the index given by the current Count until the collection is empty.
    while (m_objects->Count() > 0)
        m_objects->Remove(m_objects->Count());
    for (const QString& object : elementtext::allValues(value, QStringLiteral("OIL")))
        if (!object.isEmpty()) m_objects->Add(object);
}
