/*
 * Builds a self-running play package. It holds the launcher, a marker, the program files each
 * prefixed by its length (with the package index in its own slot), then the album files back to
 * back at the offsets the index gives. WritePackage collects the files and the index first, then
 * writes through a QSaveFile so the target changes only on commit. It checks the size limit once
 * the head is written and stops on any copy whose size differs, because later offsets would go
 * wrong. Write failures keep their errno in a thread-local. ExportPackage adds the name rule and
 * the result picture run in front.
 */
#include "editor/export/WritePackage.h"

#include "editor/compose/ResultPictures.h"
#include "model/AlbumFile.h"
#include "model/clsAlbum.h"
#include "util/ErrorNumbers.h"
#include "util/PathResolver.h"
#include "util/ProgramFolder.h"
#include "util/QuoralisError.h"
#include "util/plain/PlayPackage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace pp = playpackage;

namespace {

// Lowest byte first: 300 (0x12C) becomes 2C 01 00 00.
QByteArray lengthBytes(quint32 length) {
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>((length >> (8 * i)) & 0xFF);
    return bytes;
}

// The system's reason of the last failed write of the package. QSaveFile reports a failed
// write as "Unknown error", so the reason is kept at the call that failed.
thread_local int tWriteError = 0;

// Must run right after the failing call, before anything else overwrites errno; returning false
// lets it end a failing chain.
bool noteWriteFailure() {
    tWriteError = errno;
    return false;
}

// Position advances only on a full write, so it always equals the bytes actually in the package.
bool writeAll(QIODevice& writer, qint64& position, const QByteArray& bytes) {
    if (writer.write(bytes) != bytes.size()) return noteWriteFailure();
    position += bytes.size();
    return true;
}

// Copies the open file whole; false when it ends early or cannot be written.
bool copyOpenFile(QFile& file, qint64 length, qint64& position, QIODevice& writer) {
    QByteArray buffer(1 << 16, '\0');
    for (qint64 left = length; left > 0;) {
        const qint64 got = file.read(buffer.data(), std::min<qint64>(left, buffer.size()));
        // A read that ends early returns false without setting tWriteError, which lets callers
        // tell a short source from a failed write.
        if (got <= 0) return false;
        if (writer.write(buffer.constData(), got) != got) return noteWriteFailure();
        left -= got;
        position += got;
    }
    return true;
}

// Why writing the package failed, in the system's words where Qt has none.
QString writeFailure(const QFileDevice& writer) {
    // Qt's own message wins unless it is the generic "Unknown error"; then the kept errno's text
    // is used, and failing that, whatever Qt has.
    if (writer.error() != QFileDevice::NoError && writer.errorString() != QLatin1String("Unknown error"))
        return writer.errorString();
    return tWriteError != 0 ? QString::fromLocal8Bit(std::strerror(tWriteError)) : writer.errorString();
}

QString programFile(const QString& programFolder, pp::Place place) {
    if (place == pp::PlayerProfile) {
        // The player's settings as this user set them with the installed player.
        const QString beside = resolvePathCase(QDir(programFolder).filePath(kPlayerProfileFile));
        // A profile in the program folder wins when it is a file. Otherwise the path from the
        // user's settings is taken even if absent, and AppendPrefixedFile then packs it empty.
        return QFileInfo(beside).isFile() ? beside : settingsFileIn(::programFolder(), kPlayerProfileFile);
    }
    // Every other place is looked up in kProgramFileNames by its Place value.
    return QDir(programFolder).filePath(QString::fromLatin1(pp::kProgramFileNames[place]));
}

QByteArray readAlbumText(const QString& albumFilePath) {
    QFile file(resolvePathCase(albumFilePath));
    // Thrown errors are caught in WritePackage and become the report's error.
    if (!file.open(QIODevice::ReadOnly))
        throw QuoralisError(errornumber::FileNotFound, QStringLiteral("WritePackage"),
                            QStringLiteral("%1: %2").arg(albumFilePath, file.errorString()));
    return file.readAll();
}

} // namespace

