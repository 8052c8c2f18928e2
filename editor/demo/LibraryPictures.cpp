/*
 * Builds the demo's picture libraries on disk: background tiles, grey-scale mask pictures,
 * ornamental frames and sticker-like picture objects, all drawn with QPainter from fixed seeds and
 * coordinates, so every run gives identical files. plan() lists each library folder with its
 * category folders and a drawing function per item. WritePictureLibraries walks that list, calls
 * each function, encodes the image, and writes it along with the category.ini and frame.ini
 * entries that describe it. Frames and objects go through onMask, which flattens the drawing onto
 * a single mask colour; they are saved as BMP so that colour stays exact, while the rest are JPEG.
 * Failures are collected as text instead of stopping the run.
 */
#include "editor/demo/LibraryPictures.h"

#include "editor/demo/DemoPictures.h"
#include "util/CheckedWrite.h"
#include "util/IniWrite.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <cmath>
#include <functional>
#include <numbers>

namespace demo {

namespace {

using Draw = std::function<QImage()>;

// One library entry: the file name stem and the function that draws it, called only when
// WritePictureLibraries writes that file.
struct Item {
    const char* name; // file name without extension
    Draw draw;
};

// A category folder inside a library; its items are written in the listed order.
struct LibraryCategory {
    const char* folder;
    std::vector<Item> items;
};

// Frame drawings use literal coordinates that assume this 800 by 600 canvas (gilt's corner bosses
// at 32 and 768, filmStrip's bands ending at 90 and starting at 510), so changing the size means
// changing them too.
const QSize kFrameSize(800, 600);
// Written as the MaskColor of backgrounds and mask pictures. Every channel is 0xC0, so the album's
// BGR byte order gives the same grey, and QString::number writes it in decimal as 12632256.
constexpr qint32 kThumbnailBack = 0xC0C0C0;
// Object drawings keep their shapes within 0 to 240 on both axes to fit this square.
const QSize kObjectSize(240, 240);
// Mask shapes and the vignette centre (200, 150) are laid out for this 400 by 300 canvas.
const QSize kMaskSize(400, 300);

// An opaque RGB32 image filled with one colour, used as the ground for tiles and masks.
QImage canvas(QSize size, const QColor& fill) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(fill);
    return image;
}

// Shapes are drawn smooth on a clear canvas, then every pixel is either the shape's own
// colour or the mask colour: no blended fringe for the mask colour to miss.
QImage onMask(QSize size, qint32 maskBgr, const std::function<void(QPainter&)>& paint) {
    // Drawing into a transparent ARGB32 layer lets the loop below tell painted pixels from
    // untouched ones by alpha alone.
    QImage layer(size, QImage::Format_ARGB32);
    layer.fill(Qt::transparent);
    {
        QPainter p(&layer);
        p.setRenderHint(QPainter::Antialiasing);
        paint(p);
    }
    const QColor mask = colorFromBgr(std::uint32_t(maskBgr));
    QImage out(size, QImage::Format_RGB32);
    // The threshold is alpha 128. An antialiased edge pixel with alpha 200 keeps its own colour,
    // forced fully opaque. One with alpha 60 becomes the mask colour.
    for (int y = 0; y < size.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(layer.constScanLine(y));
        QRgb* o = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            o[x] = qAlpha(in[x]) >= 128 ? (in[x] | 0xFF000000u) : mask.rgb();
    }
    return out;
}

// A soft edge: the sharp mask drawn small and enlarged again smoothly.
QImage soften(const QImage& sharp, int factor) {
    // Dividing a QSize rounds each side, so the 400 by 300 mask with factor 14 shrinks to 29 by 21
    // and is then stretched back. Smooth scaling both ways spreads each edge over roughly factor
    // pixels. The result goes back to RGB32 to match sharp masks.
    const QImage small = sharp.scaled(sharp.size() / factor, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return small.scaled(sharp.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

QImage maskPicture(const std::function<void(QPainter&, QRectF)>& shape, int soft) {
    // Draws a white shape on black. The shape function gets the whole canvas rect and must draw
    // with the brush set here; there is no pen, so no outline. A soft value of 1 or less keeps the
    // antialiased edge as drawn; larger values blur it through soften.
    QImage image = canvas(kMaskSize, Qt::black);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        shape(p, QRectF(QPointF(0, 0), QSizeF(kMaskSize)));
    }
    return soft > 1 ? soften(image, soft) : image;
}

// Builds 2*points vertices that alternate between the outer and inner radius. They start straight
// up at -90 degrees and step by pi/points; with 5 points that is 10 vertices 36 degrees apart. The
// first vertex starts the path and closeSubpath joins the last one back to it.
QPainterPath starPath(QPointF centre, double outer, double inner, int points) {
    QPainterPath path;
    for (int i = 0; i < 2 * points; ++i) {
        const double r = i % 2 ? inner : outer;
        const double a = -std::numbers::pi / 2 + i * std::numbers::pi / points;
        const QPointF pt(centre.x() + r * std::cos(a), centre.y() + r * std::sin(a));
        i ? path.lineTo(pt) : path.moveTo(pt);
    }
    path.closeSubpath();
    return path;
}

// Runs from the bottom tip, 95% of the way down, up the left lobe to the notch at 28%, then down
// the right lobe. Control points reach 5% outside the rect on both sides, so the lobes bulge
// slightly past r.
QPainterPath heartPath(QRectF r) {
    QPainterPath path;
    const double w = r.width(), h = r.height();
    path.moveTo(r.left() + w / 2, r.top() + h * 0.95);
    path.cubicTo(r.left() - w * 0.05, r.top() + h * 0.55, r.left() + w * 0.05, r.top() + h * 0.02,
                 r.left() + w / 2, r.top() + h * 0.28);
    path.cubicTo(r.left() + w * 0.95, r.top() + h * 0.02, r.left() + w * 1.05, r.top() + h * 0.55,
                 r.left() + w / 2, r.top() + h * 0.95);
    return path;
}

// The inner rect is inset by twice the amplitude, so offsets of at most one amplitude either way
// keep the outline inside r. Each side has 60 segments. In wavy mode the index shifts (i+7, i+13,
// i+29) so the sides don't wave in step. In torn mode the index is ignored and each call takes the
// next value from the seeded generator, so the same seed gives the same tear.
QPainterPath edgePath(QRectF r, double amplitude, int seed, bool wavy) {
    // A rectangle whose sides wander: torn paper (random) or waves (sine).
    QRandomGenerator random{quint32(seed)};
    QPainterPath path;
    const int steps = 60;
    auto offset = [&](int i) {
        return wavy ? amplitude * std::sin(i * 0.6) : amplitude * (random.generateDouble() - 0.5) * 2;
    };
    const QRectF in = r.adjusted(amplitude * 2, amplitude * 2, -amplitude * 2, -amplitude * 2);
    path.moveTo(in.topLeft());
    for (int i = 1; i <= steps; ++i)
        path.lineTo(in.left() + in.width() * i / steps, in.top() + offset(i));
    for (int i = 1; i <= steps; ++i)
        path.lineTo(in.right() + offset(i + 7), in.top() + in.height() * i / steps);
    for (int i = 1; i <= steps; ++i)
        path.lineTo(in.right() - in.width() * i / steps, in.bottom() + offset(i + 13));
    // This last side stops one step short; closeSubpath adds the final segment back to the
    // top-left start.
    for (int i = 1; i < steps; ++i)
        path.lineTo(in.left() + offset(i + 29), in.bottom() - in.height() * i / steps);
    path.closeSubpath();
    return path;
}

// ---- backgrounds ----

// A small tile repeated into a larger one (still seamless), so a thumbnail shows the pattern.
QImage repeated(const QImage& tile, int times) {
    // The result is times tiles on each side; a 64-pixel tile with times 3 gives 192 by 192 made
    // of 9 copies. It stays seamless only if the tile itself is.
    QImage image(tile.size() * times, QImage::Format_RGB32);
    QPainter p(&image);
    for (int y = 0; y < times; ++y)
        for (int x = 0; x < times; ++x)
            p.drawImage(x * tile.width(), y * tile.height(), tile);
    return image;
}

// Each pixel shifts all three channels by the same d in [-spread, spread], clamped to 0..255, so
// the noise changes brightness without changing hue. The fixed seed makes the tile repeatable.
QImage noiseTile(QSize size, QColor base, int spread, int seed) {
    QImage image = canvas(size, base);
    QRandomGenerator random{quint32(seed)};
    for (int y = 0; y < size.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            // bounded(2*spread+1) yields 0..2*spread; with spread 6 that is 0..12, shifted to
            // -6..6.
            const int d = int(random.bounded(2 * spread + 1)) - spread;
            row[x] = qRgb(qBound(0, base.red() + d, 255), qBound(0, base.green() + d, 255),
                          qBound(0, base.blue() + d, 255));
        }
    }
    return image;
}

QImage paper() {
    QImage image = noiseTile({256, 256}, QColor(246, 238, 220), 6, 1);
    QPainter p(&image);
    QRandomGenerator random(7);
    p.setPen(QPen(QColor(225, 212, 188), 1));
    for (int i = 0; i < 90; ++i) { // fibres, kept away from the edges so tiles meet
        // Start points fall in 8..247 and ends are offset by -7..6, so every fibre lies within
        // 1..253 and none crosses the tile edge.
        const QPointF a(8 + random.bounded(240), 8 + random.bounded(240));
        p.drawLine(a, a + QPointF(random.bounded(14) - 7, random.bounded(14) - 7));
    }
    return image;
}

QImage parchment() {
    QImage image = noiseTile({256, 256}, QColor(232, 210, 160), 10, 2);
    QPainter p(&image);
    // A translucent radial wash brightens the middle and fades out by radius 180, laid over the
    // noise.
    QRadialGradient g(QPointF(128, 128), 180);
    g.setColorAt(0, QColor(255, 240, 200, 90));
    g.setColorAt(1, QColor(160, 120, 60, 0));
    p.fillRect(image.rect(), g);
    return image;
}

QImage linen() {
    QImage image = canvas({128, 128}, QColor(214, 204, 186));
    QPainter p(&image);
    // A thread every 2 pixels: vertical ones on even columns, stronger (alpha 200) every 8th, and
    // horizontal ones on odd rows, stronger every 6th.
    for (int i = 0; i < 128; i += 2) {
        p.setPen(QColor(196, 185, 165, i % 8 ? 120 : 200));
        p.drawLine(i, 0, i, 127);
        p.setPen(QColor(232, 224, 208, i % 6 ? 110 : 190));
        p.drawLine(0, i + 1, 127, i + 1);
    }
    return image;
}

// A single 640 by 480 vertical gradient, used as it is rather than tiled.
QImage gradient(QColor top, QColor bottom) {
    QImage image = canvas({640, 480}, top);
    QPainter p(&image);
    QLinearGradient g(0, 0, 0, 480);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(image.rect(), g);
    return image;
}

QImage slate() {
    QImage image = noiseTile({192, 192}, QColor(70, 78, 88), 9, 3);
    return image;
}

// Places two dots on the diagonal of a 64-pixel tile. When repeated they form a staggered grid,
// with dots 32 pixels apart along each axis.
QImage dots(QColor ground, QColor dot) {
    QImage image = canvas({64, 64}, ground);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(dot);
    p.drawEllipse(QPointF(16, 16), 7, 7);
    p.drawEllipse(QPointF(48, 48), 7, 7);
    return image;
}

// A wide blue band at x 0..16 and a narrow pink one at x 32..38 on cream, which become vertical
// stripes when repeated.
QImage stripes() {
    QImage image = canvas({64, 64}, QColor(250, 246, 236));
    QPainter p(&image);
    p.fillRect(0, 0, 16, 64, QColor(170, 205, 225));
    p.fillRect(32, 0, 6, 64, QColor(230, 170, 170));
    return image;
}

QImage gingham() {
    QImage image = canvas({48, 48}, Qt::white);
    QPainter p(&image);
    // The two translucent bands overlap in the top-left quarter, where the red builds up darker
    // and forms the check.
    p.fillRect(0, 0, 24, 48, QColor(220, 60, 60, 110));
    p.fillRect(0, 0, 48, 24, QColor(220, 60, 60, 110));
    return image;
}

QImage nightStars() {
    QImage image = canvas({160, 160}, QColor(16, 24, 60));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QRandomGenerator random(11);
    // Centres lie in 6..153 and r is 1..3. The outer points (1.8r, at most 5.4) therefore stay
    // inside the 160-pixel tile, and no star is cut at its edge.
    for (int i = 0; i < 26; ++i) {
        const QPointF c(6 + random.bounded(148), 6 + random.bounded(148));
        const double r = 1 + random.bounded(3);
        p.fillPath(starPath(c, r * 1.8, r * 0.7, 5), QColor(255, 245, 200));
    }
    return image;
}

QImage diamonds() {
    QImage image = canvas({64, 64}, QColor(235, 228, 245));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(180, 160, 215));
    p.drawPolygon(QPolygonF({QPointF(32, 4), QPointF(60, 32), QPointF(32, 60), QPointF(4, 32)}));
    return image;
}

QImage waves() {
    QImage image = canvas({120, 60}, QColor(210, 235, 245));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(90, 160, 200), 4));
    for (int row = 0; row < 2; ++row) {
        QPainterPath path;
        for (int x = 0; x <= 120; x += 2) {
            // The sine has a 60-pixel period, so the 120-pixel-wide tile holds exactly two waves
            // and both ends meet at the same height. The two rows sit at 15 and 45, half the tile
            // height apart.
            const double y = 15 + 30 * row + 6 * std::sin(x * 2 * std::numbers::pi / 60);
            x ? path.lineTo(x, y) : path.moveTo(x, y);
        }
        p.drawPath(path);
    }
    return image;
}

