/*
 * Tests the keyed, 1-based collection behaviour through colClsLayer and colObjectInLayer:
 * appending, placing before or after an existing item, case-blind unique keys, removal, and the
 * error numbers raised by bad positions, keys and item text. Layers are built from minimal Normal
 * layer text named by a letter, so the resulting order can be read as a name list. errorNumber
 * turns a raised QuoralisError into its number, and returns 0 when nothing is raised.
 */
#include "model/colClsLayer.h"
#include "model/colObjectInLayer.h"

#include <gtest/gtest.h>

namespace {

QString layerText(const QString& name) {
    return QStringLiteral("<LT>Normal</LT><LN>%1</LN>").arg(name);
}

QStringList names(const colClsLayer& layers) {
    QStringList out;
    for (const auto& layer : layers)
        out << layer->layerName();
    return out;
}

colClsLayer layersOf(const QStringList& layerNames) {
    colClsLayer layers;
    for (const QString& n : layerNames)
        layers.Add(layerText(n));
    return layers;
}

int errorNumber(const std::function<void()>& f) {
    try {
        f();
    } catch (const QuoralisError& e) {
        return e.number();
    }
    return 0;
}

} // namespace

// Add returns the record it stored. The last item and the one reached through operator[] at
// position 2 are the same shared object, so a change made through one shows through the other.
TEST(Collection, AddAppendsAndItemSharesTheRecord) {
    colClsLayer layers = layersOf({"A"});
    auto added = layers.Add(layerText("B"));
    EXPECT_EQ(layers.Count(), 2);
    EXPECT_EQ(layers.Item(layers.Count()), added);
    layers[2]->setlayerName(QStringLiteral("changed"));
    EXPECT_EQ(added->layerName(), QStringLiteral("changed"));
}

// Before puts X ahead of that position and After puts it behind, and with neither X is appended.
// When both are given nothing is added, yet AddByObject still returns x.
TEST(Collection, PlacementRules) {
    const struct {
        QStringList before;
        std::optional<ItemRef> Before, After;
        QStringList after;
    } cases[] = {
        {{"A", "B"}, ItemRef(1), std::nullopt, {"X", "A", "B"}},
        {{"A", "B", "C"}, std::nullopt, ItemRef(2), {"A", "B", "X", "C"}},
        {{"A", "B"}, std::nullopt, std::nullopt, {"A", "B", "X"}},
        {{"A", "B"}, ItemRef(1), ItemRef(2), {"A", "B"}},
    };
    for (const auto& c : cases) {
        colClsLayer layers = layersOf(c.before);
        auto x = std::make_shared<clsLayer>();
        x->setlayerName(QStringLiteral("X"));
        EXPECT_EQ(layers.AddByObject(x, {}, c.Before, c.After), x);
        EXPECT_EQ(names(layers), c.after);
    }
}

// With both Before and After, Add still builds the record from its text and returns it, but leaves
// the list as it was.
TEST(Collection, AddWithBeforeAndAfterReturnsARecordOutsideTheList) {
    colClsLayer layers = layersOf({"A", "B"});
    auto loose = layers.Add(layerText("X"), {}, ItemRef(1), ItemRef(1));
    EXPECT_EQ(loose->layerName(), QStringLiteral("X"));
    EXPECT_EQ(names(layers), (QStringList{"A", "B"}));
}

// Keys compare without case, so k1 finds K1, and a second K1 raises 457 without adding anything.
// An empty key counts as no key, so C and D both go in. A key can name the Before position, and
// once it is removed it can be given again.
TEST(Collection, KeysCompareWithoutCaseAndStayUnique) {
    colClsLayer layers;
    auto first = layers.Add(layerText("A"), QStringLiteral("K1"));
    EXPECT_EQ(layers.Item(QStringLiteral("k1")), first);
    EXPECT_EQ(errorNumber([&] { layers.Add(layerText("B"), QStringLiteral("K1")); }), 457);
    EXPECT_EQ(layers.Count(), 1);
    layers.Add(layerText("C"));
    layers.Add(layerText("D"), QString());
    EXPECT_EQ(layers.Count(), 3);
    layers.Add(layerText("E"), {}, ItemRef(QStringLiteral("K1")));
    EXPECT_EQ(names(layers), (QStringList{"E", "A", "C", "D"}));
    layers.Remove(QStringLiteral("k1"));
    EXPECT_EQ(names(layers), (QStringList{"E", "C", "D"}));
    auto again = layers.Add(layerText("F"), QStringLiteral("K1"));
    EXPECT_EQ(layers.Item(QStringLiteral("K1")), again);
}

