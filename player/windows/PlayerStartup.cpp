/*
 * Turns the process arguments into one run of the player and its exit status. runPlayer first lets
 * answerWithoutDisplay handle --help and bad options, then checks the profile. It then goes to
 * runSaverHack for --saver, or parses the remaining command line and dispatches on its mode to the
 * play, record, configure or password paths. Most show paths take a per-user lock file so a second
 * show ends at once, build a frmMain on the session, tie the show's close to quitting the event
 * loop, and set up termination handling. Here status 2 marks bad arguments or setup, and 1 a
 * failed or interrupted exe recording or a package that could not be started.
 */
#include "player/windows/PlayerStartup.h"

#include "player/core/AlbumRecording.h"
#include "player/core/PlayerSession.h"
#include "player/core/SaverHack.h"
#include "player/core/StopTime.h"
#include "player/windows/ScrModule.h"
#include "player/windows/dlgParameter.h"
#include "player/windows/frmMain.h"
#include "player/windows/frmProcess.h"
#include "util/ProgramFolder.h"
#include "util/TerminationSignals.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QStandardPaths>
#include <QTextStream>
#include <cerrno>
#include <cstring>
#include <memory>
#include <unistd.h>

// Printed whole: on stdout for --help, and on stderr after the message for a bad option.
QString playerUsage() {
    return QStringLiteral(
        "Usage: vistaro [--record] [--profile FILE] COMMAND-LINE\n"
        "       vistaro [--profile FILE] --saver [ALBUM] [-window-id ID | -root]\n\n"
        "Plays a Quoralis album as a full-screen slide show, or records it into an AVI file.\n\n"
        "Command lines (parts are separated by \"*\", so paths may hold blanks):\n"
        "  /1*ALBUM.vq2                 play the album\n"
        "  /2*ALBUM.vq2*OUT.avi         record the album into OUT.avi (352x288, 25 fps)\n"
        "  *STARTLOC=N*DATAFILE=EXE     play an exe album\n"
        "  /S, /P HANDLE, /C, /A HANDLE screen saver: run, preview, configure, password\n\n"
        "As a screen saver of XScreenSaver (in ~/.xscreensaver, programs:  vistaro --saver ALBUM):\n"
        "  --saver [ALBUM]  show ALBUM (an album.vq2, or a .scr or .exe album made by\n"
        "                   quoralis export-scr) in the window XScreenSaver names; without\n"
        "                   ALBUM, the one set as Album in [ScreenSaver] of the player settings\n"
        "  -window-id ID    draw in window ID instead of $XSCREENSAVER_WINDOW\n"
        "  -root            cover the whole screen\n\n"
        "Options:\n"
        "  --record        with /2: start recording at once, print the frame count and exit;\n"
        "                  the exit status is 1 when the AVI file could not be written\n"
        "  --profile FILE  read and write the player settings in FILE instead of\n"
        "                  playerprofile.ini in the player's folder\n"
        "  --help          show this text\n\n"
        "Environment:\n"
        "  QUORALIS_RECORD_AVI=FILE  an exe album records itself into FILE (352x288, 25 fps)\n"
        "                            instead of showing, then ends; for unattended runs\n"
        "  XSCREENSAVER_WINDOW=ID    with --saver: the window to draw in\n");
}

