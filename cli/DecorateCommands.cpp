// "quoralis background", "frame" and "add-object": an album decorated from the picture
// libraries in batch, over the same functions as the library dialogs' drivers.
#include "cli/AlbumSession.h"
#include "cli/CommandSupport.h"
#include "cli/ComposeCommands.h"
#include "editor/core/Decorate.h"
#include "editor/core/LibraryChoice.h"
#include "model/clsAlbum.h"
#include "model/colCategory.h"

#include <cmath>

namespace quoralis::cli {

namespace {

// "L,T,W,H" in percent as fractions; false for anything else.
bool readRectangle(const QString& text, std::array<float, 4>& out) {
    // Each of the four comma-separated parts must parse as a finite number within ±1000 percent.
    // It is stored as a fraction, so "10,5,80,90" becomes {0.1, 0.05, 0.8, 0.9}. Negative values
    // inside the bound are accepted.
    const QStringList parts = text.split(u',');
    if (parts.size() != 4) return false;
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        const double v = parts[i].trimmed().toDouble(&ok);
        // A wrong count, an unparsable part or a NaN or infinite value rejects the whole text, and
        // out may then be partly written.
        if (!ok || !std::isfinite(v) || std::abs(v) > 1000) return false;
        out[std::size_t(i)] = float(v / 100);
    }
    return true;
}

// A library picture argument: "none" (when allowed) is "", else its full path.
bool readPicture(const char* command, library::Kind kind, const QString& text, bool noneAllowed,
                 QString& path) {
    // "none" is matched without regard to case, and only when the caller allows it. It yields an
    // empty path with success.
    if (noneAllowed && text.compare(QLatin1String("none"), Qt::CaseInsensitive) == 0) {
        path.clear();
        return true;
    }
    QString error;
    // LibraryPicturePath signals failure with an empty path and fills error. The message is
    // printed here, so callers only return 1.
    path = library::LibraryPicturePath(kind, text, &error);
    if (path.isEmpty()) fail(command, error);
    return !path.isEmpty();
}

clsCategory* categoryOf(const char* command, AlbumSession& session, const QString& name) {
    const int position = session.findCategory(name);
    // findCategory gives 0 for a name it does not find, so category positions start at 1; Item
    // takes the same position.
    if (position == 0) {
        fail(command, QStringLiteral("the album has no category \"%1\"").arg(name));
        return nullptr;
    }
    // This is a pointer taken with get(), so the caller does not own it and the collection keeps
    // the category.
    return session.album().colCategory()->Item(position).get();
}

} // namespace

int runBackground(const QStringList& args) {
    const char* const command = "background";
    QCommandLineParser parser;
    parser.addOptions(
        {{"color", "back colour as RRGGBB", "RRGGBB"},
         {"draw", "how the picture is drawn: tile, center or stretch (the toolkit takes --style)", "STYLE"},
         {"alpha", "opacity of the picture, 0 to 1", "A"}});
    addAlbumOptions(parser);
    // There are one or two positional arguments: the album, then an optional library picture or
    // "none".
    if (!parseArguments(command, parser, args, 1, 2)) return 2;
    const QStringList p = parser.positionalArguments();
    library::BackgroundRequest request;
    if (parser.isSet("color")) {
        qint32 color = 0;
        if (!readColor(parser.value("color"), color))
            return usageError(command, QStringLiteral("--color takes six hexadecimal digits RRGGBB"));
        request.color = color;
    }
    if (parser.isSet("draw")) {
        // The style is trimmed and upper-cased, so "Tile" or " stretch " are accepted;
        // DrawStyleNumber receives the upper-case word.
        const QString style = parser.value("draw").trimmed().toUpper();
        if (style != "TILE" && style != "CENTER" && style != "STRETCH")
            return usageError(command, QStringLiteral("--draw takes tile, center or stretch"));
        request.style = library::DrawStyleNumber(style);
    }
    if (parser.isSet("alpha")) {
        bool ok = false;
        const double alpha = parser.value("alpha").trimmed().toDouble(&ok);
        // The negated range test also rejects NaN, because every comparison with NaN is false.
        if (!ok || !(alpha >= 0 && alpha <= 1))
            return usageError(command, QStringLiteral("--alpha takes 0 to 1"));
        request.alpha = float(alpha);
    }
    if (p.size() == 2) {
        QString path;
        // The picture is resolved before the album is opened. With "none", the request carries an
        // empty path.
        if (!readPicture(command, library::Kind::Background, p[1], true, path)) return 1;
        request.picture = path;
    }
    AlbumSession session(command, p[0], parser);
    if (!session.ok()) return 1;
    QString error;
    if (!library::ApplyBackground(session.album(), request, &error)) return fail(command, error);
    // The album is saved only after ApplyBackground reports success; a failed request prints its
    // error and returns 1.
    if (!session.save()) return 1;
    // The background name is read back after saving, so the message shows what the album now
    // holds.
    const QString file = session.album().BackPicturePhotoName();
    say(QStringLiteral("background of %1: %2")
            .arg(session.path(), file.isEmpty() ? QStringLiteral("no picture") : file));
    return 0;
}

