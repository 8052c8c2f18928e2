/*
 * Records a whole album show into a frame sink, one call of step at a time: the background and
 * front cover, then each category's photo slots, then the back cover. step moves through the
 * phases Opening, Slides, Ending and Done. finish is reached after the ending, when stop is
 * called, or as soon as the sink reports a failure, and it releases any loaded category and closes
 * the sink. Each picture is loaded at the display size, shown through a transition unless the
 * settings ask for a static picture, then held as a still. Only one category's photos are loaded
 * at a time.
 */
#include "player/core/AlbumRecording.h"

#include "model/clsCategory.h"
#include "model/colCategory.h"
#include "picture/clsDC.h"
#include "player/core/PlayerSession.h"
#include "player/core/TransitionRun.h"
#include "player/effects/AviFrameSink.h"
#include "player/effects/clsMovie.h"
#include "util/QuoralisError.h"

#include <algorithm>
#include <cmath>

// Finds the largest size with the design's aspect ratio inside the frame. Worked: design 800x600
// with frame 1920x1080 is wider than the design, so the height stays 1080 and the width is
// round(1080 x 800 / 600) = 1440. An empty frame gives an empty size. A design side below 1, or
// NaN, gives the whole frame. The result is never below 1x1.
QSize fittedDisplaySize(QSizeF design, QSize frame) {
    if (frame.isEmpty()) return {};
    if (!(design.width() >= 1 && design.height() >= 1)) return frame;
    const double designRatio = design.width() / design.height();
    const double frameRatio = double(frame.width()) / frame.height();
    QSize size;
    if (frameRatio > designRatio)
        size = QSize(int(std::nearbyint(frame.height() * designRatio)), frame.height());
    else
        size = QSize(frame.width(), int(std::nearbyint(frame.width() / designRatio)));
    return size.expandedTo(QSize(1, 1));
}

// Delegates to the sink constructor with an AVI sink writing at the configured frame size.
AlbumRecording::AlbumRecording(PlayerSession& session, const QString& aviPath,
                               const RecordingSettings& settings)
    : AlbumRecording(session, std::make_unique<AviFrameSink>(aviPath, settings.frameSize), settings) {}

AlbumRecording::AlbumRecording(PlayerSession& session, std::unique_ptr<ShowSink> sink,
                               const RecordingSettings& settings)
    : m_session(session), m_settings(settings),
      m_displaySize(
          fittedDisplaySize(QSizeF(session.gAlbum.DesignScreenWidth(), session.gAlbum.DesignScreenHeight()),
                            settings.frameSize)),
      m_sink(std::move(sink)), m_movie(std::make_unique<clsMovie>()) {
    m_movie->isVCD = m_sink->fixedStepCounts();
    m_movie->ProfilePath = session.profilePath();
    // The still time is clamped once here, so every still added later uses a value within the
    // stoptime range.
    m_settings.stillSeconds =
        std::clamp(m_settings.stillSeconds, stoptime::kMinSeconds, stoptime::kMaxSeconds);
    // The opening and the ending count as one slide each.
    m_slidesTotal = 2;
    const auto& categories = session.gAlbum.colCategory();
    for (int c = 1; categories && c <= categories->Count(); ++c) {
        clsCategory& category = *categories->Item(c);
        m_slidesTotal += category.CountPhoto();
        m_slidesTotal += !session.fetchThumbnail(category.FrontCover().get()).isEmpty();
        m_slidesTotal += !session.fetchThumbnail(category.BackCover().get()).isEmpty();
    }
}

AlbumRecording::~AlbumRecording() {
    releaseCategory();
}

bool AlbumRecording::ok() const {
    return m_finishedOk && !m_sink->failed();
}

QString AlbumRecording::error() const {
    return m_sink->error();
}

std::int64_t AlbumRecording::framesWritten() const {
    return m_sink->framesWritten();
}

const QImage& AlbumRecording::preview() const {
    return m_sink->preview();
}

// Sink failure is checked before the phase's work, so a failed sink ends the recording without
// doing more. It is checked again after, so a failure during the work ends it in the same call.
// The Slides phase is repeated for as long as recordNextSlot finds a slot.
bool AlbumRecording::step() {
    if (m_sink->failed() && m_phase != Phase::Done) finish();
    switch (m_phase) {
    case Phase::Opening:
        recordOpening();
        m_phase = Phase::Slides;
        break;
    case Phase::Slides:
        if (!recordNextSlot()) m_phase = Phase::Ending;
        break;
    case Phase::Ending:
        recordEnding();
        finish();
        break;
    case Phase::Done:
        return false;
    }
    if (m_sink->failed()) finish();
    return m_phase != Phase::Done;
}

void AlbumRecording::stop() {
    if (m_phase != Phase::Done) finish();
}

