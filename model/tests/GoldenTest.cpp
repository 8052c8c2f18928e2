#include "model/AlbumFile.h"
#include "model/clsAlbum.h"
#include "model/clsPhoto.h"
#include "model/colCategory.h"
#include "model/colClsLayer.h"
#include "model/colPhoto.h"
#include "util/tests/FileBytes.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kGolden = QStringLiteral(MODEL_TEST_DATA "/golden.vq2");

} // namespace

// The golden album holds every record kind; it must come back byte for byte, whether the
// categories stay unloaded or every photo and layer is built and written by its own writer.
TEST(Golden, AlbumFileComesBackByteForByte) {
    const QByteArray golden = readAll(kGolden);
    ASSERT_FALSE(golden.isEmpty());
    QTemporaryDir dir;
    clsAlbum album;
    albumfile::openAlbumFile(album, kGolden);
    EXPECT_EQ(album.CountPhoto(), 4);
    albumfile::saveAlbumFile(album, dir.path() + "/unloaded.vq2");
    EXPECT_EQ(readAll(dir.path() + "/unloaded.vq2"), golden);

    album.FrontCover()->LoadLayer();
    for (const auto& category : *album.colCategory()) {
        category->LoadPhoto();
        for (const auto& photo : *category->colPhoto())
            photo->LoadLayer();
    }
    EXPECT_EQ(album.colCategory()->Item(1)->colPhoto()->Item(1)->colLayer()->Count(), 3);
    albumfile::saveAlbumFile(album, dir.path() + "/loaded.vq2");
    EXPECT_EQ(readAll(dir.path() + "/loaded.vq2"), golden);
}