namespace {

// Result of readSwitches; a non-empty error means the other fields may be only partly filled,
// since parsing stops at the first bad option.
struct Switches {
    bool record = false;
    bool help = false;
    bool saver = false;
    bool root = false;
    QString saverAlbum;
    QString windowId;
    QString profile;
    QString commandLine;
    QString error;
};

// Our switches come first; the rest is the command line of the run modes, whose parts the
// shell may have split at blanks.
Switches readSwitches(QStringList args) {
    Switches s;
    // Only leading dash arguments are switches: the first one without a dash, such as
    // /1*ALBUM.vq2, ends the loop, and everything from it on is the command line.
    while (!args.isEmpty() && args.first().startsWith(QLatin1String("-"))) {
        const QString a = args.takeFirst();
        if (a == QLatin1String("--saver")) {
            s.saver = true;
            // The album is optional: the next argument is taken only when it is not itself a
            // switch, so --saver -root leaves saverAlbum empty.
            if (!args.isEmpty() && !args.first().startsWith(QLatin1Char('-'))) s.saverAlbum = args.takeFirst();
        } else if (a == QLatin1String("-root") || a == QLatin1String("--root")) {
            s.root = true;
        } else if ((a == QLatin1String("-window-id") || a == QLatin1String("--window-id")) && !args.isEmpty()) {
            s.windowId = args.takeFirst();
        } else if (a == QLatin1String("--record")) {
            s.record = true;
        } else if (a == QLatin1String("--help")) {
            s.help = true;
        } else if (a == QLatin1String("--profile") && !args.isEmpty()) {
            s.profile = args.takeFirst();
        } else {
            // Stops at the first bad option; the caller prints this with the usage text and exits
            // with 2.
            s.error = QStringLiteral("unknown option %1").arg(a);
            return s;
        }
    }
    // Rejoins at single blanks what the shell split, e.g. the words /1*My and Album.vq2 become
    // /1*My Album.vq2 again; a run of blanks comes back as one.
    s.commandLine = args.join(u' ');
    // Checked after the loop so the switches may come in any order.
    if ((s.root || !s.windowId.isEmpty()) && !s.saver) s.error = QStringLiteral("-root and -window-id go with --saver");
    return s;
}

// The previous-instance test of modes 1 and 3: one show per user at a time.
std::unique_ptr<QLockFile> takeInstanceLock() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) folder = QDir::tempPath();
    auto lock = std::make_unique<QLockFile>(folder + "/vistaro-show.lock");
    // A zero timeout fails at once when another process holds the lock; the lock lasts as long as
    // the returned object lives.
    if (!lock->tryLock(0)) return nullptr;
    return lock;
}

int playEditorAlbum(PlayerSession& session, const PlayerCommandLine& line) {
    const auto lock = takeInstanceLock();
    // Another show already runs: end quietly with status 0.
    if (!lock) return 0;
    session.readAlbumFile(line.albumFile);
    frmMain show(session);
    ScrModule::coverScreen(show);
    // Queued, so quit runs from inside the event loop after the close handling has finished.
    QObject::connect(&show, &frmMain::closed, qApp, &QApplication::quit, Qt::QueuedConnection);
    return QApplication::exec();
}

int recordAlbum(PlayerSession& session, const PlayerCommandLine& line, bool unattended) {
    session.readAlbumFile(line.albumFile);
    frmProcess recorder(session);
    recorder.AviFile = line.aviFile;
    recorder.unattended = unattended;
    // recordingEnded only ends the loop; the status returned is the recorder's own, not the one
    // exec returns.
    QObject::connect(&recorder, &frmProcess::recordingEnded, qApp, &QApplication::exit, Qt::QueuedConnection);
    recorder.show();
    // Queued so the start runs only once exec has begun and the window is shown.
    if (unattended) QMetaObject::invokeMethod(&recorder, &frmProcess::cmdStart_Click, Qt::QueuedConnection);
    QApplication::exec();
    return recorder.exitStatus();
}

int configureEffects(PlayerSession& session) {
    dlgParameter dialog(session);
    dialog.exec();
    // Whatever the dialog's answer, the extracted files are removed and the status is 0.
    session.DeleteExtractedFiles();
    return 0;
}

// An exe album recorded instead of shown: the unattended run of a package, which needs no
// screen. Status 0 once the whole file was written.
int recordExeAlbum(PlayerSession& session, const PlayerCommandLine& line, const QString& aviPath) {
    // The loop below polls terminationRequested, so a signal ends the recording between steps.
    catchTerminationSignals(nullptr, {});
    session.readExeAlbum(line.dataFile, line.dataStart);
    RecordingSettings settings;
    settings.stillSeconds = session.stopTimeSeconds(stoptime::kRecordDefaultSeconds);
    AlbumRecording recording(session, aviPath, settings);
    while (!terminationRequested() && recording.step()) {
    }
    // A run cut short by a signal is stopped explicitly before the extracted files are deleted.
    if (!recording.finished()) recording.stop();
    session.DeleteExtractedFiles();
    // Missing text is only a warning on stderr; it does not change the status.
    if (const QString missing = recording.missingText(); !missing.isEmpty())
        QTextStream(stderr) << "vistaro: " << aviPath << ": " << missing << '\n';
    if (!recording.ok()) {
        QTextStream(stderr) << "vistaro: " << recording.error() << '\n';
        return 1;
    }
    QTextStream(stdout) << aviPath << ": " << recording.framesWritten() << " frames\n";
    // A recording that was written but interrupted still ends with 1.
    return terminationRequested() ? 1 : 0;
}

