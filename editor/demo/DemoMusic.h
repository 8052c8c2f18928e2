#pragma once

#include <QByteArray>

namespace demo {

// A short waltz for the demo album, written as a Standard MIDI File (format 0): piano over
// soft strings, about 48 seconds, so the album shows music without shipping a recording.
QByteArray demoWaltzMidi();

} // namespace demo
