#pragma once

// Printed PDF files read back by outside readers: pdfinfo (poppler-utils) for the pages and
// their size, pdftoppm for the page as a picture. Shared by the core, command and window
// tests of printing.
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QSizeF>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

namespace pdfreadback {

inline bool toolsPresent() {
    return !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty();
}

struct PdfInfo {
    int pages = 0;
    QSizeF pagePoints; // of the first page
    QString text;      // what pdfinfo printed, for failure messages
};

inline PdfInfo info(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished(60000);
    PdfInfo out;
    out.text = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return out;
    const QRegularExpressionMatch pages =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
            .match(out.text);
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("^Page size:\\s+([\\d.]+) x ([\\d.]+) pts"),
                           QRegularExpression::MultilineOption)
            .match(out.text);
    if (pages.hasMatch()) out.pages = pages.captured(1).toInt();
    if (size.hasMatch()) out.pagePoints = QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble());
    return out;
}

// Page `page` (from 1) at `dpi` dots per inch; null when pdftoppm fails.
inline QImage rasterise(const QString& pdf, int dpi, int page = 1) {
    QTemporaryDir dir;
    const QString stem = dir.filePath(QStringLiteral("page"));
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
                                         QString::number(page), QStringLiteral("-l"), QString::number(page),
                                         QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, stem});
    p.waitForFinished(120000);
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return {};
    return QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// The box of everything on the page that is not (nearly) white paper.
inline QRect inkBounds(const QImage& page, int paper = 235) {
    int left = page.width(), top = page.height(), right = -1, bottom = -1;
    for (int y = 0; y < page.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(page.constScanLine(y));
        for (int x = 0; x < page.width(); ++x) {
            const QRgb c = row[x];
            if (qRed(c) >= paper && qGreen(c) >= paper && qBlue(c) >= paper) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// Twips on the page to pixels of a page rasterised at `dpi`.
inline double pixelsOf(double twips, int dpi) {
    return twips * dpi / 1440.0;
}

} // namespace pdfreadback
