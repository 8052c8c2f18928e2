#pragma once

#include <QDialog>

class QTextBrowser;

// True when the desktop names a program for web pages. The desktop's opener (xdg-open) is
// started whether or not one exists, and then shows nothing.
bool desktopOpensWebPages();

// The help shown inside the editor, for desktops where no browser takes the help file.
class frmHelp : public QDialog {
    Q_OBJECT
public:
    frmHelp(const QString& indexFile, QWidget* parent = nullptr);
    QTextBrowser* browser() const { return m_browser; }

private:
    QTextBrowser* m_browser;
};
