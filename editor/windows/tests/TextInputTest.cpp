// The text dialog frmInputText and the photo editor's text edit over it.
#include "WindowFixture.h"
#include "editor/compose/ResultPictures.h"
#include "editor/core/AlbumCommands.h"
#include "editor/core/Categories.h"
#include "editor/core/PhotoImport.h"
#include "editor/core/TextObjects.h"
#include "editor/windows/EditTextObject.h"
#include "editor/windows/frmInputText.h"
#include "model/clsAlbum.h"
#include "model/clsCategory.h"
#include "model/clsLayer.h"
#include "model/clsObjectInLayer.h"
#include "model/clsPhoto.h"
#include "model/colCategory.h"
#include "model/colClsLayer.h"
#include "model/colObjectInLayer.h"
#include "model/colPhoto.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <deque>
#include <memory>

namespace {

// Packs a colour in the order the text object stores it: red in the low byte, then green, then
// blue, so QColor(0x12, 0x34, 0x56) becomes 0x563412 and Qt::green becomes 0x00FF00.
qint32 bgr(const QColor& c) {
    return qint32(c.red() | (c.green() << 8) | (c.blue() << 16));
}

// Each test starts from a new 800 x 600 album "Party" with one category "Birthday" of three
// imported pictures, whose first photo has its layers loaded.
class TextInputTest : public WindowFixture {
protected:
    void SetUp() override {
        // Runs first so the profile and language files point into the temporary folder before the
        // album is made.
        WindowFixture::SetUp();
        ASSERT_TRUE(NewAlbumInFolder(album, dir.filePath("album"), "Party", 800, 600));
        CreateCategory(album, "Birthday");
        // Collections are indexed from 1; Item(1) is taken to be the category just created.
        category = album.colCategory()->Item(1).get();
        ImportPhotos(album, *category, makePictures(3), kThumbnailCellSize);
        ASSERT_EQ(category->colPhoto()->Count(), 3);
        // The photo editor holds the first photo's layers.
        photo = category->colPhoto()->Item(1).get();
        // Loading here mirrors the editor; topTexts relies on it to leave this photo's layers
        // loaded.
        photo->LoadLayer();
    }

    // Adds an empty Normal layer by name; the returned reference stays valid only while the layer
    // collection keeps the layer alive, since the local shared pointer is dropped on return.
    clsLayer& addLayer(clsPhoto& p, const QString& name) {
        auto layer = std::make_shared<clsLayer>();
        layer->setLayerType(enumLayerType::Normal);
        layer->setlayerName(name);
        p.colLayer()->AddByObject(layer);
        return *layer;
    }

    // The dialog as a user works it: shown, then `work` clicks and types.
    static TextDialogRunner working(const std::function<void(frmInputText&)>& work) {
        // The runner reports the dialog's own OK flag, not anything `work` does, so the script
        // ends the dialog by clicking button 1 (OK) or 2 (Cancel).
        return [work](frmInputText& dialog) {
            dialog.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
            work(dialog);
            dialog.hide();
            return dialog.bolOk();
        };
    }

    // Buttons as these tests use them: 0 font, 1 OK, 2 Cancel, 3 fore colour, 4 back colour, 5
    // mask colour.
    static void click(frmInputText& dialog, int button) {
        QTest::mouseClick(dialog.cmd(button), Qt::LeftButton);
    }

    // Choosers that answer with the fonts and colours given, in order.
    void answer(frmInputText& dialog) {
        // Every font request is counted and answered with fontAnswer; an empty optional stands for
        // a cancelled chooser.
        dialog.chooseFont = [this](QWidget*, const QFont&) -> std::optional<QFont> {
            ++fontAsked;
            return fontAnswer;
        };
        // Each colour request records the colour it opened with and takes the next queued answer;
        // with the queue empty it answers as a cancelled chooser.
        dialog.chooseColor = [this](QWidget*, const QColor& start) -> std::optional<QColor> {
            colorStarts.push_back(start);
            if (colorAnswers.empty()) return std::nullopt;
            const QColor c = colorAnswers.front();
            colorAnswers.pop_front();
            return c;
        };
    }

