/*
 * Draws the demo's pictures with QPainter, with nothing loaded from disk. Landscapes come from one
 * of six palettes plus sine-wave hills. Abstract pictures come from a hue stepped by index. There
 * is also a background tile, and a frame and a star whose surroundings fill a mask colour given as
 * 0x00BBGGRR. Every picture starts from blankPicture, and the same index and size always draw the
 * same picture.
 */
#include "editor/demo/DemoPictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <array>
#include <cmath>
#include <numbers>

namespace demo {

namespace {

struct Palette {
    QColor skyTop, skyBottom, sun, hillFar, hillNear, ground;
};

// Dawn, noon, dusk, night, autumn and winter; photos cycle through them.
const std::array<Palette, 6> kPalettes{{
    {QColor(255, 170, 120), QColor(255, 230, 180), QColor(255, 250, 210), QColor(150, 110, 140),
     QColor(90, 70, 110), QColor(60, 50, 80)},
    {QColor(40, 120, 220), QColor(170, 215, 250), QColor(255, 255, 200), QColor(80, 150, 90),
     QColor(50, 120, 60), QColor(40, 90, 40)},
    {QColor(90, 40, 120), QColor(250, 120, 70), QColor(255, 200, 90), QColor(120, 60, 80), QColor(70, 40, 60),
     QColor(40, 25, 40)},
    {QColor(10, 15, 50), QColor(40, 60, 120), QColor(235, 235, 250), QColor(30, 40, 70), QColor(20, 25, 50),
     QColor(10, 15, 30)},
    {QColor(120, 170, 220), QColor(240, 220, 170), QColor(255, 240, 190), QColor(200, 120, 50),
     QColor(160, 80, 30), QColor(110, 60, 20)},
    {QColor(150, 180, 210), QColor(235, 240, 250), QColor(255, 255, 255), QColor(200, 210, 225),
     QColor(170, 185, 205), QColor(240, 245, 250)},
}};

// RGB32 has no alpha, so every picture is opaque. The black fill gives every pixel a value before
// painting starts.
QImage blankPicture(QSize size) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::black);
    return picture;
}

// A hill line made of a few sine waves, so every index gets its own skyline.
QPainterPath hillPath(QSizeF size, double baseline, double amplitude, int seed) {
    // The path starts at the bottom left, follows 65 points of the wave, returns along the bottom
    // right and closes. Filling it therefore covers everything below the hill line.
    QPainterPath path(QPointF(0, size.height()));
    const int steps = 64;
    for (int i = 0; i <= steps; ++i) {
        const double x = size.width() * i / steps;
        // t runs from 0 to 2π across the width, so seed % 3 and seed % 4 set whole numbers of
        // waves. Seed 5 gives 3 and 4 waves.
        const double t = double(i) / steps * 2 * std::numbers::pi;
        const double y = baseline - amplitude * (0.6 * std::sin(t * (1 + seed % 3) + seed) +
                                                 0.4 * std::sin(t * (3 + seed % 4) + seed * 0.7));
        path.lineTo(x, y);
    }
    path.lineTo(size.width(), size.height());
    path.closeSubpath();
    return path;
}

void drawCaption(QPainter& p, QSize size, const QString& text) {
    QFont font;
    // The font is a sixteenth of the height, at least 10 pixels. At 1200 high that is 75 pixels,
    // on a 150-pixel strip of translucent black along the bottom.
    font.setPixelSize(std::max(10, size.height() / 16));
    font.setBold(true);
    p.setFont(font);
    const QRect strip(0, size.height() - font.pixelSize() * 2, size.width(), font.pixelSize() * 2);
    p.fillRect(strip, QColor(0, 0, 0, 90));
    p.setPen(Qt::white);
    p.drawText(strip.adjusted(font.pixelSize() / 2, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, text);
}

} // namespace

