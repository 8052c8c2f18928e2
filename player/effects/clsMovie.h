#pragma once

#include "player/effects/EffectPictures.h"
#include "player/effects/EffectRandom.h"
#include "player/effects/EffectStep.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

// The transition effect engine of the player: one per slide show window.
//
// A transition, as the slide show runs it:
//   QString name = M.ChooseEffect();                       // seeded draw over the shares
//   EffectPictures boxes = PrepareEffectPictures(now, next, PM0size);
//   driver.start(name, boxes)                              // EffectDriver.h; false: a cut
//   ... stepShown() repaints PM(0) from boxes.objDest, finished(error) ends it; a non-empty
//   error is shown in a message box and the slide show goes on.
// The recorder walks the same steps at once with EffectRun (EffectRun.h), writing each
// recorded step as a frame.
class clsMovie {
public:
    clsMovie();
    ~clsMovie();
    clsMovie(const clsMovie&) = delete;
    clsMovie& operator=(const clsMovie&) = delete;

    // The album background (or desktop capture) at the display size; Drag shows it in the
    // strips the moving pictures uncover.
    QImage BackgroundPicture;
    // AVI export: effects take their fixed step counts (kVcdTimes), so a recording's length
    // does not follow the show's speed settings.
    bool isVCD = false;
    // The player profile the effects and ChooseEffect read ("playerprofile.ini").
    QString ProfilePath;
    // Shows an error's description in a message box (OK button, no title of its own); set by
    // the window, which calls it when a transition ends with an error.
    std::function<void(const QString&)> ShowMessage;
    // Settings of the profile this run cannot use (a bad value, a name that is no effect),
    // each reported once: on standard error, and through ShowMessage when a window set it.
    // The run goes on with the effect's defaults.
    const QStringList& settingsWarnings() const { return m_warnings; }

    EffectRandom& Random() { return m_random; }
    // Tests fix the seed ChooseEffect uses instead of the clock.
    void setFixedSeed(std::optional<std::uint32_t> seed) { m_fixedSeed = seed; }

    // Seeds the generator from the clock, draws r in 1..100 and returns the name of the
    // effect whose share holds r, or "mask" when none does (no effects, shares short of r,
    // an entry without a name).
    QString ChooseEffect();
    // The effect the shares of section "Effect" of the profile give to the draw r.
    static QString EffectForDraw(int r, const QString& profilePath);

    // True when the name (any case, with or without "Effect_") is one of the eight effects.
    static bool IsEffect(const QString& name);
    // The steps of the named effect over the pictures, which must stay alive and unmoved
    // while the steps run. Null for a name that is no effect (a cut without transition).
    // Reads the effect's settings and makes its random draws now; a bad setting, or pictures
    // that are empty or differ in size, raise QuoralisError before anything is drawn. A bad
    // setting is reported once (settingsWarnings) and the effect made with its defaults.
    std::unique_ptr<EffectSteps> MakeEffect(const QString& name, EffectPictures& boxes);

private:
    void warn(const QString& text);
    QStringList m_warnings;
    EffectRandom m_random;
    std::optional<std::uint32_t> m_fixedSeed;
};
