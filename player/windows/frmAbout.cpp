/*
 * Shows the album's about data, read from session.gAlbum, in a form. The web and mail labels
 * become links only when their text is non-empty, and activating a link opens the browser or mail
 * client through QDesktopServices. The System Info button is enabled only when one of the listed
 * tools is found on the search path. The dialog deletes itself when closed.
 */
#include "player/windows/frmAbout.h"

#include "model/ValueText.h"
#include "player/core/PlayerSession.h"
#include "player/windows/ApplyCaptions.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>

namespace {

QLabel* link(QWidget* parent, const char* name, const QString& text) {
    auto* l = new QLabel(parent);
    setControlName(l, name);
    // The text is HTML-escaped before being wrapped. The "#" target is never followed:
    // linkActivated calls a handler that reads the address from the album.
    if (!text.isEmpty()) l->setText(QStringLiteral("<a href=\"#\">%1</a>").arg(text.toHtmlEscaped()));
    return l;
}

QPlainTextEdit* readOnlyBox(QWidget* parent, const char* name, const QString& text) {
    auto* box = new QPlainTextEdit(text, parent);
    setControlName(box, name);
    box->setReadOnly(true);
    return box;
}

// The desktop's system information tool, when one is installed.
QString systemInfoTool() {
    // Tools are checked in list order and the first one found wins. findExecutable searches the
    // PATH.
    for (const char* name : {"hardinfo", "gnome-system-monitor", "ksysguard", "xfce4-taskmanager"})
        if (QString path = QStandardPaths::findExecutable(QString::fromUtf8(name)); !path.isEmpty())
            return path;
    return {};
}

} // namespace

frmAbout::frmAbout(PlayerSession& session, QWidget* parent) : QDialog(parent), m_session(session) {
    setObjectName("frmAbout");
    // With WA_DeleteOnClose, each dialog opened from the main window frees itself once closed.
    setAttribute(Qt::WA_DeleteOnClose);
    const clsAlbum& album = session.gAlbum;
    setWindowTitle("About " + album.AlbumName());
    if (parent) setWindowIcon(parent->windowIcon());

    auto* form = new QFormLayout;
    auto* name = new QLabel(album.AlbumName(), this);
    setControlName(name, "lblAlbumName");
    auto* author = new QLabel(album.Author(), this);
    setControlName(author, "lblAuthor");
    auto* web = link(this, "lblHTTP", album.AboutHTTP());
    auto* mail = link(this, "lblEmail", album.AboutEmail());
    // The date is followed by the design size, e.g. "(800 x 600)".
    auto* date = new QLabel(valuetext::formatDate(album.LastModifiedDate()) + "  (" +
                                QString::number(album.DesignScreenWidth()) + " x " +
                                QString::number(album.DesignScreenHeight()) + ")",
                            this);
    setControlName(date, "lblDate");
    form->addRow(new QLabel("Album Name:", this), name);
    form->addRow(new QLabel("Album Author:", this), author);
    form->addRow(new QLabel("Web:", this), web);
    form->addRow(new QLabel("EMail:", this), mail);
    // An empty label leaves the date row without a caption.
    form->addRow(QString(), date);
    form->addRow(new QLabel("Album Description:", this),
                 readOnlyBox(this, "txtDescription", album.Description()));
    form->addRow(new QLabel("Other Info:", this), readOnlyBox(this, "txtOtherInfo", album.AboutInfo()));
    connect(web, &QLabel::linkActivated, this, &frmAbout::openWeb);
    connect(mail, &QLabel::linkActivated, this, &frmAbout::openMail);

    auto* buttons = new QDialogButtonBox(this);
    auto* ok = buttons->addButton("OK", QDialogButtonBox::AcceptRole);
    setControlName(ok, "cmdOK");
    auto* info = buttons->addButton("&System Info...", QDialogButtonBox::ActionRole);
    setControlName(info, "cmdSysInfo");
    // The tool is looked up once, when the dialog is built, and the lambda holds its own copy of
    // the path.
    const QString tool = systemInfoTool();
    info->setEnabled(!tool.isEmpty());
    // startDetached lets the tool keep running after the dialog closes.
    connect(info, &QPushButton::clicked, this, [tool] { QProcess::startDetached(tool, {}); });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // This runs last so that every named control already exists.
    ApplyCaptions(this, session);
}

void frmAbout::openWeb() {
    QString address = m_session.gAlbum.AboutHTTP().trimmed();
    if (!address.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) &&
        !address.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        address.prepend("http://");
    m_session.gAlbum.setAboutHTTP(address);
    QDesktopServices::openUrl(QUrl(address));
}

void frmAbout::openMail() {
    // Surrounding spaces are trimmed before mailto: is added.
    QDesktopServices::openUrl(QUrl("mailto:" + m_session.gAlbum.AboutEmail().trimmed()));
}
