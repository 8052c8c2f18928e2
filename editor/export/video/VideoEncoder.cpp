/*
 * Writes an MP4 through FFmpeg, with the encoding done on a worker thread. The constructor makes
 * the sibling file and sets up the muxer over the class's own write and seek callbacks. It then
 * sets up H.264 and, if asked, AAC, writes the header and starts the worker. The caller draws into
 * one shared YUV frame with setPicture, queues references to it with repeat and queues sound with
 * addAudio. hand keeps at most two jobs queued, and work encodes them in order. finish lets the
 * worker empty the queue and joins it, flushes both encoders, writes the index, syncs, closes and
 * renames. A failure or abandon removes the sibling, and only the first error text is kept.
 */
#include "editor/export/video/VideoEncoder.h"

#include "editor/export/video/Libav.h"
#include "util/CheckedWrite.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {



} // namespace

// A picture to send `count` times, or sound samples.
struct VideoEncoder::Job {
    // A clone that shares the drawn frame's buffer; it is freed after encoding, or when the job is
    // dropped.
    AVFrame* picture = nullptr; // a reference of its own
    std::int64_t count = 0;
    std::vector<float> samples;
};

// Set up by the constructor, used by the worker while it runs, and used by finish only after the
// join.
struct VideoEncoder::Codecs {
    int fd = -1;
    int ioErrno = 0; // the system's reason for the first failed write or seek
    AVFormatContext* format = nullptr;
    AVIOContext* io = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    AVStream* videoStream = nullptr;
    AVStream* audioStream = nullptr;
    AVFrame* picture = nullptr;
    AVFrame* sound = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* sws = nullptr;
    QSize swsSize;
    // With a frame size of 1024 and stereo, a whole frame needs 2048 floats; anything fewer waits
    // here.
    std::vector<float> pending; // interleaved samples short of a whole AAC frame
    // Presentation stamps: frames count in 1/fps units, samples in 1/sampleRate units.
    std::int64_t framesEncoded = 0;
    std::int64_t samplesEncoded = 0;

    // The muxer writes through our own descriptor: every write and seek is checked, and the
    // file is synced before it replaces the named one.
    static int write(void* opaque, std::uint8_t* data, int size) {
        auto* self = static_cast<Codecs*>(opaque);
        int done = 0;
        // Loops over short writes and retries when a signal interrupts one.
        while (done < size) {
            const ssize_t n = ::write(self->fd, data + done, std::size_t(size - done));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                // A write that moves no bytes is taken as a full disk. Only the first errno is
                // kept, so fail() reports the system's reason rather than FFmpeg's echo of it.
                if (!self->ioErrno) self->ioErrno = n < 0 ? errno : ENOSPC;
                return AVERROR(self->ioErrno);
            }
            done += int(n);
        }
        return size;
    }
    static std::int64_t seek(void* opaque, std::int64_t offset, int whence) {
        auto* self = static_cast<Codecs*>(opaque);
        // AVSEEK_SIZE asks for the file's size without moving, so it is answered with fstat.
        if (whence & AVSEEK_SIZE) {
            struct stat st {};
            return ::fstat(self->fd, &st) == 0 ? std::int64_t(st.st_size) : AVERROR(errno);
        }
        // The AVSEEK_FORCE bit is cleared so lseek gets a plain SEEK_SET, SEEK_CUR or SEEK_END.
        const off_t at = ::lseek(self->fd, offset, whence & ~AVSEEK_FORCE);
        if (at < 0) {
            if (!self->ioErrno) self->ioErrno = errno;
            return AVERROR(errno);
        }
        return at;
    }

    ~Codecs() {
        sws_freeContext(sws);
        av_packet_free(&packet);
        av_frame_free(&sound);
        av_frame_free(&picture);
        avcodec_free_context(&audio);
        avcodec_free_context(&video);
        if (io) {
            // The I/O buffer is released on its own before its context.
            av_freep(&io->buffer);
            avio_context_free(&io);
        }
        if (format) {
            // pb is detached because the I/O context it points to was freed just above.
            format->pb = nullptr;
            avformat_free_context(format);
        }
        // finish sets fd to -1 after closing it, so it is never closed twice.
        if (fd >= 0) ::close(fd);
    }
};

