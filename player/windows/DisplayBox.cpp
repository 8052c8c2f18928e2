#include "player/windows/DisplayBox.h"

#include <QMouseEvent>
#include <QPainter>

DisplayBox::DisplayBox(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

void DisplayBox::setPicture(const QImage& picture) {
    m_picture = picture;
    update();
}

void DisplayBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (m_picture.isNull()) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    // Pictures arrive at the box's size; only a resize in between needs scaling.
    if (m_picture.size() == size())
        painter.drawImage(0, 0, m_picture);
    else
        painter.drawImage(rect(), m_picture);
}

void DisplayBox::mousePressEvent(QMouseEvent* event) {
    emit mousePressed(event->button());
}

void DisplayBox::mouseMoveEvent(QMouseEvent* event) {
    emit mouseMoved(event->position().toPoint());
}