// Modes 3 to 5: the album inside an exe or screen saver package.
int playExeAlbum(PlayerSession& session, const PlayerCommandLine& line) {
    // Only the plain exe album mode honours this variable; the screen saver modes show as usual.
    const QString recording = qEnvironmentVariable("QUORALIS_RECORD_AVI");
    if (line.mode == PlayMode::ExeAlbum && !recording.isEmpty())
        return recordExeAlbum(session, line, recording);
    // Caught before the first file is extracted; a signal that comes before the show exists is
    // acted on as soon as it does.
    catchTerminationSignals(nullptr, {});
    // One show per user; a second screen saver start ends too rather than covering the first.
    std::unique_ptr<QLockFile> lock;
    // Preview takes no lock, so a preview can run beside a show, and a show started while a
    // preview runs is not refused.
    if (line.mode != PlayMode::Preview) {
        lock = takeInstanceLock();
        if (!lock) return 0;
    }
    session.readExeAlbum(line.dataFile, line.dataStart);
    // Only a preview given a host handle asks whether that host is large enough to watch in.
    if (line.mode == PlayMode::Preview && line.hasWindowHandle)
        session.gWatchablePreview = ScrModule::hostIsWatchable(quintptr(line.windowHandle));
    ScrModule scr; // before the show: see ScrModule
    frmMain show(session);
    switch (line.mode) {
    case PlayMode::ScreenSaver:
        // Captures scr by reference; scr is declared before show, so it outlives every call the
        // show can make.
        show.confirmExit = [&scr] { return scr.ConfirmScreenSaverExit(); };
        scr.SetUpScreenSaver(show);
        break;
    case PlayMode::Preview:
        // No handle, or a host that cannot be reached, falls back to an ordinary window.
        if (!line.hasWindowHandle || !scr.SetUpScreenSaver(show, quintptr(line.windowHandle))) show.show();
        break;
    default:
        // Plain exe album: full screen, with the pointer left visible and no on-top flag.
        ScrModule::coverScreen(show);
        break;
    }
    QObject::connect(&show, &frmMain::closed, qApp, &QApplication::quit, Qt::QueuedConnection);
    // Killed (a screen saver host ends its preview so, a session its programs): the files
    // copied out of the package go all the same.
    catchTerminationSignals(&show, [&session] {
        // Runs on a signal once the show exists; exit(0) leaves exec with status 0 even when
        // killed.
        session.DeleteExtractedFiles();
        QApplication::exit(0);
    });
    return QApplication::exec();
}

