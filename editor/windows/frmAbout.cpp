/*
 * Builds the About dialog: the program icon at 48×48 beside the application's display name and
 * version, both read from QApplication, over a row with OK and System Info buttons. All widgets
 * get object names before ApplyLanguage runs over the dialog.
 */
#include "editor/windows/frmAbout.h"

#include "editor/windows/ApplyLanguage.h"
#include "editor/windows/EditorIcons.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>

frmAbout::frmAbout(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About Pictorum"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("picIcon"));
    picture->setPixmap(ProgramIcon().pixmap(48, 48));
    auto* texts = new QVBoxLayout;
    auto* title = new QLabel(QApplication::applicationDisplayName(), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    auto* version = new QLabel(QStringLiteral("Version ") + QApplication::applicationVersion(), this);
    version->setObjectName(QStringLiteral("lblVersion"));
    texts->addWidget(title);
    texts->addWidget(version);
    top->addWidget(picture);
    top->addLayout(texts, 1);
    layout->addLayout(top);
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    // OK is the default button, so Enter closes the dialog through accept.
    ok->setDefault(true);
    auto* info = new QPushButton(QStringLiteral("&System Info..."), this);
    info->setObjectName(QStringLiteral("cmdSysInfo"));
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(info);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // The hardinfo tool is looked up on the executable path and started detached, so it keeps
    // running after the dialog closes; when it is not found or cannot start, an information box
    // titled like the window reports it instead.
    connect(info, &QPushButton::clicked, this, [this] {
        const QString tool = QStandardPaths::findExecutable(QStringLiteral("hardinfo"));
        if (tool.isEmpty() || !QProcess::startDetached(tool, {}))
            QMessageBox::information(this, windowTitle(),
                                     QStringLiteral("System Information Is Unavailable At This Time"));
    });
    ApplyLanguage(this);
    // Wide enough for the caption in the title bar.
    setMinimumWidth(360);
}