QString DefaultPackageSources() {
    const QString assembled = QDir(privateProgramFolder()).filePath(QStringLiteral("playpackage"));
    // The program folder is used when no assembled "playpackage" directory exists beside the
    // running program.
    return QFileInfo(assembled).isDir() ? assembled : QDir::cleanPath(programFolder());
}

QString PackageTargetName(const QString& name, PackageKind kind) {
    const QString extension = kind == PackageKind::Exe ? QStringLiteral(".exe") : QStringLiteral(".scr");
    // "Album.EXE" is kept, "Album" becomes "Album.exe" or "Album.scr".
    return name.endsWith(extension, Qt::CaseInsensitive) ? name : name + extension;
}

bool AppendPrefixedFile(const QString& path, qint64& position, QIODevice& writer, bool* readable) {
    QFile file(path);
    const bool open = QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly);
    // A file larger than kLargestPackage gets length 0 and no bytes, though it still counts as
    // readable.
    const qint64 length = open && file.size() <= pp::kLargestPackage ? file.size() : 0;
    if (readable) *readable = open;
    // The length goes first, so a file that fails halfway would leave a package that lies:
    // the caller stops on false.
    return writeAll(writer, position, lengthBytes(static_cast<quint32>(length))) &&
           copyOpenFile(file, length, position, writer);
}

bool AppendFile(const QString& path, qint64& position, QIODevice& writer) {
    QFile file(path);
    // No length prefix here: album files are found through the index offsets.
    return file.open(QIODevice::ReadOnly) && copyOpenFile(file, file.size(), position, writer);
}

bool WritePackageHead(QIODevice& writer, qint64& position, const QString& programFolder,
                      const QByteArray& packageIndex, PackageReport& report) {
    // Of all the program files, only the launcher stops the package when it cannot be read; it
    // goes in first and without a prefix, so the package begins with its bytes.
    QFile launcher(QDir(programFolder).filePath(kLauncherFile));
    if (!launcher.open(QIODevice::ReadOnly)) {
        report.error = QStringLiteral("the launcher %1 cannot be read: %2")
                           .arg(launcher.fileName(), launcher.errorString());
        return false;
    }
    if (!copyOpenFile(launcher, launcher.size(), position, writer) ||
        !writeAll(writer, position, QByteArray::fromStdString(pp::marker())))
        return false;
    // Program files are written in Place order, and the index takes its own slot from memory,
    // prefixed like the rest.
    for (std::size_t place = 0; place < pp::kProgramFileCount; ++place) {
        if (place == pp::PackageIndex) {
            if (!writeAll(writer, position,
                          lengthBytes(static_cast<quint32>(packageIndex.size())) + packageIndex))
                return false;
            continue;
        }
        const QString path = programFile(programFolder, static_cast<pp::Place>(place));
        bool readable = false;
        if (!AppendPrefixedFile(path, position, writer, &readable)) return false;
        // An unreadable file was still written with length 0 above, so the later slots keep their
        // places; only the report notes it.
        if (readable) continue;
        if (place == pp::PlayerProfile)
            report.defaultPlayerProfile = true;
        else
            report.missingProgramFiles << path;
    }
    return true;
}

