#include "util/clsFileVersion.h"

#include "util/PathResolver.h"
#include "util/version/VersionRecord.h"

#include <QByteArrayView>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <dlfcn.h>
#include <memory>
#include <mutex>
#include <thread>

namespace qv = quoralis_version;

namespace {

// The marker is put together here at run time: a plain copy in this library's constant data
// would be found by the very scan below.
QByteArray runtimeMarker() {
    static volatile unsigned char mask = qv::kMarkerMask;
    QByteArray marker(qv::kMarkerSize, '\0');
    for (std::size_t i = 0; i < qv::kMarkerSize; ++i)
        marker[static_cast<qsizetype>(i)] = static_cast<char>(qv::kMaskedMarker[i] ^ mask);
    return marker;
}

// The first marker in the file followed by a valid record.
bool findRecord(QFile& file, qv::VersionNumbers& numbers) {
    constexpr qsizetype kChunk = 1 << 20;
    const QByteArray marker = runtimeMarker();
    QByteArray window;
    while (true) {
        const QByteArray chunk = file.read(kChunk);
        if (chunk.isEmpty()) return false;
        window += chunk;
        for (qsizetype at = window.indexOf(marker); at >= 0; at = window.indexOf(marker, at + 1)) {
            if (at + static_cast<qsizetype>(qv::kRecordSize) > window.size())
                break; // completed by the next chunk
            const auto* after =
                reinterpret_cast<const unsigned char*>(window.constData() + at + qv::kMarkerSize);
            if (qv::readNumbers(after, numbers)) return true;
        }
        // Keep just enough of the tail for a record that straddles the chunks.
        window = window.right(static_cast<qsizetype>(qv::kRecordSize) - 1);
    }
}

// A signed 16-bit number with at least the given digits, as "00" and "0000" format it.
QString padded(std::uint16_t raw, int digits) {
    const int value = static_cast<std::int16_t>(raw);
    const QString text = QStringLiteral("%1").arg(std::abs(value), digits, 10, QLatin1Char('0'));
    return value < 0 ? QLatin1Char('-') + text : text;
}

} // namespace

QString clsFileVersion::FileVersionNo(const QString& strFileName) const {
    const QString path = resolvePathCase(strFileName.trimmed());
    if (path.isEmpty() || !QFileInfo(path).isFile()) return {};
    QFile file(path);
    qv::VersionNumbers v;
    if (!file.open(QIODevice::ReadOnly) || !findRecord(file, v)) return {};
    QString text = padded(v.major, 2) + QLatin1Char('.') + padded(v.minor, 2) + QLatin1Char('.');
    if (static_cast<std::int16_t>(v.build) < 1)
        text += padded(v.revision, 4);
    else
        text += padded(v.build, 4) + QLatin1Char('.') + padded(v.revision, 2);
    return text;
}

bool clsFileVersion::RegisterServer(const QString& sDllPath, bool bRegister, int lngWaitMilliseconds) const {
    if (sDllPath.trimmed().isEmpty()) return false;
    const QFileInfo info(resolvePathCase(sDllPath.trimmed()));
    if (!info.isFile()) return false;
    // An absolute path, so dlopen never searches the library path for a bare name.
    void* library = dlopen(QFile::encodeName(info.absoluteFilePath()).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!library) return false;
    using Entry = long (*)();
    auto entry =
        reinterpret_cast<Entry>(dlsym(library, bRegister ? "DllRegisterServer" : "DllUnregisterServer"));
    if (!entry) {
        dlclose(library);
        return false;
    }

    struct Outcome {
        std::mutex mutex;
        std::condition_variable finished;
        bool done = false;
        bool ranToEnd = false;
    };
    auto outcome = std::make_shared<Outcome>();
    std::thread worker([outcome, entry] {
        bool ok = true;
        try {
            entry();
        } catch (...) {
            ok = false;
        }
        std::lock_guard lock(outcome->mutex);
        outcome->done = true;
        outcome->ranToEnd = ok;
        outcome->finished.notify_all();
    });
    std::unique_lock lock(outcome->mutex);
    const bool inTime = outcome->finished.wait_for(
        lock, std::chrono::milliseconds(std::max(0, lngWaitMilliseconds)), [&] { return outcome->done; });
    lock.unlock();
    if (!inTime) {
        // Its code is still running: unloading the library now would pull it from under the
        // thread, so the library stays loaded and the thread runs on by itself.
        worker.detach();
        return false;
    }
    worker.join();
    dlclose(library);
    return outcome->ranToEnd;
}
