#pragma once

#include "player/effects/EffectPictures.h"
#include "player/effects/EffectRandom.h"
#include "player/effects/EffectSettings.h"
#include "player/effects/EffectStep.h"

#include <memory>

// What an effect starts from: its pictures (checked to share one non-empty size), the shared
// random generator, its settings section and the engine's background picture.
struct EffectContext {
    EffectPictures& boxes;
    EffectRandom& random;
    const EffectSettings& settings;
    const QImage& background;
    int width() const { return boxes.objScr.width(); }
    int height() const { return boxes.objScr.height(); }
};

// The eight effects. Each reads its settings and makes its random draws when created, so a
// bad setting fails before anything is drawn.
std::unique_ptr<EffectSteps> makeBlend(EffectContext& context);
std::unique_ptr<EffectSteps> makeDrag(EffectContext& context);
std::unique_ptr<EffectSteps> makeWipe(EffectContext& context);
std::unique_ptr<EffectSteps> makeMask(EffectContext& context);
std::unique_ptr<EffectSteps> makeShutter(EffectContext& context);
std::unique_ptr<EffectSteps> makeMatrix(EffectContext& context);
std::unique_ptr<EffectSteps> makeRndSquare(EffectContext& context);
std::unique_ptr<EffectSteps> makeLineTransform(EffectContext& context);

// The senses (dx, dy) of the eight directions shared by Drag, Wipe and Mask: 0 enters from
// the left edge, then counter-clockwise round the corners and edges.
struct Direction {
    int dx, dy;
};
inline constexpr Direction kDirections[8] = {{1, 0},  {1, -1}, {0, -1}, {-1, -1},
                                             {-1, 0}, {-1, 1}, {0, 1},  {1, 1}};

// Draws the far part of the new picture, w x h, where it enters the display from the edge
// or corner of direction d: dx > 0 puts its right-hand part at the left edge, dx < 0 its
// left-hand part at the right edge, and vertically alike. Drag and Mask slide with it.
void enterFrom(const QImage& src, QImage& dst, Direction d, int w, int h);
