// Opening and saving large albums, and adding a field to every photo, against the floor of
// reading and writing the same text alone. Each measurement runs in a child process of its
// own, so its peak memory is its own.
//
//     bench_model [PHOTOS...]      (default: 10000 100000)
//
// Aims: save within 1.5x of the text floor, add-field within 3x, peak memory (above an idle
// process) under 3x the file size.
#include "BenchAlbum.h"
#include "BenchRun.h"
#include "model/AlbumFile.h"
#include "model/clsAlbum.h"
#include "util/CheckedWrite.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kPhotosPerCategory = 50;

struct Measured {
    double seconds = 0; // processor time, user and system: a shared machine's load stays out
    double wall = 0;
    double peakMB = 0;
};

double seconds(const timeval& t) {
    return t.tv_sec + t.tv_usec / 1e6;
}

// Runs `work` in a child; its processor time, wall time and peak resident memory.
Measured onceInChild(const std::function<void()>& work) {
    QElapsedTimer timer;
    timer.start();
    const pid_t child = fork();
    if (child == 0) {
        work();
        _exit(0);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    Measured m;
    m.wall = timer.nsecsElapsed() / 1e9;
    m.seconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    m.peakMB = usage.ru_maxrss / 1024.0;
    return m;
}

// The best of three runs: on a shared machine the others' load only ever adds.
Measured inChild(const std::function<void()>& work) {
    Measured best = onceInChild(work);
    for (int round = 1; round < 3; ++round) {
        const Measured m = onceInChild(work);
        if (m.seconds < best.seconds) best = m;
    }
    return best;
}

void textAlone(const QString& in, const QString& out) {
    QString text;
    {
        QFile file(in);
        file.open(QIODevice::ReadOnly);
        text = QString::fromUtf8(file.readAll());
    }
    QByteArray bytes = text.toUtf8();
    text.clear();
    checkedwrite::replaceFile(out, bytes);
}

void openAndSave(const QString& in, const QString& out) {
    clsAlbum album;
    albumfile::openAlbumFile(album, in);
    albumfile::saveAlbumFile(album, out);
}

void addField(const QString& in, const QString& out) {
    clsAlbum album;
    albumfile::openAlbumFile(album, in);
    album.AddNewField(QStringLiteral("Place"), true);
    albumfile::saveAlbumFile(album, out);
}

} // namespace

int main(int argc, char** argv) {
    preferOffscreenPlatform();
    QGuiApplication app(argc, argv);
    QList<int> sizes;
    for (const QString& arg : app.arguments().mid(1))
        sizes << arg.toInt();
    if (sizes.isEmpty()) sizes = {benchalbum::photosToRun(10000)};

    QTemporaryDir dir;
    const Measured idle = inChild([] {});
    std::printf("%8s %8s | %-12s %8s %7s %8s %9s %8s\n", "photos", "file MB", "run", "cpu s", "x floor",
                "wall s", "peak MB", "x file");
    for (const int photos : sizes) {
        const QString in = benchalbum::importedAlbum(photos, kPhotosPerCategory);
        const QString out = dir.filePath(QStringLiteral("album%1.vq2").arg(photos));
        const double fileMB = QFile(in).size() / 1048576.0;
        const Measured floor = inChild([&] { textAlone(in, out); });
        const struct {
            const char* name;
            Measured m;
        } runs[] = {{"text alone", floor},
                    {"open + save", inChild([&] { openAndSave(in, out); })},
                    {"add-field", inChild([&] { addField(in, out); })}};
        for (const auto& run : runs)
            std::printf("%8d %8.1f | %-12s %8.3f %7.2f %8.3f %9.1f %8.2f\n", photos, fileMB, run.name,
                        run.m.seconds, run.m.seconds / floor.seconds, run.m.wall, run.m.peakMB,
                        (run.m.peakMB - idle.peakMB) / fileMB);
    }
    std::printf("x file: peak memory above an idle process (%.1f MB), per MB of album file\n", idle.peakMB);
    return 0;
}
