#pragma once

#include "editor/compose/ObjectDrag.h"

#include <QImage>
#include <QWidget>
#include <optional>

class QLabel;

// The photo editor's canvas `P(1)`: the composed picture, the selected object's outline with
// its eight handles, the rubber band of a drag and the size read-out. Mouse input goes to
// the window as signals; the canvas itself holds no editing logic.
class PhotoCanvas : public QWidget {
    Q_OBJECT
public:
    explicit PhotoCanvas(QWidget* parent);

    void setPicture(const QImage& picture);
    const QImage& picture() const { return m_picture; }
    void setOutline(std::optional<Quad> outline);
    const std::optional<Quad>& outline() const { return m_outline; }
    void setBand(std::optional<Quad> band);
    // The read-out beside a handle; empty hides it.
    void setReadout(const QString& text, QPointF at);
    QLabel* readout() const { return m_readout; }
    // The note shown while a composition runs.
    void setBusy(bool busy);
    QLabel* busyNote() const { return m_busy; }

signals:
    void pressed(QPointF point, Qt::MouseButton button);
    void moved(QPointF point, Qt::MouseButtons buttons);
    void released(QPointF point, Qt::MouseButton button);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage m_picture;
    std::optional<Quad> m_outline;
    std::optional<Quad> m_band;
    QLabel* m_readout = nullptr;
    QLabel* m_busy = nullptr;
};