// ---- mask pictures ----

void oval(QPainter& p, QRectF r) {
    // Shape functions for maskPicture receive the full 400 by 300 rect and inset from it.
    p.drawEllipse(r.adjusted(30, 24, -30, -24));
}
void roundedRect(QPainter& p, QRectF r) {
    p.drawRoundedRect(r.adjusted(24, 24, -24, -24), 50, 50);
}
void plainRect(QPainter& p, QRectF r) {
    p.drawRect(r.adjusted(30, 30, -30, -30));
}
void circle(QPainter& p, QRectF r) {
    // d = 300 - 40 = 260, so the circle is centred horizontally and runs from y 20 to 280.
    const double d = r.height() - 40;
    p.drawEllipse(QRectF(r.center().x() - d / 2, 20, d, d));
}

QImage vignette() {
    QImage image = canvas(kMaskSize, Qt::black);
    QPainter p(&image);
    // Fully white out to 55% of radius 230 (about 126 pixels), fading to black at 230; the
    // corners, 250 from the centre, stay black. The mask is soft by construction, so it bypasses
    // maskPicture.
    QRadialGradient g(QPointF(200, 150), 230);
    g.setColorAt(0, Qt::white);
    g.setColorAt(0.55, Qt::white);
    g.setColorAt(1, Qt::black);
    p.fillRect(image.rect(), g);
    return image;
}

