// quoralis print: one photo's result picture on one page, as the print preview prints it.
#include "cli/AlbumSession.h"
#include "cli/CommandSupport.h"
#include "cli/ComposeCommands.h"
#include "editor/compose/CurrentResultPicture.h"
#include "editor/core/PrintLayout.h"
#include "editor/core/PrintPicture.h"
#include "editor/print/Printers.h"
#include "model/clsCategory.h"
#include "model/colCategory.h"
#include "model/colPhoto.h"
#include "util/CheckedWrite.h"

#include <QFile>
#include <cerrno>
#include <cmath>
#include <unistd.h>

namespace quoralis::cli {

namespace {

const char* const kCommand = "print";

// "L,T,R,B" in millimetres; a negative margin counts as 0, as in the preview's boxes.
bool readMargins(const QString& text, PrintMargins& margins) {
    // For example, "5,-2,5,12.5" gives 5, 0, 5 and 12.5. Three parts, a non-number, NaN or
    // infinity return false and leave margins as they were.
    const QStringList parts = text.split(u',');
    if (parts.size() != 4) return false;
    double values[4] = {};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        values[i] = parts[i].trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(values[i])) return false;
        values[i] = std::max(0.0, values[i]);
    }
    margins = {values[0], values[1], values[2], values[3]};
    return true;
}

// The PDF is printed into a sibling that replaces the file only when whole.
class PdfTarget {
public:
    explicit PdfTarget(QString path) : m_path(std::move(path)) {}
    // The destructor deletes a sibling that finish has not taken over, so any return from runPrint
    // after begin removes the partial PDF.
    ~PdfTarget() {
        if (!m_sibling.isEmpty()) QFile::remove(m_sibling);
    }
    QString begin(QString* error) {
        // An empty result means createSibling failed, and error then holds the reason.
        m_sibling = checkedwrite::createSibling(m_path, error);
        return m_sibling;
    }
    bool finish(QString* error) {
        // The printer closes its file without syncing it.
        QFile file(m_sibling);
        // The sibling is reopened so it can be fsynced. An empty file counts as a failed write and
        // is reported as EIO; other failures are reported with errno.
        if (!file.open(QIODevice::ReadWrite) || file.size() == 0 || ::fsync(file.handle()) != 0) {
            *error = checkedwrite::writeFailure(m_path, file.size() == 0 ? EIO : errno);
            return false;
        }
        file.close();
        const bool replaced = checkedwrite::replaceWithSibling(m_sibling, m_path, error);
        // Clearing the sibling stops the destructor from deleting it once replaceWithSibling has
        // run.
        m_sibling.clear();
        return replaced;
    }

private:
    QString m_path;
    QString m_sibling;
};

} // namespace

