/*
 * Converts between enumMusicType and the names used in album texts and file extensions. Unknown
 * names fall back to WAV, and unknown extensions keep the caller's current type.
 */
#include "music/MusicTypes.h"

QString MusicTypeName(enumMusicType type) {
    switch (type) {
    case enumMusicType::Mp3:
        return QStringLiteral("MP3");
    case enumMusicType::MIDI:
        return QStringLiteral("MIDI");
    // Also covers values outside the enum, such as 0 for an item that never had a type.
    default:
        return QStringLiteral("WAV");
    }
}

enumMusicType MusicTypeFromName(const QString& name) {
    const QString upper = name.toUpper();
    if (upper == u"MP3") return enumMusicType::Mp3;
    if (upper == u"MID" || upper == u"MIDI") return enumMusicType::MIDI;
    return enumMusicType::WAV;
}

enumMusicType MusicTypeFromExtension(const QString& fileName, enumMusicType current) {
    // Only the last dot counts, so "a.mp3.mid" is MIDI.
    const qsizetype dot = fileName.lastIndexOf(u'.');
    if (dot < 0) return current;
    const QString extension = fileName.mid(dot + 1).toUpper();
    if (extension == u"MID" || extension == u"MIDI") return enumMusicType::MIDI;
    if (extension == u"WAV") return enumMusicType::WAV;
    if (extension == u"MP3") return enumMusicType::Mp3;
    return current;
}
