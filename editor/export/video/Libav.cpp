/*
 * Small FFmpeg helpers: silences libav's logging once, unless QUORALIS_DEBUG is set, and turns
 * AVERROR codes into readable text.
 */
#include "editor/export/video/Libav.h"

extern "C" {
#include <libavutil/error.h>
#include <libavutil/log.h>
}

#include <mutex>

void quietenLibav() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (qEnvironmentVariableIsEmpty("QUORALIS_DEBUG")) av_log_set_level(AV_LOG_QUIET);
    });
}

QString libavErrorText(int averror) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(averror, text, sizeof text);
    return QString::fromLocal8Bit(text);
}
