#include "player/core/PlayerCommandLine.h"

#include "util/LeadingNumber.h"

#include <QRegularExpression>
#include <array>
#include <limits>
#include <utility>

namespace {

// The value of a "NAME=value" part. The names never hold "=", a path may: the value is
// everything after the first one.
QString valueOfPart(const QString& part) {
    return part.mid(part.indexOf(u'=') + 1);
}

PlayMode modeOf(const QString& commandLine) {
    static const std::array<std::pair<const char*, PlayMode>, 7> kStarts{{
        {"/1", PlayMode::EditorPlay},
        {"/2", PlayMode::AviExport},
        {"*S", PlayMode::ExeAlbum},
        {"/S", PlayMode::ScreenSaver},
        {"/P", PlayMode::Preview},
        {"/A", PlayMode::ChangePassword},
        {"/C", PlayMode::Configure},
    }};
    const QString start = commandLine.trimmed().toUpper().left(2);
    for (const auto& [text, mode] : kStarts)
        if (start == QLatin1String(text)) return mode;
    return PlayMode::None;
}

} // namespace

PlayerCommandLine parsePlayerCommandLine(const QString& commandLine) {
    PlayerCommandLine result;
    result.mode = modeOf(commandLine);
    if (result.mode == PlayMode::None) return result;
    result.parts = commandLine.split(u'*');
    const QStringList& parts = result.parts;
    switch (result.mode) {
    case PlayMode::AviExport:
        result.aviFile = parts.value(2);
        [[fallthrough]];
    case PlayMode::EditorPlay:
        result.albumFile = parts.value(1);
        break;
    case PlayMode::ExeAlbum:
    case PlayMode::ScreenSaver:
    case PlayMode::Preview: {
        // The package path is the rest of the line after the first "*DATAFILE=": it may hold
        // "*" itself, and the launcher always puts it last.
        static const QRegularExpression kData(QStringLiteral("\\*STARTLOC=([^*]*)\\*DATAFILE="),
                                              QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch data = kData.match(commandLine);
        if (data.hasMatch()) {
            result.dataFile = commandLine.mid(data.capturedEnd());
            result.dataStart = leadingNumber(data.captured(1));
        } else if (parts.size() >= 3) {
            result.dataFile = valueOfPart(parts.last());
            result.dataStart = leadingNumber(valueOfPart(parts[parts.size() - 2]));
        }
        break;
    }
    default:
        break;
    }
    if (result.mode == PlayMode::Preview || result.mode == PlayMode::ChangePassword) {
        const std::int64_t handle = leadingNumber(parts.value(0).trimmed().mid(3), &result.hasWindowHandle);
        // A handle is a 32-bit number; anything else names no window.
        result.hasWindowHandle = result.hasWindowHandle &&
                                 handle >= std::numeric_limits<std::int32_t>::min() &&
                                 handle <= std::numeric_limits<std::uint32_t>::max();
        if (result.hasWindowHandle) result.windowHandle = handle;
    }
    return result;
}
