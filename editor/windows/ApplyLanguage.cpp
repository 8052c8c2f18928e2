/*
 * Translates a window from the language file. Each window reads the section named by its object
 * name, plus the shared "Font" section. ApplyLanguage applies the font rule first, then menu
 * pictures and captions, then captions of labels, buttons, group boxes, tabs and the window, then
 * tool tips. Every key is the control's name, with any control-array index folded in by
 * controlKey, plus "_Caption" or "_ToolTipText"; an empty text leaves the design text in place.
 * The error report text carries the web address and mail read from the profile's "License"
 * section.
 */
#include "editor/windows/ApplyLanguage.h"

#include "editor/core/ErrorReport.h"
#include "editor/core/LanguageFile.h"
#include "editor/core/ProductInfo.h"
#include "editor/core/Profile.h"
#include "util/ProgramFolder.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTabWidget>
#include <QToolBar>

namespace {

// Initialised on first use and empty until setLanguageFilePath fills it; empty stands for the
// shipped file.
QString& languagePath() {
    static QString path;
    return path;
}

// A control array's element is a widget of its own, named with its index either way:
// "lblStoreText3" or "cmd(3)". The language file calls them "lblStoreText3" and "cmd3".
QString controlKey(const QObject* control) {
    // The index must be a bracketed number at the very end: "cmd(3)" gives "cmd" and "3", so the
    // key is "cmd3", while a name without one is returned whole.
    static const QRegularExpression element(QStringLiteral("^(.*)\\((\\d+)\\)$"));
    const QString name = control->objectName();
    const QRegularExpressionMatch match = element.match(name);
    return match.hasMatch() ? match.captured(1) + match.captured(2) : name;
}

QString captionKey(const QObject* control) {
    return controlKey(control) + QStringLiteral("_Caption");
}

void applyFont(QWidget* window, const QString& fontName) {
    const QString design = DesignFontFamily();
    // The design font name means "keep the design font": ApplyLanguage passes it when the Font
    // section has no FontName, so then nothing is changed.
    if (fontName.compare(QLatin1String("MS Sans Serif"), Qt::CaseInsensitive) == 0) return;
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* w : widgets) {
        // Only widgets still in the design family change, so a control given some other family
        // keeps it.
        if (w->font().family() != design) continue;
        QFont font = w->font();
        font.setFamily(fontName);
        w->setFont(font);
    }
}

void applyCaptions(QWidget* window, const QHash<QString, QString>& table) {
    auto text = [&](const QString& key) { return LanguageText(table, key); };
    for (QLabel* label : window->findChildren<QLabel*>())
        if (const QString t = text(captionKey(label)); !t.isEmpty()) label->setText(t);
    // Buttons without an object name are skipped, since their key would be the bare "_Caption".
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (const QString t = text(captionKey(button)); !t.isEmpty() && !button->objectName().isEmpty())
            button->setText(t);
    for (QGroupBox* box : window->findChildren<QGroupBox*>())
        if (const QString t = text(captionKey(box)); !t.isEmpty()) box->setTitle(t);
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>())
        for (int i = 0; i < tabs->count(); ++i) {
            // Tabs count from 1 in the keys: the first tab of "tabMain" reads "tabMain1_Caption"
            // and "tabMain1_ToolTipText".
            const QString key = tabs->objectName() + QString::number(i + 1);
            if (const QString t = text(key + QStringLiteral("_Caption")); !t.isEmpty())
                tabs->setTabText(i, t);
            if (const QString t = text(key + QStringLiteral("_ToolTipText")); !t.isEmpty())
                tabs->setTabToolTip(i, t);
        }
    if (const QString t = text(QStringLiteral("Form_Caption")); !t.isEmpty()) window->setWindowTitle(t);
}

void applyToolTips(QWidget* window, const QHash<QString, QString>& table) {
    // Toolbar actions are no widgets, so they get a pass of their own, keyed by their plain object
    // name without index folding.
    for (QToolBar* bar : window->findChildren<QToolBar*>())
        for (QAction* button : bar->actions())
            if (const QString t = LanguageText(table, button->objectName() + QStringLiteral("_ToolTipText"));
                !t.isEmpty() && !button->objectName().isEmpty())
                button->setToolTip(t);
    for (QWidget* control : window->findChildren<QWidget*>()) {
        // The toolbar widget itself never takes a tool tip from the table, and unnamed widgets are
        // left alone.
        if (control->objectName().isEmpty() || qobject_cast<QToolBar*>(control)) continue;
        if (const QString t = LanguageText(table, controlKey(control) + QStringLiteral("_ToolTipText"));
            !t.isEmpty())
            control->setToolTip(t);
    }
}

} // namespace

QString LanguageFilePath() {
    // An empty override, including one set back to empty, falls back to language.ini among the
    // shipped files.
    return languagePath().isEmpty() ? shippedFile(QStringLiteral("language.ini")) : languagePath();
}

void setLanguageFilePath(const QString& path) {
    languagePath() = path;
}

QString DesignFontFamily() {
    return QApplication::font().family();
}

void ApplyLanguage(QWidget* window, const MenuImageList* menuPictures) {
    if (!window) return;
    const QHash<QString, QString> table = ReadLanguageSection(LanguageFilePath(), window->objectName());
    const QHash<QString, QString> font = ReadLanguageSection(LanguageFilePath(), QStringLiteral("Font"));
    applyFont(window, LanguageText(font, QStringLiteral("FontName")).isEmpty()
                          ? QStringLiteral("MS Sans Serif")
                          : LanguageText(font, QStringLiteral("FontName")));
    if (menuPictures) {
        clsSystemMnu mnu;
        mnu.setMenuTagAsCaption(window);
        mnu.setMenuBmp(window, mnu.getMenuHandle(window), *menuPictures);
        MenuCaptions captions;
        for (QAction* item : clsSystemMnu::menuControls(window)) {
            const QString tag = clsSystemMnu::Tag(item);
            // A menu item takes a caption only when it has a tag and the section has text for tag
            // + "_Caption"; the collected captions are handed over together afterwards.
            if (const QString t = LanguageText(table, tag + QStringLiteral("_Caption"));
                !tag.isEmpty() && !t.isEmpty())
                captions.insert(tag, t);
        }
        mnu.setMenuCaptionByTagAndCollection(window, captions);
    }
    applyCaptions(window, table);
    applyToolTips(window, table);
}

QString ErrorReportFor(const QString& procedure, const QuoralisError& error) {
    return ErrorReportText(
        procedure, error,
        GB::ReadProfile(QStringLiteral("License"), QStringLiteral("WebUrl"), kDefaultWebUrl),
        GB::ReadProfile(QStringLiteral("License"), QStringLiteral("EMail"), kDefaultEMail));
}

void ReportError(QWidget* parent, const QString& procedure, const QuoralisError& error) {
    QMessageBox box(QMessageBox::Information, QApplication::applicationDisplayName(),
                    ErrorReportFor(procedure, error), QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("ErrorReport"));
    box.exec();
}