// ---- frames ----

QImage frame(const std::function<void(QPainter&, QRectF outer, QRectF window)>& paint, double border) {
    // The window is the full 800 by 600 rect inset by border on every side; wood's 56 leaves a 688
    // by 488 opening. Anything paint leaves unpainted becomes the frame mask colour.
    return onMask(kFrameSize, kLibraryFrameMask, [&](QPainter& p) {
        const QRectF outer(QPointF(0, 0), QSizeF(kFrameSize));
        paint(p, outer, outer.adjusted(border, border, -border, -border));
    });
}

// The odd-even fill of the two rects paints only the band between them. The window stays untouched
// and so becomes mask-coloured after onMask. window must lie inside outer.
void ring(QPainter& p, QRectF outer, QRectF window, const QBrush& brush) {
    QPainterPath path;
    path.addRect(outer);
    path.addRect(window);
    path.setFillRule(Qt::OddEvenFill);
    p.fillPath(path, brush);
}

QImage wood() {
    return frame(
        [](QPainter& p, QRectF o, QRectF w) {
            // A short gradient vector (about 20 pixels long) with reflect spread repeats in
            // mirrored diagonal stripes that imitate grain.
            QLinearGradient g(0, 0, 18, 9);
            g.setSpread(QGradient::ReflectSpread);
            g.setColorAt(0, QColor(120, 72, 36));
            g.setColorAt(1, QColor(160, 104, 58));
            ring(p, o, w, g);
            p.setPen(QPen(QColor(70, 40, 20), 3));
            p.drawRect(o.adjusted(2, 2, -2, -2));
            p.drawRect(w.adjusted(-2, -2, 2, 2));
            // The four diagonals from outer to window corners draw the mitred joints of the
            // moulding.
            p.drawLine(o.topLeft(), w.topLeft());
            p.drawLine(o.topRight(), w.topRight());
            p.drawLine(o.bottomLeft(), w.bottomLeft());
            p.drawLine(o.bottomRight(), w.bottomRight());
        },
        56);
}