// A screen saver of a saver daemon: the album in the window the daemon names until it sends
// SIGTERM, or over the whole screen with -root. An exported package runs itself in that window.
int runSaverHack(PlayerSession& session, const Switches& s) {
    // Chooses between the argument and the profile's [ScreenSaver] Album entry; a non-empty
    // problem ends the run with 2.
    const SaverAlbum album = chooseSaverAlbum(
        s.saverAlbum, session.ReadProfileValue(QStringLiteral("ScreenSaver"), QStringLiteral("Album"), {}));
    if (!album.problem.isEmpty()) {
        QTextStream(stderr) << "vistaro: " << album.problem << '\n';
        return 2;
    }
    bool bad = false;
    // 0: no window named, the whole screen.
    const quint32 window =
        s.root ? 0 : saverWindow(s.windowId, qEnvironmentVariable("XSCREENSAVER_WINDOW"), &bad).value_or(0);
    if (bad) {
        // Names whichever value was parsed: the option when given, otherwise the environment
        // variable.
        const QString given = s.windowId.isEmpty() ? qEnvironmentVariable("XSCREENSAVER_WINDOW") : s.windowId;
        QTextStream(stderr) << "vistaro: not a window id: " << given << '\n';
        return 2;
    }
    if (album.kind == SaverAlbum::Kind::Package) {
        const QByteArray package = QFile::encodeName(album.path);
        // Example: window 4194311 gives /p 4194311; no window gives /s, the package's full-screen
        // saver mode.
        const QByteArray line = window ? QByteArray("/p ") + QByteArray::number(window) : QByteArray("/s");
        ::execl(package.constData(), package.constData(), line.constData(), static_cast<char*>(nullptr));
        // Reached only when execl failed; errno tells why.
        QTextStream(stderr) << "vistaro: " << album.path << ": " << QString::fromLocal8Bit(std::strerror(errno)) << '\n';
        return 1;
    }
    catchTerminationSignals(nullptr, {});
    // A named window is treated as a preview, the whole screen as the full screen saver.
    session.gPlayMode = window ? PlayMode::Preview : PlayMode::ScreenSaver;
    session.readAlbumFile(album.path);
    session.gWatchablePreview = window && ScrModule::hostIsWatchable(window);
    ScrModule scr; // before the show: see ScrModule
    frmMain show(session);
    if (window) {
        // An unreachable window falls back to an ordinary window rather than ending the run.
        if (!scr.SetUpScreenSaver(show, quintptr(window))) show.show();
    } else {
        scr.SetUpScreenSaver(show);
    }
    QObject::connect(&show, &frmMain::closed, qApp, &QApplication::quit, Qt::QueuedConnection);
    // Unlike playExeAlbum, the handler here only ends the loop with status 0.
    catchTerminationSignals(&show, [] { QApplication::exit(0); });
    return QApplication::exec();
}

} // namespace

std::optional<int> answerWithoutDisplay(const QStringList& arguments) {
    // Parses only to decide; runPlayer parses the same arguments again and gets the same result.
    const Switches s = readSwitches(arguments);
    if (!s.error.isEmpty()) {
        QTextStream(stderr) << "vistaro: " << s.error << "\n\n" << playerUsage();
        return 2;
    }
    if (s.help) {
        QTextStream(stdout) << playerUsage();
        return 0;
    }
    return std::nullopt;
}

int runPlayer(const QStringList& arguments) {
    // Handles --help and bad options before any session or window exists.
    if (const std::optional<int> status = answerWithoutDisplay(arguments)) return *status;
    const Switches s = readSwitches(arguments);
    // A non-empty profile problem stops every mode, the saver included, with status 2.
    if (const QString problem = PlayerSession::profileProblem(s.profile); !problem.isEmpty()) {
        QTextStream(stderr) << "vistaro: " << problem << '\n';
        return 2;
    }
    if (s.saver) {
        // Saver runs skip parsePlayerCommandLine; runSaverHack sets the run mode itself.
        PlayerSession session(programFolder(), s.profile);
        return runSaverHack(session, s);
    }
    const PlayerCommandLine line = parsePlayerCommandLine(s.commandLine);
    PlayerSession session(programFolder(), s.profile);
    session.gPlayMode = line.mode;
    // --record is only for /2; e.g. --record /1*A.vq2 ends with status 2.
    if (s.record && line.mode != PlayMode::AviExport) {
        QTextStream(stderr) << "vistaro: --record needs the command line /2*ALBUM*OUT.avi\n";
        return 2;
    }
    switch (line.mode) {
    case PlayMode::EditorPlay:
        return playEditorAlbum(session, line);
    case PlayMode::AviExport:
        return recordAlbum(session, line, s.record);
    case PlayMode::ExeAlbum:
    case PlayMode::ScreenSaver:
    case PlayMode::Preview:
        return playExeAlbum(session, line);
    case PlayMode::Configure:
        return configureEffects(session);
    case PlayMode::ChangePassword:
        // This platform has no screen saver password to change: a locker asks for the
        // user's own.
        session.DeleteExtractedFiles();
        return 0;
    case PlayMode::None:
        break;
    }
    // An unrecognised command line ends without a window.
    return 0;
}
