// Rendering a text into a picture of a fixed column width, for clsDC.
#include "picture/DCError.h"
#include "picture/PictureBuffers.h"
#include "picture/TextLayout.h"
#include "picture/clsDC.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <algorithm>

namespace {

// Point sizes mean what they meant on the album's design screen: 96 dots per inch.
constexpr int kDotsPerMeterAt96Dpi = 3780;

QFont albumFont(const QString& face, std::int32_t points, bool bold, bool italic, bool strikeout,
                bool underline, std::int32_t weight) {
    QFont font;
    // The weight comes after the bold flag and decides.
    font.setBold(bold);
    // A face that is not installed falls back through fontconfig's matching.
    if (!face.isEmpty()) font.setFamily(face);
    font.setItalic(italic);
    if (points > 0) font.setPointSize(points);
    font.setStrikeOut(strikeout);
    font.setUnderline(underline);
    // Below 100 is no weight a face is made in (new text objects store 10): like 0, it leaves
    // the choice to the bold flag, instead of picking the thinnest face installed.
    if (weight >= 100) font.setWeight(QFont::Weight(std::min(weight, 1000)));
    // Qt chooses glyphs by script, so the stored character set needs no counterpart.
    return font;
}

} // namespace

QImage clsDC::GetTextPicture(const QString& strText, const QString& strFontName, std::int32_t lngFontColor,
                             std::int32_t lngFontSize, std::int32_t lngBackColor, bool bolFontBold,
                             bool bolFontItalic, bool bolFontStrikethru, bool bolFontUnderLine,
                             std::int32_t lngFontWeight, std::int16_t iCharset, std::int32_t lngMatrixWidth,
                             std::int32_t& lngMatrixHeight, std::int32_t lngTallest) {
    Q_UNUSED(iCharset);
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        dcerror::raise(dcerror::kInvalidPicture, QStringLiteral("GetTextPicture"),
                       QStringLiteral("fonts need a running QGuiApplication"));
    if (lngMatrixWidth <= 0) return {};

    const QFont font = albumFont(strFontName, lngFontSize, bolFontBold, bolFontItalic, bolFontStrikethru,
                                 bolFontUnderLine, lngFontWeight);
    // Measure on a device of the design screen's resolution, the one drawn on below.
    QImage probe(1, 1, QImage::Format_RGB32);
    probe.setDotsPerMeterX(kDotsPerMeterAt96Dpi);
    probe.setDotsPerMeterY(kDotsPerMeterAt96Dpi);
    const QFontMetrics metrics(font, &probe);
    QStringList rows = wrapTextIntoRows(strText, metrics, lngMatrixWidth);

    // The rows are laid out before the surface is made, so the surface is exactly as high as
    // they need and no row falls below a starting height that was too small. A text taller
    // than can be seen is cut after the row that reaches the tallest height asked for: it is
    // drawn from its top, so what can be seen stays, and its memory stays bounded.
    const qint64 rowHeight = std::max(metrics.height(), 1);
    const qint64 tallest = std::clamp<qint64>(lngTallest, 1, kTallestTextPicture);
    rows.resize(std::min<qsizetype>(rows.size(), (tallest + rowHeight - 1) / rowHeight));
    const qint64 height = qint64(rows.size()) * rowHeight;
    if (height * lngMatrixWidth > kMaxSurfacePixels)
        dcerror::raise(dcerror::kOutOfMemory, QStringLiteral("GetTextPicture"),
                       QStringLiteral("%1 x %2").arg(lngMatrixWidth).arg(height));
    lngMatrixHeight = std::int32_t(height);
    if (height <= 0) return {};
    // The glyphs are drawn on nothing first, so their anti-aliased edges are known as
    // coverage and object painting can lay them over whatever lies beneath.
    QImage glyphs = makeSurface(lngMatrixWidth, int(height), 0, "GetTextPicture");
    glyphs.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
    glyphs.fill(Qt::transparent);
    glyphs.setDotsPerMeterX(kDotsPerMeterAt96Dpi);
    glyphs.setDotsPerMeterY(kDotsPerMeterAt96Dpi);
    QPainter painter(&glyphs);
    painter.setFont(font);
    painter.setPen(QColor(rgbFromColorRef(lngFontColor)));
    int y = 0;
    for (const QString& row : rows) {
        painter.drawText(QPoint(0, y + metrics.ascent()), row);
        y += metrics.height();
    }
    painter.end();
    return glyphsOverColor(std::move(glyphs), lngBackColor);
}
