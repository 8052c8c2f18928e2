#pragma once

#include <QImage>
#include <QWidget>

// A picture box that keeps its drawing: PM(0), the visible display of the slide show.
class DisplayBox : public QWidget {
    Q_OBJECT
public:
    explicit DisplayBox(QWidget* parent = nullptr);

    // The picture shown: the one set, or the transition's display while one runs.
    const QImage& picture() const { return m_external ? *m_external : m_picture; }
    void setPicture(const QImage& picture);
    // Paints `display` (owned by the caller, alive until setPicture) without copying it, so a
    // transition drawing into it never detaches a shared copy.
    void showExternal(const QImage* display);

signals:
    void mousePressed(Qt::MouseButton button);
    void mouseMoved(QPoint position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QImage m_picture;
    const QImage* m_external = nullptr;
};
