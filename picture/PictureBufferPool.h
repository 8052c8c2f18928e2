#pragma once

#include <QImage>
#include <QSize>
#include <memory>

// Pixel memory reused from picture to picture. A render run decodes one large photo after
// another; a fresh buffer each time is mapped and first touched anew by the kernel, which
// costs more than the decode itself. Pictures taken from the pool are ordinary RGB32 images
// whose memory goes back to the pool when the last copy of the image is dropped. The pool
// may be shared by threads, and its memory outlives it until every image is gone.
class PictureBufferPool {
public:
    // Keeps at most `keep` unused buffers; more are freed when they come back.
    explicit PictureBufferPool(int keep = 4);
    ~PictureBufferPool();
    PictureBufferPool(const PictureBufferPool&) = delete;
    PictureBufferPool& operator=(const PictureBufferPool&) = delete;

    // An uninitialised RGB32 picture of that size; null for an empty size or no memory.
    QImage picture(QSize size);

    struct Shared;

private:
    std::shared_ptr<Shared> m_shared;
};
