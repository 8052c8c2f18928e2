#pragma once

#include <QString>

class clsAlbum;
class clsCategory;

// What the library drivers do once a library dialog has closed: bring the chosen library file
// into the album's store and say which stored file it replaces. The windows and the
// `quoralis` decoration commands share these.
namespace library {

struct Choice {
    QString file;         // the stored name to use from now on ("" for none)
    QString replaced;     // a stored file no longer used (to release), or ""
    bool taken = false;   // the dialog's own outputs (colours, style, opacity) apply
    bool changed = false; // `file` differs from the current name
    QString error;        // why a chosen file could not be stored ("" when nothing went wrong)
};

// `current` is the name in the album's store ("" for none); `result` is "" (switched off),
// the current name (kept), or the full path of a library file. A result that names no file
// changes nothing; a file outside `libraryRoot`, or one that cannot be read as a picture, is
// refused with the reason in `error`.
Choice TakeChoice(const QString& albumFolder, const QString& libraryRoot, const QString& current, bool ok,
                  const QString& result);

// Releases the replaced file from the store; false with the reason.
bool ReleaseReplaced(const QString& albumFolder, const Choice& choice, QString* error);

// Draw styles of the background: 0 "Tile", 1 "Center", 2 "Stretch".
int DrawStyleNumber(const QString& text);
QString DrawStyleText(int number);

struct Background {
    QString file;
    qint32 color = 0;
    int style = 0;
    float alpha = 1;
};
Background BackgroundOf(const clsAlbum& album);
// Writes all of it and marks every result picture stale when anything differs; false when
// nothing did.
bool SetBackground(clsAlbum& album, const Background& background);

struct Frame {
    QString file;
    qint32 maskColor = 0;
    qint32 approximateColor = 0;
};
Frame FrameOf(const clsCategory& category);
// Stores all three when any differs; false when nothing did.
bool SetFrame(clsCategory& category, const Frame& frame);

} // namespace library
