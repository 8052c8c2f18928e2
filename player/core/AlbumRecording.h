#pragma once

#include "player/core/SlideSlots.h"
#include "player/core/StopTime.h"

#include <QImage>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class ShowSink;
class clsMovie;
class PlayerSession;

struct RecordingSettings {
    QSize frameSize{352, 288};
    int stillSeconds = stoptime::kShowDefaultSeconds; // each picture stays this long; 0 records one frame
    bool staticPicture = false;                       // stills only, no transitions
};

// The album's design size fitted into the frame keeping its aspect ratio; the frame size
// itself when the design size is not usable.
QSize fittedDisplaySize(QSizeF design, QSize frame);

// Records an album the way the show runs: the background as a still, the
// album front cover, every category's thumbnail strip in order (front cover, photos, back
// cover), the album back cover. Every picture arrives by a transition (unless static
// pictures are asked for) and then stays for its still. Items whose result picture is
// missing or cannot be read are left out. The caller drives it with step(), so a window
// stays responsive and a command-line run simply loops.
class AlbumRecording {
public:
    // Into an AVI file.
    AlbumRecording(PlayerSession& session, const QString& aviPath, const RecordingSettings& settings);
    // Into any sink (a video); the frame size of `settings` is the sink's.
    AlbumRecording(PlayerSession& session, std::unique_ptr<ShowSink> sink, const RecordingSettings& settings);
    ~AlbumRecording();
    AlbumRecording(const AlbumRecording&) = delete;
    AlbumRecording& operator=(const AlbumRecording&) = delete;

    // Records the next piece: the opening (background, album front cover), one slot, or the
    // ending (album back cover, after which the file is finished). False when nothing is
    // left: the album's end was recorded, stop() was called or the file failed.
    bool step();
    // Ends early and finishes the file.
    void stop();
    // Steps until the end; true when the whole file was written.
    bool recordAll();

    bool finished() const { return m_phase == Phase::Done; }
    // The file was written whole (meaningful once finished).
    bool ok() const;
    QString error() const;
    std::int64_t framesWritten() const;
    int slidesDone() const { return m_slidesDone; }
    int slidesTotal() const { return m_slidesTotal; }
    // Photos whose result picture could not be found or read, of the photos recorded so far:
    // a recording of the background alone is no success to keep quiet about.
    int missingPictures() const { return m_missingPictures; }
    int photoPictures() const { return m_photoPictures; }
    // "N of M result pictures are missing" when any is; "" otherwise.
    QString missingText() const;
    QSize displaySize() const { return m_displaySize; }
    // The last frame as recorded.
    const QImage& preview() const;

private:
    enum class Phase { Opening, Slides, Ending, Done };

    void recordOpening();
    bool recordNextSlot();
    void recordEnding();
    void finish();
    // Shows a picture: a transition from the picture now shown, then its still.
    void show(const QImage& picture);
    QImage loadPicture(const QString& path) const;
    void releaseCategory();

    PlayerSession& m_session;
    RecordingSettings m_settings;
    QSize m_displaySize;
    std::unique_ptr<ShowSink> m_sink;
    std::unique_ptr<clsMovie> m_movie; // the effect engine, in the sink's form
    Phase m_phase = Phase::Opening;
    int m_missingPictures = 0;
    int m_photoPictures = 0;
    QImage m_background;
    QImage m_now;
    int m_category = 0; // 1-based index of the category being recorded, 0 before the first
    bool m_categoryLoaded = false;
    std::vector<ThumbnailSlot> m_slots;
    std::size_t m_nextSlot = 0;
    int m_slidesDone = 0;
    int m_slidesTotal = 0;
    bool m_finishedOk = false;
};
