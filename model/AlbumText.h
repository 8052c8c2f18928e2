#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Whether the bytes of an album file are an album text, and whether that text is whole.
//
// Album texts are read by forgiving rules: an element that is not closed, or text that no
// reader looks at, is skipped silently, so a damaged file reads as a smaller album and the
// next save would make the loss permanent. inspectAlbumText() keeps that forgiving reading
// possible but says what was not whole, so a caller can refuse to save over the original
// (the command-line tool unless --force; the editor warns).
namespace albumtext {

// QuoralisError number for a file that is not an album text at all.
constexpr int kNotAnAlbum = 321;

struct AlbumTextReport {
    // False when an element is not closed, a closing tag has no opening one, text stands
    // outside the album's elements, an element is not one the album reads, or bytes were
    // not valid UTF-8 and were replaced.
    bool whole = true;
    // What was found, in words, the first few only ("element <CFN> is not closed").
    QStringList problems;
};

// Decodes `bytes` (UTF-8, an optional byte order mark) into `text` and checks it. Bytes
// that are no album text (no "<AMAIN>" element at the start, or binary data) raise
// QuoralisError (kNotAnAlbum, "clsAlbum") naming `pathForMessages`; an empty album is
// fine. The text is left for the forgiving reader.
AlbumTextReport inspectAlbumText(const QByteArray& bytes, QString& text, const QString& pathForMessages);

} // namespace albumtext
