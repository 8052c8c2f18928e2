/*
 * Hands out RGB32 images backed by reusable heap blocks. Each image carries its block, and the
 * cleanup callback giveBack returns that block to the shared unused list, or frees it once the
 * list already holds keep blocks. The list, its mutex and the keep limit live in a shared state
 * that every handed-out block references, so an image may be dropped on any thread, even after the
 * pool is gone.
 */
#include "picture/PictureBufferPool.h"

#include <algorithm>
#include <mutex>
#include <new>
#include <vector>

namespace {

// owner is set only while the block backs an image; giveBack moves it out before listing the
// block, so an unused block never holds the shared state that holds it.
struct Block {
    std::shared_ptr<PictureBufferPool::Shared> owner;
    std::unique_ptr<uchar[]> bytes;
    std::size_t capacity = 0;
};

} // namespace

struct PictureBufferPool::Shared {
    std::mutex mutex;
    std::vector<std::unique_ptr<Block>> unused;
    std::size_t keep = 0;
};

namespace {

void giveBack(void* info) {
    std::unique_ptr<Block> block(static_cast<Block*>(info));
    const std::shared_ptr<PictureBufferPool::Shared> owner = std::move(block->owner);
    const std::lock_guard lock(owner->mutex);
    if (owner->unused.size() < owner->keep) owner->unused.push_back(std::move(block));
}

} // namespace

PictureBufferPool::PictureBufferPool(int keep) : m_shared(std::make_shared<Shared>()) {
    m_shared->keep = std::size_t(std::max(keep, 0));
}

PictureBufferPool::~PictureBufferPool() {
    const std::lock_guard lock(m_shared->mutex);
    // Images still out give their memory back to the shared state, which frees it: nothing
    // is kept for a pool that is gone.
    m_shared->keep = 0;
    m_shared->unused.clear();
}

QImage PictureBufferPool::picture(QSize size) {
    if (size.isEmpty()) return {};
    const qsizetype bytesPerLine = qsizetype(size.width()) * 4;
    // Rows are packed at four bytes a pixel: a 4000 x 3000 picture needs 48,000,000 bytes, and any
    // unused block at least that large fits it.
    const std::size_t needed = std::size_t(bytesPerLine) * std::size_t(size.height());
    std::unique_ptr<Block> block;
    {
        const std::lock_guard lock(m_shared->mutex);
        // The smallest unused buffer that holds the picture, so large ones stay for large pictures.
        auto best = m_shared->unused.end();
        for (auto it = m_shared->unused.begin(); it != m_shared->unused.end(); ++it)
            if ((*it)->capacity >= needed &&
                (best == m_shared->unused.end() || (*it)->capacity < (*best)->capacity))
                best = it;
        if (best != m_shared->unused.end()) {
            block = std::move(*best);
            m_shared->unused.erase(best);
        }
    }
    // Allocation happens outside the lock, and a failed allocation gives a null image instead of
    // an exception.
    if (!block) {
        block = std::make_unique<Block>();
        block->bytes.reset(new (std::nothrow) uchar[needed]);
        if (!block->bytes) return {};
        block->capacity = needed;
    }
    block->owner = m_shared;
    uchar* bits = block->bytes.get();
    QImage image(bits, size.width(), size.height(), bytesPerLine, QImage::Format_RGB32, giveBack,
                 block.get());
    if (image.isNull()) return {};
    // The image takes ownership of the block only once it exists; if the image is null, the block
    // is freed here.
    block.release();
    return image;
}
