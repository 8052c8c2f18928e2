#pragma once

#include "native/PixelView.h"

#include <memory>
#include <string>
#include <vector>

namespace pixwright {
class AviWriter;
}

// Writes pictures as frames of an uncompressed AVI file: 16-bit RGB 5-5-5, 25 frames per
// second, the size of the first frame. A picture repeated n times costs one key frame and
// n - 1 empty positions (the file's very last position repeats the frame, so that readers
// which time frames by their data show the last picture for its full length). Recordings
// past 1 GiB continue in the OpenDML (AVI 2.0) form. The file is finished when the object
// is destroyed. Failures are silent: after one, later frames are ignored and what was
// written stays readable.
class WRDIAN {
public:
    WRDIAN();
    ~WRDIAN();
    WRDIAN(const WRDIAN&) = delete;
    WRDIAN& operator=(const WRDIAN&) = delete;

    // Path of the AVI file (UTF-8 / local encoding as the file system takes it).
    // The file is created at the first frame.
    void setFileName(const std::string& FileName);

    // Adds a picture shown for nWriteFrame frames. Width and Height are ignored: the
    // picture's own size counts. A picture of another size than the first is skipped.
    void WRDIANSHI(ConstPixelView hSrcBmp, int Width, int Height, int nWriteFrame);

    // True once a frame could not be written (the file could not be created, the disk is
    // full); the failure is silent in WRDIANSHI, so a caller that must know asks here.
    bool Failed() const { return !m_enabled; }
    // Finishes the file now (indexes, sizes, flushed to the disk and closed); false when it or
    // any frame before could not be written. Later frames start no new file.
    bool Finish();

private:
    std::string m_path;
    int m_frameWidth = -1;
    int m_frameHeight = -1;
    std::int64_t m_nextPosition = 0;
    bool m_enabled = true;
    std::vector<std::uint8_t> m_frame; // the converted picture, kept between calls
    std::unique_ptr<pixwright::AviWriter> m_file;
};
