// Decode memory reused from picture to picture, and pictures that outlive their pool.
#include "picture/PictureBufferPool.h"

#include "picture/JpegCodec.h"
#include "picture/tests/PictureTestSupport.h"

#include <gtest/gtest.h>

namespace {

// The pool is handed back a 64 x 48 buffer when the first picture goes out of scope, and a later
// 30 x 20 request fits inside it, so the test compares raw pixel addresses to prove the memory was
// reused.
TEST(PictureBufferPool, ADroppedPictureGivesItsMemoryToTheNextOneThatFits) {
    PictureBufferPool pool(2);
    const uchar* first = nullptr;
    {
        QImage a = pool.picture(QSize(64, 48));
        ASSERT_FALSE(a.isNull());
        EXPECT_EQ(a.format(), QImage::Format_RGB32);
        a.fill(Qt::red);
        // The address is kept only for comparison and is never read through after the picture is
        // gone.
        first = a.constBits();
    }
    QImage smaller = pool.picture(QSize(30, 20));
    EXPECT_EQ(smaller.constBits(), first);
    // While smaller still holds that buffer, a second request of the same size must be given
    // different memory.
    QImage whileInUse = pool.picture(QSize(30, 20));
    EXPECT_NE(whileInUse.constBits(), first);
    // A zero width gives a null picture instead of a buffer.
    EXPECT_TRUE(pool.picture(QSize(0, 5)).isNull());
}

TEST(PictureBufferPool, PicturesStayValidAfterThePoolIsGone) {
    QImage kept;
    {
        PictureBufferPool pool;
        // The picture shares its pixels with pool memory, so destroying the pool first must not
        // free pixels that kept still uses.
        kept = pool.picture(QSize(8, 8));
        kept.fill(Qt::blue);
    }
    EXPECT_EQ(colorAt(kept, 7, 7), kBlue);
    QImage copy = kept;
    copy.setPixel(0, 0, qRgb(1, 2, 3)); // writing a shared picture copies it
    EXPECT_EQ(colorAt(kept, 0, 0), kBlue);
}

TEST(PictureBufferPool, AJpegDecodedIntoThePoolIsTheSamePicture) {
    const QByteArray jpeg = jpegcodec::encode(solidPicture(320, 240, kGreen), 90);
    PictureBufferPool pool;
    // Each target size is decoded with and without the pool, and the two results must agree in
    // size, pixels and opacity.
    for (const QSize atLeast : {QSize(), QSize(80, 60)}) {
        const QImage plain = jpegcodec::decode(jpeg, atLeast);
        const QImage pooled = jpegcodec::decode(jpeg, atLeast, &pool);
        ASSERT_EQ(pooled.size(), plain.size());
        EXPECT_TRUE(samePixels(pooled, plain));
        EXPECT_TRUE(allOpaque(pooled));
    }
}

} // namespace