// The border is fixed at 64. ovalWindow swaps the rectangular opening for an ellipse, which leaves
// the corners of the inner rect painted gold. The four light bosses sit 32 pixels in from each
// outer corner, in the middle of the border.
QImage gilt(bool ovalWindow) {
    return onMask(kFrameSize, kLibraryFrameMask, [&](QPainter& p) {
        const QRectF o(QPointF(0, 0), QSizeF(kFrameSize));
        QLinearGradient g(0, 0, 800, 600);
        g.setColorAt(0, QColor(250, 220, 120));
        g.setColorAt(0.3, QColor(190, 140, 40));
        g.setColorAt(0.6, QColor(255, 230, 140));
        g.setColorAt(1, QColor(160, 110, 30));
        QPainterPath path;
        path.addRect(o);
        const QRectF w = o.adjusted(64, 64, -64, -64);
        ovalWindow ? path.addEllipse(w) : path.addRect(w);
        path.setFillRule(Qt::OddEvenFill);
        p.fillPath(path, g);
        p.setPen(QPen(QColor(120, 80, 20), 4));
        p.setBrush(Qt::NoBrush);
        p.drawRect(o.adjusted(10, 10, -10, -10));
        ovalWindow ? p.drawEllipse(w.adjusted(-6, -6, 6, 6)) : p.drawRect(w.adjusted(-6, -6, 6, 6));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 240, 170));
        for (QPointF c : {QPointF(32, 32), QPointF(768, 32), QPointF(32, 568), QPointF(768, 568)})
            p.drawEllipse(c, 14, 14);
    });
}

// The cream mat fills a 90-pixel border, a dark 22-pixel band is painted over its outer part, and
// a thin line runs just outside the window.
QImage passePartout() {
    return frame(
        [](QPainter& p, QRectF o, QRectF w) {
            ring(p, o, w, QColor(246, 242, 232));
            ring(p, o, o.adjusted(22, 22, -22, -22), QColor(40, 40, 40));
            p.setPen(QPen(QColor(200, 190, 170), 3));
            p.drawRect(w.adjusted(-3, -3, 3, 3));
        },
        90);
}

// border sets both the band width and the accent line, which runs a third of the way in: 16 pixels
// for the 48-pixel Silver frame. The lambda captures by reference, which holds because frame calls
// it before returning.
QImage plainFrame(QColor colour, QColor line, double border) {
    return frame(
        [&](QPainter& p, QRectF o, QRectF w) {
            ring(p, o, w, colour);
            p.setPen(QPen(line, 4));
            p.drawRect(o.adjusted(border / 3, border / 3, -border / 3, -border / 3));
        },
        border);
}

// Two navy lines, 10 and 24 pixels inside the outer edge, on a white 40-pixel band.
QImage doubleLine() {
    return frame(
        [](QPainter& p, QRectF o, QRectF w) {
            ring(p, o, w, QColor(250, 250, 250));
            p.setPen(QPen(QColor(30, 60, 120), 5));
            p.drawRect(o.adjusted(10, 10, -10, -10));
            p.drawRect(o.adjusted(24, 24, -24, -24));
        },
        40);
}

