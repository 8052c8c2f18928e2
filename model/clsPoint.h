#pragma once

#include <QString>

// The start point of a layer object, as fractions of the display area.
// Text form: "<X>" X "</X><Y>" Y "</Y>"; reading is strict.
class clsPoint {
public:
    float X() const { return m_x; }
    void setX(float value) { m_x = value; }
    float Y() const { return m_y; }
    void setY(float value) { m_y = value; }

    QString PointObjectString() const;
    // Fails with a type mismatch at the first missing or unreadable value; X stays when Y fails.
    void setPointObjectString(const QString& value);

private:
    float m_x = 0;
    float m_y = 0;
};
