// Reading and writing a large album file: categories of 50 photos with 3 layers each. The
// photos stay in the categories' temporary files, so the cost should grow linearly with the
// number of photos and no photo object should ever be built.
#include "model/AlbumFile.h"
#include "model/clsAlbum.h"
#include "model/colCategory.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <sys/resource.h>

namespace {

constexpr int kPhotosPerCategory = 50;

QString element(const char* tag, const QString& value) {
    return QStringLiteral("<%1>%2</%1>").arg(QLatin1String(tag), value);
}

QString pictureObject(int i) {
    return element("OT", "Picture") + element("OS", element("PFN", QStringLiteral("sea%1.jpg").arg(i))) +
           element("OPS", element("X", "0.1") + element("Y", "0.2")) + element("OWP", "0.8") +
           element("OHP", "0.6") + element("OHR", "False") + element("OVR", "False") + element("OILAN", "0") +
           element("OILMC", "0") + element("OILMAC", "0") + element("OAL", "1") + element("OBF", "");
}

QString photoText(int i) {
    QString descs;
    for (const char* field :
         {"PhotoID", "Title", "Description", "Width", "Height", "File Date", "File Length (KB)"})
        descs += element("PD", element("PN", QLatin1String(field)) + element("PV", QString::number(i)));
    QString layers;
    for (const char* name : {"Background", "Mask", "Top Layer"})
        layers += element("LIP", element("LT", "Normal") + element("LN", QLatin1String(name)) +
                                     element("OIL", pictureObject(i)));
    return element("PHOTOMAIN", element("PID", QString::number(i)) +
                                    element("PTPF", QStringLiteral("T%1.JPG").arg(i)) +
                                    element("PTRF", QStringLiteral("R%1.JPG").arg(i)) + descs) +
           element("PHOTOTMPFILE", layers);
}

// The album file for a number of categories, made once per size.
const QString& albumFile(int categories) {
    static QTemporaryDir dir;
    static std::map<int, QString> files;
    auto it = files.find(categories);
    if (it != files.end()) return it->second;
    QString text = element("AMAIN", element("AN", "Bench"));
    for (int c = 0; c < categories; ++c) {
        QString photos;
        for (int p = 0; p < kPhotosPerCategory; ++p)
            photos += element("CPH", photoText(c * kPhotosPerCategory + p));
        text += element("ACT", element("CATEGORYMAIN", element("CFN", QStringLiteral("Category %1").arg(c))) +
                                   element("CATEGORYTMPFILE", photos));
    }
    const QString path = dir.path() + QStringLiteral("/album%1.vq2").arg(categories);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text.toUtf8() + "\r\n");
    return files.emplace(categories, path).first->second;
}

double peakMemoryMB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

void BM_AlbumReadWrite(benchmark::State& state) {
    const int categories = static_cast<int>(state.range(0));
    const QString& in = albumFile(categories);
    const QString out = in + QStringLiteral(".out");
    for (auto _ : state) {
        clsAlbum album;
        albumfile::openAlbumFile(album, in);
        for (const auto& category : *album.colCategory())
            if (category->isPhotoLoaded()) state.SkipWithError("reading built photos");
        albumfile::saveAlbumFile(album, out);
    }
    const int photos = categories * kPhotosPerCategory;
    state.SetComplexityN(photos);
    state.counters["photos"] = photos;
    state.counters["file_MB"] = QFile(in).size() / 1048576.0;
    state.counters["peak_MB"] = peakMemoryMB();
    state.counters["per_photo"] = benchmark::Counter(photos, benchmark::Counter::kIsIterationInvariantRate |
                                                                 benchmark::Counter::kInvert);
}

BENCHMARK(BM_AlbumReadWrite)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
