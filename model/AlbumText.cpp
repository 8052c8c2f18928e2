#include "model/AlbumText.h"

#include "util/QuoralisError.h"

#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

namespace albumtext {

namespace {

constexpr int kMostProblems = 5;

// Every tag the album's records write. Anything else that looks like a tag is text inside
// a value: record values are never checked for "<" by older writers.
constexpr std::string_view kTags[] = {
    "AA",    "ABC",       "ABDS",         "ABEM",  "ABHT",  "ABIF", "ABP",  "ABPA",         "ABPPN",
    "ACD",   "ACT",       "ADE",          "ADSH",  "ADSW",  "AFL",  "AFP",  "AHMB",         "ALM",
    "AM",    "AMAIN",     "AN",           "ARM",   "AT",    "AV",   "AW",   "CATEGORYMAIN", "CATEGORYTMPFILE",
    "CBC",   "CDAHP",     "CDAWP",        "CDAXP", "CDAYP", "CDE",  "CFC",  "CFHP",         "CFMAC",
    "CFMC",  "CFN",       "CFRN",         "CFWP",  "CFXP",  "CFYP", "CHMD", "CPH",          "LIP",
    "LN",    "LT",        "MFP",          "MT",    "OAL",   "OBF",  "OHP",  "OHR",          "OIL",
    "OILAN", "OILMAC",    "OILMC",        "OPS",   "OS",    "OT",   "OVR",  "OWP",          "PD",
    "PFN",   "PHOTOMAIN", "PHOTOTMPFILE", "PID",   "PM",    "PN",   "PTPF", "PTRF",         "PV",
    "TBC",   "TCS",       "TFB",          "TFC",   "TFCH",  "TFI",  "TFN",  "TFOS",         "TFST",
    "TFU",   "TFW",       "TOH",          "TOW",   "X",     "Y"};
constexpr int kTagCount = int(std::size(kTags));
// A longer run of capitals is no tag; the longest tag has 15.
constexpr int kLongestName = 17;

int indexOfTag(std::string_view name) {
    return int(std::find(std::begin(kTags), std::end(kTags), name) - std::begin(kTags));
}

// Tags by name in an open-addressed table: a tag costs one hash and one comparison, which
// matters with some two hundred tags in every photo.
class TagTable {
public:
    TagTable() {
        m_slots.fill(-1);
        for (int i = 0; i < kTagCount; ++i) {
            std::size_t at = hash(kTags[i]);
            while (m_slots[at] >= 0)
                at = (at + 1) % kSlots;
            m_slots[at] = std::int16_t(i);
        }
    }
    // The tag's index in kTags, or -1.
    int find(std::string_view name) const {
        for (std::size_t at = hash(name);; at = (at + 1) % kSlots) {
            const int i = m_slots[at];
            if (i < 0 || kTags[i] == name) return i;
        }
    }

private:
    static constexpr std::size_t kSlots = 512;
    static std::size_t hash(std::string_view name) {
        std::uint32_t h = std::uint32_t(name.size());
        for (const char c : name)
            h = h * 31 + std::uint8_t(c);
        return (h ^ (h >> 9)) % kSlots;
    }
    std::array<std::int16_t, kSlots> m_slots;
};

const TagTable& tagTable() {
    static const TagTable table;
    return table;
}

const int kAMAIN = indexOfTag("AMAIN");
const int kACT = indexOfTag("ACT");
const int kCATEGORYMAIN = indexOfTag("CATEGORYMAIN");
const int kCATEGORYTMPFILE = indexOfTag("CATEGORYTMPFILE");

QString tagText(int tag) {
    return QString::fromLatin1(kTags[tag].data(), qsizetype(kTags[tag].size()));
}

// Bytes of a well-formed UTF-8 sequence starting at `p` (a byte of 0x80 or more), 0 when the
// sequence is not one: overlong forms, surrogates and code points past U+10FFFF are not, as
// decoding has it.
int sequenceLength(const std::uint8_t* p, const std::uint8_t* end) {
    const auto continuation = [&](int k, std::uint8_t low = 0x80, std::uint8_t high = 0xBF) {
        return p + k < end && p[k] >= low && p[k] <= high;
    };
    const std::uint8_t c = p[0];
    if (c >= 0xC2 && c <= 0xDF) return continuation(1) ? 2 : 0;
    if (c == 0xE0) return continuation(1, 0xA0) && continuation(2) ? 3 : 0;
    if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) return continuation(1) && continuation(2) ? 3 : 0;
    if (c == 0xED) return continuation(1, 0x80, 0x9F) && continuation(2) ? 3 : 0;
    if (c == 0xF0) return continuation(1, 0x90) && continuation(2) && continuation(3) ? 4 : 0;
    if (c >= 0xF1 && c <= 0xF3) return continuation(1) && continuation(2) && continuation(3) ? 4 : 0;
    if (c == 0xF4) return continuation(1, 0x80, 0x8F) && continuation(2) && continuation(3) ? 4 : 0;
    return 0;
}

// Space or byte order marks only, as the text decodes.
bool isBlank(QByteArrayView bytes) {
    for (const char c : bytes) {
        const auto u = std::uint8_t(c);
        if (u >= 0x80) {
            const QString text = spanText(bytes.toByteArray(), {0, bytes.size()});
            return std::all_of(text.begin(), text.end(),
                               [](QChar ch) { return ch.isSpace() || ch == QChar(0xFEFF); });
        }
        if (u != ' ' && (u < '\t' || u > '\r')) return false;
    }
    return true;
}

[[noreturn]] void notAnAlbum(const QString& pathForMessages) {
    throw QuoralisError(kNotAnAlbum, QStringLiteral("clsAlbum"),
                        QStringLiteral("%1 is not an album file (it does not begin with an album's "
                                       "<AMAIN> element)")
                            .arg(pathForMessages));
}

// The first value of one tag inside a stretch, by the first-match rule, followed tag by tag:
// the first opening tag starts it, the next closing tag after that ends it.
class FirstValue {
public:
    void reset() { *this = FirstValue(); }
    void see(bool closing, qsizetype tagBegin, qsizetype tagEnd) {
        if (!closing && !m_opened) {
            m_opened = true;
            m_begin = tagEnd;
        } else if (closing && m_opened && !m_closed) {
            m_closed = true;
            m_end = tagBegin;
        }
    }
    // Empty while the closing tag has not come.
    Span span() const { return m_closed ? Span{m_begin, m_end - m_begin} : Span{}; }

private:
    bool m_opened = false;
    bool m_closed = false;
    qsizetype m_begin = 0;
    qsizetype m_end = 0;
};

// One pass over the bytes: every "<" is looked at once. A known tag is checked against the
// open elements and, at the same time, followed by the first-match rule of the reader.
class Reader {
public:
    enum class Outcome { Read, NotUtf8, HasNul };

