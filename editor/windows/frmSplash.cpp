/*
 * Builds a frameless splash window with a light palette, the program icon, two bold captions with
 * shadows, a version line, a platform line, a web link read from the profile, and a loading
 * caption pushed to the bottom. The anonymous helper builds each shadowed caption as a fixed-size
 * box, and the constructor stacks everything in one vertical layout. ApplyLanguage runs only after
 * every child exists and has its object name. Only then is the window sized and centred on the
 * primary screen.
 */
#include "editor/windows/frmSplash.h"

#include "editor/windows/EditorIcons.h"
#include "editor/core/ProductInfo.h"
#include "editor/core/Profile.h"
#include "editor/windows/ApplyLanguage.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// A caption with a lighter copy a little right and below it as its shadow.
QWidget* shadowedLabel(QWidget* parent, const QString& name, const QString& text, int pointSize) {
    // The box has no layout, so the two labels are placed by hand. The label is made after the
    // shadow, so as the later sibling it is drawn on top.
    auto* box = new QWidget(parent);
    auto* shadow = new QLabel(text, box);
    shadow->setObjectName(name + QStringLiteral("Shadow"));
    auto* label = new QLabel(text, box);
    label->setObjectName(name);
    for (QLabel* l : {shadow, label}) {
        QFont font = l->font();
        font.setPointSize(pointSize);
        font.setBold(true);
        l->setFont(font);
        // adjustSize runs after the bold point size is set, so the label's width and height fit
        // the final text. Those sizes feed the box's minimum size below.
        l->adjustSize();
    }
    shadow->setStyleSheet(QStringLiteral("color: #9fb6d8"));
    label->setStyleSheet(QStringLiteral("color: #10305a"));
    shadow->move(2, 2);
    // The box has no layout of its own, so this minimum size is all the outer layout sees. The
    // extra 3 pixels cover the shadow shifted by 2.
    box->setMinimumSize(label->width() + 3, label->height() + 3);
    return box;
}

} // namespace

frmSplash::frmSplash(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmSplash"));
    // Without auto-fill the Window colour set below would not be painted behind the children.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0xf4, 0xf7, 0xfb));
    palette.setColor(QPalette::WindowText, QColor(0x10, 0x30, 0x5a));
    setPalette(palette);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    auto* logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("imgLogo"));
    logo->setPixmap(ProgramIcon().pixmap(64, 64));
    layout->addWidget(logo);
    // The profile value under section "ProductName", key "ProduceName", is used when present;
    // otherwise kProductName is used.
    layout->addWidget(shadowedLabel(
        this, QStringLiteral("lblProductName"),
        GB::ReadProfile(QStringLiteral("ProductName"), QStringLiteral("ProduceName"), kProductName), 20));
    layout->addWidget(
        shadowedLabel(this, QStringLiteral("lblCompany"), QStringLiteral("Tarnwick Software"), 12));
    auto* version = new QLabel(QStringLiteral("Version ") + QApplication::applicationVersion(), this);
    version->setObjectName(QStringLiteral("lblVersion"));
    auto* platform = new QLabel(QStringLiteral("Linux desktops (X11, Wayland)"), this);
    platform->setObjectName(QStringLiteral("lblPlatform"));
    const QString url = GB::ReadProfile(QStringLiteral("License"), QStringLiteral("WebUrl"), kDefaultWebUrl);
    // The URL is HTML-escaped once and used for both the href and the visible text, so a '<' or
    // '&' in the profile value cannot break the link markup.
    auto* web = new QLabel(QStringLiteral("<a href=\"%1\">%1</a>").arg(url.toHtmlEscaped()), this);
    web->setObjectName(QStringLiteral("lblWebUrl"));
    // The clicked link is handed to the desktop's default handler through QDesktopServices.
    connect(web, &QLabel::linkActivated, this,
            [](const QString& link) { QDesktopServices::openUrl(QUrl(link)); });
    // Created here but added only after the stretch, so it sits at the bottom edge.
    auto* loading = new QLabel(QStringLiteral("Loading ... ..."), this);
    loading->setObjectName(QStringLiteral("lblLoading"));
    for (QWidget* w :
         {static_cast<QWidget*>(version), static_cast<QWidget*>(platform), static_cast<QWidget*>(web)})
        layout->addWidget(w);
    layout->addStretch();
    layout->addWidget(loading);
    ApplyLanguage(this);
    // The size must be set before centring, because the move below uses rect().
    resize(420, 300);
    // With no primary screen the window keeps its default position. Otherwise the centres are
    // aligned; for example, an available area of 1920x1040 has centre (959,519) and rect() has
    // centre (209,149), so the top-left goes to (750,370).
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}
