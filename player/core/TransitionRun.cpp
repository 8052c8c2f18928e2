#include "player/core/TransitionRun.h"

#include "picture/clsDC.h"
#include "player/effects/EffectStep.h"
#include "player/effects/clsMovie.h"
#include "util/QuoralisError.h"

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

TransitionRun::TransitionRun(clsMovie& M, const QImage& oldPicture, const QImage& newPicture, QSize size)
    : m_boxes(PrepareEffectPictures(oldPicture, newPicture, size)), m_name(M.ChooseEffect()) {
    try {
        m_steps = M.MakeEffect(m_name, m_boxes);
    } catch (const QuoralisError& e) {
        m_error = e.description();
    }
}

TransitionRun::~TransitionRun() = default;

bool TransitionRun::step() {
    if (!m_steps) return false;
    EffectStep drawn;
    try {
        if (m_steps->next(drawn)) {
            m_recorded = drawn.record;
            return true;
        }
    } catch (const QuoralisError& e) {
        m_error = e.description();
    }
    m_steps.reset();
    return false;
}
