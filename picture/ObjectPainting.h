#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <cstdint>

class PictureBufferPool;

// Painting one layer object onto its display area, as plain data: the model's
// clsObjectInLayer fills the settings from its fields and keeps the state between paints.

// What preparing reads of the object.
struct ObjectPaintSettings {
    bool isText = false;
    float startX = 0, startY = 0;              // top-left corner, fractions of the area
    float widthPercent = 0, heightPercent = 0; // picture objects: size as fractions of the area
    std::int32_t textOriginWidth = 0;          // text objects: laid-out size on the design screen
    std::int32_t textOriginHeight = 0;
    // Text objects whose back colour is the mask colour are see-through: the glyphs are laid
    // over the area by their coverage, in the font colour, so their edges blend with what is
    // beneath instead of with the mask colour.
    bool textSeeThrough = false;
    std::int32_t textColor = 0;
    std::int32_t angle = 0; // clockwise degrees
    bool horReverse = false, verReverse = false;
    std::int32_t maskColor = 0;
    std::int32_t maskApproximateColor = 0;
    QString borderFile; // full path of the alpha border picture; empty or missing for none
};

// The prepared picture and everything frozen together with it. A null picture means
// "not prepared".
struct ObjectPaintState {
    QImage picture;
    QImage border; // null when the object has no alpha border
    int left = 0, top = 0;
    int widthBeforeRotation = 0, heightBeforeRotation = 0;
    int widthAfterRotation = 0, heightAfterRotation = 0;
    int deltaX = 0, deltaY = 0;
    // The start point and the area the picture was placed for.
    float startX = 0, startY = 0;
    int areaWidth = 0, areaHeight = 0;
};

// Places a prepared picture at another start point on the same area, as preparing it afresh
// there would: nothing else of the picture depends on where it starts. False (and nothing
// changed) when there is no picture or it was prepared for an area of another size.
bool movePreparedObject(ObjectPaintState& state, float startX, float startY, int areaWidth, int areaHeight);

// What preparing writes back into the object.
struct PreparedObjectFields {
    std::int32_t originWidth = 0, originHeight = 0; // the source picture's own size
    bool heightPercentChanged = false;              // text objects get the height they painted at
    float heightPercent = 0;
};

// The size the object is drawn at on an area, before rotation. Raises QuoralisError for a
// text object with a zero design width.
QSize objectDrawnSize(const ObjectPaintSettings& settings, int areaWidth, int areaHeight,
                      std::int32_t albumDesignWidth, std::int32_t albumDisplayWidth);

// Freezes size, position, mirroring, border, rotation and snapping of `source` (the loaded
// picture or rendered text) for an area of the given size. `albumDisplayWidth` over
// `albumDesignWidth` scales text objects. Raises QuoralisError for a zero design width.
ObjectPaintState prepareObjectPicture(const QImage& source, const ObjectPaintSettings& settings,
                                      int areaWidth, int areaHeight, std::int32_t albumDesignWidth,
                                      std::int32_t albumDisplayWidth, PreparedObjectFields& fields);

// Draws the prepared picture onto `area` in place: the alpha border, then the opacity
// (0 <= alpha < 1 blends; 1 and above, negative or NaN draw opaque), then the mask colour made
// transparent; parts outside the area are clipped. Nothing happens without a prepared picture.
void paintPreparedObject(QImage& area, const ObjectPaintState& state, float alpha, std::int32_t maskColor);

// One object's paint as plain data, so that it can run away from the model, on any thread.
struct ObjectPaintJob {
    ObjectPaintSettings settings;
    QString picturePath;       // picture objects: the file to load, at the size it is drawn at
    QImage source;             // the picture to draw instead: a rendered text, a held picture
    ObjectPaintState prepared; // an earlier preparation, reused when its picture is not null
    float alpha = 1;
    std::int32_t maskColor = 0;
    int areaWidth = 0, areaHeight = 0;
    std::int32_t designWidth = 0, displayWidth = 0;
};

struct ObjectPaintOutcome {
    bool preparedNow = false; // `state` and `fields` are new and belong to the object
    bool unreadable = false;  // the picture file is there but does not decode
    ObjectPaintState state;
    PreparedObjectFields fields;
};

// Prepares the object unless the job holds a preparation, then paints it onto `area` in
// place. A picture file is decoded no larger than the object is drawn (DCT scaling), its
// pixels taken from `pool` when given. Raises QuoralisError as the toolkit does.
ObjectPaintOutcome paintObjectJob(QImage& area, const ObjectPaintJob& job, PictureBufferPool* pool = nullptr);

// The object's corners in pixels of the area: top-left, top-right, bottom-right, bottom-left,
// turned about the top-left corner. One pixel smaller each way than the painted rectangle.
struct ObjectCorners {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0, x4 = 0, y4 = 0;
};

ObjectCorners objectCorners(float startX, float startY, float widthPercent, float heightPercent,
                            std::int32_t angle, float areaWidth, float areaHeight);

bool isPointInCorners(const ObjectCorners& corners, float X, float Y);
