// The effect settings dialogs and the recorder window over a player profile of the test's own.
#include "player/core/PlayerSession.h"
#include "player/windows/DigitBox.h"
#include "player/windows/dlgDetail.h"
#include "player/windows/dlgParameter.h"
#include "player/windows/frmProcess.h"

#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class Dialogs : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        session = std::make_unique<PlayerSession>(dir.path());
    }
    void writeProfile(const QByteArray& text) {
        QFile f(session->profilePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
    QString value(const char* section, const QString& key) const {
        return session->ReadProfileValue(section, key, "<missing>");
    }

    QTemporaryDir dir;
    std::unique_ptr<PlayerSession> session;
};

// Slider values are weights, and each row's share is its weight over the total, in whole percent.
// Three sliders at 50 give 50/150 each, shown as "33%" and stored as Percent_n, while the raw
// weight is stored as SlideValue_n. Both are written on each slider change, without pressing OK.
TEST_F(Dialogs, SlidersAreWeightsTurnedIntoShares) {
    writeProfile("[Effect]\r\nEffectNumber=3\r\nCaption_1=Blend\r\nCaption_2=Drag\r\nCaption_3=Wipe\r\n");
    dlgParameter dialog(*session);
    ASSERT_EQ(dialog.rowCount(), 3);
    for (int r = 0; r < 3; ++r)
        dialog.slider(r)->setValue(50);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(dialog.percentLabel(r)->text(), "33%");
    EXPECT_EQ(value("Effect", "Percent_3"), "33");
    EXPECT_EQ(value("Effect", "SlideValue_2"), "50");

    // With weights 10, 30 and 0 the total is 40, so row 0 gets 10/40 = 25% and row 1 gets 30/40 =
    // 75%. A zero weight gets no share.
    dialog.slider(0)->setValue(10);
    dialog.slider(1)->setValue(30);
    dialog.slider(2)->setValue(0);
    EXPECT_EQ(dialog.percentLabel(0)->text(), "25%");
    EXPECT_EQ(dialog.percentLabel(1)->text(), "75%");
    EXPECT_EQ(value("Effect", "Percent_1"), "25");
    EXPECT_EQ(value("Effect", "Percent_2"), "75");

    // The only weight taken to 0 comes back as 1 and takes everything.
    dialog.slider(0)->setValue(0);
    dialog.slider(1)->setValue(0);
    // The check reads the slider itself and the stored percent: after row 0 went to 0, row 1 was
    // the only non-zero weight left.
    EXPECT_EQ(dialog.slider(1)->value(), 1);
    EXPECT_EQ(dialog.percentLabel(1)->text(), "100%");
    EXPECT_EQ(value("Effect", "Percent_2"), "100");
}

// The still time box keeps only digits, so typing "1x2" into the cleared box gives "12", and OK
// writes it to StopTime. A second dialog whose box is cleared before OK leaves StopTime at 12
// instead of writing an empty value.
TEST_F(Dialogs, StillTimeTakesDigitsAndAnEmptyBoxKeepsTheValue) {
    writeProfile("[Effect]\r\nEffectNumber=1\r\nStopTime=4\r\n");
    dlgParameter dialog(*session);
    auto* box = dialog.findChild<DigitBox*>("txtStaticSecond");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), "4");
    box->clear();
    QTest::keyClicks(box, "1x2");
    EXPECT_EQ(box->text(), "12");
    dialog.findChild<QPushButton*>("OKButton")->click();
    EXPECT_EQ(value("Effect", "StopTime"), "12");

    // A new dialog loads the box again from the profile, which now holds 12.
    dlgParameter again(*session);
    again.findChild<DigitBox*>("txtStaticSecond")->clear();
    again.findChild<QPushButton*>("OKButton")->click();
    EXPECT_EQ(value("Effect", "StopTime"), "12");
}

// The detail dialog for effect 1 reads the section named by Effect_1 (Matrix here). Its title puts
// Caption_1 in brackets after a fixed prefix. It shows ItemNumbers rows, so Item_4 is never shown
// although it is present.
TEST_F(Dialogs, DetailShowsItsRowsAndOkWritesExactlyThem) {
    writeProfile("[Effect]\r\nEffectNumber=1\r\nEffect_1=Matrix\r\nCaption_1=Grid\r\n"
                 "[Matrix]\r\nItemNumbers=3\r\nItem_1=A(x)\r\nItem_2=B(y)\r\nItem_3=C(z)\r\nItem_4=D(w)\r\n"
                 "A(x)=30\r\nB(y)=20\r\n");
    auto* detail = new dlgDetail(*session, 1);
    EXPECT_EQ(detail->windowTitle(), QStringLiteral("特效参数(Grid)"));
    ASSERT_EQ(detail->rowCount(), 3);
    // A(x) has a stored value, so its box starts at 30. C(z) has none, and of the typed "7a" only
    // the digit stays.
    EXPECT_EQ(detail->valueBox(0)->text(), "30");
    QTest::keyClicks(detail->valueBox(2), "7a");
    detail->valueBox(1)->clear();
    // OK writes every shown row as it stands. An emptied box writes an empty value (B(y) reads
    // ""), unlike the still time box. D(w) lies beyond ItemNumbers and is never written, so it
    // still reads as missing.
    detail->OKButton_Click();
    EXPECT_EQ(value("Matrix", "A(x)"), "30");
    EXPECT_EQ(value("Matrix", "B(y)"), "");
    EXPECT_EQ(value("Matrix", "C(z)"), "7");
    EXPECT_EQ(value("Matrix", "D(w)"), "<missing>");
}