    Reader(const QByteArray& bytes, AlbumTextReport& report, AlbumTextLayout& layout)
        : m_data(reinterpret_cast<const std::uint8_t*>(bytes.constData())), m_size(bytes.size()),
          m_report(report), m_layout(layout) {
        m_open.reserve(32);
    }

    void problem(const QString& what) {
        m_report.whole = false;
        if (m_report.problems.size() < kMostProblems) m_report.problems << what;
    }

    Outcome run() {
        const TagTable& tags = tagTable();
        const std::uint8_t* const end = m_data + m_size;
        const std::uint8_t* p = m_data;
        qsizetype gapBegin = 0; // text since the last tag
        for (;;) {
            while (p < end && *p != '<') {
                if (*p >= 0x80) {
                    const int n = sequenceLength(p, end);
                    if (n == 0) return Outcome::NotUtf8;
                    p += n;
                } else {
                    if (*p == 0) return Outcome::HasNul;
                    ++p;
                }
            }
            if (p == end) break;
            const qsizetype lt = p - m_data;
            const std::uint8_t* q = p + 1;
            const bool closing = q < end && *q == '/';
            if (closing) ++q;
            const std::uint8_t* const name = q;
            while (q < end && q - name <= kLongestName && *q >= 'A' && *q <= 'Z')
                ++q;
            const int tag =
                q > name && q < end && *q == '>'
                    ? tags.find(std::string_view(reinterpret_cast<const char*>(name), std::size_t(q - name)))
                    : -1;
            if (tag < 0) {
                ++p; // text inside a value, or stray text between elements
                continue;
            }
            const qsizetype tagEnd = q + 1 - m_data;
            if (m_open.empty()) outside(gapBegin, lt);
            check(tag, closing);
            follow(tag, closing, lt, tagEnd);
            gapBegin = tagEnd;
            p = q + 1;
        }
        if (m_open.empty()) outside(gapBegin, m_size);
        for (auto it = m_open.rbegin(); it != m_open.rend(); ++it)
            problem(QStringLiteral("element <%1> is not closed").arg(tagText(*it)));
        if (m_strayText) problem(QStringLiteral("text stands outside the album's elements"));
        m_layout.main = m_main.span();
        return Outcome::Read;
    }

private:
    // Text between the album's elements is blank, or it is stray.
    void outside(qsizetype from, qsizetype to) {
        if (!m_strayText && to > from) m_strayText = !isBlank(QByteArrayView(m_data + from, to - from));
    }

