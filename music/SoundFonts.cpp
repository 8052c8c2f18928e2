/*
 * Picks the sound font list for FluidSynth. It takes the configured list when any of its files
 * exists, else the first Debian candidate found on disk.
 */
#include "music/SoundFonts.h"

#include <QFileInfo>

QStringList defaultSoundFontCandidates() {
    return {QStringLiteral("/usr/share/sounds/sf2/default-GM.sf2"),
            QStringLiteral("/usr/share/sounds/sf2/FluidR3_GM.sf2"),
            QStringLiteral("/usr/share/sounds/sf2/TimGM6mb.sf2"),
            QStringLiteral("/usr/share/sounds/sf3/default-GM.sf3"),
            QStringLiteral("/usr/share/sounds/sf3/MuseScore_General.sf3")};
}

QString chooseSoundFonts(const QString& configured, const QStringList& candidates) {
    const QStringList paths = configured.split(u';', Qt::SkipEmptyParts);
    for (const QString& path : paths)
        if (QFileInfo(path).isFile()) return configured;
    for (const QString& path : candidates)
        if (QFileInfo(path).isFile()) return path;
    return {};
}