int runFrame(const QStringList& args) {
    const char* const command = "frame";
    QCommandLineParser parser;
    parser.addOptions({{"area", "display area in percent of the screen", "L,T,W,H"},
                       {"frame", "frame rectangle in percent of the screen", "L,T,W,H"}});
    addAlbumOptions(parser);
    // There are two or three positional arguments: the album, the category, then an optional frame
    // picture or "none".
    if (!parseArguments(command, parser, args, 2, 3)) return 2;
    const QStringList p = parser.positionalArguments();
    // With only the album and category and neither rectangle option there is nothing to change, so
    // this is a usage error (2).
    if (p.size() == 2 && !parser.isSet("area") && !parser.isSet("frame"))
        return usageError(command, QStringLiteral("nothing to set: name a frame picture (or none), --area or --frame"));
    library::FrameRequest request;
    // Each option name is paired with a pointer to the request member it fills, so both rectangles
    // share one parser and one error text; request.*member writes the matching field.
    for (const auto& [option, member] : {std::pair{"area", &library::FrameRequest::area},
                                         std::pair{"frame", &library::FrameRequest::frame}}) {
        if (!parser.isSet(QString::fromLatin1(option))) continue;
        std::array<float, 4> r{};
        if (!readRectangle(parser.value(QString::fromLatin1(option)), r))
            return usageError(
                command, QStringLiteral("--%1 takes four percentages L,T,W,H").arg(QLatin1String(option)));
        request.*member = r;
    }
    if (p.size() == 3) {
        QString path;
        if (!readPicture(command, library::Kind::Frame, p[2], true, path)) return 1;
        request.picture = path;
    }
    AlbumSession session(command, p[0], parser);
    if (!session.ok()) return 1;
    // The category is looked up only once the album is open; categoryOf prints its own message
    // when the name is unknown.
    clsCategory* category = categoryOf(command, session, p[1]);
    if (!category) return 1;
    QString error;
    if (!library::ApplyFrame(session.album(), *category, request, &error)) return fail(command, error);
    if (!session.save()) return 1;
    say(QStringLiteral("frame and display area of \"%1\" set").arg(category->CategoryName()));
    return 0;
}

int runAddObject(const QStringList& args) {
    const char* const command = "add-object";
    QCommandLineParser parser;
    parser.addOptions({{"layer", "layer to put it on (default Decoration)", "NAME"},
                       {"x", "left edge, a fraction of the display area (default 0.1)", "X"},
                       {"y", "top edge, a fraction of the display area (default 0.1)", "Y"},
                       {"width", "width, a fraction of the display area (default: its own size)", "W"},
                       {"border", "a mask library picture as its alpha border", "CATEGORY/FILE"}});
    addAlbumOptions(parser);
    // There must be exactly three positional arguments: the album, the category and the object
    // picture.
    if (!parseArguments(command, parser, args, 3, 3)) return 2;
    const QStringList p = parser.positionalArguments();
    library::ObjectRequest request;
    // "none" is not allowed for the object or its border, so both must name real library pictures.
    if (!readPicture(command, library::Kind::PictureObject, p[2], false, request.picture)) return 1;
    if (parser.isSet("border") &&
        !readPicture(command, library::Kind::MaskPicture, parser.value("border"), false, request.border))
        return 1;
    if (parser.isSet("layer")) request.layer = parser.value("layer").trimmed();
    // This check runs whether or not --layer was given, so it also covers the request's default
    // layer. A --layer that trims to empty fails with exit status 2.
    if (request.layer.isEmpty() || request.layer.contains(u'<') || request.layer.contains(u'>'))
        return usageError(command, QStringLiteral("--layer takes a name without '<' or '>'"));
    for (const auto& [option, member] :
         {std::pair{"x", &library::ObjectRequest::x}, std::pair{"y", &library::ObjectRequest::y},
          std::pair{"width", &library::ObjectRequest::width}}) {
        if (!parser.isSet(QString::fromLatin1(option))) continue;
        bool ok = false;
        const double v = parser.value(QString::fromLatin1(option)).trimmed().toDouble(&ok);
        // The range from -1 to 2 lets an object sit partly outside the display area. The negated
        // test also rejects NaN.
        if (!ok || !(v >= -1 && v <= 2))
            return usageError(command, QStringLiteral("--%1 takes a fraction").arg(QLatin1String(option)));
        request.*member = float(v);
    }
    AlbumSession session(command, p[0], parser);
    if (!session.ok()) return 1;
    clsCategory* category = categoryOf(command, session, p[1]);
    if (!category) return 1;
    QString error;
    // A negative count means AddObjectToPhotos failed and left its message in error. A thrown
    // QuoralisError is printed by runStep instead.
    int placed = -1;
    if (!runStep(command,
                 [&] { placed = library::AddObjectToPhotos(session.album(), *category, request, &error); }))
        return 1;
    if (placed < 0) return fail(command, error);
    if (!session.save()) return 1;
    // The count is the number of photos of the category that received the object.
    say(QStringLiteral("added to %1 photos").arg(placed));
    return 0;
}

} // namespace quoralis::cli
