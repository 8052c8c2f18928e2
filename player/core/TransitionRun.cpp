#include "player/core/TransitionRun.h"

#include "picture/clsDC.h"
#include "player/core/GB.h"

// The effect engine is linked in when it is built; without it every change is a cut.
struct TransitionRun::Engine {};

QImage TransitionRun::fitted(const QImage& picture, QSize size) {
    if (size.isEmpty()) return {};
    if (!picture.isNull()) {
        if (picture.size() == size && picture.format() == QImage::Format_RGB32) return picture;
        QImage scaled = clsDC().GetScalePictureFromObj(picture, size.width(), size.height());
        if (!scaled.isNull()) return scaled.convertToFormat(QImage::Format_RGB32);
    }
    QImage black(size, QImage::Format_RGB32);
    black.fill(Qt::black);
    return black;
}

TransitionRun::TransitionRun(const GB& /*gb*/, const QImage& /*background*/, const QImage& oldPicture,
                             const QImage& newPicture, QSize size, bool /*isVCD*/)
    : m_display(fitted(oldPicture, size)) {
    m_final = fitted(newPicture, size);
}

TransitionRun::~TransitionRun() = default;

bool TransitionRun::step() {
    m_display = m_final;
    return false;
}

const QImage& TransitionRun::display() const {
    return m_display;
}

int TransitionRun::stepIntervalMs() const {
    return 0;
}
