#pragma once

#include <QString>
#include <QStringList>

// Sound fonts that MIDI playback (FluidSynth inside SDL_mixer) loads. SDL_mixer looks in one
// fixed place that Debian does not fill, so the General MIDI fonts Debian installs are named
// explicitly.

// Where Debian's General MIDI sound font packages put their files, best first.
QStringList defaultSoundFontCandidates();

// The ";"-separated list to use: `configured` (from SDL_SOUNDFONTS or SDL_mixer) when one of
// its files exists, else the first existing candidate; "" when there is none.
QString chooseSoundFonts(const QString& configured, const QStringList& candidates);
