/*
 * Prints an album's properties, field definitions, music list and categories as one indented JSON
 * document on standard output, and opens the album only for reading. runInfo builds every part
 * through its helper inside one runStep and adds the session's report of whether the album was
 * read whole, with its damage list. Float values pass through single() so they show as their
 * stored text. A field attribute that throws QuoralisError becomes JSON null while the rest of the
 * listing stays.
 */
#include "cli/AlbumCommands.h"
#include "cli/AlbumSession.h"
#include "cli/CommandSupport.h"
#include "model/ValueText.h"
#include "model/clsAlbum.h"
#include "model/colCategory.h"
#include "model/colMusic.h"
#include "util/QuoralisError.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

namespace quoralis::cli {

namespace {

const char* const kCommand = "info";

// A damaged definition reads as null rather than failing the whole listing.
template <typename Get> QJsonValue orNull(Get get) {
    try {
        // get() runs inside the try, so its QuoralisError is caught here and turned into null
        // instead of reaching runStep.
        return QJsonValue(get());
    } catch (const QuoralisError&) {
        return QJsonValue();
    }
}

// Singles as their stored text says them (0.8, not 0.800000011920929).
double single(float value) {
    // The float is formatted by valuetext::formatSingle and read back as a double, so a stored 0.8
    // prints as 0.8 and not as the float's longer double expansion.
    return valuetext::formatSingle(value).toDouble();
}

// Dates are written as formatDate text, the screen sizes and background alpha through single(),
// and the category count comes from the category collection.
QJsonObject properties(const clsAlbum& album) {
    using valuetext::formatDate;
    return QJsonObject{
        {"AlbumName", album.AlbumName()},
        {"Author", album.Author()},
        {"Description", album.Description()},
        {"Remark", album.Remark()},
        {"CreateDate", formatDate(album.CreateDate())},
        {"LastModifiedDate", formatDate(album.LastModifiedDate())},
        {"DesignScreenWidth", single(album.DesignScreenWidth())},
        {"DesignScreenHeight", single(album.DesignScreenHeight())},
        {"BackColor", album.BackColor()},
        {"BackPicturePhotoName", album.BackPicturePhotoName()},
        {"BackPictureDrawStyle", album.BackPictureDrawStyle()},
        {"BackpictureAlpha", single(album.BackpictureAlpha())},
        {"AboutEmail", album.AboutEmail()},
        {"AboutHTTP", album.AboutHTTP()},
        {"AboutInfo", album.AboutInfo()},
        {"HadModifyBackground", album.HadModifyBackground()},
        {"CountCategory", album.colCategory()->Count()},
        {"CountPhoto", album.CountPhoto()},
    };
}

QJsonArray fields(const clsAlbum& album) {
    QStringList names;
    album.getAllFieldName(names);
    QJsonArray out;
    // When colFields is empty the array stays empty, even if getAllFieldName put names into the
    // list.
    if (album.colFields().Count() == 0) return out;
    for (const QString& name : names) {
        // Visible, width and type are each read under their own orNull, so a damaged attribute
        // turns only itself into null.
        out.append(QJsonObject{
            {"name", name},
            {"visible", orNull([&] { return album.getFieldVisible(name); })},
            {"width", orNull([&] { return single(album.getFieldWidth(name)); })},
            {"type", orNull([&] { return static_cast<int>(album.getFieldType(name)); })},
        });
    }
    return out;
}

QJsonArray music(const clsAlbum& album) {
    QJsonArray out;
    for (const auto& item : *album.colMusic())
        out.append(QJsonObject{{"MusicFileName", item->MusicFileName()},
                               {"MusicType", static_cast<int>(item->MusicType())}});
    return out;
}

QJsonArray categories(const clsAlbum& album) {
    QJsonArray out;
    for (const auto& c : *album.colCategory()) {
        out.append(QJsonObject{
            {"CategoryName", c->CategoryName()},
            {"DisplayArea", QJsonObject{{"X", single(c->DisplayArea_XPercent())},
                                        {"Y", single(c->DisplayArea_YPercent())},
                                        {"W", single(c->DisplayArea_WPercent())},
                                        {"H", single(c->DisplayArea_HPercent())}}},
            {"Frame", QJsonObject{{"X", single(c->Frame_XPercent())},
                                  {"Y", single(c->Frame_YPercent())},
                                  {"W", single(c->Frame_WPercent())},
                                  {"H", single(c->Frame_HPercent())},
                                  {"FramePictureName", c->FramePictureName()},
                                  {"FrameMaskColor", c->FrameMaskColor()},
                                  {"FrameMaskApproximatecolor", c->FrameMaskApproximatecolor()}}},
            {"CountPhoto", c->CountPhoto()},
        });
    }
    return out;
}

} // namespace

int runInfo(const QStringList& args) {
    QCommandLineParser parser;
    addAlbumOptions(parser);
    if (!parseArguments(kCommand, parser, args, 1, 1)) return 2;
    AlbumSession session(kCommand, parser.positionalArguments().front(), parser, AlbumSession::Use::Read);
    if (!session.ok()) return 1;
    const clsAlbum& album = session.album();
    QJsonObject info;
    // When runStep reports failure nothing is printed and the status is 1, so a partial document
    // never reaches stdout.
    const bool ok = runStep(kCommand, [&] {
        info = QJsonObject{{"properties", properties(album)},
                           {"fields", fields(album)},
                           {"music", music(album)},
                           {"categories", categories(album)},
                           {"readWhole", session.report().whole},
                           {"damage", QJsonArray::fromStringList(session.report().problems)}};
    });
    if (!ok) return 1;
    QTextStream(stdout) << QJsonDocument(info).toJson(QJsonDocument::Indented);
    return 0;
}

} // namespace quoralis::cli