// The low byte is red and the third byte is blue: 0x00FF00 gives (0, 255, 0).
QColor colorFromBgr(std::uint32_t bgr) {
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

QImage makeLandscapePicture(int index, QSize size) {
    QImage picture = blankPicture(size);
    // The palette repeats every six indices. The hills still differ, because their seeds follow
    // the index itself.
    const Palette& c = kPalettes[std::size_t(index) % kPalettes.size()];
    const QSizeF s(size);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);

    // The sky reaches its bottom colour at 70% of the height and keeps that colour below it.
    QLinearGradient sky(0, 0, 0, s.height() * 0.7);
    sky.setColorAt(0, c.skyTop);
    sky.setColorAt(1, c.skyBottom);
    p.fillRect(picture.rect(), sky);

    // The sun's x runs from 0.2 to 0.79 of the width. Index 1 gives 37 % 100 = 37, so the sun sits
    // at 0.422 of the width.
    const double sunX = s.width() * (0.2 + 0.6 * ((index * 37) % 100) / 100.0);
    const double sunR = s.height() * 0.08;
    // The glow is solid out to a third of its radius, which is sunR, and fades to transparent at 3
    // × sunR.
    QRadialGradient glow(sunX, s.height() * 0.28, sunR * 3);
    glow.setColorAt(0, c.sun);
    glow.setColorAt(0.33, c.sun);
    glow.setColorAt(1, QColor(c.sun.red(), c.sun.green(), c.sun.blue(), 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(QPointF(sunX, s.height() * 0.28), sunR * 3, sunR * 3);

    // The hills are drawn from back to front at baselines of 55%, 68% and 82% of the height, so
    // each nearer hill covers the one behind it.
    p.setBrush(c.hillFar);
    p.drawPath(hillPath(s, s.height() * 0.55, s.height() * 0.08, index));
    p.setBrush(c.hillNear);
    p.drawPath(hillPath(s, s.height() * 0.68, s.height() * 0.06, index + 5));
    p.setBrush(c.ground);
    p.drawPath(hillPath(s, s.height() * 0.82, s.height() * 0.03, index + 11));

    drawCaption(p, size, QStringLiteral("Quoralis landscape %1").arg(index + 1));
    return picture;
}

QImage makeAbstractPicture(int index, QSize size) {
    QImage picture = blankPicture(size);
    const QSizeF s(size);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);

    // The hue steps 47 degrees per index, wrapping at 360: index 8 gives 16.
    const int hue = (index * 47) % 360;
    QLinearGradient ground(0, 0, s.width(), s.height());
    ground.setColorAt(0, QColor::fromHsv(hue, 120, 240));
    ground.setColorAt(1, QColor::fromHsv((hue + 60) % 360, 200, 120));
    p.fillRect(picture.rect(), ground);

    p.setPen(Qt::NoPen);
    for (int i = 0; i < 7; ++i) {
        const int h = (hue + 40 * i + index * 13) % 360;
        // With an alpha of 170, overlapping circles and bars show through each other.
        p.setBrush(QColor::fromHsv(h, 180, 230, 170));
        const double r = s.height() * (0.06 + 0.03 * ((i + index) % 4));
        p.drawEllipse(
            QPointF(s.width() * (0.1 + 0.13 * i), s.height() * (0.25 + 0.08 * ((i * 3 + index) % 6))), r, r);
    }
    for (int i = 0; i < 4; ++i) {
        p.setBrush(QColor::fromHsv((hue + 180 + 25 * i) % 360, 160, 200, 140));
        p.drawRect(QRectF(s.width() * (0.15 + 0.2 * i), s.height() * 0.55, s.width() * 0.08,
                          s.height() * (0.15 + 0.05 * ((i + index) % 3))));
    }
    QPolygonF triangle;
    triangle << QPointF(s.width() * 0.7, s.height() * 0.1) << QPointF(s.width() * 0.95, s.height() * 0.5)
             << QPointF(s.width() * 0.55, s.height() * 0.45);
    p.setBrush(QColor::fromHsv((hue + 90) % 360, 220, 250, 200));
    p.drawPolygon(triangle);

    drawCaption(p, size, QStringLiteral("Quoralis shapes %1").arg(index + 1));
    return picture;
}

QImage makeBackgroundTile(QSize size) {
    QImage picture = blankPicture(size);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(picture.rect(), QColor(36, 44, 64));
    // Diamonds centred on the tile's corners and middle, so neighbouring tiles join.
    const double w = size.width(), h = size.height();
    // The pen is a fortieth of the tile's width, at least 1 pixel.
    p.setPen(QPen(QColor(70, 85, 120), std::max(1.0, w / 40)));
    p.setBrush(QColor(48, 58, 84));
    for (QPointF c : {QPointF(0, 0), QPointF(w, 0), QPointF(0, h), QPointF(w, h), QPointF(w / 2, h / 2)}) {
        QPolygonF d;
        d << QPointF(c.x(), c.y() - h / 4) << QPointF(c.x() + w / 4, c.y()) << QPointF(c.x(), c.y() + h / 4)
          << QPointF(c.x() - w / 4, c.y());
        p.drawPolygon(d);
    }
    return picture;
}

QImage makeFramePicture(QSize size, std::uint32_t maskColor) {
    QImage picture = blankPicture(size);
    const QColor mask = colorFromBgr(maskColor);
    picture.fill(mask);
    // Hard edges only: the mask colour has to survive exactly.
    QPainter p(&picture);
    // The border is a fourteenth of the shorter side, at least 4 pixels; a 1024 × 768 frame gets
    // 54. Everything inside it stays the mask colour, which marks the picture window.
    const int border = std::max(4, std::min(size.width(), size.height()) / 14);
    const QRect outer = picture.rect();
    const QRect inner = outer.adjusted(border, border, -border, -border);
    QLinearGradient wood(0, 0, size.width(), size.height());
    wood.setColorAt(0, QColor(150, 100, 40));
    wood.setColorAt(0.5, QColor(210, 170, 90));
    wood.setColorAt(1, QColor(120, 75, 30));
    QPainterPath ring;
    // The two rectangles fill under the odd-even rule, so only the ring between them is painted.
    ring.addRect(outer);
    ring.addRect(inner);
    p.fillPath(ring, wood);
    p.setPen(QPen(QColor(90, 55, 20), 2));
    p.drawRect(inner.adjusted(-1, -1, 0, 0));
    p.drawRect(outer.adjusted(0, 0, -1, -1));
    // Corner ornaments reaching into the picture window.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 200, 120));
    // Each knob is twice the border wide and centred on a corner of the window.
    const int knob = border * 2;
    for (QPoint c : {inner.topLeft(), inner.topRight(), inner.bottomLeft(), inner.bottomRight()})
        p.drawRect(QRect(c.x() - knob / 2, c.y() - knob / 2, knob, knob));
    return picture;
}

QImage makeStickerPicture(QSize size, std::uint32_t maskColor) {
    QImage picture = blankPicture(size);
    picture.fill(colorFromBgr(maskColor));
    QPainter p(&picture);
    const QPointF centre(size.width() / 2.0, size.height() / 2.0);
    const double outerR = std::min(size.width(), size.height()) * 0.48;
    QPolygonF star;
    // The ten points alternate between the outer radius and 0.45 of it, 36 degrees apart, starting
    // straight up. Together they make a five-pointed star. Antialiasing is left off, so the pixels
    // around the star stay exactly the mask colour.
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 ? outerR * 0.45 : outerR;
        const double a = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        star << QPointF(centre.x() + r * std::cos(a), centre.y() + r * std::sin(a));
    }
    p.setPen(QPen(QColor(180, 90, 0), 3));
    p.setBrush(QColor(255, 200, 40));
    p.drawPolygon(star);
    return picture;
}

} // namespace demo
