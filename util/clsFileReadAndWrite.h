#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <cstdint>

// Block size of CopySomeByteAndInsertToAnotherFile, and the blocks it copies for a length:
// 2500 gives 1024, 1024, 452; 0 or less gives none.
inline constexpr std::int32_t kCopyBlockSize = 1024;
QList<std::int32_t> copyBlockSizes(std::int32_t length);

// One open binary file, read and written at one-based byte positions.
// Errors are QuoralisError with source "clsFileReadAndWrite":
//   715 "File had opened"    OpenFileForReadBinary while a file is open
//   716 "File had not open"  FileLength, getBinaryFromFile without an open file
//   717 " Location =0 "      getBinaryFromFile with a start below 1
//   718 "File had opened"    OpenFileForWriteBinary while a file is open
//   719 "File had not open"  writeBinaryToFile without an open file
//   720 " Location =0 "      writeBinaryToFile with a position below 1
//   721 " Location beyond 2 GiB "  a position, position + length or file length that does not
//                                  fit the 32-bit interface (offsets are 64-bit inside)
//   53  "File not found"     OpenFileForReadBinary of a missing file
//   75  "Path/File access error"  the file cannot be opened, read or written
// The file is closed when the object is destroyed.
class clsFileReadAndWrite {
public:
    clsFileReadAndWrite() = default;
    ~clsFileReadAndWrite() = default;
    clsFileReadAndWrite(const clsFileReadAndWrite&) = delete;
    clsFileReadAndWrite& operator=(const clsFileReadAndWrite&) = delete;

    void OpenFileForReadBinary(const QString& strFilePathName);
    // Creates a missing file and never truncates an existing one. The file can be read too.
    std::int32_t OpenFileForWriteBinary(const QString& strFilePathName);
    // Closes the open file, if any; the object can open another one afterwards.
    void CloseFile();

    // The platform descriptor of the open file, 0 when none is open.
    std::int32_t FileNumber() const;
    std::int32_t FileLength() const;

    // length bytes from position start; bytes beyond the end of the file read as zero.
    // A length below 1 gives an empty array.
    QByteArray getBinaryFromFile(std::int32_t start, std::int32_t length);
    // Writes all bytes at position; a gap past the end of the file is filled with zeros.
    bool writeBinaryToFile(std::int32_t position, const QByteArray& bytes);

    // Copies length bytes from SourceStartLocation of this file to DestStartLocation of
    // DestFile (opened for writing) in blocks of at most 1024 bytes.
    void CopySomeByteAndInsertToAnotherFile(std::int32_t SourceStartLocation, clsFileReadAndWrite& DestFile,
                                            std::int32_t DestStartLocation, std::int32_t length);

private:
    QFile m_file;
};
