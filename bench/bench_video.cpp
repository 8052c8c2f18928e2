// The HD video export of the demo album at 1920 x 1080 (the shipped effect mix, 5 s stills,
// the demo's waltz), against libx264 alone encoding the same frames at the same settings in
// the same run: the exported video is decoded and encoded again, less the decoding alone.
// Prints frames per second, the ratio to the encoder alone (aim: 1.3 or less) and how much
// faster than real time the export runs (aim: 4 or more on two cores).
#include "BenchRun.h"
#include "editor/demo/DemoAlbum.h"
#include "editor/export/PlayerLaunch.h"
#include "editor/export/video/VideoEncoder.h"
#include "editor/export/video/VideoExport.h"
#include "model/AlbumFile.h"
#include "model/clsAlbum.h"
#include "player/core/PlayerSession.h"
#include "util/ProgramFolder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
}

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>

namespace {

double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Decodes every frame of the video, and with `encode` sends each to libx264 as the export
// sets it up. Returns the frames decoded.
std::int64_t decodeAndEncode(const QString& path, bool encode, int fps, int quality) {
    // Only a failure to open the file is reported, as -1. The later setup calls are not checked.
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, QFile::encodeName(path).constData(), nullptr, nullptr) < 0) return -1;
    avformat_find_stream_info(format, nullptr);
    const AVCodec* decoder = nullptr;
    // This picks the file's main video stream and sets decoder to the codec that reads it.
    const int stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    AVCodecContext* in = avcodec_alloc_context3(decoder);
    avcodec_parameters_to_context(in, format->streams[stream]->codecpar);
    avcodec_open2(in, decoder, nullptr);
    AVCodecContext* out = nullptr;
    if (encode) {
        const AVCodec* h264 = avcodec_find_encoder_by_name("libx264");
        out = avcodec_alloc_context3(h264);
        out->width = in->width;
        out->height = in->height;
        // A time base of 1/fps lets each frame's pts be its frame count.
        out->time_base = AVRational{1, fps};
        out->framerate = AVRational{fps, 1};
        out->pix_fmt = AV_PIX_FMT_YUV420P;
        // One keyframe every 5 s: at 25 fps, every 125 frames.
        out->gop_size = fps * 5;
        out->colorspace = AVCOL_SPC_BT709;
        out->color_range = AVCOL_RANGE_MPEG;
        AVDictionary* options = nullptr;
        // The preset, the x264 parameters and the crf come from the same constants and quality the
        // export uses, so both encodes do the same work.
        av_dict_set(&options, "preset", VideoEncoder::kPreset, 0);
        av_dict_set(&options, "x264-params", VideoEncoder::kX264Params, 0);
        av_dict_set(&options, "crf", QByteArray::number(quality).constData(), 0);
        avcodec_open2(out, h264, &options);
        av_dict_free(&options);
    }
    AVPacket* packet = av_packet_alloc();
    AVPacket* encoded = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    std::int64_t frames = 0;
    // Encoded packets are thrown away, so only encoding is measured and nothing is written.
    const auto drainEncoder = [&] {
        while (out && avcodec_receive_packet(out, encoded) == 0) av_packet_unref(encoded);
    };
    const auto takeFrames = [&] {
        while (avcodec_receive_frame(in, frame) == 0) {
            if (out) {
                // Frames are renumbered 0, 1, 2... in the encoder's time base. Clearing pict_type
                // lets libx264 choose frame types itself instead of following the decoded ones.
                frame->pts = frames;
                frame->pict_type = AV_PICTURE_TYPE_NONE;
                avcodec_send_frame(out, frame);
                drainEncoder();
            }
            ++frames;
            av_frame_unref(frame);
        }
    };
    // Packets of other streams, such as audio, are skipped.
    while (av_read_frame(format, packet) >= 0) {
        if (packet->stream_index == stream) {
            avcodec_send_packet(in, packet);
            takeFrames();
        }
        av_packet_unref(packet);
    }
    // A null packet flushes the decoder's held frames, and a null frame then flushes the encoder,
    // so every frame is counted and encoded.
    avcodec_send_packet(in, nullptr);
    takeFrames();
    if (out) {
        avcodec_send_frame(out, nullptr);
        drainEncoder();
    }
    av_frame_free(&frame);
    av_packet_free(&encoded);
    av_packet_free(&packet);
    avcodec_free_context(&out);
    avcodec_free_context(&in);
    avformat_close_input(&format);
    return frames;
}

} // namespace