    void check(int tag, bool closing) {
        if (!closing) {
            if (m_open.empty()) {
                const bool expected = m_topLevel++ == 0 ? tag == kAMAIN : tag == kACT;
                if (!expected)
                    problem(QStringLiteral("element <%1> is not read at this place").arg(tagText(tag)));
            }
            m_open.push_back(std::uint8_t(tag));
            return;
        }
        const auto match = std::find(m_open.rbegin(), m_open.rend(), std::uint8_t(tag));
        if (match == m_open.rend()) {
            problem(QStringLiteral("closing tag </%1> has no opening tag").arg(tagText(tag)));
            return;
        }
        for (auto it = m_open.rbegin(); it != match; ++it)
            problem(QStringLiteral("element <%1> is not closed").arg(tagText(*it)));
        m_open.erase(std::prev(match.base()), m_open.end());
    }

    // The reader's parts: the first "<AMAIN>" value of the whole text; every "<ACT>" value,
    // each search going on after the previous value's closing tag; and inside each of those
    // the first "<CATEGORYMAIN>" and "<CATEGORYTMPFILE>" values.
    void follow(int tag, bool closing, qsizetype tagBegin, qsizetype tagEnd) {
        if (tag == kAMAIN) m_main.see(closing, tagBegin, tagEnd);
        if (tag == kACT) {
            if (!closing && !m_inCategory) {
                m_inCategory = true;
                m_categoryBegin = tagEnd;
                m_categoryMain.reset();
                m_categoryPhotos.reset();
            } else if (closing && m_inCategory) {
                m_inCategory = false;
                if (tagBegin > m_categoryBegin)
                    m_layout.categories.push_back({m_categoryMain.span(), m_categoryPhotos.span()});
            }
            return;
        }
        if (!m_inCategory) return;
        if (tag == kCATEGORYMAIN) m_categoryMain.see(closing, tagBegin, tagEnd);
        if (tag == kCATEGORYTMPFILE) m_categoryPhotos.see(closing, tagBegin, tagEnd);
    }

    const std::uint8_t* m_data;
    qsizetype m_size;
    AlbumTextReport& m_report;
    AlbumTextLayout& m_layout;
    std::vector<std::uint8_t> m_open;
    int m_topLevel = 0;
    bool m_strayText = false;
    FirstValue m_main;
    bool m_inCategory = false;
    qsizetype m_categoryBegin = 0;
    FirstValue m_categoryMain;
    FirstValue m_categoryPhotos;
};

// Blank text (a byte order mark included) and then "<AMAIN>".
bool startsAsAlbum(const QByteArray& bytes) {
    const qsizetype lt = bytes.indexOf('<');
    return lt >= 0 && isBlank(QByteArrayView(bytes).first(lt)) &&
           QByteArrayView(bytes).sliced(lt).startsWith("<AMAIN>");
}

} // namespace

AlbumTextReport readAlbumText(QByteArray& bytes, AlbumTextLayout& layout, const QString& pathForMessages) {
    AlbumTextReport report;
    layout = {};
    Reader::Outcome outcome = Reader::Outcome::NotUtf8;
    if (startsAsAlbum(bytes)) {
        Reader reader(bytes, report, layout);
        outcome = reader.run();
    }
    if (outcome == Reader::Outcome::NotUtf8) {
        // Rare, so the slow way: decode with replacement, then read the repaired bytes.
        QStringDecoder decoder(QStringDecoder::Utf8);
        const QString text = decoder.decode(bytes);
        QByteArray repaired = text.toUtf8();
        report = {};
        layout = {};
        if (!startsAsAlbum(repaired)) notAnAlbum(pathForMessages);
        Reader reader(repaired, report, layout);
        if (decoder.hasError()) reader.problem(QStringLiteral("bytes that are not UTF-8 text were replaced"));
        outcome = reader.run();
        if (outcome == Reader::Outcome::Read) bytes = std::move(repaired);
    }
    if (outcome != Reader::Outcome::Read) notAnAlbum(pathForMessages);
    return report;
}

AlbumTextReport inspectAlbumText(const QByteArray& bytes, const QString& pathForMessages) {
    QByteArray copy = bytes;
    AlbumTextLayout layout;
    return readAlbumText(copy, layout, pathForMessages);
}

QString spanText(const QByteArray& bytes, Span span) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(QByteArrayView(bytes).sliced(span.begin, span.size));
}

} // namespace albumtext
