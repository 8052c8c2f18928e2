#pragma once

#include <QImage>
#include <QSize>

// The four pictures a transition works on, all of the display's size, Format_RGB32. They
// stand for the slide show's boxes PM(1), PM(2), PM(3) and PM(0). The window owns them and
// keeps them alive while an effect runs; it shows objDest and should paint it directly
// rather than keep a copy, so that drawing a step never has to detach a shared image.
struct EffectPictures {
    QImage objScr;  // the new picture
    QImage objTmp;  // work area; its content on entry does not matter
    QImage objTmp2; // the old picture
    QImage objDest; // the display, showing the old picture on entry
};

// ChooseEffect's first step: the old picture scaled to `size` into objTmp2 and objDest, the
// new one into objScr, and a black work area. A null picture becomes black.
EffectPictures PrepareEffectPictures(const QImage& NowPicture, const QImage& NewPicture, QSize size);