// The row r control named `name` of a dialog.
template <class T> T* row(const QWidget& dialog, const char* name, int r) {
    // Rows share one object name per control kind and differ only by their "index" property. The
    // search returns null when no row matches, which is why row 0 is asserted non-null before its
    // text is read.
    for (T* w : dialog.findChildren<T*>(QString::fromUtf8(name)))
        if (w->property("index").toInt() == r) return w;
    return nullptr;
}

// Beyond the design, whose settings dialogs show fixed Chinese texts: with the shipped
// profile they speak English, and a Chinese locale brings the Chinese texts the player
// carries; the parameter keys stay as they are, since the effects read them.
TEST_F(Dialogs, SettingsSpeakTheShippedEnglishOrTheChineseOfAChineseLocale) {
    // The session's profile becomes a copy of the shipped one, so the dialogs show the real
    // captions.
    ASSERT_TRUE(QFile::copy(qEnvironmentVariable("QUORALIS_SOURCE_DIR") + "/player/effects/playerprofile.ini",
                            session->profilePath()));
    // One locale and the texts expected under it: the window title, the name and description of
    // row 0, the tooltip of row 5, the button of row 7, the still time label and the detail title.
    struct Case {
        QLocale locale;
        QString title, name, description, tip, button, still, detail;
    };
    const Case cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), "Effect Settings", "Fade",
         "The new picture fades in over the old one", "Effect name", "Parameters ...",
         "Each picture stays still at least (s):", "Effect Parameters(Fade)"},
        {QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("参数设置"), QStringLiteral("淡入淡出"),
         QStringLiteral("新图片逐渐显现在旧图片之上"), QStringLiteral("特效名"),
         QStringLiteral("效果参数设置 ... "), QStringLiteral("图片保持静止的时间不少于(s):"),
         QStringLiteral("特效参数(淡入淡出)")},
    };
    // The current default locale is captured here and restored after the loop. setDefault changes
    // state for the whole process, which later tests would otherwise inherit.
    const QLocale before;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        // Each dialog is built after the locale is set, so it takes its texts under that locale.
        QLocale::setDefault(c.locale);
        dlgParameter dialog(*session);
        EXPECT_EQ(dialog.windowTitle(), c.title);
        ASSERT_EQ(dialog.rowCount(), 8);
        ASSERT_NE(row<QLabel>(dialog, "lblName", 0), nullptr);
        EXPECT_EQ(row<QLabel>(dialog, "lblName", 0)->text(), c.name);
        EXPECT_EQ(row<QLabel>(dialog, "lblDescription", 0)->text(), c.description);
        EXPECT_EQ(row<QLabel>(dialog, "lblName", 5)->toolTip(), c.tip);
        EXPECT_EQ(row<QPushButton>(dialog, "cmdSetting", 7)->text(), c.button);
        EXPECT_EQ(dialog.findChild<QLabel*>("lblstatictime")->text(), c.still);
        // Wide enough for its texts: nothing is cut off behind a sideways scroll bar.
        dialog.show();
        // The scroll bar check needs a shown, laid-out window. A hidden dialog reports its scroll
        // bar as not visible anyway, so the check would pass for the wrong reason.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        auto* scroll = dialog.findChild<QScrollArea*>();
        ASSERT_NE(scroll, nullptr);
        EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible())
            << dialog.width() << " pixels wide for rows of " << scroll->widget()->sizeHint().width();
        dialog.hide();
        auto* detail = new dlgDetail(*session, 1);
        EXPECT_EQ(detail->windowTitle(), c.detail);
        EXPECT_EQ(detail->findChild<QLabel*>("lblItem")->text(),
                  QStringLiteral("BlendTimes(计算机完成整幅图片的更新需要刷新多少次屏幕?)"));
        // The detail dialog is created with new, so it is deleted here before the next locale.
        delete detail;
    }
    QLocale::setDefault(before);
}

// The recorder window takes its texts from its own profile section: Form_Caption sets the title,
// <name>_Caption sets a control's text and <name>_ToolTipText sets its tooltip. lbl3 is the "lbl"
// label whose index is 3. The still time box shows StopTime from the Effect section.
TEST_F(Dialogs, RecorderTakesItsTextsFromTheProfileAndRefusesTheCloseBox) {
    writeProfile("[Effect]\r\nStopTime=3\r\n[frmProcess]\r\nForm_Caption=Video\r\ncmdStart_Caption=Go\r\n"
                 "lbl3_Caption=Hint\r\ncmdStop_ToolTipText=Halt\r\n");
    frmProcess recorder(*session);
    EXPECT_EQ(recorder.windowTitle(), "Video");
    EXPECT_EQ(recorder.findChild<QPushButton*>("cmdStart")->text(), "Go");
    EXPECT_EQ(recorder.findChild<QPushButton*>("cmdStop")->toolTip(), "Halt");
    bool hint = false;
    // Several labels are named "lbl", so the loop scans all of them for the one with index 3.
    for (QLabel* l : recorder.findChildren<QLabel*>("lbl"))
        hint = hint || (l->property("index").toInt() == 3 && l->text() == "Hint");
    EXPECT_TRUE(hint);
    EXPECT_EQ(recorder.findChild<QLineEdit*>("txtKeepStatic")->text(), "3");
    recorder.show();
    // The close request is refused, so close() returns false and the window stays shown.
    EXPECT_FALSE(recorder.close());
    EXPECT_TRUE(recorder.isVisible());
}

} // namespace
