#pragma once

#include "editor/core/RunReport.h"
#include "editor/export/PackageFiles.h"

#include <QIODevice>
#include <QString>
#include <QStringList>

class clsAlbum;

enum class PackageKind { Exe, ScreenSaver };

// What writing a play package did. The overhead is what the package adds to the album data:
// the launcher, the marker, the program files, the runtime and the index.
struct PackageReport {
    bool ok = false;
    QString error;
    QString target;
    qint64 packageSize = 0;
    qint64 albumDataSize = 0;
    int albumFiles = 0;
    QStringList missingProgramFiles;   // packed with length 0; such a package cannot run
    bool defaultPlayerProfile = false; // no PlayerProfile.ini: the player starts with its defaults
    RunReport render;                  // the result picture run before an export
    bool cancelled = false;            // stopped by a cancel: no package was written, any old one stays

    qint64 overhead() const { return packageSize - albumDataSize; }
};

// The file names a package is made from, in the folder of the editor's programs.
inline const QString kLauncherFile = QStringLiteral("bootwrap");
inline const QString kPlayerProfileFile = QStringLiteral("PlayerProfile.ini");

// Where the package writer takes the program files from by default: "playpackage/" beside the
// running program, where the build assembles them, else the program's own folder.
QString DefaultPackageSources();

// "Album" becomes "Album.exe" ("Album.scr"); a name ending in the extension in any case is kept.
QString PackageTargetName(const QString& name, PackageKind kind);

// Writes the launcher, the marker and the nine length-prefixed program files at position,
// advancing it. Program files that cannot be read go in with length 0 and are listed.
bool WritePackageHead(QIODevice& writer, qint64& position, const QString& programFolder,
                      const QByteArray& packageIndex, PackageReport& report);
// Four length bytes, lowest first, then the file; a file that cannot be read counts as empty.
bool AppendPrefixedFile(const QString& path, qint64& position, QIODevice& writer, bool* readable = nullptr);
// The file's bytes; false when it cannot be read whole or written.
bool AppendFile(const QString& path, qint64& position, QIODevice& writer);

// The play package of the album, whose file lies at albumFilePath, written to target. The
// target is replaced only by a complete package (written beside it, synced, renamed), so a
// cancel, checked before each album file, leaves the target as it was.
PackageReport WritePackage(clsAlbum& album, const QString& albumFilePath, const QString& target,
                           const QString& programFolder, const ProgressCallback& progress = {},
                           const CancelFlag* cancel = nullptr);

// The export command: the name rule, every result picture and thumbnail made (which saves
// the album), then the package. A cancel during the result pictures keeps those made and
// saves the album, and writes no package.
PackageReport ExportPackage(clsAlbum& album, const QString& albumFilePath, const QString& name,
                            PackageKind kind, const QString& programFolder,
                            const ProgressCallback& progress = {}, const CancelFlag* cancel = nullptr);
