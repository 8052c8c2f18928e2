#include "editor/export/video/MusicDecoder.h"

#include "editor/export/video/Libav.h"
#include "music/MidiDuration.h"
#include "music/SoundFonts.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}
#include <fluidsynth.h>

#include <QFile>
#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

namespace {

// MP3 and WAV through FFmpeg, resampled to the video's rate in stereo.
class LibavDecoder : public MusicDecoder {
public:
    ~LibavDecoder() override {
        swr_free(&m_swr);
        av_frame_free(&m_frame);
        av_packet_free(&m_packet);
        avcodec_free_context(&m_codec);
        avformat_close_input(&m_format);
    }

    QString open(const QString& path, int sampleRate) {
        quietenLibav();
        // Only plain local files and the music formats an album holds: a demuxer that
        // follows references (playlists, concatenation) must not read other files or the
        // network on behalf of a file in someone's album.
        AVDictionary* options = nullptr;
        av_dict_set(&options, "protocol_whitelist", "file", 0);
        av_dict_set(&options, "format_whitelist", "mp3,wav", 0);
        const QByteArray url = "file:" + QFile::encodeName(path);
        int r = avformat_open_input(&m_format, url.constData(), nullptr, &options);
        av_dict_free(&options);
        if (r < 0) return libavErrorText(r);
        if ((r = avformat_find_stream_info(m_format, nullptr)) < 0) return libavErrorText(r);
        const AVCodec* decoder = nullptr;
        m_stream = av_find_best_stream(m_format, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
        if (m_stream < 0 || !decoder) return QStringLiteral("it holds no sound");
        m_codec = avcodec_alloc_context3(decoder);
        avcodec_parameters_to_context(m_codec, m_format->streams[m_stream]->codecpar);
        if ((r = avcodec_open2(m_codec, decoder, nullptr)) < 0) return libavErrorText(r);
        if (m_codec->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC) {
            const int channels = std::max(1, m_codec->ch_layout.nb_channels);
            av_channel_layout_uninit(&m_codec->ch_layout);
            av_channel_layout_default(&m_codec->ch_layout, channels);
        }
        AVChannelLayout stereo;
        av_channel_layout_default(&stereo, kChannels);
        r = swr_alloc_set_opts2(&m_swr, &stereo, AV_SAMPLE_FMT_FLT, sampleRate, &m_codec->ch_layout,
                                m_codec->sample_fmt, m_codec->sample_rate, 0, nullptr);
        av_channel_layout_uninit(&stereo);
        if (r < 0 || (r = swr_init(m_swr)) < 0) return libavErrorText(r);
        m_frame = av_frame_alloc();
        m_packet = av_packet_alloc();
        // A file whose first sound cannot be decoded is damaged, not merely short.
        if (!fill() && m_buffer.empty()) return QStringLiteral("no sound could be decoded from it");
        return {};
    }

    int read(float* out, int frames) override {
        int done = 0;
        while (done < frames) {
            if (m_at >= m_buffer.size() && !fill()) break;
            const int available = int((m_buffer.size() - m_at) / kChannels);
            const int take = std::min(frames - done, available);
            std::memcpy(out + std::size_t(done) * kChannels, m_buffer.data() + m_at,
                        std::size_t(take) * kChannels * sizeof(float));
            m_at += std::size_t(take) * kChannels;
            done += take;
        }
        return done;
    }

private:
    // Decodes the next samples into the buffer; false at the end.
    bool fill() {
        m_buffer.clear();
        m_at = 0;
        while (m_buffer.empty()) {
            const int r = avcodec_receive_frame(m_codec, m_frame);
            if (r == 0) {
                convert(m_frame);
                continue;
            }
            if (r == AVERROR_EOF || (r != AVERROR(EAGAIN))) {
                // The end, or a decoder that gave up: what the resampler holds comes last.
                if (!m_flushed) {
                    m_flushed = true;
                    convert(nullptr);
                    return !m_buffer.empty();
                }
                return false;
            }
            if (m_drained) {
                avcodec_send_packet(m_codec, nullptr);
                continue;
            }
            const int read = av_read_frame(m_format, m_packet);
            if (read < 0) {
                // The end of the file, or a cut-off one: play what was there.
                m_drained = true;
                avcodec_send_packet(m_codec, nullptr);
                continue;
            }
            if (m_packet->stream_index == m_stream) avcodec_send_packet(m_codec, m_packet); // bad packets are skipped
            av_packet_unref(m_packet);
        }
        return true;
    }

    void convert(const AVFrame* frame) {
        const int in = frame ? frame->nb_samples : 0;
        const int room = swr_get_out_samples(m_swr, in);
        if (room <= 0) return;
        const std::size_t start = m_buffer.size();
        m_buffer.resize(start + std::size_t(room) * kChannels);
        auto* out = reinterpret_cast<std::uint8_t*>(m_buffer.data() + start);
        const int made =
            swr_convert(m_swr, &out, room, frame ? const_cast<const std::uint8_t**>(frame->extended_data) : nullptr, in);
        m_buffer.resize(start + std::size_t(std::max(0, made)) * kChannels);
    }

    AVFormatContext* m_format = nullptr;
    AVCodecContext* m_codec = nullptr;
    SwrContext* m_swr = nullptr;
    AVFrame* m_frame = nullptr;
    AVPacket* m_packet = nullptr;
    int m_stream = -1;
    bool m_drained = false;
    bool m_flushed = false;
    std::vector<float> m_buffer;
    std::size_t m_at = 0;
};

// FluidSynth prints its warnings on the terminal; failures reach the user as our messages.
void quietenFluidSynth() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (!qEnvironmentVariableIsEmpty("QUORALIS_DEBUG")) return;
        for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
            fluid_set_log_function(level, nullptr, nullptr);
    });
}

