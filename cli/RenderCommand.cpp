/*
 * Parses the render options, opens the album through an AlbumSession, and hands a ResultPictureRun
 * to MakeAllResultPictureInAlbum, which composes the result pictures and returns a RunReport. The
 * run carries the job count, a progress callback that writes to standard error unless --quiet is
 * given, and a saveAlbum callback that writes the album back to the session's path. After the run,
 * each failure is reported, then a summary and the result folder are printed. Exit status is 2 for
 * bad arguments, 1 when the album does not open or the report is not ok, and 0 otherwise.
 */
#include "cli/AlbumSession.h"
#include "cli/CommandSupport.h"
#include "cli/ComposeCommands.h"
#include "editor/compose/ResultPictures.h"
#include "model/AlbumFile.h"
#include "model/AlbumFolder.h"

#include <QTextStream>
#include <cstdio>
#include <unistd.h>

namespace quoralis::cli {

namespace {
const char* const kCommand = "render";
// Each worker holds a photo's pictures in memory; far more than any machine's cores is a typo.
constexpr int kMaxJobs = 256;
} // namespace

int runRender(const QStringList& args) {
    QCommandLineParser parser;
    parser.addOption({"quiet", "no progress line"});
    parser.addOption({"jobs", "photos composed at the same time (default: one per processor core)", "N"});
    addAlbumOptions(parser);
    // Exactly one positional argument, the album path; a parse failure returns 2 before the album
    // is opened.
    if (!parseArguments(kCommand, parser, args, 1, 1)) return 2;
    ResultPictureRun run;
    if (parser.isSet("jobs")) {
        bool ok = false;
        run.jobs = parser.value("jobs").toInt(&ok);
        // toInt fails on anything but a whole number, so "--jobs 4x", "--jobs 0" and "--jobs 300"
        // all end here; without --jobs, run.jobs keeps the value ResultPictureRun starts with.
        if (!ok || run.jobs < 1 || run.jobs > kMaxJobs)
            return usageError(kCommand,
                              QStringLiteral("--jobs takes a whole number from 1 to %1").arg(kMaxJobs));
    }
    AlbumSession session(kCommand, parser.positionalArguments().front(), parser);
    if (!session.ok()) return 1;

    // On a terminal each progress text overwrites the previous one after a carriage return; into a
    // file or pipe each text ends with a newline instead, one line per change.
    const bool terminal = isatty(fileno(stderr));
    QTextStream err(stderr);
    int lastPercent = -1;
    if (!parser.isSet("quiet")) {
        run.progress = [&](int value, int maximum, const QString& text) {
            // Only a change of whole percent is written: with maximum 400, values 0 to 3 all give
            // 0 and print once. A zero maximum counts as 100 rather than dividing by zero.
            const int percent = maximum > 0 ? value * 100 / maximum : 100;
            if (percent == lastPercent) return;
            lastPercent = percent;
            err << (terminal ? "\r" : "") << text << (terminal ? "" : "\n");
            err.flush();
        };
    }
    run.saveAlbum = [&](clsAlbum& album) { albumfile::saveAlbumFile(album, session.path()); };
    const RunReport report = MakeAllResultPictureInAlbum(&session.album(), std::move(run));
    // Closes the last carriage-return line so the summary starts on its own line; lastPercent
    // stays -1 when --quiet is set or no progress came, and nothing is added then.
    if (terminal && lastPercent >= 0) err << '\n';
    err.flush();

    for (const PhotoFailure& f : report.failures)
        fail(kCommand, QStringLiteral("%1: %2").arg(f.where, f.reason));
    // A run that stopped before its end leaves the album file as it was, unsaved on purpose.
    if (!report.albumSaveError.isEmpty())
        fail(kCommand, QStringLiteral("the album could not be saved: %1").arg(report.albumSaveError));
    say(QStringLiteral(
            "%1 result picture(s) made, %2 up to date, %3 photo(s) without objects, %4 thumbnail(s) "
            "made, %5 failed")
            .arg(report.made)
            .arg(report.upToDate)
            .arg(report.withoutObjects)
            .arg(report.thumbnails)
            .arg(report.failures.size()));
    say(QStringLiteral("result pictures: %1%2/")
            .arg(session.album().SavePath(), albumfolder::kResultPicture));
    // Failures are already printed above, so the status alone tells a script whether every photo
    // was handled and the album saved.
    return report.ok() ? 0 : 1;
}

} // namespace quoralis::cli
