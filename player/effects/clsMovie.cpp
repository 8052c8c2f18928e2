/*
 * Maps effect names to their factories, picks an effect name from the profile's weighted shares,
 * and builds the steps of a named effect over four same-size pictures. ChooseEffect seeds the
 * shared generator, draws a number from 1 to 100 and hands it to EffectForDraw; MakeEffect then
 * uses that same generator for the effect's own random draws. A setting the effect refuses, or a
 * drawn name that is no effect, is reported once through warn and replaced by the effect's
 * defaults or by Mask.
 */
#include "player/effects/clsMovie.h"

#include "picture/PictureBuffers.h"
#include "player/effects/Effects.h"
#include "util/ErrorNumbers.h"
#include "util/LeadingNumber.h"
#include "util/QuoralisError.h"
#include "util/clsFileAndRegProcess.h"

#include <QTextStream>
#include <array>
#include <utility>

namespace {

using Factory = std::unique_ptr<EffectSteps> (*)(EffectContext&);

struct NamedEffect {
    const char* name;
    Factory make;
};

constexpr std::array<NamedEffect, 8> kEffects{{{"Blend", makeBlend},
                                               {"Drag", makeDrag},
                                               {"Wipe", makeWipe},
                                               {"Mask", makeMask},
                                               {"Shutter", makeShutter},
                                               {"Matrix", makeMatrix},
                                               {"RndSquare", makeRndSquare},
                                               {"LineTransform", makeLineTransform}}};

const NamedEffect* findEffect(QString name) {
    name = name.trimmed();
    // Drops the seven-character prefix in any case, so "Effect_Mask" and "mask" find the same
    // entry; a bare prefix leaves an empty name, which matches nothing.
    if (name.startsWith(QLatin1String("Effect_"), Qt::CaseInsensitive)) name = name.mid(7);
    for (const NamedEffect& effect : kEffects)
        if (name.compare(QLatin1String(effect.name), Qt::CaseInsensitive) == 0) return &effect;
    return nullptr;
}

QString readEffectKey(const QString& key, const QString& defaultValue, const QString& profilePath) {
    return clsFileAndRegProcess().GetInfoFromIniFileDirectly(QStringLiteral("Effect"), key, defaultValue,
                                                             profilePath);
}

} // namespace

clsMovie::clsMovie() = default;
clsMovie::~clsMovie() = default;

QString clsMovie::ChooseEffect() {
    if (m_fixedSeed)
        m_random.seed(*m_fixedSeed);
    else
        m_random.seedFromClock();
    // Because the generator is reseeded on every call, a fixed seed gives the same draw, and so
    // the same name, each time.
    const int r = m_random.wholePart(100) + 1;
    const QString name = EffectForDraw(r, ProfilePath);
    if (IsEffect(name)) return name;
    // A name that is no effect would drop the transition without a word.
    warn(QStringLiteral("%1: the effect \"%2\" of section [Effect] is no effect; Mask is shown in its place")
             .arg(ProfilePath, name));
    return QStringLiteral("mask");
}

// Walks the shares in order, subtracting each one from the draw until a share covers what is left.
// With shares 30 and 30, r 45 leaves 15 after the first, which the second covers; r 61 leaves 1
// after both, so the result stays empty and becomes mask. A missing Percent key counts 1, and no
// more than kMaxEffectCount entries are read.
QString clsMovie::EffectForDraw(int r, const QString& profilePath) {
    long long rest = r;
    const long long n =
        leadingNumber(readEffectKey(QStringLiteral("EffectNumber"), QStringLiteral("0"), profilePath));
    QString result;
    for (long long i = 1; i <= n && i <= kMaxEffectCount; ++i) {
        const long long p = leadingNumber(
            readEffectKey(QStringLiteral("Percent_%1").arg(i), QStringLiteral("1"), profilePath));
        if (p >= rest) {
            result = readEffectKey(QStringLiteral("Effect_%1").arg(i), QString(), profilePath);
            break;
        }
        rest -= p;
    }
    return result.trimmed().isEmpty() ? QStringLiteral("mask") : result.trimmed();
}

bool clsMovie::IsEffect(const QString& name) {
    return findEffect(name) != nullptr;
}

std::unique_ptr<EffectSteps> clsMovie::MakeEffect(const QString& name, EffectPictures& boxes) {
    const NamedEffect* effect = findEffect(name);
    if (!effect) return nullptr;
    const QSize size = boxes.objScr.size();
    // The effects address all four pictures with the same coordinates, so each must match objScr's
    // size, and that size must not be empty.
    if (size.isEmpty() || boxes.objTmp.size() != size || boxes.objTmp2.size() != size ||
        boxes.objDest.size() != size)
        throw QuoralisError(errornumber::InvalidArgument, QStringLiteral("clsMovie"),
                            QStringLiteral("Effect_%1: the pictures are empty or differ in size")
                                .arg(QLatin1String(effect->name)));
    for (QImage* picture : {&boxes.objScr, &boxes.objTmp, &boxes.objTmp2, &boxes.objDest})
        *picture = asRgb32(*picture);
    const EffectSettings settings(ProfilePath, QLatin1String(effect->name), isVCD);
    EffectContext context{boxes, m_random, settings, BackgroundPicture};
    // Only the first build is guarded: if the factory refuses a setting, the effect is rebuilt
    // from its defaults, and a throw from that second build reaches the caller.
    try {
        return effect->make(context);
    } catch (const QuoralisError& e) {
        // The pictures were checked above: only a setting is refused here.
        warn(QStringLiteral("%1: %2; the effect's default settings are used")
                 .arg(ProfilePath, e.description()));
    }
    const EffectSettings defaults = EffectSettings::defaults(QLatin1String(effect->name), isVCD);
    EffectContext fallback{boxes, m_random, defaults, BackgroundPicture};
    return effect->make(fallback);
}

void clsMovie::warn(const QString& text) {
    // Warnings are kept by their exact text, so a bad entry that is hit on every transition is
    // printed and shown only the first time.
    if (m_warnings.contains(text)) return;
    m_warnings << text;
    QTextStream(stderr) << "vistaro: " << text << '\n';
    if (ShowMessage) ShowMessage(text);
}
