// An exported exe album's first start against its second: the demo album is exported with
// `quoralis export-exe` and started as a new user would start it (its own HOME and TMPDIR,
// nothing installed, no display), recording itself. Cold is a start on a fresh home, where the
// bootstrapper unpacks the runtime; warm is the next start on the same home. Each is timed
// from the start of the program to the moment the first frame is whole in the recording, and
// the ratio cold / warm is printed (aim: 2 or less). Before that, the runtime file alone:
// decoding it (the check the bootstrapper makes) and unpacking it into a folder.
//   bench_exe_album [ROUNDS]
#include "bootstrap/RuntimeArchive.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

QString bin(const QString& name) {
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + name;
}

bool runTool(const QStringList& arguments) {
    QProcess tool;
    tool.setProgram(bin(QStringLiteral("quoralis")));
    tool.setArguments(arguments);
    tool.setStandardOutputFile(QProcess::nullDevice());
    tool.start();
    if (tool.waitForFinished(-1) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0)
        return true;
    std::fprintf(stderr, "quoralis %s failed: %s\n", qPrintable(arguments.join(QLatin1Char(' '))),
                 tool.readAllStandardError().constData());
    return false;
}

quint32 little32(const char* p) {
    quint32 v = 0;
    std::memcpy(&v, p, 4);
    return v; // x86-64, as the AVI file
}

// True once the recording holds one whole video frame: the first chunk of its "movi" list that
// is a frame, with all its bytes. The player writes into a hidden sibling and renames it only
// when the whole show is recorded, so the sibling is where the first frame shows up.
bool holdsAFrame(const QString& folder) {
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden)) {
        QFile avi(file.filePath());
        if (file.size() < 1024 || !avi.open(QIODevice::ReadOnly)) continue;
        const QByteArray head = avi.read(1 << 16);
        qsizetype at = head.indexOf("movi");
        if (at < 0) continue;
        for (at += 4; at + 8 <= head.size();) {
            const quint32 size = little32(head.constData() + at + 4);
            const bool frame = head.mid(at + 2, 2) == "db" || head.mid(at + 2, 2) == "dc";
            if (frame) return file.size() >= at + 8 + qint64(size);
            at += 8 + qsizetype(size) + (size & 1);
        }
    }
    return false;
}

// One start of the album in a home of its own: milliseconds to the first recorded frame, or
// -1 when the album ended without one. The show is ended by a signal once the frame is there,
// as a session would end it. Started the way a shell starts it (posix_spawn, nothing but the
// environment below), so the measure holds no cost of our own.
double startToFirstFrame(const QString& exe, const QString& home, const QString& tmp,
                         const QString& recordings) {
    QDir(recordings).removeRecursively();
    QDir().mkpath(recordings);
    const std::vector<std::string> env = {"HOME=" + home.toStdString(),
                                          "TMPDIR=" + tmp.toStdString(),
                                          "PATH=/usr/bin:/bin",
                                          "QT_QPA_PLATFORM=offscreen",
                                          "SDL_AUDIODRIVER=dummy",
                                          "QUORALIS_RECORD_AVI=" +
                                              (recordings + QStringLiteral("/recorded.avi")).toStdString()};
    std::vector<char*> envp;
    for (const std::string& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    const std::string program = exe.toStdString();
    const std::string folder = QFileInfo(exe).absolutePath().toStdString();
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    QElapsedTimer clock;
    clock.start();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    double firstFrame = -1;
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (holdsAFrame(recordings)) {
            firstFrame = clock.nsecsElapsed() / 1e6;
            ::kill(pid, SIGTERM);
            ::waitpid(pid, &status, 0);
            return firstFrame;
        }
        ::usleep(2000);
    }
    return holdsAFrame(recordings) ? clock.nsecsElapsed() / 1e6 : -1;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    QTemporaryDir work;
    if (!work.isValid()) return 1;
    const QString demo = work.filePath(QStringLiteral("demo"));
    const QString exe = work.filePath(QStringLiteral("albums/Demo Album.exe"));
    QDir().mkpath(work.filePath(QStringLiteral("albums")));
    if (!runTool({QStringLiteral("demo"), demo}) ||
        !runTool({QStringLiteral("export-exe"), demo + QStringLiteral("/album.vq2"),
                  work.filePath(QStringLiteral("albums/Demo Album"))}))
        return 1;

    // The runtime file by itself.
    const std::string runtime = bin(QStringLiteral("playpackage/quoralis-runtime.qrt")).toStdString();
    std::vector<double> decode, unpack;
    for (int i = 0; i < 3; ++i) {
        std::string why;
        QElapsedTimer clock;
        clock.start();
        if (!runtimearchive::verify(runtime, why)) {
            std::fprintf(stderr, "%s\n", why.c_str());
            return 1;
        }
        decode.push_back(clock.nsecsElapsed() / 1e6);
        const std::string target = work.filePath(QStringLiteral("unpacked")).toStdString();
        clock.restart();
        if (!runtimearchive::unpack(runtime, target, why)) {
            std::fprintf(stderr, "%s\n", why.c_str());
            return 1;
        }
        unpack.push_back(clock.nsecsElapsed() / 1e6);
        runtimearchive::removeTree(target);
    }
    std::printf("runtime file %.1f MB: decode and check %8.1f ms, unpack into a folder %8.1f ms\n",
                QFileInfo(QString::fromStdString(runtime)).size() / 1e6, median(decode), median(unpack));
    std::printf("exe album %.1f MB\n", QFileInfo(exe).size() / 1e6);

    std::vector<double> cold, warm;
    for (int round = 0; round < rounds; ++round) {
        const QString user = work.filePath(QStringLiteral("user%1").arg(round));
        const QString home = user + QStringLiteral("/home"), tmp = user + QStringLiteral("/tmp");
        QDir().mkpath(home);
        QDir().mkpath(tmp);
        const QString recordings = user + QStringLiteral("/recordings");
        const double first = startToFirstFrame(exe, home, tmp, recordings);
        const double second = startToFirstFrame(exe, home, tmp, recordings);
        if (first < 0 || second < 0) {
            std::fprintf(stderr, "the album recorded no frame (round %d)\n", round);
            return 1;
        }
        std::printf("round %d: cold %8.1f ms, warm %8.1f ms\n", round + 1, first, second);
        std::fflush(stdout);
        cold.push_back(first);
        warm.push_back(second);
        QDir(user).removeRecursively();
    }
    const double ratio = median(cold) / median(warm);
    std::printf("start to the first recorded frame, median of %d: cold %8.1f ms, warm %8.1f ms, ratio %.2f "
                "(aim 2.00)\n",
                rounds, median(cold), median(warm), ratio);
    return 0;
}