bool AlbumRecording::recordAll() {
    while (step()) {
    }
    return ok();
}

// The category is released before the sink is finished. ok() also requires that the sink has not
// failed, so a successful finish alone is not enough.
void AlbumRecording::finish() {
    releaseCategory();
    m_finishedOk = m_sink->finish();
    m_phase = Phase::Done;
}

// An empty path gives a null picture without calling clsDC. Otherwise the picture is scaled to the
// display size and converted to RGB32.
QImage AlbumRecording::loadPicture(const QString& path) const {
    if (path.isEmpty()) return {};
    return clsDC()
        .getScalePictureFromPicFile(path, float(m_displaySize.width()), float(m_displaySize.height()))
        .convertToFormat(QImage::Format_RGB32);
}

// If the sink refuses a transition step, show returns at once, leaving m_now unchanged and adding
// no still. The result of addStill is not checked here; step sees the failure through the sink.
void AlbumRecording::show(const QImage& picture) {
    if (!m_settings.staticPicture) {
        TransitionRun run(*m_movie, m_now, picture, m_displaySize);
        while (run.step())
            if (!m_sink->addStep(run.display(), run.lastStep())) return;
    }
    m_now = TransitionRun::fitted(picture, m_displaySize);
    m_sink->addStill(m_now, m_settings.stillSeconds);
}

// The fitted background becomes both the current picture and the movie's background for
// transitions. If its still is refused, the front cover is skipped and the slide is not counted.
void AlbumRecording::recordOpening() {
    m_background =
        TransitionRun::fitted(loadPicture(m_session.fetchAlbumFile(QStringLiteral("BackgroundPicture.jpg"),
                                                                   QStringLiteral("ResultPicture"))),
                              m_displaySize);
    m_now = m_background;
    m_movie->BackgroundPicture = m_background;
    if (!m_sink->addStill(m_now, m_settings.stillSeconds)) return;
    const QImage cover = loadPicture(m_session.fetchResultPicture(m_session.gAlbum.FrontCover().get()));
    if (!cover.isNull()) show(cover);
    ++m_slidesDone;
}

// The loop advances to the next category whenever the slots run out, skipping categories with no
// slots or with photos that throw, and returns false after the last one. m_categoryLoaded is set
// before LoadPhoto, so a category that throws while loading is still released.
bool AlbumRecording::recordNextSlot() {
    const auto& categories = m_session.gAlbum.colCategory();
    const int count = categories ? categories->Count() : 0;
    while (m_nextSlot >= m_slots.size()) {
        releaseCategory();
        if (++m_category > count) return false;
        try {
            clsCategory& category = *categories->Item(m_category);
            m_categoryLoaded = true;
            category.LoadPhoto();
            m_slots = buildSlots(m_session, category);
        } catch (const QuoralisError&) {
            // A category whose photos cannot be read is left out.
            m_slots.clear();
        }
        m_nextSlot = 0;
    }
    const ThumbnailSlot slot = m_slots[m_nextSlot++];
    ++m_photoPictures;
    bool shown = false;
    try {
        const auto photo = itemOfCategory(*categories->Item(m_category), slot.item);
        const QImage picture = loadPicture(m_session.fetchResultPicture(photo.get()));
        shown = !picture.isNull();
        if (shown) show(picture);
    } catch (const QuoralisError&) {
        // An item that cannot be read is left out, as a missing picture is.
    }
    // Every slot counts toward m_photoPictures. A null picture or a thrown error counts as
    // missing, and the slide is still counted as done.
    if (!shown) ++m_missingPictures;
    ++m_slidesDone;
    return true;
}

// Worked: with 2 missing out of 10 slots, this reads "2 of 10 result pictures are missing or
// cannot be read; they were left out".
QString AlbumRecording::missingText() const {
    if (m_missingPictures == 0) return {};
    return QStringLiteral("%1 of %2 result pictures are missing or cannot be read; they were left out")
        .arg(m_missingPictures)
        .arg(m_photoPictures);
}

void AlbumRecording::recordEnding() {
    const QImage cover = loadPicture(m_session.fetchResultPicture(m_session.gAlbum.BackCover().get()));
    if (!cover.isNull()) show(cover);
    ++m_slidesDone;
}

// The flag makes repeated calls harmless, as when finish is followed by the destructor. The index
// is checked against Count because m_category can be one past the last category.
void AlbumRecording::releaseCategory() {
    if (!m_categoryLoaded) return;
    m_categoryLoaded = false;
    const auto& categories = m_session.gAlbum.colCategory();
    try {
        if (categories && m_category <= categories->Count())
            categories->Item(m_category)->SaveAndReleasePhoto();
    } catch (const QuoralisError&) {
        // Releasing only frees memory here; the album file is never written by the player.
    }
    m_slots.clear();
}
