#include "native/WRDIAN.h"

#include "native/avi/AviWriter.h"
#include "native/avi/Rgb555.h"

using pixwright::AviWriter;

WRDIAN::WRDIAN() = default;

WRDIAN::~WRDIAN() = default; // the writer finishes the file

void WRDIAN::setFileName(const std::string& FileName) {
    // A file already being written is finished rather than abandoned half-written, and the
    // new path starts a recording of its own.
    m_file.reset();
    m_path = FileName;
    m_frameWidth = -1;
    m_frameHeight = -1;
    m_nextPosition = 0;
    m_enabled = true;
}

void WRDIAN::WRDIANSHI(ConstPixelView hSrcBmp, int /*Width*/, int /*Height*/, int nWriteFrame) {
    // A picture shown for no frames adds nothing; a count below one would move the stream back.
    if (!m_enabled || nWriteFrame < 1 || !isUsable(hSrcBmp)) return;
    if (m_frameWidth != -1 && (hSrcBmp.width != m_frameWidth || hSrcBmp.height != m_frameHeight)) return;
    try {
        m_frame.resize(pixwright::rgb555ImageSize(hSrcBmp.width, hSrcBmp.height));
        pixwright::toRgb555BottomUp(hSrcBmp, m_frame.data());
        m_frameWidth = hSrcBmp.width;
        m_frameHeight = hSrcBmp.height;
        if (!m_file) {
            m_file = AviWriter::create(m_path, m_frameWidth, m_frameHeight);
            if (!m_file) {
                m_enabled = false;
                return;
            }
        }
        if (!m_file->writeFrame(m_frame.data()) || !m_file->skipFrames(nWriteFrame - 1)) {
            m_enabled = false;
            return;
        }
        m_nextPosition += nWriteFrame;
    } catch (...) {
        // No memory for the frame: it is skipped, like a frame the writer cannot take.
    }
}

bool WRDIAN::Finish() {
    if (m_file) {
        if (!m_file->finish()) m_enabled = false;
        m_file.reset();
    }
    const bool ok = m_enabled;
    m_enabled = false;
    return ok;
}