    // Layers are loaded only when they were not already, and then saved and released again, so the
    // editor's photo keeps its loaded layers; a photo with no "Top Layer" gives an empty list.
    QStringList topTexts(clsPhoto& p) {
        const bool load = !p.isLayerLoaded();
        if (load) p.LoadLayer();
        QStringList out;
        if (const auto top = p.getLayerObjectByLayerName("Top Layer"))
            for (const auto& object : *top->colObjectInLayer())
                out << object->TextContentString();
        if (load) p.SaveAndReleaseLayer();
        return out;
    }

    clsAlbum album;
    clsCategory* category = nullptr;
    clsPhoto* photo = nullptr;
    int fontAsked = 0;
    std::optional<QFont> fontAnswer;
    std::deque<QColor> colorAnswers;
    std::vector<QColor> colorStarts;
};

TEST_F(TextInputTest, CancelLeavesTheObjectAsItWasAfterFontAndColourChanges) {
    clsLayer& top = addLayer(*photo, "Top Layer");
    clsObjectInLayer& object = AddNewTextObjectTo(album, category, top, {800, 600});
    const QString before = object.ObjectInLayerString();
    QFont serif("DejaVu Serif");
    serif.setPointSizeF(30);
    serif.setBold(true);
    fontAnswer = serif;
    // One answer each for the fore, back and mask buttons, used in the order they are clicked
    // below.
    colorAnswers = {Qt::red, Qt::blue, Qt::green};

    const bool changed = EditTextObject(nullptr, working([&](frmInputText& dialog) {
                                            answer(dialog);
                                            EXPECT_EQ(dialog.txtInput()->toPlainText(), "Text");
                                            // Font and all three colour buttons are worked, so
                                            // every kind of change is in the dialog before Cancel.
                                            for (int button : {0, 3, 4, 5})
                                                click(dialog, button);
                                            QTest::keyClicks(dialog.txtInput(), " more");
                                            // The dialog did take the changes in.
                                            EXPECT_EQ(dialog.look().fontName, "DejaVu Serif");
                                            EXPECT_EQ(dialog.buttonColor(5), QColor(Qt::green));
                                            click(dialog, 2);
                                        }),
                                        album, category, top, object);
    EXPECT_FALSE(changed);
    // The whole serialized object is compared, so any property the dialog leaked through would
    // show here.
    EXPECT_EQ(object.ObjectInLayerString(), before);
    EXPECT_EQ(object.TextContentString(), "Text") << "the new object keeps its text";
}

TEST_F(TextInputTest, OkTakesTheTextFontAndColoursOver) {
    clsLayer& top = addLayer(*photo, "Top Layer");
    clsObjectInLayer& object = AddNewTextObjectTo(album, category, top, {800, 600});
    QImage area(800, 600, QImage::Format_RGB32);
    // Painting first gives the object a cached picture, so the last check can show that OK clears
    // it.
    object.getPaintPicture(area, 800, 600, 800, 800);
    ASSERT_FALSE(object.Picture().isNull());
    // The mask starts green so the mask button's starting colour can be told apart from black and
    // white.
    object.setMaskColor(bgr(Qt::green));
    QFont chosen("DejaVu Serif");
    chosen.setPointSizeF(9.75);
    chosen.setItalic(true);
    chosen.setUnderline(true);
    chosen.setWeight(QFont::Bold);
    fontAnswer = chosen;
    // Fore, back, then mask: the mask colour is the fore colour, so the letters vanish.
    colorAnswers = {QColor(0x12, 0x34, 0x56), QColor(0xAB, 0xCD, 0xEF), QColor(0x12, 0x34, 0x56)};

    const bool changed = EditTextObject(
        nullptr, working([&](frmInputText& dialog) {
            answer(dialog);
            EXPECT_EQ(dialog.buttonColor(3), QColor(Qt::black));
            EXPECT_EQ(dialog.buttonColor(4), QColor(Qt::white));
            EXPECT_EQ(dialog.buttonColor(5), QColor(Qt::green));
            click(dialog, 0);
            click(dialog, 3);
            click(dialog, 4);
            click(dialog, 5);
            EXPECT_EQ(dialog.txtInput()->palette().color(QPalette::Text), QColor(0x12, 0x34, 0x56));
            EXPECT_EQ(dialog.txtInput()->palette().color(QPalette::Base), QColor(0xAB, 0xCD, 0xEF));
            dialog.txtInput()->selectAll();
            // Selecting all first makes the typing replace the default "Text"; the Return becomes
            // "\r\n" in the stored text.
            QTest::keyClicks(dialog.txtInput(), "Hello");
            QTest::keyClick(dialog.txtInput(), Qt::Key_Return);
            QTest::keyClicks(dialog.txtInput(), "World");
            click(dialog, 1);
        }),
        album, category, top, object);
    ASSERT_TRUE(changed);
    EXPECT_EQ(fontAsked, 1);
    // The fore colour dialog starts from the text colour, the back colour one from the back
    // colour, and the mask colour one from the button's own colour.
    EXPECT_EQ(colorStarts, (std::vector<QColor>{Qt::black, Qt::white, Qt::green}));
    EXPECT_EQ(object.TextContentString(), "Hello\r\nWorld");
    EXPECT_EQ(object.FontName(), "DejaVu Serif");
    // The point size is rounded: 9.75 is stored as 10.
    EXPECT_EQ(object.FontOriginSize(), 10) << "9.75 points";
    EXPECT_TRUE(object.FontItalic());
    EXPECT_TRUE(object.FontUnderline());
    EXPECT_FALSE(object.FontStrikethrou());
    EXPECT_TRUE(object.FontBold());
    // QFont::Bold is stored as the weight 700 and also sets the bold flag.
    EXPECT_EQ(object.FontWeight(), 700);
    EXPECT_EQ(object.FontColor(), 0x563412);
    EXPECT_EQ(object.BackColor(), 0xEFCDAB);
    EXPECT_EQ(object.MaskColor(), 0x563412);
    // Laid out on the design screen: 800 x the new text's width fraction (320 / 800).
    EXPECT_EQ(object.TextOriginWidth(), 320);
    EXPECT_EQ(object.TextOriginHeight(), 600);
    EXPECT_TRUE(object.Picture().isNull()) << "the editor's next paint shows the change";
}

TEST_F(TextInputTest, TheSwitchIsOnlyForTheLayerNamedExactlyTopLayer) {
    const struct {
        const char* layer;
        bool enabled;
    } cases[] = {{"Top Layer", true}, {"top layer", false}, {"Top Layer ", false}, {"MAIN", false}};
    for (const auto& c : cases) {
        clsLayer& layer = addLayer(*photo, c.layer);
        clsObjectInLayer& object = AddNewTextObjectTo(album, category, layer, {800, 600});
        // Starting from the opposite of the expected value makes the check fail if the script
        // never runs.
        bool enabled = !c.enabled;
        EditTextObject(nullptr, working([&](frmInputText& dialog) {
                           enabled = dialog.chk()->isEnabled();
                           click(dialog, 2);
                       }),
                       album, category, layer, object);
        EXPECT_EQ(enabled, c.enabled) << c.layer;
    }
}

TEST_F(TextInputTest, DoubleClickingAMacroTypesItAtTheCaretAndHeadingsInsertNothing) {
    frmInputText dialog(nullptr);
    dialog.init(album, category);
    TextLook look;
    look.text = "Hello World";
    dialog.setLook(look);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QListWidget* list = dialog.L();
    // The list begins with a heading and ends with a macro, so at least two entries plus the one
    // checked are expected.
    ASSERT_GT(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), "===Field Property===");
    EXPECT_EQ(list->item(list->count() - 1)->text(), "[@CategoryName@]");
    auto doubleClick = [&](const QString& entry) {
        const auto found = list->findItems(entry, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << entry.toStdString();
        list->scrollToItem(found.first());
        const QPoint centre = list->visualItemRect(found.first()).center();
        // A double click is the second click on the item that the first one pressed.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
    };
    QTextCursor caret = dialog.txtInput()->textCursor();
    // Offset 6 of "Hello World" is after the space.
    caret.setPosition(6); // before "World"
    dialog.txtInput()->setTextCursor(caret);

    // Headings are the "===...===" entries; double-clicking one leaves the text as it was.
    doubleClick("===Album Property===");
    EXPECT_EQ(dialog.txtInput()->toPlainText(), "Hello World");
    doubleClick("[@AlbumName@]");
    // The macro goes in at the caret with no spaces added, and the caret ends after it, which is
    // why the next macro lands directly behind it.
    EXPECT_EQ(dialog.txtInput()->toPlainText(), "Hello [@AlbumName@]World");
    EXPECT_TRUE(dialog.txtInput()->hasFocus());
    // Characters that are keys of their own elsewhere arrive as they are.
    dialog.InsertMacro("[@a+^%~()b@]");
    EXPECT_EQ(dialog.txtInput()->toPlainText(), "Hello [@AlbumName@][@a+^%~()b@]World");
    dialog.reject();
}

TEST_F(TextInputTest, TheSwitchPlacesTheTextOnTheOtherPhotosOfTheCategory) {
    clsPhoto& second = *category->colPhoto()->Item(2);
    clsPhoto& third = *category->colPhoto()->Item(3);
    second.LoadLayer();
    addLayer(second, "Top Layer");
    // The second photo already has a different top text, to show the switch replaces it rather
    // than adding another.
    second.getLayerObjectByLayerName("Top Layer")
        ->colObjectInLayer()
        ->AddNewTextObject(1, 0, 0xFFFFFF, false, false, 0.1f, 0.4f, 0, "DejaVu Sans", 12, false, 0, false,
                           false, false, 400, clsPoint(), "HAPPY BIRTHDAY", 600, 320);
    second.SaveAndReleaseLayer();
    QStringList results;
    for (clsPhoto* p : {photo, &second, &third}) {
        results << album.SavePath() + "ResultPicture/" + p->ResultPictureFileName();
        QImage(4, 4, QImage::Format_RGB32).save(results.last(), "JPEG");
    }
    clsLayer& top = addLayer(*photo, "Top Layer");
    clsObjectInLayer& object = AddNewTextObjectTo(album, category, top, {800, 600});
    object.setTextContentString("happy birthday ");

    const bool changed = EditTextObject(nullptr, working([&](frmInputText& dialog) {
                                            dialog.txtInput()->selectAll();
                                            QTest::keyClicks(dialog.txtInput(), "Happy Birthday");
                                            // Clickable only because the layer is named exactly
                                            // "Top Layer".
                                            QTest::mouseClick(dialog.chk(), Qt::LeftButton);
                                            EXPECT_TRUE(dialog.placeOnAll());
                                            click(dialog, 1);
                                        }),
                                        album, category, top, object);
    ASSERT_TRUE(changed);
    EXPECT_EQ(topTexts(*photo), QStringList{"Happy Birthday"});
    EXPECT_EQ(topTexts(second), QStringList{"Happy Birthday"}) << "the old words gave way";
    EXPECT_EQ(topTexts(third), QStringList{"Happy Birthday"});
    EXPECT_TRUE(QFileInfo::exists(results[0])) << "the editor remakes its own photo's picture";
    // The other photos' result pictures are removed, not remade.
    EXPECT_FALSE(QFileInfo::exists(results[1]));
    EXPECT_FALSE(QFileInfo::exists(results[2]));
}

TEST_F(TextInputTest, AColourButtonIgnoresAPressWhileItsDialogIsOpen) {
    frmInputText dialog(nullptr);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    int asked = 0;
    // While the colour prompt is open it presses the back colour and font buttons; asked staying
    // at 1 shows both presses were ignored.
    dialog.chooseColor = [&](QWidget*, const QColor&) -> std::optional<QColor> {
        ++asked;
        QTest::mouseClick(dialog.cmd(4), Qt::LeftButton);
        QTest::mouseClick(dialog.cmd(0), Qt::LeftButton);
        return QColor(Qt::yellow);
    };
    dialog.chooseFont = [&](QWidget*, const QFont&) -> std::optional<QFont> {
        ++asked;
        return std::nullopt;
    };
    click(dialog, 3);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(dialog.look().fontColor, bgr(Qt::yellow));
    // The back colour stays white because the press on button 4 was ignored.
    EXPECT_EQ(dialog.look().backColor, bgr(Qt::white));
    // The font prompt answers nothing, so this press only shows the button responds again.
    click(dialog, 0);
    EXPECT_EQ(asked, 2) << "once closed, the buttons work again";
    dialog.reject();
}

} // namespace