// MIDI rendered offline: the player counts time in samples, not on the clock.
class MidiDecoder : public MusicDecoder {
public:
    ~MidiDecoder() override {
        if (m_player) {
            fluid_player_stop(m_player);
            delete_fluid_player(m_player);
        }
        if (m_synth) delete_fluid_synth(m_synth);
        if (m_settings) delete_fluid_settings(m_settings);
    }

    QString open(const QString& path, int sampleRate) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return file.errorString();
        const QByteArray data = file.readAll();
        const auto length = midiDurationMs(data);
        if (!length) return QStringLiteral("it is not a MIDI file that can be played");
        // A few seconds more than the file's own length: the last notes ring out, and a file
        // whose tempo FluidSynth reads otherwise still ends.
        m_framesLeft = (*length + 3000) * sampleRate / 1000;
        m_tail = sampleRate / 2;
        const QString fonts = chooseSoundFonts(qEnvironmentVariable("SDL_SOUNDFONTS"), defaultSoundFontCandidates());
        if (fonts.isEmpty()) return QStringLiteral("no General MIDI sound font is installed");
        quietenFluidSynth();
        m_settings = new_fluid_settings();
        fluid_settings_setnum(m_settings, "synth.sample-rate", sampleRate);
        fluid_settings_setstr(m_settings, "player.timing-source", "sample");
        fluid_settings_setint(m_settings, "synth.lock-memory", 0);
        // FluidSynth's default gain leaves General MIDI pieces far quieter than recordings.
        fluid_settings_setnum(m_settings, "synth.gain", 0.6);
        m_synth = new_fluid_synth(m_settings);
        if (!m_synth) return QStringLiteral("the MIDI synthesizer could not be started");
        bool loaded = false;
        for (const QString& font : fonts.split(u';', Qt::SkipEmptyParts))
            loaded |= fluid_synth_sfload(m_synth, QFile::encodeName(font).constData(), 1) != FLUID_FAILED;
        if (!loaded) return QStringLiteral("the sound font %1 could not be loaded").arg(fonts);
        m_player = new_fluid_player(m_synth);
        if (!m_player || fluid_player_add_mem(m_player, data.constData(), std::size_t(data.size())) != FLUID_OK ||
            fluid_player_play(m_player) != FLUID_OK)
            return QStringLiteral("it is not a MIDI file that can be played");
        return {};
    }

    int read(float* out, int frames) override {
        if (fluid_player_get_status(m_player) != FLUID_PLAYER_PLAYING) {
            // Past the last event: the notes still sounding ring out briefly.
            frames = int(std::min<std::int64_t>(frames, m_tail));
            m_tail -= frames;
        }
        // A file whose events FluidSynth reads as longer than its own length still ends.
        frames = int(std::min<std::int64_t>(frames, m_framesLeft));
        if (frames <= 0) return 0;
        fluid_synth_write_float(m_synth, frames, out, 0, kChannels, out, 1, kChannels);
        m_framesLeft -= frames;
        return frames;
    }

private:
    fluid_settings_t* m_settings = nullptr;
    fluid_synth_t* m_synth = nullptr;
    fluid_player_t* m_player = nullptr;
    std::int64_t m_framesLeft = 0;
    std::int64_t m_tail = 0;
};

bool looksLikeMidi(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(4) == "MThd";
}

} // namespace

std::unique_ptr<MusicDecoder> MusicDecoder::open(const QString& path, int sampleRate, QString* why) {
    QString problem;
    std::unique_ptr<MusicDecoder> decoder;
    if (!QFile::exists(path)) {
        problem = QStringLiteral("the file is missing");
    } else if (looksLikeMidi(path)) {
        auto midi = std::make_unique<MidiDecoder>();
        problem = midi->open(path, sampleRate);
        decoder = std::move(midi);
    } else {
        auto sound = std::make_unique<LibavDecoder>();
        problem = sound->open(path, sampleRate);
        decoder = std::move(sound);
    }
    if (problem.isEmpty()) return decoder;
    if (why) *why = problem;
    return nullptr;
}