int main(int argc, char** argv) {
    preferOffscreenPlatform();
    QGuiApplication app(argc, argv);
    // The temporary folder and everything built in it are removed when main returns.
    QTemporaryDir dir;
    const QString albumPath = demo::BuildDemoAlbum(dir.path() + "/demo");
    {
        clsAlbum album;
        albumfile::openAlbumFile(album, albumPath);
        RunReport render;
        QString error;
        // Result pictures are brought up to date before the export, so the export is not timed
        // making them. The block closes this album before the session opens its own copy.
        if (!BringAlbumUpToDate(album, albumPath, render, error)) {
            std::fprintf(stderr, "bench_video: %s\n", qPrintable(error));
            return 1;
        }
    }
    // The shipped effect mix, so the export draws what a user's export draws.
    const QString profile = dir.path() + "/playerprofile.ini";
    QFile::copy(programFolder() + "playerprofile.ini", profile);

    VideoSettings settings;
    settings.profilePath = profile;
    const QString out = dir.path() + "/demo.mp4";
    // The session folder is given with a final separator.
    PlayerSession session(dir.path() + '/', profile);
    session.gPlayMode = PlayMode::AviExport;
    albumfile::openAlbumFile(session.gAlbum, albumPath);
    const auto exportStart = std::chrono::steady_clock::now();
    // On POSIX systems std::clock counts the CPU of all the process's threads.
    const std::clock_t exportCpu = std::clock();
    const VideoReport report = ExportVideo(session, out, settings);
    const double exportSeconds = seconds(exportStart);
    const double exportCpuSeconds = double(std::clock() - exportCpu) / CLOCKS_PER_SEC;
    if (!report.ok) {
        std::fprintf(stderr, "bench_video: %s\n", qPrintable(report.error));
        return 1;
    }

    const auto decodeStart = std::chrono::steady_clock::now();
    // The decode-only pass runs first, then decode plus encode. The encoder's time is the
    // difference: for example, 9.0 s less 2.0 s is 7.0 s.
    const std::int64_t decoded = decodeAndEncode(out, false, settings.fps, settings.quality);
    const double decodeSeconds = seconds(decodeStart);
    const auto bothStart = std::chrono::steady_clock::now();
    decodeAndEncode(out, true, settings.fps, settings.quality);
    const double encoderSeconds = seconds(bothStart) - decodeSeconds;

    // Video length from the frame count: for example, 750 frames at 25 fps is 30 s.
    const double videoSeconds = double(report.frames) / settings.fps;
    std::printf("export-video of the demo album at %dx%d, %d fps, quality %d, %s:\n", settings.size.width(),
                settings.size.height(), settings.fps, settings.quality,
                report.hasAudio ? "with music" : "without sound");
    std::printf("  %lld frames (%.1f s of video) in %.2f s: %.1f frames per second, %.2f s CPU\n",
                static_cast<long long>(report.frames), videoSeconds, exportSeconds, report.frames / exportSeconds,
                exportCpuSeconds);
    std::printf("  libx264 alone on the same %lld frames: %.2f s, %.1f frames per second\n",
                static_cast<long long>(decoded), encoderSeconds, decoded / encoderSeconds);
    // Export wall time over the encoder's time alone: 8.4 s against 7.0 s is 1.2.
    std::printf("  ratio to the encoder alone: %.2f (aim 1.3 or less)\n", exportSeconds / encoderSeconds);
    // For example, 30 s of video exported in 6 s is 5.00x.
    std::printf("  faster than real time: %.2fx (aim 4 or more)\n", videoSeconds / exportSeconds);
    return 0;
}