VideoEncoder::VideoEncoder(const QString& path, const Format& format)
    : m_path(path), m_format(format), m_av(std::make_unique<Codecs>()) {
    quietenLibav();
    open();
    // The worker starts only after a successful open; otherwise the error stays set and every
    // later call returns false.
    if (!failed()) m_worker = std::thread([this] { work(); });
}

// Every step that fails returns through fail(); whatever was already made is freed by ~Codecs.
void VideoEncoder::open() {
    const Format& format = m_format;
    QString why;
    m_sibling = checkedwrite::createSibling(m_path, &why);
    if (m_sibling.isEmpty()) {
        setError(QStringLiteral("The video file %1 is not written: no new file can be made in its folder (%2).")
                     .arg(m_path, why));
        return;
    }
    Codecs& av = *m_av;
    // The sibling is opened again by name, and O_NOFOLLOW refuses a symbolic link put at that
    // name.
    av.fd = ::open(QFile::encodeName(m_sibling).constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (av.fd < 0) return fail(QStringLiteral("opening it"), AVERROR(errno));

    const QByteArray url = QFile::encodeName(m_sibling);
    // The name only labels the context; the file is reached through av.io below.
    int r = avformat_alloc_output_context2(&av.format, nullptr, "mp4", url.constData());
    if (r < 0) return fail(QStringLiteral("setting up MP4"), r);
    constexpr int kBufferSize = 1 << 16;
    auto* buffer = static_cast<unsigned char*>(av_malloc(kBufferSize));
    // It is write-only, and its opaque pointer is &av, so the static callbacks reach this Codecs.
    av.io = avio_alloc_context(buffer, kBufferSize, 1, &av, nullptr, &Codecs::write, &Codecs::seek);
    if (!av.io) {
        // No context took the buffer, so it is freed here.
        av_free(buffer);
        return fail(QStringLiteral("setting up MP4"), AVERROR(ENOMEM));
    }
    av.format->pb = av.io;
    // With this flag the muxer wants the codec headers in extradata, so both encoders are told so
    // below.
    const bool globalHeader = av.format->oformat->flags & AVFMT_GLOBALHEADER;

    const AVCodec* h264 = avcodec_find_encoder_by_name("libx264");
    if (!h264) return fail(QStringLiteral("finding FFmpeg's libx264 encoder"), AVERROR_ENCODER_NOT_FOUND);
    av.video = avcodec_alloc_context3(h264);
    av.video->width = format.size.width();
    av.video->height = format.size.height();
    // A time base of 1/fps makes pts a frame count: at 25 fps, frame 50 falls at 2 s.
    av.video->time_base = AVRational{1, format.fps};
    av.video->framerate = AVRational{format.fps, 1};
    av.video->pix_fmt = AV_PIX_FMT_YUV420P;
    av.video->gop_size = format.fps * 5; // a key frame every 5 s: seeking stays quick
    av.video->colorspace = AVCOL_SPC_BT709;
    av.video->color_primaries = AVCOL_PRI_BT709;
    av.video->color_trc = AVCOL_TRC_BT709;
    // This is limited range, matching the 16/128 black below and the target range set for swscale.
    av.video->color_range = AVCOL_RANGE_MPEG;
    if (globalHeader) av.video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    AVDictionary* options = nullptr;
    av_dict_set(&options, "preset", kPreset, 0);
    av_dict_set(&options, "x264-params", kX264Params, 0);
    av_dict_set(&options, "crf", QByteArray::number(format.quality).constData(), 0);
    r = avcodec_open2(av.video, h264, &options);
    av_dict_free(&options);
    if (r < 0) return fail(QStringLiteral("opening the H.264 encoder"), r);
    av.videoStream = avformat_new_stream(av.format, nullptr);
    if (!av.videoStream) return fail(QStringLiteral("setting up MP4"), AVERROR(ENOMEM));
    // The muxer may change the stream's time base when it writes the header, which is why drain
    // rescales every packet.
    av.videoStream->time_base = av.video->time_base;
    av.videoStream->avg_frame_rate = av.video->framerate;
    avcodec_parameters_from_context(av.videoStream->codecpar, av.video);

    av.picture = av_frame_alloc();
    av.picture->format = AV_PIX_FMT_YUV420P;
    av.picture->width = av.video->width;
    av.picture->height = av.video->height;
    if ((r = av_frame_get_buffer(av.picture, 0)) < 0) return fail(QStringLiteral("making a frame"), r);
    // Black in video range: what no picture covers (the letterbox) is never converted again.
    for (int plane = 0; plane < 3; ++plane) {
        // Chroma planes are half height, rounded up: 1081 rows give 541. Whole linesizes are
        // filled, padding included.
        const int rows = plane ? (av.picture->height + 1) / 2 : av.picture->height;
        // Y at 16 and U and V at 128 make black in limited range.
        std::memset(av.picture->data[plane], plane ? 128 : 16, std::size_t(av.picture->linesize[plane]) * rows);
    }

    if (format.channels > 0) {
        const AVCodec* aac = avcodec_find_encoder(AV_CODEC_ID_AAC);
        if (!aac) return fail(QStringLiteral("finding FFmpeg's AAC encoder"), AVERROR_ENCODER_NOT_FOUND);
        av.audio = avcodec_alloc_context3(aac);
        av.audio->sample_fmt = AV_SAMPLE_FMT_FLTP;
        av.audio->sample_rate = format.sampleRate;
        av_channel_layout_default(&av.audio->ch_layout, format.channels);
        // With stereo this is 192000 bit/s.
        av.audio->bit_rate = 96000 * format.channels;
        av.audio->time_base = AVRational{1, format.sampleRate};
        if (globalHeader) av.audio->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        if ((r = avcodec_open2(av.audio, aac, nullptr)) < 0) return fail(QStringLiteral("opening the AAC encoder"), r);
        av.audioStream = avformat_new_stream(av.format, nullptr);
        if (!av.audioStream) return fail(QStringLiteral("setting up MP4"), AVERROR(ENOMEM));
        av.audioStream->time_base = av.audio->time_base;
        avcodec_parameters_from_context(av.audioStream->codecpar, av.audio);
        av.sound = av_frame_alloc();
        av.sound->format = AV_SAMPLE_FMT_FLTP;
        av.sound->sample_rate = format.sampleRate;
        // The buffer is sized for the encoder's frame size; finish reuses it for a shorter last
        // frame by lowering nb_samples.
        av.sound->nb_samples = av.audio->frame_size;
        av_channel_layout_copy(&av.sound->ch_layout, &av.audio->ch_layout);
        if ((r = av_frame_get_buffer(av.sound, 0)) < 0) return fail(QStringLiteral("making a sound frame"), r);
    }
    av.packet = av_packet_alloc();

    // The index goes to the front once the file is whole, so it plays while downloading.
    AVDictionary* muxing = nullptr;
    // Faststart moves data within the file when the trailer is written, which needs the seek
    // callback.
    av_dict_set(&muxing, "movflags", "+faststart", 0);
    r = avformat_write_header(av.format, &muxing);
    av_dict_free(&muxing);
    if (r < 0) return fail(QStringLiteral("writing the MP4 header"), r);
}

VideoEncoder::~VideoEncoder() {
    // Ending the object without finish gives the file up.
    if (!m_done) abandon();
}

bool VideoEncoder::hasAudio() const {
    // m_av is reset after finish or abandon, so this is false afterwards.
    return m_av && m_av->audio;
}

bool VideoEncoder::failed() const {
    std::lock_guard hold(m_lock);
    return !m_error.isEmpty();
}

QString VideoEncoder::error() const {
    std::lock_guard hold(m_lock);
    return m_error;
}

void VideoEncoder::setError(const QString& text) {
    std::lock_guard hold(m_lock);
    // The first error wins. The notify wakes a caller blocked in hand().
    if (m_error.isEmpty()) m_error = text;
    m_changed.notify_all();
}

void VideoEncoder::fail(const QString& what, int averror) {
    // When a write or seek has failed, the system's reason is shown, because FFmpeg's code then
    // only repeats it.
    const QString reason = m_av && m_av->ioErrno ? QString::fromLocal8Bit(std::strerror(m_av->ioErrno))
                                                 : libavErrorText(averror);
    setError(QStringLiteral("The video file %1 could not be written: %2 failed (%3).").arg(m_path, what, reason));
}

void VideoEncoder::hand(Job job) {
    std::unique_lock hold(m_lock);
    // Two pictures ahead at most: enough to keep both sides busy, little memory.
    m_changed.wait(hold, [&] { return m_jobs.size() < 2 || !m_error.isEmpty(); });
    if (!m_error.isEmpty()) {
        // After a failure the job is refused, and its picture reference is freed here.
        av_frame_free(&job.picture);
        return;
    }
    m_jobs.push_back(std::move(job));
    m_changed.notify_all();
}

void VideoEncoder::work() {
    while (true) {
        Job job;
        {
            std::unique_lock hold(m_lock);
            m_changed.wait(hold, [&] { return !m_jobs.empty() || m_stopping; });
            // When stopping without discard, queued jobs are still taken in order; the thread
            // returns only once the queue is empty. After an error or with discard, queued jobs
            // are dropped.
            if (m_jobs.empty() || m_discard || !m_error.isEmpty()) {
                for (Job& left : m_jobs) av_frame_free(&left.picture);
                m_jobs.clear();
                m_changed.notify_all();
                if (m_stopping) return;
                continue;
            }
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
            // This frees a slot for a caller waiting in hand().
            m_changed.notify_all();
        }
        // Encoding runs outside the lock, so the caller can draw the next picture meanwhile.
        if (job.picture) {
            encodePicture(job.picture, job.count);
            av_frame_free(&job.picture);
        } else {
            encodeAudio(job.samples);
        }
    }
}

void VideoEncoder::stopWorking(bool discard) {
    // The thread is not joinable if open failed or if it was already joined, so a second stop does
    // nothing.
    if (!m_worker.joinable()) return;
    {
        std::lock_guard hold(m_lock);
        m_stopping = true;
        // Discard drops queued jobs; without it the worker encodes them all first.
        m_discard = discard;
        m_changed.notify_all();
    }
    m_worker.join();
}

bool VideoEncoder::setPicture(const QImage& picture, QPoint at) {
    if (failed()) return false;
    Codecs& av = *m_av;
    // Rounds down to even numbers: (5, 3) becomes (4, 2).
    const int x = at.x() & ~1, y = at.y() & ~1;
    // The picture must lie wholly inside the format's frame.
    if (picture.format() != QImage::Format_RGB32 || picture.isNull() || x < 0 || y < 0 ||
        x + picture.width() > m_format.size.width() || y + picture.height() > m_format.size.height()) {
        fail(QStringLiteral("taking a picture of the wrong size or format"), AVERROR(EINVAL));
        return false;
    }
    // A frame still waiting to be encoded is copied first, not drawn over.
    if (const int r = av_frame_make_writable(av.picture); r < 0) {
        fail(QStringLiteral("making a frame"), r);
        return false;
    }
    // The same size every time but for the first: the conversion is set up once. QImage's
    // RGB32 lies in memory as B, G, R, X. There is no scaling, so the quickest filter only
    // decides how four pixels share their colour.
    SwsContext* sws = sws_getCachedContext(av.sws, picture.width(), picture.height(), AV_PIX_FMT_BGRA,
                                           picture.width(), picture.height(), AV_PIX_FMT_YUV420P,
                                           SWS_FAST_BILINEAR, nullptr, nullptr, nullptr);
    if (!sws) {
        fail(QStringLiteral("setting up the colour conversion"), AVERROR(EINVAL));
        return false;
    }
    // This runs only for a new context or size. Both sides use BT.709, the source is full range
    // and the target limited, brightness is 0, and contrast and saturation are 1.0 in 16.16 fixed
    // point.
    if (sws != av.sws || picture.size() != av.swsSize) {
        sws_setColorspaceDetails(sws, sws_getCoefficients(SWS_CS_ITU709), 1, sws_getCoefficients(SWS_CS_ITU709), 0,
                                 0, 1 << 16, 1 << 16);
        av.sws = sws;
        av.swsSize = picture.size();
    }
    const std::uint8_t* source[1] = {picture.constBits()};
    const int stride[1] = {int(picture.bytesPerLine())};
    // Chroma targets sit at half the coordinates, which is why x and y must be even.
    std::uint8_t* target[3] = {av.picture->data[0] + std::ptrdiff_t(y) * av.picture->linesize[0] + x,
                               av.picture->data[1] + std::ptrdiff_t(y / 2) * av.picture->linesize[1] + x / 2,
                               av.picture->data[2] + std::ptrdiff_t(y / 2) * av.picture->linesize[2] + x / 2};
    // Only the picture's own rectangle of the frame is written.
    sws_scale(sws, source, stride, 0, picture.height(), target, av.picture->linesize);
    return true;
}

bool VideoEncoder::repeat(std::int64_t count) {
    if (failed()) return false;
    // A count of zero or less queues nothing.
    if (count <= 0) return true;
    Job job;
    job.picture = av_frame_clone(m_av->picture);
    if (!job.picture) {
        fail(QStringLiteral("making a frame"), AVERROR(ENOMEM));
        return false;
    }
    job.count = count;
    // This is counted at hand-over, before any encoding.
    m_frames += count;
    hand(std::move(job));
    return !failed();
}

bool VideoEncoder::addAudio(const float* interleaved, int frames) {
    if (failed() || !hasAudio() || frames <= 0) return !failed();
    Job job;
    // frames × channels floats are copied, so the caller may reuse its buffer at once.
    job.samples.assign(interleaved, interleaved + std::size_t(frames) * m_format.channels);
    m_audioSamples += frames;
    hand(std::move(job));
    return !failed();
}

void VideoEncoder::encodePicture(AVFrame* picture, std::int64_t count) {
    Codecs& av = *m_av;
    for (std::int64_t i = 0; i < count && !failed(); ++i) {
        // Each repeat gets the next stamp: three repeats after ten frames get 10, 11 and 12.
        picture->pts = av.framesEncoded++;
        if (const int r = avcodec_send_frame(av.video, picture); r < 0) {
            fail(QStringLiteral("encoding a frame"), r);
            break;
        }
        // Taking packets out after each send keeps later sends from being refused while output is
        // waiting.
        drain(true);
    }
}

void VideoEncoder::encodeAudio(const std::vector<float>& samples) {
    Codecs& av = *m_av;
    av.pending.insert(av.pending.end(), samples.begin(), samples.end());
    const int frameSize = av.audio->frame_size;
    while (int(av.pending.size()) >= frameSize * m_format.channels && !failed()) encodeAudioFrame(frameSize);
}

bool VideoEncoder::encodeAudioFrame(int frames) {
    Codecs& av = *m_av;
    const int channels = m_format.channels;
    if (const int r = av_frame_make_writable(av.sound); r < 0) {
        fail(QStringLiteral("making a sound frame"), r);
        return false;
    }
    av.sound->nb_samples = frames;
    for (int c = 0; c < channels; ++c) {
        auto* plane = reinterpret_cast<float*>(av.sound->data[c]);
        // Splits interleaved L R L R samples into one plane per channel.
        for (int i = 0; i < frames; ++i) plane[i] = av.pending[std::size_t(i) * channels + c];
    }
    av.pending.erase(av.pending.begin(), av.pending.begin() + std::ptrdiff_t(frames) * channels);
    // The stamp counts samples, matching the 1/sampleRate time base.
    av.sound->pts = av.samplesEncoded;
    if (const int r = avcodec_send_frame(av.audio, av.sound); r < 0) {
        fail(QStringLiteral("encoding sound"), r);
        return false;
    }
    av.samplesEncoded += frames;
    return drain(false);
}

bool VideoEncoder::drain(bool video) {
    Codecs& av = *m_av;
    AVCodecContext* codec = video ? av.video : av.audio;
    AVStream* stream = video ? av.videoStream : av.audioStream;
    while (!failed()) {
        const int r = avcodec_receive_packet(codec, av.packet);
        // EAGAIN means the encoder wants more input; EOF means a flushed encoder has given
        // everything.
        if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) break;
        if (r < 0) {
            fail(video ? QStringLiteral("encoding a frame") : QStringLiteral("encoding sound"), r);
            break;
        }
        av_packet_rescale_ts(av.packet, codec->time_base, stream->time_base);
        av.packet->stream_index = stream->index;
        // A failed write sets the error, which ends the loop through failed().
        if (const int w = av_interleaved_write_frame(av.format, av.packet); w < 0)
            fail(QStringLiteral("writing"), w);
    }
    return !failed();
}

