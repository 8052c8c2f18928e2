#pragma once

#include "editor/core/PrintLayout.h"
#include "editor/print/PrinterHandle.h"

#include <QImage>
#include <QString>

// The printers a print goes to, for the print preview and "quoralis print". Apart from the
// core because the printer classes come with the widget toolkit; no dialog lives here.

// The printer printing starts from: the one named (without regard to case) or else the
// system's default, landscape and in colour. Null, with the reason in `error`, when no
// printer is installed or none has that name.
PrinterHandle NewPrinter(const QString& name, QString* error = nullptr);

// The system's default printer (landscape, in colour) even when there is none installed:
// the editor's printer, whose settings the user may still change.
PrinterHandle NewDefaultPrinter();

// A printer writing a PDF file: landscape, in colour, with no edge it cannot print on.
PrinterHandle NewPdfPrinter(const QString& path);

// Prints the picture on one page as the layout places it, in the printer's number of copies
// (repeating the page for a printer that cannot make copies, such as a PDF file). Returns
// why nothing was printed, empty on success.
QString PrintOnPrinter(QPrinter& printer, const QImage& picture, const PrintLayout& layout);

// The printer's printable page in twips, its name (empty for a PDF file) and its copies.
QSize PrinterPageTwips(QPrinter& printer);
QString PrinterName(const QPrinter& printer);
void SetPrinterCopies(QPrinter& printer, int copies);
