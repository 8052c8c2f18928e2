#include "util/clsFileVersion.h"

#include "util/PathResolver.h"
#include "util/plain/VersionText.h"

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

QString clsFileVersion::FileVersionNo(const QString& strFileName) const {
    const QString path = resolvePathCase(strFileName.trimmed());
    if (path.isEmpty() || !QFileInfo(path).isFile()) return {};
    return QString::fromStdString(fileVersionText(QFile::encodeName(path).toStdString()));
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
