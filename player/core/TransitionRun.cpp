/*
 * Sets up one recorder transition. fitted scales a picture to the recording size in RGB32, and the
 * constructor prepares the effect pictures, picks an effect and starts the step runner on them.
 */
#include "player/core/TransitionRun.h"

#include "picture/clsDC.h"
#include "player/effects/clsMovie.h"

QImage TransitionRun::fitted(const QImage& picture, QSize size) {
    // An empty size gives a null image; a missing picture, or one that cannot be scaled, gives
    // black.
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

// Members are built in declaration order, so m_run receives the finished pictures and the chosen
// name.
TransitionRun::TransitionRun(clsMovie& M, const QImage& oldPicture, const QImage& newPicture, QSize size)
    : m_boxes(PrepareEffectPictures(oldPicture, newPicture, size)), m_name(M.ChooseEffect()),
      m_run(M, m_name, m_boxes) {}

TransitionRun::~TransitionRun() = default;
