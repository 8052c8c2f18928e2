#pragma once

#include "player/effects/EffectPictures.h"
#include "player/effects/EffectRandom.h"

#include <QImage>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <map>
#include <string>

// A picture of vertical and horizontal colour bars, different for every seed, so that any
// pixel taken from the wrong picture or place shows.
QImage testPicture(int width, int height, unsigned seed);

// The four boxes with an old and a new test picture of one size.
EffectPictures testBoxes(int width, int height);

// The first seed whose draws satisfy the test: picks an effect's mode.
std::uint32_t seedWhere(const std::function<bool(EffectRandom&)>& test);
// The seed whose first draw of wholePart(modes) is `mode`.
std::uint32_t seedForMode(int modes, int mode);

// Pixels that differ between two pictures of one size.
long long differingPixels(const QImage& a, const QImage& b);

// A player profile in a temporary folder, written from section -> key -> value.
class TestProfile {
public:
    TestProfile();
    QString path() const { return m_dir.filePath(QStringLiteral("playerprofile.ini")); }
    void set(const QString& section, const QString& key, const QString& value);

private:
    QTemporaryDir m_dir;
};
