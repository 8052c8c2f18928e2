#include "editor/core/TextObjects.h"

#include "editor/compose/PhotoCompositor.h"
#include "editor/core/NameProtection.h"
#include "model/AlbumFolder.h"
#include "model/clsAlbum.h"
#include "model/clsCategory.h"
#include "model/clsLayer.h"
#include "model/clsObjectInLayer.h"
#include "model/clsPhoto.h"
#include "model/colClsLayer.h"
#include "model/colObjectInLayer.h"
#include "model/colPhoto.h"
#include "picture/Rounding.h"
#include "util/QuoralisError.h"

#include <QImage>
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace {

const QString kTopLayerName = QStringLiteral("Top Layer");

// The category's getters raise a display area that is too small and keep it raised, which
// is why they are not const; every category is made mutable, and the raise is what any
// reader stores anyway. A cover has no category: its area is the whole picture.
float areaWidth(const clsCategory* category) {
    return category ? const_cast<clsCategory*>(category)->DisplayArea_WPercent() : 1.0f;
}
float areaHeight(const clsCategory* category) {
    return category ? const_cast<clsCategory*>(category)->DisplayArea_HPercent() : 1.0f;
}

bool isText(const clsObjectInLayer& object) {
    return object.ObjectType() == enumObjectType::enumText && object.TextContent();
}

bool sameText(const QString& a, const QString& b) {
    return a.trimmed().toUpper() == b.trimmed().toUpper();
}

// A fraction of the natural size over the room it is placed in, never more than the room.
float naturalFraction(qint32 natural, double room) {
    return toSingle(std::min(double(natural) / room, 1.0));
}

void appendCopy(colObjectInLayer& objects, const clsObjectInLayer& object) {
    const auto copy = objects.AddNewTextObject(
        object.Alpha(), object.Angle(), object.BackColor(), object.isHorReverse(), object.isVerReverse(),
        object.HeightPercent(), object.WidthPercent(), object.FontColor(), object.FontName(),
        object.FontOriginSize(), object.FontBold(), object.FontCharset(), object.FontItalic(),
        object.FontStrikethrou(), object.FontUnderline(), object.FontWeight(), object.OriginStartPoint(),
        object.TextContentString(), float(object.TextOriginHeight()), float(object.TextOriginWidth()));
    copy->setMaskColor(object.MaskColor());
}

// Puts the copy on one photo whose layers are loaded; true when the photo got one.
bool placeOnPhoto(clsPhoto& photo, const QString& oldText, const clsObjectInLayer& object) {
    if (!photo.isExistsLayer(kTopLayerName)) {
        auto layer = std::make_shared<clsLayer>();
        layer->setLayerType(enumLayerType::Normal);
        layer->setlayerName(kTopLayerName);
        photo.colLayer()->AddByObject(layer);
    }
    const auto layer = photo.getLayerObjectByLayerName(kTopLayerName);
    if (!layer || !layer->colObjectInLayer()) return false;
    colObjectInLayer& objects = *layer->colObjectInLayer();
    for (int i = 1; i <= objects.Count(); ++i) {
        const clsObjectInLayer& candidate = *objects.Item(i);
        if (!isText(candidate)) continue;
        // The photo being edited already shows the text.
        if (&candidate == &object) return false;
        if (sameText(candidate.TextContentString(), oldText)) {
            objects.Remove(i);
            break;
        }
    }
    appendCopy(objects, object);
    return true;
}

// Only one run at a time: the run saves and releases layers that a nested run would load.
bool g_placing = false;

} // namespace

TextLook ReadTextLook(const clsObjectInLayer& object) {
    TextLook look;
    if (!isText(object)) return look;
    look.text = object.TextContentString();
    look.fontName = object.FontName();
    look.originSize = object.FontOriginSize();
    look.bold = object.FontBold();
    look.italic = object.FontItalic();
    look.underline = object.FontUnderline();
    look.strikethrough = object.FontStrikethrou();
    look.charset = object.FontCharset();
    look.weight = object.FontWeight();
    look.fontColor = object.FontColor();
    look.backColor = object.BackColor();
    look.maskColor = object.MaskColor();
    return look;
}

qint16 OriginSizeFromPoints(double points) {
    if (std::isnan(points)) return 0;
    const double rounded = std::nearbyint(points);
    return qint16(std::clamp(rounded, double(std::numeric_limits<qint16>::min()),
                             double(std::numeric_limits<qint16>::max())));
}

void ApplyTextLook(const clsAlbum& album, const clsCategory* category, const clsLayer& layer,
                   clsObjectInLayer& object, const TextLook& look) {
    if (!isText(object)) return;
    object.setFontColor(look.fontColor);
    object.setBackColor(look.backColor);
    object.setFontBold(look.bold);
    object.setFontCharset(look.charset);
    object.setFontItalic(look.italic);
    object.setFontName(ProtectName(look.fontName));
    object.setFontOriginSize(look.originSize);
    object.setFontStrikethrou(look.strikethrough);
    object.setFontUnderline(look.underline);
    object.setFontWeight(look.weight);
    object.setTextContentString(ProtectName(look.text));
    object.setMaskColor(look.maskColor);
    // Single precision, as the compositor lays texts out.
    const float designWidth = album.DesignScreenWidth();
    const float laidOut = isTopLayer(layer) ? designWidth * object.WidthPercent()
                                            : designWidth * areaWidth(category) * object.WidthPercent();
    object.setTextOriginWidth(roundHalfEven(laidOut));
    // Rendering takes the height as its upper bound and writes back what the rows need.
    object.setTextOriginHeight(roundHalfEven(album.DesignScreenHeight()));
    object.setPicture(QImage());
}

