#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

// Whether the bytes of an album file are an album text, whether that text is whole, and where
// the album's parts lie in it, all found in one pass over the bytes.
//
// Album texts are read by forgiving rules: an element that is not closed, or text that no
// reader looks at, is skipped silently, so a damaged file reads as a smaller album and the
// next save would make the loss permanent. The reading keeps that forgiving rule but says what
// was not whole, so a caller can refuse to save over the original (the command-line tool
// unless --force; the editor warns).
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

// A stretch of the UTF-8 text, in bytes.
struct Span {
    qsizetype begin = 0;
    qsizetype size = 0;
};

// A category's parts: its "<CATEGORYMAIN>" and "<CATEGORYTMPFILE>" values.
struct CategorySpans {
    Span main;
    Span photos;
};

// Where the forgiving reader (elementtext::firstValue and forEachValue) finds the album's parts:
// a value runs from the first opening tag to the next closing tag, and a value whose closing
// tag is missing reads as empty. `main` is the "<AMAIN>" value; `categories` holds one entry
// per non-empty "<ACT>" value of the whole text, in order.
struct AlbumTextLayout {
    Span main;
    std::vector<CategorySpans> categories;
};

// Reads `bytes` (UTF-8, an optional byte order mark) once: checks it and finds its layout.
// Bytes that are not valid UTF-8 are replaced in `bytes` by U+FFFD as decoding does, so the
// layout always refers to valid UTF-8. Bytes that are no album text (no "<AMAIN>" element at
// the start, or binary data) raise QuoralisError (kNotAnAlbum, "clsAlbum") naming
// `pathForMessages`; an empty album is fine.
AlbumTextReport readAlbumText(QByteArray& bytes, AlbumTextLayout& layout, const QString& pathForMessages);

// The check alone, for texts that are not read into an album here (an exe album's index).
AlbumTextReport inspectAlbumText(const QByteArray& bytes, const QString& pathForMessages);

// The text of a span, decoded as the whole text would be (a byte order mark at its start is a
// character like any other).
QString spanText(const QByteArray& bytes, Span span);

} // namespace albumtext
