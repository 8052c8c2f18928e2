/*
 * Draws the photo editor's picture stretched over the widget, with an inverting outline and eight
 * handles for the current quad and an inverting rubber band while dragging. Mouse presses, moves
 * and releases are passed on as signals in widget coordinates for the owner to act on. Two child
 * labels sit on top: a readout placed by setReadout and a busy notice kept at the lower left by
 * setBusy. The picture, outline and band setters store their value and schedule a repaint.
 */
#include "editor/windows/PhotoCanvas.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>

namespace {

// Drawn inverting the picture beneath, so an outline shows on any picture.
void drawInverted(QPainter& painter, const Quad& quad) {
    painter.save();
    // XOR with white flips each pixel under the pen, so the line shows on light and dark areas
    // alike, and drawing the same line twice restores the picture.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setPen(QPen(Qt::white, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(QPolygonF({quad[0], quad[1], quad[2], quad[3]}));
    painter.restore();
}

} // namespace

PhotoCanvas::PhotoCanvas(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("P(1)"));
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    m_readout = new QLabel(this);
    m_readout->setObjectName(QStringLiteral("lbl(17)"));
    m_readout->setStyleSheet(QStringLiteral("background: #ffffe1; color: black; border: 1px solid black;"));
    m_readout->hide();
    m_busy = new QLabel(QStringLiteral("Paint processing, please wait ... ...  "), this);
    m_busy->setObjectName(QStringLiteral("lbl(14)"));
    m_busy->setStyleSheet(QStringLiteral("background: #ffffe1; color: black;"));
    m_busy->hide();
}

void PhotoCanvas::setPicture(const QImage& picture) {
    m_picture = picture;
    update();
}

void PhotoCanvas::setOutline(std::optional<Quad> outline) {
    m_outline = outline;
    update();
}

void PhotoCanvas::setBand(std::optional<Quad> band) {
    m_band = band;
    update();
}

void PhotoCanvas::setReadout(const QString& text, QPointF at) {
    // An empty text hides the readout, keeping its old text and place.
    m_readout->setVisible(!text.isEmpty());
    if (text.isEmpty()) return;
    m_readout->setText(text);
    m_readout->adjustSize();
    m_readout->move(at.toPoint());
}

void PhotoCanvas::setBusy(bool busy) {
    // It is placed again on each call, so it follows a resized canvas, 4 pixels in from the left
    // and bottom edges.
    m_busy->adjustSize();
    m_busy->move(4, height() - m_busy->height() - 4);
    m_busy->setVisible(busy);
}

void PhotoCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Without a picture the canvas is plain white; a picture is stretched to the whole widget, its
    // aspect ratio ignored.
    if (m_picture.isNull())
        painter.fillRect(rect(), Qt::white);
    else
        painter.drawImage(rect(), m_picture);
    // While a drag shows its rubber band, the outline stays away: two inverting outlines
    // that share edges would wipe each other out.
    if (m_outline && !m_band) {
        drawInverted(painter, *m_outline);
        // The acting handles filled, the edge markers hollow.
        const std::array<QPointF, 9> handles = HandlePoints(*m_outline);
        // Point 0 of HandlePoints is skipped; of 1 to 8, those at 1, 3, 6 and 8 are filled white
        // and the rest drawn hollow, each an 8-pixel square centred on its point.
        for (int i = 1; i <= 8; ++i) {
            const bool acts = i == 1 || i == 3 || i == 6 || i == 8;
            const QRectF box(handles[std::size_t(i)] - QPointF(4, 4), QSizeF(8, 8));
            painter.setPen(QPen(Qt::black, 1));
            painter.setBrush(acts ? QBrush(Qt::white) : QBrush(Qt::NoBrush));
            painter.drawRect(box);
        }
    }
    if (m_band) drawInverted(painter, *m_band);
}

void PhotoCanvas::mousePressEvent(QMouseEvent* event) {
    // Focus is taken on press, so key events reach the canvas after a click.
    setFocus(Qt::MouseFocusReason);
    emit pressed(event->position(), event->button());
}

void PhotoCanvas::mouseMoveEvent(QMouseEvent* event) {
    emit moved(event->position(), event->buttons());
}

void PhotoCanvas::mouseReleaseEvent(QMouseEvent* event) {
    emit released(event->position(), event->button());
}