// Bands 90 tall at the top and bottom and 30 wide at the sides leave a 740 by 420 opening. The
// sprocket holes are light rectangles, not mask, spaced 48 apart from x 16.
QImage filmStrip() {
    return onMask(kFrameSize, kLibraryFrameMask, [](QPainter& p) {
        p.fillRect(QRectF(0, 0, 800, 90), QColor(25, 25, 25));
        p.fillRect(QRectF(0, 510, 800, 90), QColor(25, 25, 25));
        p.fillRect(QRectF(0, 90, 30, 420), QColor(25, 25, 25));
        p.fillRect(QRectF(770, 90, 30, 420), QColor(25, 25, 25));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(245, 245, 235));
        for (int x = 16; x < 800; x += 48) {
            p.drawRoundedRect(QRectF(x, 26, 26, 36), 4, 4);
            p.drawRoundedRect(QRectF(x, 538, 26, 36), 4, 4);
        }
    });
}

// Everything outside the 660 by 580 card stays mask, including the 70-pixel side margins, and so
// does the 592 by 440 picture window. The caption sits in the wider bottom strip of the card.
QImage polaroid() {
    return onMask(kFrameSize, kLibraryFrameMask, [](QPainter& p) {
        const QRectF card(70, 10, 660, 580);
        QPainterPath path;
        path.addRect(card);
        path.addRect(QRectF(104, 44, 592, 440));
        path.setFillRule(Qt::OddEvenFill);
        p.fillPath(path, QColor(252, 252, 248));
        p.setPen(QPen(QColor(200, 200, 195), 2));
        p.drawRect(card);
        p.setPen(QPen(QColor(60, 70, 140), 3));
        // Italic 26-point text; its antialiased edges go through onMask's alpha threshold like any
        // other shape.
        QFont font(QStringLiteral("DejaVu Sans"), 26, QFont::Normal, true);
        p.setFont(font);
        p.drawText(QRectF(104, 496, 592, 80), Qt::AlignCenter, QStringLiteral("Summer"));
    });
}

QImage stamp() {
    return onMask(kFrameSize, kLibraryFrameMask, [](QPainter& p) {
        QPainterPath path;
        path.addRect(QRectF(20, 20, 760, 560));
        path.addRect(QRectF(70, 70, 660, 460));
        path.setFillRule(Qt::OddEvenFill);
        p.fillPath(path, QColor(250, 248, 240));
        // Perforations bite into the edge.
        QPainterPath holes;
        // Holes are centred on the card's outer edge (at 20 and 780 across, 20 and 580 down), so
        // each clears half a circle out of the border, in 38-pixel steps.
        for (int x = 20; x <= 780; x += 38) {
            holes.addEllipse(QPointF(x, 20), 12, 12);
            holes.addEllipse(QPointF(x, 580), 12, 12);
        }
        for (int y = 58; y <= 560; y += 38) {
            holes.addEllipse(QPointF(20, y), 12, 12);
            holes.addEllipse(QPointF(780, y), 12, 12);
        }
        // Clear mode sets these pixels to zero alpha, which onMask turns into the mask colour;
        // painting over them in another colour would not. Normal mode is restored before the red
        // inner line.
        p.setCompositionMode(QPainter::CompositionMode_Clear);
        p.fillPath(holes, Qt::black);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        p.setPen(QPen(QColor(170, 40, 40), 4));
        p.drawRect(QRectF(56, 56, 688, 488));
    });
}

QImage roundedWood() {
    return onMask(kFrameSize, kLibraryFrameMask, [](QPainter& p) {
        QPainterPath path;
        // The rounded outer corners leave the four areas outside the curve unpainted, so they
        // become mask as well.
        path.addRoundedRect(QRectF(0, 0, 800, 600), 60, 60);
        path.addRoundedRect(QRectF(60, 60, 680, 480), 40, 40);
        path.setFillRule(Qt::OddEvenFill);
        QLinearGradient g(0, 0, 30, 12);
        g.setSpread(QGradient::ReflectSpread);
        g.setColorAt(0, QColor(150, 95, 50));
        g.setColorAt(1, QColor(190, 130, 75));
        p.fillPath(path, g);
    });
}

// ---- picture objects ----

QImage object(const std::function<void(QPainter&)>& paint) {
    // All picture objects share the 240 by 240 canvas and the object mask colour.
    return onMask(kObjectSize, kLibraryObjectMask, paint);
}

QImage star(QColor fill, QColor edge) {
    return object([=](QPainter& p) {
        p.setPen(QPen(edge, 6));
        p.setBrush(fill);
        // The centre is at y 126, not 120. With outer radius 108 the top point reaches y 18 and
        // the lower points, 54 degrees below horizontal, reach about 126 + 87 = 213, so the star
        // sits roughly balanced on the canvas.
        p.drawPath(starPath(QPointF(120, 126), 108, 44, 5));
    });
}

QImage heart(QColor fill) {
    return object([=](QPainter& p) {
        p.setPen(QPen(fill.darker(150), 5));
        p.setBrush(fill);
        p.drawPath(heartPath(QRectF(16, 20, 208, 200)));
    });
}

