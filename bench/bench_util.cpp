// Marker search over album-like text: cutting out every photo element must stay linear in the
// text length, so the time per MB is the same for 1, 2 and 5 MB.

#include "util/clsFileAndRegProcess.h"
#include "util/clsOftenUseFunction.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// One photo element of about 260 characters, in the manner of an album text.
QString photoElement(int n) {
    return QStringLiteral("<PH><PN>%1</PN><FN>IMG_%1.JPG</FN><T>Holiday photo number %1</T>"
                          "<D>12/24/2025 10:15:30 AM</D><W>3008</W><H>2000</H><F1>Beach at sunset</F1>"
                          "<F2>Family</F2><F3>Taken with the old camera, before the storm</F3><LS><L><LN>Top "
                          "Layer</LN><OS></OS></L></LS></PH>\r\n")
        .arg(n, 6, 10, QLatin1Char('0'));
}

QString albumText(qsizetype megabytes) {
    const qsizetype target = megabytes * 1024 * 1024;
    QString text = QStringLiteral("<ALBUM><NAME>Benchmark</NAME><CATEGORY>");
    text.reserve(target + 512);
    for (int n = 0; text.size() < target; ++n)
        text += photoElement(n);
    return text + QStringLiteral("</CATEGORY></ALBUM>");
}

void SearchStringMiddleAll(benchmark::State& state) {
    const qsizetype megabytes = state.range(0);
    const QString text = albumText(megabytes);
    const clsOftenUseFunction f;
    qsizetype elements = 0;
    for (auto _ : state) {
        const QStringList found =
            f.SearchStringMiddle(text, QStringLiteral("<PH>"), QStringLiteral("</PH>"), -1, 0);
        elements = found.size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["elements"] = double(elements);
    state.counters["MB"] = double(megabytes);
    // Seconds per MB of text, per search.
    state.counters["s_per_MB"] = benchmark::Counter(
        double(megabytes), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// A language file of 40 sections with 25 keys each, read key by key as the windows load it.
void IniReadEveryKey(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/language.ini");
    const clsFileAndRegProcess ini;
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        for (int s = 0; s < 40; ++s) {
            file.write(QStringLiteral("[frmWindow%1]\r\n").arg(s).toUtf8());
            for (int k = 0; k < 25; ++k)
                file.write(QStringLiteral("lblCaption%1=Caption text number %1 of window %2\r\n")
                               .arg(k)
                               .arg(s)
                               .toUtf8());
        }
        // An installed file, not one written a moment ago.
        file.flush();
        file.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime);
    }
    for (auto _ : state)
        for (int s = 0; s < 40; ++s)
            for (int k = 0; k < 25; ++k)
                benchmark::DoNotOptimize(ini.GetInfoFromIniFileDirectly(
                    QStringLiteral("frmWindow%1").arg(s), QStringLiteral("lblCaption%1").arg(k), {}, path));
    state.SetItemsProcessed(state.iterations() * 1000);
}

} // namespace

BENCHMARK(IniReadEveryKey)->Unit(benchmark::kMillisecond);
BENCHMARK(SearchStringMiddleAll)->Arg(1)->Arg(2)->Arg(5)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
