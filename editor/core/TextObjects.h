#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

class clsAlbum;
class clsCategory;
class clsLayer;
class clsObjectInLayer;

// Text objects as the photo editor's text dialog and "quoralis add-text" make and change
// them: the look a text is edited by, a new text object with its natural size, and placing
// one text on the top layer of every photo of a category.

// What the text dialog edits of a text object. Colours are 0x00BBGGRR as the album keeps
// them; the text's lines end with CR LF.
struct TextLook {
    QString text;
    QString fontName;
    qint16 originSize = 0; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    qint16 charset = 0;
    qint32 weight = 0; // 100 to 900, 400 normal, 700 bold
    qint32 fontColor = 0;
    qint32 backColor = 0;
    qint32 maskColor = 0;

    bool operator==(const TextLook&) const = default;
};

// The object's look; a record that is no text gives the empty look.
TextLook ReadTextLook(const clsObjectInLayer& object);

// A font's point size as the object keeps it: rounded, halves to the even neighbour
// (8.25 -> 8, 9.75 -> 10), pinned to the 16-bit range.
qint16 OriginSizeFromPoints(double points);

// Takes the look over into the text object and lays the text out at the design size: as wide
// as the object on the design screen (of the display area outside the top layer), as high
// as the design screen at most. The prepared picture is cleared, so the next paint shows
// the change. `category` is null for a cover, whose area is the whole picture. A text's "<"
// is stored followed by a blank, so it can never open a tag of the album text.
void ApplyTextLook(const clsAlbum& album, const clsCategory* category, const clsLayer& layer,
                   clsObjectInLayer& object, const TextLook& look);

// Appends the photo editor's new text object to the layer: "Text" in black 8 point
// "MS Sans Serif" on a white back colour that is also its mask colour (so it is transparent),
// at (0.1, 0.1), 0.4 wide. `canvas` is the editor's canvas in pixels (the design size for a
// result picture). The object is painted once to learn its natural size, which then gives
// its width and height fractions (of the canvas in the top layer, of the display area
// elsewhere), each at most 1. Returns the new object, held by the layer.
clsObjectInLayer& AddNewTextObjectTo(const clsAlbum& album, const clsCategory* category, clsLayer& layer,
                                     QSize canvas);

// Puts a copy of the text object on the layer "Top Layer" of every photo of the category, in
// order (the layer is appended where it is missing). On each photo the first top-layer text
// that reads `oldText` (trimmed, without regard to case) is replaced by the copy, else the
// copy is appended; the photo that holds `object` in its top layer before any such text gets
// nothing. The result picture of each photo that got a copy is deleted, so the next result
// picture run remakes it. Layers (and the category's photos) are loaded only for the run and
// saved and released again; a photo whose layers cannot be loaded is skipped untouched.
// Returns how many photos got a copy; a call made while one runs does nothing.
int PlaceTextInCategory(clsAlbum& album, clsCategory& category, const QString& oldText,
                        const clsObjectInLayer& object);

inline constexpr const char* kFieldMacroHeading = "===Field Property===";
inline constexpr const char* kAlbumMacroHeading = "===Album Property===";

// The macro list of the text dialog: the field heading, "[@" name "@]" for each user field
// of the album in its order, the album heading, then the album's properties and, with a
// category, "[@CategoryName@]". The headings may be given in the interface language.
QStringList TextMacroEntries(const clsAlbum& album, const clsCategory* category,
                             const QString& fieldHeading = QString::fromLatin1(kFieldMacroHeading),
                             const QString& albumHeading = QString::fromLatin1(kAlbumMacroHeading));

// True for a macro entry that inserts text (headings insert nothing).
bool isTextMacro(const QString& entry);