int runPrint(const QStringList& args) {
    QCommandLineParser parser;
    parser.addOption({"pdf", "print into a PDF file instead of on a printer", "OUT.pdf"});
    parser.addOption({"printer", "the printer's name (default: the system's default printer)", "NAME"});
    parser.addOption({"margins", "page margins in millimetres (default 10,10,10,10)", "L,T,R,B"});
    parser.addOption({"origin-size", "print at the picture's own size instead of fitting it"});
    parser.addOption({"copies", "number of copies (1 to 32767)", "N"});
    addAlbumOptions(parser);
    // Exactly three positional arguments: the album, the category and one photo number.
    if (!parseArguments(kCommand, parser, args, 3, 3)) return 2;
    const QStringList p = parser.positionalArguments();
    QList<int> numbers;
    if (!readPhotoNumbers({p[2]}, numbers))
        return usageError(kCommand, QStringLiteral("the photo number is a whole number from 0"));
    PrintMargins margins;
    if (parser.isSet("margins") && !readMargins(parser.value("margins"), margins))
        return usageError(kCommand, QStringLiteral("--margins takes four numbers of millimetres: L,T,R,B"));
    int copies = 1;
    if (parser.isSet("copies")) {
        bool ok = false;
        copies = parser.value("copies").toInt(&ok);
        if (!ok || copies < 1 || copies > 32767)
            return usageError(kCommand, QStringLiteral("--copies takes a whole number from 1 to 32767"));
    }
    if (parser.isSet("pdf") && parser.isSet("printer"))
        return usageError(kCommand, QStringLiteral("--pdf and --printer exclude each other"));
    // An empty --pdf value would leave no path to make the sibling next to, so it is refused.
    if (parser.isSet("pdf") && parser.value("pdf").isEmpty())
        return usageError(kCommand, QStringLiteral("--pdf takes the PDF file to write"));

    // The printer first: without one the album is not touched.
    const bool toPdf = parser.isSet("pdf");
    QString error;
    // This is built even when printing on a printer. Without begin its sibling stays empty, and
    // the destructor removes nothing.
    PdfTarget pdf(parser.value("pdf"));
    PrinterHandle printer;
    if (toPdf) {
        const QString sibling = pdf.begin(&error);
        if (sibling.isEmpty()) return fail(kCommand, error);
        printer = NewPdfPrinter(sibling);
    } else {
        printer = NewPrinter(parser.value("printer"), &error);
        if (!printer) {
            // The hint about --pdf is added only when the default printer was asked for.
            if (!parser.isSet("printer")) error += QStringLiteral(" (--pdf OUT.pdf prints into a file)");
            return fail(kCommand, error);
        }
    }

    AlbumSession session(kCommand, p[0], parser);
    if (!session.ok()) return 1;
    const int position = session.findCategory(p[1]);
    if (position == 0) return fail(kCommand, QStringLiteral("the album has no category \"%1\"").arg(p[1]));
    clsCategory& category = *session.album().colCategory()->Item(position);
    // Photos are loaded only when the category did not already have them, and only then released
    // again after a new picture is made.
    const bool loadedHere = !category.isPhotoLoaded();
    if (loadedHere && !runStep(kCommand, [&] { category.LoadPhoto(); })) return 1;
    // A category without a photo collection counts as having 0 photos, so every number is refused.
    const int count = category.colPhoto() ? category.colPhoto()->Count() : 0;
    const int number = numbers.front();
    // Numbers count from 0 while Item counts from 1: photo 0 is Item(1), and with 3 photos the
    // number 3 is refused.
    if (number >= count)
        return fail(kCommand,
                    QStringLiteral("category \"%1\" has no photo %2 (it has %3, numbered from 0)")
                        .arg(category.CategoryName(), QString::number(number), QString::number(count)));

    const CurrentResultPicture result =
        ResultPictureForPrint(session.album(), category, *category.colPhoto()->Item(number + 1));
    // A picture made now changed the album: it is saved as the render command would.
    if (result.made) {
        // The album is saved before the picture is checked, so a picture made now is kept even
        // when printing then stops.
        if (loadedHere && !runStep(kCommand, [&] { category.SaveAndReleasePhoto(); })) return 1;
        if (!session.save()) return 1;
    }
    if (result.picture.isNull())
        return fail(kCommand, QStringLiteral("photo %1 of \"%2\" cannot be printed: %3")
                                  .arg(QString::number(number), category.CategoryName(), result.error));

    // The layout starts from the picture's natural size and the page size in twips, less the
    // margins. --origin-size then applies OriginSize to it.
    PrintLayout layout =
        OpenPrintLayout(NaturalSizeTwips(result.picture.size()), PrinterPageTwips(*printer), margins);
    if (parser.isSet("origin-size")) RunLayoutCommand(layout, OriginSize);
    // Margins wider than the page leave a printable size of zero or less, which is refused before
    // anything is printed.
    if (layout.printableWidth <= 0 || layout.printableHeight <= 0)
        return fail(kCommand, QStringLiteral("the margins leave no room on the page (%1 x %2 twips)")
                                  .arg(layout.pageWidth)
                                  .arg(layout.pageHeight));
    // The copy count goes to the printer and into the layout alike.
    SetPrinterCopies(*printer, copies);
    layout.copies = copies;

    error = PrintOnPrinter(*printer, result.picture, layout);
    if (!error.isEmpty()) return fail(kCommand, error);
    // The PDF replaces its target only after printing returned no error.
    if (toPdf && !pdf.finish(&error)) return fail(kCommand, error);

    const PrintBoxTexts shown = ShownTexts(layout);
    auto n = [](int value) { return QString::number(value); };
    say(QStringLiteral("printed photo %1 of \"%2\" on %3")
            .arg(n(number), category.CategoryName(), toPdf ? parser.value("pdf") : PrinterName(*printer)));
    // The first arg call fills %1 to %9 with strings. %10 is filled by the second call, which
    // gives "copy" or "copies" from the count.
    say(QStringLiteral("%1 x %2 twips (%3 % x %4 %) at %5, %6 twips on a %7 x %8 twips page, %9 cop%10")
            .arg(n(layout.printedWidth), n(layout.printedHeight), shown.width, shown.height,
                 n(PlacementOf(layout).topLeft.x()), n(PlacementOf(layout).topLeft.y()), n(layout.pageWidth),
                 n(layout.pageHeight), n(copies))
            .arg(copies == 1 ? QStringLiteral("y") : QStringLiteral("ies")));
    return 0;
}

} // namespace quoralis::cli
