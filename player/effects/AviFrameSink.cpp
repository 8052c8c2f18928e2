#include "player/effects/AviFrameSink.h"

#include "native/WRDIAN.h"
#include "picture/Rounding.h"
#include "util/CheckedWrite.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstring>

void pasteCentred(PixelView dest, ConstPixelView src) {
    if (!isUsable(dest) || !isUsable(src)) return;
    const int x = roundHalfEven((dest.width - src.width) / 2.0);
    const int y = roundHalfEven((dest.height - src.height) / 2.0);
    const int fromX = std::max(0, -x), fromY = std::max(0, -y);
    const int toX = std::max(0, x), toY = std::max(0, y);
    const int w = std::min(src.width - fromX, dest.width - toX);
    const int h = std::min(src.height - fromY, dest.height - toY);
    if (w <= 0 || h <= 0) return;
    for (int row = 0; row < h; ++row)
        std::memcpy(dest.row(toY + row) + toX, src.row(fromY + row) + fromX, std::size_t(w) * 4);
}

AviFrameSink::AviFrameSink(const QString& aviPath, QSize frameSize)
    : m_path(aviPath), m_picView(frameSize, QImage::Format_RGB32), m_writer(std::make_unique<WRDIAN>()) {
    m_picView.fill(Qt::black);
    if (m_path.trimmed().isEmpty())
        m_error = QStringLiteral("No AVI file was named.");
    else if (m_picView.isNull())
        m_error = QStringLiteral("The frame size %1 x %2 cannot be recorded.")
                      .arg(frameSize.width())
                      .arg(frameSize.height());
    // The recording goes to a sibling that replaces the named file only once it is finished,
    // so a failed or cut-off export keeps the AVI that was there. Something that is not a
    // plain file (a device, a pipe) is written as it is. A file is never written in place:
    // a full disk would leave it cut short.
    const QFileInfo target(m_path);
    if (!failed() && (!target.exists() || target.isFile())) {
        QString why;
        m_sibling = checkedwrite::createSibling(m_path, &why);
        if (m_sibling.isEmpty() && !QFileInfo(target.absolutePath()).isDir())
            noteFailure();
        else if (m_sibling.isEmpty())
            m_error = QStringLiteral("The AVI file %1 is not written: no new file can be made in its folder "
                                     "(%2).")
                          .arg(m_path, why);
    }
    if (failed())
        m_writer.reset();
    else
        m_writer->setFileName(QFile::encodeName(m_sibling.isEmpty() ? m_path : m_sibling).toStdString());
}

AviFrameSink::~AviFrameSink() {
    Finish();
}

bool AviFrameSink::VCDCaiYang(const QImage& display, int bteStillSecond) {
    if (failed()) return false;
    if (!display.isNull()) {
        const QImage source = display.convertToFormat(QImage::Format_RGB32);
        pasteCentred(
            PixelView{m_picView.bits(), m_picView.width(), m_picView.height(), int(m_picView.bytesPerLine())},
            ConstPixelView{source.constBits(), source.width(), source.height(), int(source.bytesPerLine())});
    }
    const int count = bteStillSecond > 0 ? bteStillSecond * 25 : 1;
    m_writer->WRDIANSHI(ConstPixelView{m_picView.constBits(), m_picView.width(), m_picView.height(),
                                       int(m_picView.bytesPerLine())},
                        m_picView.width(), m_picView.height(), count);
    if (m_writer->Failed()) {
        noteFailure();
        return false;
    }
    m_frames += count;
    return true;
}

bool AviFrameSink::Finish() {
    if (!m_writer) return !failed();
    const bool written = m_writer->Finish();
    m_writer.reset();
    if (!written && !failed()) noteFailure();
    if (m_sibling.isEmpty()) return !failed();
    // Nothing recorded leaves the old file as well.
    if (failed() || m_frames == 0)
        QFile::remove(m_sibling);
    else if (QString error; !checkedwrite::replaceWithSibling(m_sibling, m_path, &error))
        m_error = QStringLiteral("The AVI file %1 could not be written: %2.").arg(m_path, error);
    m_sibling.clear();
    return !failed();
}

void AviFrameSink::noteFailure() {
    // The writer is silent about why; the file system tells the common reasons.
    QString reason;
    const QFileInfo folder(QFileInfo(m_path).absolutePath());
    if (!folder.isDir())
        reason = QStringLiteral("the folder does not exist");
    else if (QFile probe(m_sibling.isEmpty() ? m_path : m_sibling); !probe.open(QIODevice::Append))
        reason = probe.errorString();
    else
        reason = QStringLiteral("a frame could not be written (is the disk full?)");
    m_error = QStringLiteral("The AVI file %1 could not be written: %2.").arg(m_path, reason);
}