QImage bubble(bool thought) {
    return object([=](QPainter& p) {
        p.setPen(QPen(Qt::black, 5));
        p.setBrush(Qt::white);
        // Draws three outlined ellipses, then an unstroked white ellipse over their overlap. The
        // white ellipse hides the inner outline arcs, so only the outer contour of the cloud
        // remains.
        if (thought) {
            for (QRectF r : {QRectF(20, 30, 110, 90), QRectF(90, 20, 120, 100), QRectF(40, 80, 160, 80)})
                p.drawEllipse(r);
            p.setPen(Qt::NoPen);
            p.drawEllipse(QRectF(44, 52, 150, 90));
            p.setPen(QPen(Qt::black, 5));
            p.drawEllipse(QRectF(50, 172, 26, 20));
            p.drawEllipse(QRectF(28, 200, 16, 13));
        } else {
            QPainterPath path;
            path.addRoundedRect(QRectF(12, 20, 216, 150), 40, 40);
            QPainterPath tail;
            tail.moveTo(60, 160);
            tail.lineTo(40, 225);
            tail.lineTo(110, 165);
            // Uniting the rounded rectangle with the tail gives a single outline, so no line is
            // drawn where the tail joins the bubble.
            p.drawPath(path.united(tail));
            p.setPen(QPen(QColor(90, 90, 90), 6, Qt::SolidLine, Qt::RoundCap));
            // Three text lines at y 66, 96 and 126; the last one is shorter, ending at x 140.
            for (int y : {66, 96, 126})
                p.drawLine(48, y, y == 126 ? 140 : 192, y);
        }
    });
}

QImage ribbon(QColor colour) {
    return object([=](QPainter& p) {
        p.setPen(QPen(colour.darker(160), 3));
        p.setBrush(colour);
        // A rosette with two tails.
        QPainterPath tails;
        // The tails are drawn before the rosette so that the rosette covers their upper ends.
        tails.moveTo(96, 120);
        tails.lineTo(60, 230);
        tails.lineTo(88, 212);
        tails.lineTo(104, 236);
        tails.lineTo(120, 130);
        tails.moveTo(144, 120);
        tails.lineTo(180, 230);
        tails.lineTo(152, 212);
        tails.lineTo(136, 236);
        tails.lineTo(120, 130);
        p.drawPath(tails);
        // A 16-point star with radii 86 and 66 reads as a scalloped rosette. The lighter disc
        // drawn last sits on top of it.
        p.drawPath(starPath(QPointF(120, 94), 86, 66, 16));
        p.setBrush(colour.lighter(140));
        p.drawEllipse(QPointF(120, 94), 44, 44);
    });
}

