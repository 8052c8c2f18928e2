// The editor's memory on a large album made by real imports: one window opens the album five
// times (File > Open of the same file, its category clicked, so the photo list and the first
// thumbnail page are built), and after each open prints the peak resident memory of that open
// and its ratio to the album file. Aims: the peak above the idle window under 3x the album
// file, and the same after every open (nothing kept from the opens before).
//
//     bench_editor_memory          (50 000 photos in one category;
//                                   QUORALIS_BENCH_PHOTOS=N for another count)
#include "BenchAlbum.h"
#include "BenchRun.h"
#include "editor/core/Profile.h"
#include "editor/windows/ApplyLanguage.h"
#include "editor/windows/frmMain.h"
#include "model/clsAlbum.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// A line of /proc/self/status ("VmRSS", "VmHWM") in MB.
double statusMB(const char* key) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    const QByteArray prefix = QByteArray(key) + ':';
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

// Starts a new peak: the kernel's high-water mark is set back to the memory in use now.
bool resetPeak() {
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

} // namespace

int main(int argc, char** argv) {
    preferOffscreenPlatform();
    QApplication app(argc, argv);
    const int photos = benchalbum::photosToRun(50000);
    const QString albumFile = benchalbum::importedAlbum(photos, photos);
    const double fileMB = QFileInfo(albumFile).size() / 1048576.0;

    QTemporaryDir scratch;
    GB::setProfilePath(scratch.filePath(QStringLiteral("profile.ini")));
    setLanguageFilePath(scratch.filePath(QStringLiteral("language.ini")));
    Prompts prompts = Prompts::dialogs();
    prompts.showMessage = [](QWidget*, const QString&, const QString& text) {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
    };
    prompts.askYesNo = [](QWidget*, const QString&) { return false; };
    frmMain window(QString(), prompts);
    window.show();
    QApplication::processEvents();
    const double idleMB = statusMB("VmRSS");

    std::printf("album of %d photos in one category, file %.1f MB; idle window %.1f MB\n", photos, fileMB,
                idleMB);
    std::printf("%5s %10s %10s %12s %14s %10s\n", "open", "file MB", "peak MB", "x file", "above idle",
                "after MB");
    bool flat = true, small = true;
    double firstPeak = 0;
    for (int open = 1; open <= 5; ++open) {
        const bool reset = resetPeak();
        window.LoadAlbumFile(albumFile);
        QApplication::processEvents();
        const double filePeak = statusMB("VmHWM");
        window.ClickNode(QStringLiteral("CAT1"));
        QApplication::processEvents();
        if (window.mAlbum().CountPhoto() != photos)
            std::fprintf(stderr, "the album shows %d of %d photos\n", window.mAlbum().CountPhoto(), photos);
        const double peak = statusMB("VmHWM");
        const double above = (peak - idleMB) / fileMB;
        std::printf("%5d %10.1f %10.1f %12.2f %14.2f %10.1f%s\n", open, filePeak, peak, peak / fileMB, above,
                    statusMB("VmRSS"),
                    reset ? "" : "  (peak since start: the high-water mark cannot be reset here)");
        if (open == 1) firstPeak = peak;
        flat = flat && peak <= firstPeak * 1.05;
        small = small && above < 3;
    }
    std::printf("file MB: peak while the album file is read; peak MB: the open with its category shown\n");
    std::printf("x file: peak / album file; above idle: (peak - idle window) / album file (aim < 3, flat)\n");
    return flat && small ? 0 : 1;
}
