/*
 * Implements the one-file binary reader and writer. Positions are one-based 32-bit values, checked
 * against the 2 GiB limit and then turned into zero-based QFile seeks. A file must be opened for
 * reading or writing before any length, read or write call. The copy helper reads blocks from this
 * object and writes them to another object through the same public calls, so every check runs
 * again for each block.
 */
#include "util/clsFileReadAndWrite.h"

#include "util/ErrorNumbers.h"
#include "util/PathResolver.h"
#include "util/QuoralisError.h"

#include <QFileInfo>
#include <limits>
#include <new>

namespace {

// This is the largest one-based position the interface can name. A byte at 2147483647 is allowed;
// one past it is not.
constexpr std::int64_t kLastPosition = std::numeric_limits<std::int32_t>::max();

[[noreturn]] void raise(int number, const char* description) {
    throw QuoralisError(number, QStringLiteral("clsFileReadAndWrite"), QString::fromLatin1(description));
}

// The interface counts in 32 bits; a position past that is refused rather than wrapped.
void checkReach(std::int64_t position, std::int64_t length) {
    // The last byte touched is position + length - 1, computed in 64 bits so the sum cannot wrap.
    // Position 2147483600 with length 100 ends at 2147483699 and is refused.
    if (position + length - 1 > kLastPosition)
        raise(errornumber::BeyondLargestPosition, " Location beyond 2 GiB ");
}

} // namespace

QList<std::int32_t> copyBlockSizes(std::int32_t length) {
    QList<std::int32_t> blocks;
    // Each step takes a full block until less than one remains: 1024 gives one block, and 1025
    // gives 1024 and 1.
    for (std::int64_t remaining = length; remaining > 0; remaining -= kCopyBlockSize)
        blocks.append(static_cast<std::int32_t>(std::min<std::int64_t>(remaining, kCopyBlockSize)));
    return blocks;
}

void clsFileReadAndWrite::OpenFileForReadBinary(const QString& strFilePathName) {
    // This check comes before setFileName, because QFile ignores a new name while a file is open.
    if (m_file.isOpen()) raise(errornumber::Refused, "File had opened");
    m_file.setFileName(resolvePathCase(strFilePathName));
    // A folder and a missing path both raise FileNotFound before any open is tried.
    if (!QFileInfo(m_file.fileName()).isFile()) raise(errornumber::FileNotFound, "File not found");
    // Unbuffered means each seek followed by a read or write acts on the file directly, with no
    // QIODevice buffer in between.
    if (!m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        raise(errornumber::FileAccess, "Path/File access error");
}

std::int32_t clsFileReadAndWrite::OpenFileForWriteBinary(const QString& strFilePathName) {
    if (m_file.isOpen()) raise(errornumber::FileAlreadyOpenForWriting, "File had opened");
    m_file.setFileName(resolvePathCase(strFilePathName));
    // ReadWrite creates a missing file and, unlike WriteOnly, keeps an existing one whole.
    if (!m_file.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        raise(errornumber::FileAccess, "Path/File access error");
    // The result is always 0; failures are reported only by exceptions.
    return 0;
}

void clsFileReadAndWrite::CloseFile() {
    m_file.close();
}

std::int32_t clsFileReadAndWrite::FileNumber() const {
    // QFile::handle gives the operating-system descriptor of the open file.
    return m_file.isOpen() ? m_file.handle() : 0;
}

std::int32_t clsFileReadAndWrite::FileLength() const {
    if (!m_file.isOpen()) raise(errornumber::FileNotOpenForReading, "File had not open");
    const std::int64_t size = m_file.size();
    // A 3 GiB file is refused rather than cut to a negative 32-bit length.
    if (size > kLastPosition) raise(errornumber::BeyondLargestPosition, " Location beyond 2 GiB ");
    return static_cast<std::int32_t>(size);
}

QByteArray clsFileReadAndWrite::getBinaryFromFile(std::int32_t start, std::int32_t length) {
    if (!m_file.isOpen()) raise(errornumber::FileNotOpenForReading, "File had not open");
    // Position 1 is the first byte. A start of 0 or below is rejected even when length is below 1.
    if (start < 1) raise(errornumber::ReadBeforeFirstByte, " Location =0 ");
    if (length < 1) return {};
    checkReach(start, length);
    QByteArray bytes;
    try {
        // The array is zero-filled up front, so bytes past the end of the file need no separate
        // fill. An allocation failure for a large length is reported as OutOfMemory.
        bytes = QByteArray(length, '\0');
    } catch (const std::bad_alloc&) {
        raise(errornumber::OutOfMemory, "Out of memory");
    }
    // Position start maps to the zero-based offset start - 1. A seek past the end succeeds, and
    // the first read then returns 0.
    if (!m_file.seek(start - 1)) raise(errornumber::FileAccess, "Path/File access error");
    qint64 done = 0;
    // A read may return fewer bytes than asked, so the loop continues from done. For example,
    // start 9 with length 4 on a 10-byte file reads 2 bytes and leaves the last 2 as zero.
    while (done < length) {
        const qint64 got = m_file.read(bytes.data() + done, length - done);
        if (got < 0) raise(errornumber::FileAccess, "Path/File access error");
        if (got == 0) break; // end of file: the rest stays zero
        done += got;
    }
    return bytes;
}

bool clsFileReadAndWrite::writeBinaryToFile(std::int32_t position, const QByteArray& bytes) {
    if (!m_file.isOpen()) raise(errornumber::FileNotOpenForWriting, "File had not open");
    if (position < 1) raise(errornumber::WriteBeforeFirstByte, " Location =0 ");
    // An empty write succeeds, and only the position check above is applied.
    if (bytes.isEmpty()) return true;
    checkReach(position, bytes.size());
    // A short write counts as a failure. Seeking beyond the end is allowed, and the written bytes
    // then land after a zero-filled gap.
    if (!m_file.seek(position - 1) || m_file.write(bytes) != bytes.size())
        raise(errornumber::FileAccess, "Path/File access error");
    return true;
}

void clsFileReadAndWrite::CopySomeByteAndInsertToAnotherFile(std::int32_t SourceStartLocation,
                                                             clsFileReadAndWrite& DestFile,
                                                             std::int32_t DestStartLocation,
                                                             std::int32_t length) {
    // With a length of 0 or less, no position is checked and no block is copied.
    if (length > 0) {
        checkReach(SourceStartLocation, length);
        checkReach(DestStartLocation, length);
    }
    std::int64_t source = SourceStartLocation; // one past the last block may not fit 32 bits
    std::int64_t dest = DestStartLocation;
    // Each block is read and then written before the next one, so an error midway leaves the
    // earlier blocks in DestFile. Source bytes past its end arrive as zeros.
    for (const std::int32_t n : copyBlockSizes(length)) {
        DestFile.writeBinaryToFile(static_cast<std::int32_t>(dest),
                                   getBinaryFromFile(static_cast<std::int32_t>(source), n));
        source += n;
        dest += n;
    }
}