QImage corner() {
    return object([](QPainter& p) {
        // A thick L along the top and left edges, plus two curls and a knob near the corner,
        // shaped to fit the top-left corner of a photo.
        p.setPen(QPen(QColor(150, 105, 30), 12, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawLine(12, 12, 228, 12);
        p.drawLine(12, 12, 12, 228);
        p.setPen(QPen(QColor(200, 150, 50), 8, Qt::SolidLine, Qt::RoundCap));
        QPainterPath curl;
        curl.moveTo(30, 180);
        curl.cubicTo(30, 60, 60, 30, 180, 30);
        curl.moveTo(60, 120);
        curl.cubicTo(70, 80, 80, 70, 120, 60);
        p.drawPath(curl);
        p.setBrush(QColor(200, 150, 50));
        p.drawEllipse(QPointF(40, 40), 14, 14);
    });
}

QImage bow() {
    return object([](QPainter& p) {
        p.setPen(QPen(QColor(120, 20, 60), 4));
        p.setBrush(QColor(230, 60, 120));
        QPainterPath left, right;
        left.moveTo(120, 110);
        left.cubicTo(60, 30, 10, 60, 20, 120);
        left.cubicTo(30, 170, 80, 170, 120, 110);
        right.moveTo(120, 110);
        right.cubicTo(180, 30, 230, 60, 220, 120);
        right.cubicTo(210, 170, 160, 170, 120, 110);
        p.drawPath(left);
        p.drawPath(right);
        p.drawRect(QRectF(104, 120, 14, 100));
        p.drawRect(QRectF(124, 120, 14, 100));
        p.drawEllipse(QPointF(120, 110), 22, 22);
    });
}

QImage flower() {
    return object([](QPainter& p) {
        p.setPen(QPen(QColor(200, 120, 0), 3));
        p.setBrush(QColor(255, 220, 60));
        for (int i = 0; i < 8; ++i) {
            // save/restore resets the transform on each pass, so every petal is rotated by i*45
            // degrees about the same centre: eight petals in a full turn.
            p.save();
            p.translate(120, 120);
            p.rotate(i * 45);
            p.drawEllipse(QRectF(-22, -108, 44, 90));
            p.restore();
        }
        p.setBrush(QColor(150, 80, 20));
        p.drawEllipse(QPointF(120, 120), 34, 34);
    });
}

QImage banner() {
    return object([](QPainter& p) {
        p.setPen(QPen(QColor(20, 60, 120), 4));
        p.setBrush(QColor(60, 130, 210));
        // The swallowtail ends are drawn first, so the main band drawn after them covers their
        // inner parts.
        p.drawPolygon(QPolygonF(
            {QPointF(4, 90), QPointF(50, 90), QPointF(50, 170), QPointF(4, 170), QPointF(24, 130)}));
        p.drawPolygon(QPolygonF(
            {QPointF(236, 90), QPointF(190, 90), QPointF(190, 170), QPointF(236, 170), QPointF(216, 130)}));
        p.setBrush(QColor(90, 160, 235));
        p.drawRect(QRectF(30, 70, 180, 80));
        p.setPen(Qt::white);
        p.setFont(QFont(QStringLiteral("DejaVu Sans"), 22, QFont::Bold));
        p.drawText(QRectF(30, 70, 180, 80), Qt::AlignCenter, QStringLiteral("Hooray"));
    });
}

// Lists each library folder name with its categories in write order; each draw function runs only
// when its file is written. WritePictureLibraries also compares these folder names to choose the
// format and mask, so renaming "AlbumFrame" or "PictureObject" here changes how those items are
// saved.
std::vector<std::pair<const char*, std::vector<LibraryCategory>>> plan() {
    return {
        {"BackGround",
         {{"General",
           {{"Cream Paper", paper},
            {"Linen", [] { return repeated(linen(), 2); }},
            {"Parchment", parchment},
            {"Blue Gradient", [] { return gradient(QColor(70, 130, 200), QColor(200, 230, 250)); }},
            {"Sunset Gradient", [] { return gradient(QColor(250, 150, 80), QColor(120, 60, 140)); }},
            {"Slate", slate}}},
          {"Patterns",
           {{"Polka Dots", [] { return repeated(dots(QColor(250, 236, 240), QColor(230, 110, 150)), 3); }},
            {"Blue Dots", [] { return repeated(dots(QColor(230, 240, 252), QColor(80, 130, 210)), 3); }},
            {"Stripes", [] { return repeated(stripes(), 3); }},
            {"Gingham", [] { return repeated(gingham(), 4); }},
            {"Night Stars", nightStars},
            {"Diamonds", [] { return repeated(diamonds(), 3); }},
            {"Waves", [] { return repeated(waves(), 2); }}}}}},
        {"MaskPicture",
         {{"General",
           {{"Oval", [] { return maskPicture(oval, 1); }},
            {"Soft Oval", [] { return maskPicture(oval, 14); }},
            {"Rounded Rectangle", [] { return maskPicture(roundedRect, 1); }},
            {"Soft Rectangle", [] { return maskPicture(plainRect, 12); }},
            {"Circle", [] { return maskPicture(circle, 4); }},
            {"Vignette", vignette}}},
          {"Shapes",
           {{"Star",
             [] {
                 return maskPicture(
                     [](QPainter& p, QRectF r) {
                         p.drawPath(starPath(r.center() + QPointF(0, 10), 150, 64, 5));
                     },
                     3);
             }},
            {"Heart",
             [] {
                 return maskPicture(
                     [](QPainter& p, QRectF) { p.drawPath(heartPath(QRectF(70, 10, 260, 280))); }, 3);
             }},
            {"Torn Edge",
             [] {
                 return maskPicture([](QPainter& p, QRectF r) { p.drawPath(edgePath(r, 9, 5, false)); }, 2);
             }},
            {"Wavy Edge",
             [] {
                 return maskPicture([](QPainter& p, QRectF r) { p.drawPath(edgePath(r, 8, 0, true)); }, 2);
             }},
            {"Diamond",
             [] {
                 return maskPicture(
                     [](QPainter& p, QRectF r) {
                         p.drawPolygon(QPolygonF(
                             {QPointF(r.center().x(), 10), QPointF(r.right() - 10, r.center().y()),
                              QPointF(r.center().x(), r.bottom() - 10), QPointF(10, r.center().y())}));
                     },
                     3);
             }},
            {"Cloud",
             [] {
                 return maskPicture(
                     [](QPainter& p, QRectF) {
                         for (QRectF e : {QRectF(40, 110, 150, 130), QRectF(120, 50, 170, 160),
                                          QRectF(220, 100, 140, 140), QRectF(90, 150, 230, 110)})
                             p.drawEllipse(e);
                     },
                     6);
             }}}}}},
        {"AlbumFrame",
         {{"General",
           {{"Wood", wood},
            {"Gilt", [] { return gilt(false); }},
            {"Passe-partout", passePartout},
            {"Silver", [] { return plainFrame(QColor(200, 205, 212), QColor(140, 145, 155), 48); }},
            {"Black Modern", [] { return plainFrame(QColor(20, 20, 22), QColor(70, 70, 75), 34); }},
            {"Double Line", doubleLine}}},
          {"Snapshots",
           {{"Film Strip", filmStrip},
            {"Polaroid", polaroid},
            {"Postage Stamp", stamp},
            {"Oval Gilt", [] { return gilt(true); }},
            {"Rounded Wood", roundedWood},
            {"Red Lacquer", [] { return plainFrame(QColor(170, 30, 30), QColor(240, 200, 80), 44); }}}}}},
        {"PictureObject",
         {{"General",
           {{"Gold Star", [] { return star(QColor(255, 210, 40), QColor(200, 130, 0)); }},
            {"Silver Star", [] { return star(QColor(225, 228, 235), QColor(130, 135, 150)); }},
            {"Red Heart", [] { return heart(QColor(220, 30, 50)); }},
            {"Pink Heart", [] { return heart(QColor(250, 130, 170)); }},
            {"Speech Bubble", [] { return bubble(false); }},
            {"Thought Bubble", [] { return bubble(true); }}}},
          {"Ornaments",
           {{"Red Ribbon", [] { return ribbon(QColor(210, 40, 40)); }},
            {"Blue Ribbon", [] { return ribbon(QColor(40, 90, 200)); }},
            {"Corner Ornament", corner},
            {"Bow", bow},
            {"Flower", flower},
            {"Banner", banner}}}}},
    };
}

// Quality 90 only affects the JPEG encoder. The write helper in WritePictureLibraries treats an
// empty result as an encoding failure.
QByteArray encode(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, 90);
    return bytes;
}

} // namespace

