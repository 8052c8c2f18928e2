/*
 * Provides shared Qt state and colour helpers for the picture tests. A gtest environment,
 * registered during static initialisation, owns the QGuiApplication that ensureGuiApplication
 * creates only when no Qt application exists yet, and TearDown destroys it after the last test.
 * Colours are 0x00BBGGRR integers: solidPicture unpacks one into qRgb and colorAt packs a pixel
 * back. The counting, bounds and comparison helpers all go through colorAt, so only allOpaque
 * looks at alpha.
 */
#include "picture/tests/PictureTestSupport.h"

#include <QGuiApplication>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Text tests need a QGuiApplication; it is made on first use and taken down after the last
// test, so that fonts and their caches are released before the leak check.
class GuiApplicationEnvironment : public ::testing::Environment {
public:
    void TearDown() override { app.reset(); }
    std::unique_ptr<QGuiApplication> app;
};

GuiApplicationEnvironment* const environment = [] {
    // gtest takes ownership of a registered environment, so it is never deleted here.
    auto* env = new GuiApplicationEnvironment;
    ::testing::AddGlobalTestEnvironment(env);
    return env;
}();

} // namespace

void ensureGuiApplication() {
    if (QCoreApplication::instance()) return;
    // These are static because QGuiApplication requires argc and argv to stay valid for its whole
    // lifetime.
    static int argc = 1;
    static char name[] = "picture_tests";
    static char* argv[] = {name, nullptr};
    environment->app = std::make_unique<QGuiApplication>(argc, argv);
}

QImage solidPicture(int width, int height, std::int32_t color) {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(qRgb(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF));
    return picture;
}

std::int32_t colorAt(const QImage& picture, int x, int y) {
    const QRgb p = picture.pixel(x, y);
    return std::int32_t(qRed(p) | (qGreen(p) << 8) | (qBlue(p) << 16));
}

QRect boundsOfColor(const QImage& picture, std::int32_t color) {
    QRect bounds;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (colorAt(picture, x, y) == color) bounds |= QRect(x, y, 1, 1);
    return bounds;
}

int countOfColor(const QImage& picture, std::int32_t color) {
    int n = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            n += colorAt(picture, x, y) == color;
    return n;
}

bool samePixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (colorAt(a, x, y) != colorAt(b, x, y)) return false;
    return true;
}

bool allOpaque(const QImage& picture) {
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qAlpha(picture.pixel(x, y)) != 255) return false;
    return true;
}
