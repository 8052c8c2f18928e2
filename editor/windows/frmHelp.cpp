/*
 * Shows the help pages in a browser window inside the editor, and tests whether the desktop has a
 * program of its own for web pages. Links to help pages are followed in the window, and other
 * addresses go to the desktop. Back, Contents and Close work on the browser's own history.
 */
#include "editor/windows/frmHelp.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

// True only when xdg-mime and xdg-open are both found, the query exits with code 0 and it prints a
// non-blank program name.
bool desktopOpensWebPages() {
    const QString query = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (query.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty()) return false;
    QProcess ask;
    ask.start(query, {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("text/html")});
    // Waits at most 2000 ms; a query that hangs is killed and waited for, so it ends before `ask`
    // goes away, and the answer is false.
    if (!ask.waitForFinished(2000)) {
        ask.kill();
        ask.waitForFinished();
        return false;
    }
    return ask.exitCode() == 0 && !ask.readAllStandardOutput().trimmed().isEmpty();
}

frmHelp::frmHelp(const QString& indexFile, QWidget* parent) : QDialog(parent), m_browser(new QTextBrowser(this)) {
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("Quoralis Help"));
    // The dialog deletes itself when closed, so no pointer to it may be kept past that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    m_browser->setObjectName(QStringLiteral("txtHelp"));
    // Pages of the help open here; addresses outside it go to whatever the desktop has.
    m_browser->setOpenLinks(false);
    // A relative link is resolved against the page now shown, so a link within a page opens its
    // neighbouring file.
    connect(m_browser, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        if (url.isLocalFile() || url.isRelative())
            m_browser->setSource(m_browser->source().resolved(url));
        else
            QDesktopServices::openUrl(url);
    });
    // The first source also becomes the browser's home, which the Contents button returns to.
    m_browser->setSource(QUrl::fromLocalFile(indexFile));

    auto* back = new QPushButton(QStringLiteral("&Back"), this);
    back->setObjectName(QStringLiteral("cmdBack"));
    auto* contents = new QPushButton(QStringLiteral("&Contents"), this);
    contents->setObjectName(QStringLiteral("cmdContents"));
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("cmdClose"));
    connect(back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    // Stays disabled until the browser reports some history to go back through.
    back->setEnabled(false);
    connect(contents, &QPushButton::clicked, m_browser, &QTextBrowser::home);
    connect(close, &QPushButton::clicked, this, &QDialog::close);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(back);
    buttons->addWidget(contents);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_browser, 1);
    layout->addLayout(buttons);
    resize(760, 620);
}
