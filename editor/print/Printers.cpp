/*
 * Makes the printers the editor prints on and prints a picture on one. Each maker creates a
 * high-resolution QPrinter, applies the editor's landscape and colour defaults and returns it in a
 * PrinterHandle. The handle's deleter is defined here, where QPrinter is a complete type.
 */
#include "editor/print/Printers.h"

#include "editor/core/PrintPicture.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace {

void useEditorDefaults(QPrinter& printer) {
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setColorMode(QPrinter::Color);
}

} // namespace

void PrinterDeleter::operator()(QPrinter* printer) const {
    delete printer;
}

PrinterHandle NewPrinter(const QString& name, QString* error) {
    const QStringList installed = QPrinterInfo::availablePrinterNames();
    QString chosen;
    if (name.isEmpty()) {
        chosen = QPrinterInfo::defaultPrinterName();
        // No default printer but some installed: the first installed one is taken.
        if (chosen.isEmpty() && !installed.isEmpty()) chosen = installed.front();
        if (chosen.isEmpty()) {
            if (error) *error = QStringLiteral("no printer is installed");
            return nullptr;
        }
    } else {
        // A name is looked up among the installed printers; on no match the error lists them, or
        // says none is installed.
        chosen = MatchPrinterName(name, installed);
        if (chosen.isEmpty()) {
            if (error)
                *error = installed.isEmpty()
                             ? QStringLiteral("there is no printer \"%1\": no printer is installed").arg(name)
                             : QStringLiteral("there is no printer \"%1\"; installed: %2")
                                   .arg(name, installed.join(QStringLiteral(", ")));
            return nullptr;
        }
    }
    PrinterHandle printer(new QPrinter(QPrinterInfo::printerInfo(chosen), QPrinter::HighResolution));
    useEditorDefaults(*printer);
    return printer;
}

PrinterHandle NewDefaultPrinter() {
    PrinterHandle printer(new QPrinter(QPrinter::HighResolution));
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (!info.isNull()) printer->setPrinterName(info.printerName());
    useEditorDefaults(*printer);
    return printer;
}

PrinterHandle NewPdfPrinter(const QString& path) {
    PrinterHandle printer(new QPrinter(QPrinter::HighResolution));
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    useEditorDefaults(*printer);
    // Margins are cleared after the defaults so the page reaches every edge of the PDF.
    printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    return printer;
}

QString PrintOnPrinter(QPrinter& printer, const QImage& picture, const PrintLayout& layout) {
    // A printer that makes copies itself gets one page; otherwise the page is repeated copyCount
    // times, at least once.
    const int pages = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    return PrintPicture(printer, picture, layout, pages);
}

QSize PrinterPageTwips(QPrinter& printer) {
    return PrintablePageTwips(printer);
}

QString PrinterName(const QPrinter& printer) {
    return printer.outputFormat() == QPrinter::PdfFormat ? QString() : printer.printerName();
}

void SetPrinterCopies(QPrinter& printer, int copies) {
    // Zero or negative counts become one copy.
    printer.setCopyCount(std::max(1, copies));
}
