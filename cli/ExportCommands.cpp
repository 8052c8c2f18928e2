/*
 * Runs the export-exe and export-scr commands. Both go through runExport and differ only in the
 * command name and the PackageKind. runExport opens the album, resolves the programs folder and
 * hands everything to ExportPackage. It then prints render failures, a fatal error or missing
 * program files, and finally a size summary.
 */
#include "cli/ExportCommands.h"

#include "cli/AlbumSession.h"
#include "cli/CommandSupport.h"
#include "editor/export/WritePackage.h"

#include <QFileInfo>

namespace quoralis::cli {

namespace {

QString megabytes(qint64 bytes) {
    // Sizes are shown in decimal megabytes with one decimal place, so 2,500,000 bytes prints "2.5
    // MB".
    return QString::number(static_cast<double>(bytes) / 1e6, 'f', 1) + QStringLiteral(" MB");
}

int runExport(const char* command, PackageKind kind, const QStringList& args) {
    QCommandLineParser parser;
    parser.addOption({"programs",
                      "folder of the launcher, player and libraries (default: playpackage/ beside this tool)",
                      "DIR"});
    addAlbumOptions(parser);
    if (!parseArguments(command, parser, args, 2, 2)) return 2;
    AlbumSession session(command, parser.positionalArguments()[0], parser);
    if (!session.ok()) return 1;
    // A relative --programs is made absolute against the current folder.
    const QString programs = parser.isSet("programs") ? QFileInfo(parser.value("programs")).absoluteFilePath()
                                                      : DefaultPackageSources();

    const PackageReport report =
        ExportPackage(session.album(), session.path(),
                      QFileInfo(parser.positionalArguments()[1]).absoluteFilePath(), kind, programs);
    // Photos that failed to render are listed even when the package was written.
    for (const PhotoFailure& f : report.render.failures)
        fail(command, QStringLiteral("%1: %2").arg(f.where, f.reason));
    // A fatal package error stops before the missing-file list and the summary.
    if (!report.ok) return fail(command, report.error);
    for (const QString& missing : report.missingProgramFiles)
        fail(command, QStringLiteral("%1 is missing: the package cannot run").arg(missing));
    if (report.defaultPlayerProfile)
        say(QStringLiteral("no PlayerProfile.ini: the player starts with its defaults"));
    say(QStringLiteral("%1: %2 album file(s), %3 of album data, package %4, overhead %5")
            .arg(report.target)
            .arg(report.albumFiles)
            .arg(megabytes(report.albumDataSize), megabytes(report.packageSize),
                 megabytes(report.overhead())));
    // The summary is printed either way, but missing program files or render failures still give
    // exit status 1.
    return report.missingProgramFiles.isEmpty() && report.render.failures.empty() ? 0 : 1;
}

} // namespace

int runExportExe(const QStringList& args) {
    return runExport("export-exe", PackageKind::Exe, args);
}

int runExportScr(const QStringList& args) {
    return runExport("export-scr", PackageKind::ScreenSaver, args);
}

} // namespace quoralis::cli