bool VideoEncoder::finish() {
    // A second call only reports the first call's outcome.
    if (m_done) return !failed();
    // The worker empties the queue first; from here on the encoding runs on this thread.
    stopWorking(false);
    Codecs& av = *m_av;
    // No frames means no file: the error leads to abandon below.
    if (!failed() && m_frames == 0) setError(QStringLiteral("The video file %1 was not written: no frames.").arg(m_path));
    if (!failed() && hasAudio()) {
        // A last sound frame shorter than the rest takes whatever samples are left.
        if (!av.pending.empty()) encodeAudioFrame(int(av.pending.size()) / m_format.channels);
        // A null frame puts the encoder into flush mode, so drain takes the rest of its packets.
        if (!failed()) avcodec_send_frame(av.audio, nullptr);
        drain(false);
    }
    if (!failed()) {
        avcodec_send_frame(av.video, nullptr);
        drain(true);
    }
    if (!failed()) {
        if (const int r = av_write_trailer(av.format); r < 0) fail(QStringLiteral("writing the index"), r);
    }
    if (!failed()) {
        // Pushes the I/O buffer into the descriptor before the sync.
        avio_flush(av.io);
        if (av.io->error < 0) fail(QStringLiteral("writing"), av.io->error);
    }
    // The sync comes before the rename, so the file that replaces the named one is whole on the
    // disk.
    if (!failed() && ::fsync(av.fd) != 0) {
        av.ioErrno = errno;
        fail(QStringLiteral("syncing to the disk"), AVERROR(errno));
    }
    if (failed()) {
        abandon();
        return false;
    }
    // fd is cleared before the close, so ~Codecs does not close it again even when close fails.
    const int fd = av.fd;
    av.fd = -1;
    if (::close(fd) != 0) {
        av.ioErrno = errno;
        fail(QStringLiteral("closing"), AVERROR(errno));
        abandon();
        return false;
    }
    m_av.reset();
    QString why;
    if (!checkedwrite::replaceWithSibling(m_sibling, m_path, &why)) {
        setError(QStringLiteral("The video file %1 could not be written: %2.").arg(m_path, why));
        // m_done keeps the destructor from calling abandon.
        m_done = true;
        return false;
    }
    m_done = true;
    return true;
}

void VideoEncoder::abandon() {
    // An earlier error keeps its own text; only a plain cancel reports this one.
    setError(QStringLiteral("The video file %1 was not written: the export was cancelled.").arg(m_path));
    stopWorking(true);
    m_av.reset();
    // The partial file is removed, and m_sibling is cleared so that a later call has nothing left
    // to remove.
    if (!m_sibling.isEmpty()) QFile::remove(m_sibling);
    m_sibling.clear();
    m_done = true;
}
