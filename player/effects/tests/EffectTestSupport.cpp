/*
 * Shared helpers for the effect tests: deterministic test pictures, picture sets of old and new
 * images, seed searches that force an effect's mode, a pixel-difference count and a profile file
 * in a temporary folder. testBoxes builds on testPicture, and seedForMode on seedWhere. The tests
 * combine these helpers: they seed a clsMovie, build boxes, run an effect and compare objDest with
 * objScr.
 */
#include "EffectTestSupport.h"

#include "util/clsFileAndRegProcess.h"

// Red follows x, green follows y and blue is fixed per seed; seed 1 at (0,0) gives (40, 90, 148).
QImage testPicture(int width, int height, unsigned seed) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y,
                           qRgb(int((x * 7 + seed * 40) % 256), int((y * 5 + seed * 90) % 256),
                                int((seed * 131 + 17) % 256)));
    return image;
}

// objDest starts as a copy of the old picture objTmp2, objScr holds the new one, and the work area
// objTmp is black.
EffectPictures testBoxes(int width, int height) {
    EffectPictures boxes;
    boxes.objScr = testPicture(width, height, 1);
    boxes.objTmp2 = testPicture(width, height, 2);
    boxes.objDest = boxes.objTmp2.copy();
    boxes.objTmp = QImage(width, height, QImage::Format_RGB32);
    boxes.objTmp.fill(Qt::black);
    return boxes;
}

// Tries seeds 1, 2, 3 and so on, each on a fresh generator, so the test sees draws from the start;
// it only returns once a seed passes.
std::uint32_t seedWhere(const std::function<bool(EffectRandom&)>& test) {
    for (std::uint32_t seed = 1;; ++seed) {
        EffectRandom random;
        random.seed(seed);
        if (test(random)) return seed;
    }
}

std::uint32_t seedForMode(int modes, int mode) {
    return seedWhere([&](EffectRandom& r) { return r.wholePart(modes) == mode; });
}

// Returns -1 for pictures of different sizes; only RGB is compared, alpha is masked out.
long long differingPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return -1;
    long long count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += (a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF);
    return count;
}

TestProfile::TestProfile() = default;

// Writes straight into the ini file inside the temporary folder, which is removed with the
// TestProfile.
void TestProfile::set(const QString& section, const QString& key, const QString& value) {
    clsFileAndRegProcess().WriteInfoToIniFileDirectly(section, key, value, path());
}
