// Pictorum, the album editor: the splash window, the main window (with the album named on
// the command line), the tip of the day and the printer defaults.
#include "editor/shell/frmMain.h"
#include "editor/shell/frmSplash.h"
#include "editor/shell/frmTip.h"

#include <QApplication>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

// Landscape and colour on the system's default printer, kept for the whole run.
void setPrinterDefaults(QPrinter& printer) {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (!info.isNull()) printer.setPrinterName(info.printerName());
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setColorMode(QPrinter::Color);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pictorum"));
    QApplication::setApplicationDisplayName(QStringLiteral("Quoralis"));
    QApplication::setApplicationVersion(QStringLiteral(QUORALIS_VERSION_TEXT));
    QApplication::setOrganizationName(QStringLiteral("quoralis"));
    QApplication::setDesktopFileName(QStringLiteral("quoralis-pictorum"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/quoralis/pictorum.svg")));

    // The whole command line is the album file, blanks included.
    const QString albumFile = QApplication::arguments().mid(1).join(QLatin1Char(' '));

    auto* splash = new frmSplash;
    splash->show();
    app.processEvents();
    frmMain main(albumFile);
    splash->close();
    delete splash;
    main.show();
    if (frmTip* tip = frmTip::create(&main)) tip->show();
    static QPrinter printer;
    setPrinterDefaults(printer);
    return app.exec();
}
