#pragma once

#include "native/PixelView.h"
#include "player/effects/ShowSink.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <cstdint>
#include <memory>

class WRDIAN;

// Copies `src` into the middle of `dest` (half the difference of the sizes, rounded half to
// even like every placement of the album; parts outside `dest` are cut off).
void pasteCentred(PixelView dest, ConstPixelView src);

// The writer behind the album recorder (AlbumRecording): every recorded step and still
// becomes frames of the AVI file. A frame is the display
// picture centred on the recorder's preview picture, which is black where the display never
// covered it.
class AviFrameSink : public ShowSink {
public:
    AviFrameSink(const QString& aviPath, QSize frameSize);
    ~AviFrameSink() override;
    AviFrameSink(const AviFrameSink&) = delete;
    AviFrameSink& operator=(const AviFrameSink&) = delete;

    // Records the display for one frame (bteStillSecond 0) or for bteStillSecond × 25 frames.
    // False once the file could not be created or written; error() then says why.
    bool VCDCaiYang(const QImage& display, int bteStillSecond);
    // Finishes the file (indexes, sizes, on the disk, closed) and puts it in place of the
    // named file; false when anything failed, and the named file is then as it was.
    bool Finish();

    std::int64_t framesWritten() const override { return m_frames; }
    bool failed() const override { return !m_error.isEmpty(); }
    QString error() const override { return m_error; }
    const QImage& picView() const { return m_picView; }

    // The recorder's view: a recorded step is one frame, a still bteStillSecond × 25.
    bool addStep(const QImage& display, const EffectStep& step) override {
        return step.record ? VCDCaiYang(display, 0) : !failed();
    }
    bool addStill(const QImage& display, int seconds) override { return VCDCaiYang(display, seconds); }
    bool finish() override { return Finish(); }
    const QImage& preview() const override { return m_picView; }
    bool fixedStepCounts() const override { return true; }

private:
    void noteFailure();

    QString m_path;
    QString m_sibling; // where the frames go until Finish puts them in place
    QImage m_picView;
    std::unique_ptr<WRDIAN> m_writer;
    std::int64_t m_frames = 0;
    QString m_error;
};
