// "quoralis add-text": one text on the top layer of every photo of a category, made and
// placed by the photo editor's own text functions.
#include "cli/AlbumSession.h"
#include "cli/CommandSupport.h"
#include "cli/ComposeCommands.h"
#include "editor/core/TextObjects.h"
#include "model/clsAlbum.h"
#include "model/clsCategory.h"
#include "model/clsLayer.h"
#include "model/clsObjectInLayer.h"
#include "model/colCategory.h"
#include "picture/Rounding.h"
#include "util/ElementText.h"

#include <cmath>

namespace quoralis::cli {

namespace {

const char* const kCommand = "add-text";

// The sizes the editor's font dialog offers.
constexpr double kSmallestPoints = 6;
constexpr double kLargestPoints = 80;

// A fraction of the picture; false for anything that is not a number in [low, 1].
bool readFraction(const QCommandLineParser& parser, const QString& option, double low, bool lowIncluded,
                  float& value) {
    if (!parser.isSet(option)) return true;
    bool ok = false;
    const double v = parser.value(option).trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v) || v > 1 || v < low || (!lowIncluded && v == low)) return false;
    value = float(v);
    return true;
}

} // namespace

int runAddText(const QStringList& args) {
    QCommandLineParser parser;
    parser.addOptions({{"x", "left edge, a fraction of the picture's width (default 0.1)", "X"},
                       {"y", "top edge, a fraction of the picture's height (default 0.1)", "Y"},
                       {"width", "width, a fraction of the picture's width (default 0.4)", "W"},
                       {"font", "font name", "NAME"},
                       {"size", "font size in points, 6 to 80 (default 8)", "PT"},
                       {"bold", "bold letters"},
                       {"color", "text colour as RRGGBB (default 000000)", "RRGGBB"}});
    addAlbumOptions(parser);
    if (!parseArguments(kCommand, parser, args, 3, 3)) return 2;
    const QStringList p = parser.positionalArguments();

    // The album keeps lines ended by CR LF.
    QString text = p[2];
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"))
        .replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    if (text.trimmed().isEmpty()) return usageError(kCommand, QStringLiteral("the text is blank"));
    float x = 0.1f, y = 0.1f, width = 0.4f;
    if (!readFraction(parser, "x", 0, true, x) || !readFraction(parser, "y", 0, true, y))
        return usageError(kCommand, QStringLiteral("--x and --y take a number from 0 to 1"));
    if (!readFraction(parser, "width", 0, false, width))
        return usageError(kCommand, QStringLiteral("--width takes a number above 0, at most 1"));
    double points = 8;
    if (parser.isSet("size")) {
        bool ok = false;
        points = parser.value("size").trimmed().toDouble(&ok);
        if (!ok || !(points >= kSmallestPoints && points <= kLargestPoints))
            return usageError(kCommand, QStringLiteral("--size takes a number of points from 6 to 80"));
    }
    qint32 color = 0;
    if (parser.isSet("color") && !readColor(parser.value("color"), color))
        return usageError(kCommand, QStringLiteral("--color takes six hexadecimal digits RRGGBB, as FF0000 "
                                                   "for red"));
    const QString font = parser.value("font").trimmed();
    if (parser.isSet("font") && font.isEmpty())
        return usageError(kCommand, QStringLiteral("--font is blank"));
    if (!elementtext::isStorableValue(font))
        return usageError(kCommand, QStringLiteral("a font name cannot hold '<' or '>'"));

    AlbumSession session(kCommand, p[0], parser);
    if (!session.ok()) return 1;
    clsAlbum& album = session.album();
    const int position = session.findCategory(p[1]);
    if (position == 0) return fail(kCommand, QStringLiteral("the album has no category \"%1\"").arg(p[1]));
    clsCategory& category = *album.colCategory()->Item(position);

    // The text is made as the editor makes a new one, on a top layer of no photo, and every
    // photo then gets a copy of it, the first one included.
    clsLayer model;
    model.setlayerName(QStringLiteral("Top Layer"));
    int placed = 0;
    int photos = 0;
    const bool ok = runStep(kCommand, [&] {
        const QSize design(roundHalfEven(album.DesignScreenWidth()),
                           roundHalfEven(album.DesignScreenHeight()));
        clsObjectInLayer& object = AddNewTextObjectTo(album, &category, model, design);
        clsPoint start;
        start.setX(x);
        start.setY(y);
        object.setOriginStartPoint(start);
        object.setWidthPercent(width);
        TextLook look = ReadTextLook(object);
        look.text = text;
        if (!font.isEmpty()) look.fontName = font;
        look.originSize = OriginSizeFromPoints(points);
        look.bold = parser.isSet("bold");
        look.weight = look.bold ? 700 : 400;
        look.fontColor = color;
        ApplyTextLook(album, &category, model, object, look);
        photos = category.CountPhoto();
        // A text with the same words already there gives way, so running the command again
        // moves or restyles the text instead of doubling it.
        placed = PlaceTextInCategory(album, category, object.TextContentString(), object);
    });
    if (!ok) return 1;
    if (placed > 0 && !session.save()) return 1;
    say(QStringLiteral("placed the text on %1 photo(s) of category \"%2\"")
            .arg(placed)
            .arg(category.CategoryName()));
    if (placed < photos)
        return fail(
            kCommand,
            QStringLiteral("%1 photo(s) could not be read and were left as they were").arg(photos - placed));
    return 0;
}

} // namespace quoralis::cli