// Keeps going past each failed folder, encoding, file or ini write and returns one message for
// each; an empty list means everything was written. Only a failure to create the root ends the run
// early, with that single message.
QStringList WritePictureLibraries(const QString& rootPath) {
    QStringList problems;
    const QString root = QDir::cleanPath(rootPath) + u'/';
    // An empty encoding or a failed replace adds tryReplaceFile's error text, or a "Cannot encode"
    // message when no error text was given.
    const auto write = [&](const QString& path, const QByteArray& bytes) {
        QString error;
        if (bytes.isEmpty() || !checkedwrite::tryReplaceFile(path, bytes, &error))
            problems << (error.isEmpty() ? QStringLiteral("Cannot encode %1").arg(path) : error);
    };
    const auto ini = [&](const QString& section, const QString& key, const QString& value,
                         const QString& path) {
        QString error;
        if (!inifile::writeValue(section, key, value, path, &error)) problems << error;
    };
    if (!QDir().mkpath(root)) return {QStringLiteral("Cannot make the folder %1").arg(root)};
    // The landscape for the display area is written at the root, outside any library.
    write(root + QStringLiteral("imgdisplayarea.jpg"),
          encode(makeLandscapePicture(1, QSize(640, 480)), "JPEG"));
    for (const auto& [library, categories] : plan()) {
        const QString libraryRoot = root + QString::fromLatin1(library) + u'/';
        // Only frames and objects carry a mask colour; backgrounds and mask pictures are written
        // as JPEG with the grey back colour.
        const bool masked = QLatin1String(library) == QLatin1String("AlbumFrame") ||
                            QLatin1String(library) == QLatin1String("PictureObject");
        // Any library other than AlbumFrame gets the object mask here, but the value is read only
        // when masked is true.
        const qint32 mask =
            QLatin1String(library) == QLatin1String("AlbumFrame") ? kLibraryFrameMask : kLibraryObjectMask;
        // A library written again starts from fresh settings (no stale thumbnail entries).
        QFile::remove(libraryRoot + QStringLiteral("category.ini"));
        for (const LibraryCategory& category : categories) {
            const QString folder = libraryRoot + QString::fromLatin1(category.folder) + u'/';
            // frame.ini belongs to each category folder; removing it first means it will describe
            // only the items written below.
            QFile::remove(folder + QStringLiteral("frame.ini"));
            if (!QDir().mkpath(folder)) {
                problems << QStringLiteral("Cannot make the folder %1").arg(folder);
                continue;
            }
            // Each category gets a ShowName entry equal to its folder name in the library's
            // category.ini.
            ini(QString::fromLatin1(category.folder), QStringLiteral("ShowName"),
                QString::fromLatin1(category.folder), libraryRoot + QStringLiteral("category.ini"));
            for (const Item& item : category.items) {
                // Mask colours must survive exactly: frames and objects are BMP files.
                const QString file = QString::fromLatin1(item.name) + (masked ? ".bmp" : ".jpg");
                // item.draw() runs here, so drawing, encoding and writing happen one item at a
                // time.
                write(folder + file, encode(item.draw(), masked ? "BMP" : "JPEG"));
                // The mask colour is also the back colour around the thumbnail: light grey for
                // pictures without one, so their edges show.
                if (!masked)
                    ini(file, QStringLiteral("MaskColor"), QString::number(kThumbnailBack),
                        folder + QStringLiteral("frame.ini"));
                // Every masked item also gets ApproximateColor written as 20.
                if (masked) {
                    ini(file, QStringLiteral("MaskColor"), QString::number(mask),
                        folder + QStringLiteral("frame.ini"));
                    ini(file, QStringLiteral("ApproximateColor"), QStringLiteral("20"),
                        folder + QStringLiteral("frame.ini"));
                }
            }
        }
        // Written after the categories: Default names General as the library's Dir, and every
        // library in plan has a General category.
        ini(QStringLiteral("Default"), QStringLiteral("Dir"), QStringLiteral("General"),
            libraryRoot + QStringLiteral("category.ini"));
    }
    return problems;
}

} // namespace demo
