#pragma once

#include "model/ModelTypes.h"

#include <QString>
#include <memory>

class colObjectInLayer;

// One layer of a photo: a type, a name and its objects in drawing order.
// Text form (LayerString): "<LT>" Normal|Mask "</LT>" (left out for any other type),
// "<LN>" name "</LN>", then one "<OIL>" element per object.
class clsLayer {
public:
    clsLayer();
    ~clsLayer();

    enumLayerType LayerType() const { return m_layerType; }
    void setLayerType(enumLayerType value) { m_layerType = value; }
    QString layerName() const { return m_layerName; }
    void setlayerName(const QString& value) { m_layerName = value; }
    // Only the photo editor's view state: never written, so a layer read back is shown.
    bool isHide() const { return m_isHide; }
    void setisHide(bool value) { m_isHide = value; }

    const std::shared_ptr<::colObjectInLayer>& colObjectInLayer() const { return m_objects; }
    void setcolObjectInLayer(std::shared_ptr<::colObjectInLayer> value);

    QString LayerString() const;
    // Strict: a type other than "Normal" or "Mask" (exact case) fails and leaves the layer
    // as it was; an object text that fails ends the read, keeping the objects before it.
    void setLayerString(const QString& value);

private:
    enumLayerType m_layerType = enumLayerType::None;
    QString m_layerName;
    bool m_isHide = false;
    std::shared_ptr<::colObjectInLayer> m_objects;
};
