/*
 * A widget that paints either its own copy of a picture or an image owned elsewhere, and reports
 * button presses and pointer moves as signals.
 */
#include "player/windows/DisplayBox.h"

#include <QMouseEvent>
#include <QPainter>

DisplayBox::DisplayBox(QWidget* parent) : QWidget(parent) {
    // Background erasing can be skipped because every paint covers the whole rect, with black or
    // with the image drawn to the full size.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Tracking delivers moves with no button held, so mouseMoved fires on any motion.
    setMouseTracking(true);
}

void DisplayBox::setPicture(const QImage& picture) {
    m_picture = picture;
    // Clearing the external pointer makes picture() return the stored copy again.
    m_external = nullptr;
    update();
}

void DisplayBox::showExternal(const QImage* display) {
    m_external = display;
    update();
}

void DisplayBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QImage& shown = picture();
    if (shown.isNull()) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    // Pictures arrive at the box's size; only a resize in between needs scaling.
    if (shown.size() == size())
        painter.drawImage(0, 0, shown);
    else
        painter.drawImage(rect(), shown);
}

void DisplayBox::mousePressEvent(QMouseEvent* event) {
    emit mousePressed(event->button());
}

void DisplayBox::mouseMoveEvent(QMouseEvent* event) {
    emit mouseMoved(event->position().toPoint());
}