PackageReport WritePackage(clsAlbum& album, const QString& albumFilePath, const QString& target,
                           const QString& programFolder, const ProgressCallback& progress,
                           const CancelFlag* cancel) {
    PackageReport report;
    report.target = target;
    // Reset so that an errno left by an earlier package on this thread does not appear in this
    // report.
    tWriteError = 0;
    try {
        const QList<PackedAlbumFile> files = CollectAlbumFiles(album);
        // The files and the album text are read before the target is opened, so a missing album
        // file fails without creating anything.
        const QByteArray index = PackageIndexText(files, readAlbumText(albumFilePath));
        for (const PackedAlbumFile& file : files)
            report.albumDataSize += file.length;
        report.albumFiles = static_cast<int>(files.size());

        QSaveFile writer(target);
        if (!writer.open(QIODevice::WriteOnly)) {
            report.error = QStringLiteral("%1: %2").arg(target, writer.errorString());
            return report;
        }
        qint64 position = 0;
        // report.error is set here only when the launcher could not be read; otherwise the writing
        // failed.
        if (!WritePackageHead(writer, position, programFolder, index, report)) {
            // A program file that cannot be read goes in empty; what fails here is the
            // launcher or the writing.
            report.error = QStringLiteral("%1: %2").arg(
                target, report.error.isEmpty()
                            ? QStringLiteral("the package could not be written: %1").arg(writeFailure(writer))
                            : report.error);
            return report;
        }
        // Checked after the head because only then is its size known: if the head took 40 MB, the
        // album files may add at most kLargestPackage minus 40 MB.
        if (position + report.albumDataSize > pp::kLargestPackage) {
            report.error = QStringLiteral("%1: a package must stay below 2 GiB").arg(target);
            return report;
        }
        int done = 0;
        for (const PackedAlbumFile& file : files) {
            if (isCancelled(cancel)) {
                report.cancelled = true;
                return report; // the unfinished sibling is discarded with the writer
            }
            // A file cut short would shift every later offset of the index: stop instead.
            const qint64 before = position;
            // Cleared for each file, so a non-zero value afterwards means writing this file failed
            // rather than reading it.
            tWriteError = 0;
            // Also stops on a file whose size changed since collection, because the copy then
            // differs from its index length.
            if (!AppendFile(file.path, position, writer) || position - before != file.length) {
                report.error = tWriteError != 0
                                   ? QStringLiteral("%1: the package could not be written: %2")
                                         .arg(target, writeFailure(writer))
                                   : QStringLiteral("%1 could not be packed whole").arg(file.path);
                return report;
            }
            ++done;
            // Done 3 of 8 reports "37%", since 100 * 3 / 8 rounds down.
            if (progress)
                progress(done, static_cast<int>(files.size()),
                         QStringLiteral("%1%").arg(100 * done / static_cast<int>(files.size())));
        }
        // Flush, sync to disk, then commit in that order, each noting errno where it fails; only
        // the commit replaces the target.
        if ((!writer.flush() && !noteWriteFailure()) ||
            (::fsync(writer.handle()) != 0 && !noteWriteFailure()) ||
            (!writer.commit() && !noteWriteFailure())) {
            report.error = QStringLiteral("%1: %2").arg(target, writeFailure(writer));
            return report;
        }
        // The package is a program: it runs when opened, as an exe album or a screen saver.
        QFile::setPermissions(target, QFile::permissions(target) | QFile::ExeOwner | QFile::ExeGroup |
                                          QFile::ExeOther);
        report.packageSize = position;
        report.ok = true;
    } catch (const QuoralisError& e) {
        report.error = e.description();
    }
    return report;
}

PackageReport ExportPackage(clsAlbum& album, const QString& albumFilePath, const QString& name,
                            PackageKind kind, const QString& programFolder, const ProgressCallback& progress,
                            const CancelFlag* cancel) {
    PackageReport report;
    // The name is checked before any rendering, as for AVI export.
    if (name.trimmed().isEmpty()) {
        report.error = QStringLiteral("no file name");
        return report;
    }
    ResultPictureRun run;
    run.progress = progress;
    run.cancel = cancel;
    run.saveAlbum = [&](clsAlbum& a) { albumfile::saveAlbumFile(a, albumFilePath); };
    const RunReport render = MakeAllResultPictureInAlbum(&album, std::move(run));
    // The index carries the album text as saved; photos that failed are reported with the
    // package, which holds every picture that exists.
    if (!render.albumSaved) {
        report.render = render;
        report.error = QStringLiteral("the album could not be saved: %1").arg(render.albumSaveError);
        return report;
    }
    if (render.cancelled) {
        report.render = render;
        report.cancelled = true;
        return report;
    }
    // The whole report is replaced by WritePackage's, so the render result is attached again
    // afterwards.
    report =
        WritePackage(album, albumFilePath, PackageTargetName(name, kind), programFolder, progress, cancel);
    report.render = render;
    return report;
}