clsObjectInLayer& AddNewTextObjectTo(const clsAlbum& album, const clsCategory* category, clsLayer& layer,
                                     QSize canvas) {
    const bool top = isTopLayer(layer);
    const float areaW = top ? 1.0f : areaWidth(category);
    const float areaH = top ? 1.0f : areaHeight(category);
    const int cw = canvas.width();
    const int ch = canvas.height();
    clsPoint start;
    start.setX(0.1f);
    start.setY(0.1f);
    const auto object = layer.colObjectInLayer()->AddNewTextObject(
        1, 0, 0x00FFFFFF, false, false, 0.1f, 0.4f, 0, QStringLiteral("MS Sans Serif"), 8, false, 0, false,
        false, false, 10, start, QStringLiteral("Text"), 0.1f * float(ch) * areaH, 0.4f * float(cw) * areaW);

    // Painted onto no picture only to learn the natural size. The text holds no placeholder,
    // so it needs no album, category or photo to fill them from.
    QImage nothing;
    const float designWidth = album.DesignScreenWidth();
    const float designHeight = album.DesignScreenHeight();
    try {
        object->getPaintPicture(nothing, roundHalfEven(0.4 * designWidth), roundHalfEven(0.2 * designHeight),
                                roundHalfEven(designWidth), cw);
    } catch (const QuoralisError&) {
        // An album without a design size cannot lay the text out; the object keeps the
        // fractions it was made with.
    }
    object->setPicture(QImage());
    if (object->OriginWidth > 0 && object->OriginHeight > 0 && cw > 0 && ch > 0) {
        object->setHeightPercent(naturalFraction(object->OriginHeight, double(areaH) * ch));
        object->setWidthPercent(naturalFraction(object->OriginWidth, double(areaW) * cw));
    }
    return *object;
}

int PlaceTextInCategory(clsAlbum& album, clsCategory& category, const QString& oldText,
                        const clsObjectInLayer& object) {
    if (g_placing || !isText(object)) return 0;
    g_placing = true;
    struct Release {
        ~Release() { g_placing = false; }
    } release;

    const bool photosLoadedHere = !category.isPhotoLoaded();
    try {
        category.LoadPhoto();
    } catch (const QuoralisError&) {
        // The category's photos cannot be read back: there is nothing to place the text on.
        return 0;
    }
    if (!category.colPhoto()) return 0;
    int placed = 0;
    for (const auto& photo : *category.colPhoto()) {
        const bool layersLoadedHere = !photo->isLayerLoaded();
        if (layersLoadedHere) {
            try {
                photo->LoadLayer();
            } catch (const QuoralisError&) {
                // Part of the photo cannot be read: it is left exactly as it was, its layer
                // text untouched, rather than written back with a copy among what could be read.
                photo->setcolLayer(nullptr);
                continue;
            }
        }
        try {
            if (placeOnPhoto(*photo, oldText, object)) {
                ++placed;
                if (!photo->HeldResultName().isEmpty())
                    albumfolder::removeAlbumFile(album.SavePath(), albumfolder::kResultPicture,
                                                 photo->HeldResultName());
            }
        } catch (const QuoralisError&) {
            // The photo keeps what it had; the others still get the text.
        }
        if (layersLoadedHere) {
            try {
                photo->SaveAndReleaseLayer();
            } catch (const QuoralisError&) {
                // The layers stay loaded, so the album still saves them with the photo.
            }
        }
    }
    if (photosLoadedHere) {
        try {
            category.SaveAndReleasePhoto();
        } catch (const QuoralisError&) {
            // The photos stay loaded, and the album saves them from there.
        }
    }
    return placed;
}

QStringList TextMacroEntries(const clsAlbum& album, const clsCategory* category, const QString& fieldHeading,
                             const QString& albumHeading) {
    const auto macro = [](const QString& name) { return QStringLiteral("[@") + name + QStringLiteral("@]"); };
    QStringList entries{fieldHeading};
    QStringList fields;
    album.getAllFieldName(fields);
    for (const QString& name : fields)
        if (!name.trimmed().isEmpty()) entries << macro(name);
    entries << albumHeading;
    for (const char* name : {"AlbumName", "DesignScreenWidth", "DesignScreenHeight", "CreateDate",
                             "LastModifiedDate", "Description", "AboutEmail", "AboutHTTP", "AboutInfo"})
        entries << macro(QString::fromLatin1(name));
    if (category) entries << macro(QStringLiteral("CategoryName"));
    return entries;
}

bool isTextMacro(const QString& entry) {
    return entry.startsWith(QLatin1String("[@"));
}
