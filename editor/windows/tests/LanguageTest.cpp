// "language.ini" on the real windows, the menu pictures and the font rule.
#include "WindowFixture.h"
#include "editor/core/LanguageFile.h"
#include "editor/core/Profile.h"
#include "editor/windows/ApplyLanguage.h"
#include "editor/windows/DlgCurrenctDirectory.h"
#include "editor/windows/dlgAlbumFrame.h"
#include "editor/windows/dlgBackground.h"
#include "editor/windows/dlgCategoryDesc.h"
#include "editor/windows/dlgMaskPicture.h"
#include "editor/windows/dlgMusic.h"
#include "editor/windows/frmAlbum.h"
#include "editor/windows/frmInputText.h"
#include "editor/windows/frmLoadFrame.h"
#include "editor/windows/frmOptions.h"
#include "editor/windows/frmTip.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QToolBar>

namespace {

class LanguageTest : public WindowFixture {
protected:
    // The file goes in the fixture's folder, before the windows that should read it are built.
    void writeLanguage(const QByteArray& text) {
        QFile file(dir.filePath("language.ini"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
};

TEST_F(LanguageTest, ALanguageFileRenamesMenuItemsButtonsAndStoredTexts) {
    // Sections are named after a window's object name, and keys take the form control, '_',
    // property. An empty value keeps the design text, and toolbar buttons are found by their own
    // names.
    writeLanguage("[frmMain]\r\n&New_Caption=&Neu\r\n&Save_Caption=\r\nnew_ToolTipText=Neues Album\r\n"
                  "lblStoreText0_Caption=Fotoalbum\r\nForm_Caption=Quoralis DE\r\n"
                  "[frmTip]\r\ncmdNextTip_Caption=&Weiter\r\n");
    frmMain& w = openWindow();
    EXPECT_EQ(w.menuItem("mnuNew")->text(), QStringLiteral("&Neu"));
    EXPECT_EQ(w.menuItem("mnuSave")->text(), QStringLiteral("&Save")); // empty text: design text stays
    EXPECT_EQ(w.toolButton("new")->toolTip(), QStringLiteral("Neues Album"));
    // The "open" button has no entry, so its design tooltip stays.
    EXPECT_EQ(w.toolButton("open")->toolTip(), QStringLiteral("open album"));
    EXPECT_EQ(w.storedText(0), QStringLiteral("Fotoalbum"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Quoralis DE"));
    // Menu pictures come from the design captions, so they survive the translation.
    EXPECT_FALSE(w.menuItem("mnuNew")->icon().isNull());
    EXPECT_TRUE(w.menuItem("mnuExit")->icon().isNull());

    // No tips file exists yet, and the missing-file message is used to show the dialog opened.
    // Auto-delete is turned off because the unique_ptr owns the dialog.
    std::unique_ptr<frmTip> tip(frmTip::create(&w, dir.filePath("tips.txt")));
    ASSERT_TRUE(tip);
    tip->setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_EQ(tip->findChild<QPushButton*>("cmdNextTip")->text(), QStringLiteral("&Weiter"));
    EXPECT_TRUE(tip->tipText().startsWith("That the TIPOFDAY.TXT file was not found?"));
}

TEST_F(LanguageTest, TheFontRuleChangesOnlyDesignFonts) {
    writeLanguage("[Font]\r\nFontName=Tahoma\r\n");
    QWidget form;
    form.setObjectName("frmSample");
    auto* design = new QLabel("design", &form);
    auto* chosen = new QLabel("chosen", &form);
    QFont mono = chosen->font();
    mono.setFamily("Monospace");
    chosen->setFont(mono);
    ApplyLanguage(&form);
    // Only a font still at its design value takes the [Font] family; a font set in code stays.
    EXPECT_EQ(design->font().family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(chosen->font().family(), QStringLiteral("Monospace"));
}

TEST_F(LanguageTest, TipsFollowTheShowTipsSetting) {
    QFile tips(dir.filePath("tips.txt"));
    ASSERT_TRUE(tips.open(QIODevice::WriteOnly));
    // The blank middle line is kept as a tip of its own, so "" is one of the tips that may be
    // shown.
    tips.write("one\r\n\r\nthree\r\n");
    tips.close();
    const struct {
        const char* value;
        bool opens;
    } cases[] = {{"0", false}, {"2", true}, {"1abc", true}, {"abc", false}, {"", false}};
    for (const auto& c : cases) {
        GB::WriteProfile("Current", "ShowTips", c.value);
        std::unique_ptr<frmTip> tip(frmTip::create(nullptr, tips.fileName()));
        EXPECT_EQ(bool(tip), c.opens) << c.value;
        if (!tip) continue;
        EXPECT_TRUE(QStringList({"one", "", "three"}).contains(tip->tipText()));
        // The box starts checked, so this click clears it and writes "0". The next case writes its
        // own value first.
        tip->chkLoadTipsAtStartup()->click();
        EXPECT_EQ(profile("Current", "ShowTips"), QStringLiteral("0"));
    }
}

TEST_F(LanguageTest, EveryShippedDialogTextNamesAControlOfItsDialog) {
    // This reads the shipped language.ini next to the test program, not a written one.
    const QString shipped = QCoreApplication::applicationDirPath() + "/language.ini";
    ASSERT_TRUE(QFileInfo::exists(shipped));
    frmAlbum album(nullptr, scripted());
    DlgCurrenctDirectory chooser(nullptr, scripted());
    frmOptions options(nullptr);
    dlgMusic music(nullptr, scripted());
    dlgCategoryDesc description(nullptr, {});
    frmInputText text(nullptr);
    const Prompts prompts = scripted();
    frmLoadFrame frame(nullptr, prompts);
    dlgBackground background(nullptr, prompts);
    dlgMaskPicture mask(nullptr, prompts);
    dlgAlbumFrame area(nullptr, prompts);
    for (QWidget* window : std::initializer_list<QWidget*>{&album, &chooser, &options, &music, &description,
                                                           &text, &frame, &background, &mask, &area}) {
        const QHash<QString, QString> table = ReadLanguageSection(shipped, window->objectName());
        EXPECT_FALSE(table.isEmpty()) << window->objectName().toStdString();
        for (const QString& key : table.keys()) {
            // The name is everything before the last '_'; for example, "cmdNextTip_Caption" gives
            // "cmdNextTip".
            const QString name = key.section('_', 0, -2);
            if (name == "form") continue;
            bool found = false;
            for (QObject* child : window->findChildren<QObject*>()) {
                // Names are compared without case, as the language file may differ in case from
                // object names.
                if (child->objectName().compare(name, Qt::CaseInsensitive) == 0) found = true;
                // Tabs are named after their tab widget and their place from 1.
                if (auto* tabs = qobject_cast<QTabWidget*>(child))
                    for (int i = 1; i <= tabs->count(); ++i)
                        if ((tabs->objectName() + QString::number(i)).compare(name, Qt::CaseInsensitive) == 0)
                            found = true;
            }
            // A key that matches no child shows the shipped file naming a control the dialog does
            // not have.
            EXPECT_TRUE(found) << window->objectName().toStdString() << ": " << key.toStdString();
        }
    }
}

} // namespace
