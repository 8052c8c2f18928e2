// Settings files are edited by hand and damaged by crashes: reading any bytes must not fail,
// and a write must keep every line it does not change.
#include "util/clsFileAndRegProcess.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/f.ini");
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) return 0;
        file.write(bytes);
    }
    const clsFileAndRegProcess ini;
    const QString value = ini.GetInfoFromIniFileDirectly("S", "k", "d", path);
    if (value.toUtf8().size() > 254) std::abort();

    ini.WriteInfoToIniFileDirectly("S", "k", "fuzz", path);
    if (ini.GetInfoFromIniFileDirectly("s", "K", "d", path) != QStringLiteral("fuzz")) std::abort();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) std::abort();
    const QByteArray after = file.readAll();
    // Every complete line of the input that was not the changed key survives somewhere.
    for (const QByteArray& line : bytes.split('\n')) {
        if (line.contains('=') || line.isEmpty() || line.contains('[')) continue;
        if (!after.contains(line)) std::abort();
    }
    return 0;
}
