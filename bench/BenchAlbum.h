#pragma once

#include <QString>

// Large albums for the benchmarks, made the way a user makes them: small JPEGs, each with
// pixels and a name of its own, brought in by ImportPhotos (the import of `quoralis import`)
// in runs of `kImportRun` files, the category's photos released after each category as the
// tool does, and the album saved at the end. An album takes minutes to make at 100 000 photos, so it is
// kept in the build folder ("bench-albums/") and found there by the next run.
namespace benchalbum {

constexpr int kImportRun = 500;

// The album file of an album of `photos` photos in categories of `perCategory` photos (the
// last may hold fewer), made or found. Progress goes to stderr. Exits the program when the
// album cannot be made.
QString importedAlbum(int photos, int perCategory);

// The folder the albums are kept in.
QString albumsFolder();

// The photo count a benchmark runs with: `fallback`, or QUORALIS_BENCH_PHOTOS when it is set
// (the README's benchmark table names the sizes worth running).
int photosToRun(int fallback);

} // namespace benchalbum