// An empty list refuses Before 1 with 9. Positions 0 and past the count give 9, unknown keys give
// 5 in Item, Remove and After, and text whose layer type is refused gives 715. None of these
// failures changes the list.
TEST(Collection, FailuresLeaveTheListUnchanged) {
    colClsLayer empty;
    EXPECT_EQ(errorNumber([&] { empty.Add(layerText("A"), {}, ItemRef(1)); }), 9);
    EXPECT_EQ(empty.Count(), 0);

    colClsLayer layers = layersOf({"A", "B"});
    EXPECT_EQ(errorNumber([&] { layers.Item(0); }), 9);
    EXPECT_EQ(errorNumber([&] { layers.Item(3); }), 9);
    EXPECT_EQ(errorNumber([&] { layers.Item(QStringLiteral("nokey")); }), 5);
    EXPECT_EQ(errorNumber([&] { layers.Remove(QStringLiteral("nokey")); }), 5);
    EXPECT_EQ(
        errorNumber([&] { layers.Add(layerText("C"), {}, std::nullopt, ItemRef(QStringLiteral("x"))); }), 5);
    EXPECT_EQ(errorNumber([&] { layers.Add(QStringLiteral("<LT>Other</LT>")); }), 715);
    EXPECT_EQ(names(layers), (QStringList{"A", "B"}));
}

// Removing position 1 moves B to position 1 and lowers the count to 2.
TEST(Collection, RemoveShiftsLaterPositions) {
    colClsLayer layers = layersOf({"A", "B", "C"});
    auto second = layers.Item(2);
    layers.Remove(1);
    EXPECT_EQ(layers.Item(1), second);
    EXPECT_EQ(layers.Count(), 2);
}

// Object text with a refused type raises 715 and leaves only the one object added before.
TEST(ObjectCollection, RefusedObjectTextAddsNothing) {
    colObjectInLayer objects;
    objects.AddNewPictureObject(QStringLiteral("a.jpg"), 0.5f, 0.5f, 1, 0, 0, 0, false, false, clsPoint());
    EXPECT_EQ(errorNumber([&] { objects.Add(QStringLiteral("<OT>Movie</OT>")); }), 715);
    EXPECT_EQ(objects.Count(), 1);
}

// Height and width are passed in that order (0.3 then 0.4). Alpha 1.5 is clamped to 1 and angle
// -90 becomes 270. The start point is copied, so changing start afterwards does not move the
// object, and the key P is found as p.
TEST(ObjectCollection, NewPictureObjectClampsAlphaAndTurnsAngleIntoRange) {
    colObjectInLayer objects;
    clsPoint start;
    start.setX(0.25f);
    start.setY(0.75f);
    auto o = objects.AddNewPictureObject(QStringLiteral("sea.jpg"), 0.3f, 0.4f, 1.5f, -90, 255, 10, true,
                                         false, start, QStringLiteral("P"));
    EXPECT_EQ(objects.Item(QStringLiteral("p")), o);
    EXPECT_EQ(o->ObjectType(), enumObjectType::enumPicture);
    EXPECT_EQ(o->PictureFilename(), QStringLiteral("sea.jpg"));
    EXPECT_EQ(o->Alpha(), 1.0f);
    EXPECT_EQ(o->Angle(), 270);
    EXPECT_EQ(o->HeightPercent(), 0.3f);
    EXPECT_EQ(o->WidthPercent(), 0.4f);
    EXPECT_EQ(o->MaskColor(), 255);
    EXPECT_EQ(o->MaskApproximateColor(), 10);
    EXPECT_TRUE(o->isHorReverse());
    start.setX(0.9f); // the object keeps its own copy
    EXPECT_EQ(o->OriginStartPoint().X(), 0.25f);
}

// The back colour also becomes the mask colour, with approximation 0. The last two sizes go to
// height then width, and 40.5 and 120.6 round to 40 and 121. The angle 400 ends as 40.
TEST(ObjectCollection, NewTextObjectMasksItsBackColourAndRoundsItsSize) {
    colObjectInLayer objects;
    auto o = objects.AddNewTextObject(0.5f, 400, 16777215, false, true, 0.1f, 0.2f, 255,
                                      QStringLiteral("Arial"), 12, true, 134, false, true, false, 700,
                                      clsPoint(), QStringLiteral("Hi [@Title@]"), 40.5f, 120.6f);
    EXPECT_EQ(o->MaskColor(), 16777215);
    EXPECT_EQ(o->MaskApproximateColor(), 0);
    EXPECT_EQ(o->BackColor(), 16777215);
    EXPECT_EQ(o->TextOriginWidth(), 121);
    EXPECT_EQ(o->TextOriginHeight(), 40);
    EXPECT_EQ(o->Angle(), 40);
    EXPECT_EQ(o->FontCharset(), 134);
    EXPECT_TRUE(o->FontStrikethrou());
    EXPECT_EQ(o->TextContentString(), QStringLiteral("Hi [@Title@]"));
}
