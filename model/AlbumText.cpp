#include "model/AlbumText.h"

#include "util/QuoralisError.h"

#include <QStringDecoder>
#include <algorithm>
#include <string_view>
#include <vector>

namespace albumtext {

namespace {

constexpr int kMostProblems = 5;

// Every tag the album's records write. Anything else that looks like a tag is text inside
// a value: record values are never checked for "<" by older writers.
constexpr std::u16string_view kTags[] = {u"AA",
                                         u"ABC",
                                         u"ABDS",
                                         u"ABEM",
                                         u"ABHT",
                                         u"ABIF",
                                         u"ABP",
                                         u"ABPA",
                                         u"ABPPN",
                                         u"ACD",
                                         u"ACT",
                                         u"ADE",
                                         u"ADSH",
                                         u"ADSW",
                                         u"AFL",
                                         u"AFP",
                                         u"AHMB",
                                         u"ALM",
                                         u"AM",
                                         u"AMAIN",
                                         u"AN",
                                         u"ARM",
                                         u"AT",
                                         u"AV",
                                         u"AW",
                                         u"CATEGORYMAIN",
                                         u"CATEGORYTMPFILE",
                                         u"CBC",
                                         u"CDAHP",
                                         u"CDAWP",
                                         u"CDAXP",
                                         u"CDAYP",
                                         u"CDE",
                                         u"CFC",
                                         u"CFHP",
                                         u"CFMAC",
                                         u"CFMC",
                                         u"CFN",
                                         u"CFRN",
                                         u"CFWP",
                                         u"CFXP",
                                         u"CFYP",
                                         u"CHMD",
                                         u"CPH",
                                         u"LIP",
                                         u"LN",
                                         u"LT",
                                         u"MFP",
                                         u"MT",
                                         u"OAL",
                                         u"OBF",
                                         u"OHP",
                                         u"OHR",
                                         u"OIL",
                                         u"OILAN",
                                         u"OILMAC",
                                         u"OILMC",
                                         u"OPS",
                                         u"OS",
                                         u"OT",
                                         u"OVR",
                                         u"OWP",
                                         u"PD",
                                         u"PFN",
                                         u"PHOTOMAIN",
                                         u"PHOTOTMPFILE",
                                         u"PID",
                                         u"PM",
                                         u"PN",
                                         u"PTPF",
                                         u"PTRF",
                                         u"PV",
                                         u"TBC",
                                         u"TCS",
                                         u"TFB",
                                         u"TFC",
                                         u"TFCH",
                                         u"TFI",
                                         u"TFN",
                                         u"TFOS",
                                         u"TFST",
                                         u"TFU",
                                         u"TFW",
                                         u"TOH",
                                         u"TOW",
                                         u"X",
                                         u"Y"};

bool isKnownTag(std::u16string_view name) {
    static const auto sorted = [] {
        std::vector<std::u16string_view> tags(std::begin(kTags), std::end(kTags));
        std::sort(tags.begin(), tags.end());
        return tags;
    }();
    return std::binary_search(sorted.begin(), sorted.end(), name);
}

struct Tag {
    std::u16string_view name;
    bool closing = false;
    qsizetype end = 0; // one past ">"
};

// A known tag starting at `at` ("<" there), or an empty name.
Tag tagAt(const QString& text, qsizetype at) {
    const char16_t* data = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype size = text.size();
    Tag tag;
    qsizetype i = at + 1;
    if (i < size && data[i] == u'/') {
        tag.closing = true;
        ++i;
    }
    const qsizetype begin = i;
    while (i < size && i - begin <= 16 && data[i] >= u'A' && data[i] <= u'Z')
        ++i;
    if (i == begin || i >= size || data[i] != u'>') return {};
    const std::u16string_view name(data + begin, static_cast<size_t>(i - begin));
    if (!isKnownTag(name)) return {};
    tag.name = name;
    tag.end = i + 1;
    return tag;
}

QString tagText(std::u16string_view name) {
    return QString::fromUtf16(name.data(), static_cast<qsizetype>(name.size()));
}

class Checker {
public:
    explicit Checker(AlbumTextReport& report) : m_report(report) {}

    void problem(const QString& what) {
        m_report.whole = false;
        if (m_report.problems.size() < kMostProblems) m_report.problems << what;
    }

    void run(const QString& text) {
        std::vector<std::u16string_view> open;
        bool strayText = false;
        int topLevel = 0;
        qsizetype i = 0;
        const qsizetype size = text.size();
        while (i < size) {
            const qsizetype lt = text.indexOf(u'<', i);
            if (open.empty()) strayText = strayText || !isBlank(text, i, lt < 0 ? size : lt);
            if (lt < 0) break;
            const Tag tag = tagAt(text, lt);
            if (tag.name.empty()) {
                if (open.empty()) strayText = true;
                i = lt + 1;
                continue;
            }
            i = tag.end;
            if (!tag.closing) {
                if (open.empty()) topLevelElement(tag.name, topLevel++);
                open.push_back(tag.name);
                continue;
            }
            const auto match = std::find(open.rbegin(), open.rend(), tag.name);
            if (match == open.rend()) {
                problem(QStringLiteral("closing tag </%1> has no opening tag").arg(tagText(tag.name)));
                continue;
            }
            for (auto it = open.rbegin(); it != match; ++it)
                problem(QStringLiteral("element <%1> is not closed").arg(tagText(*it)));
            open.erase(std::prev(match.base()), open.end());
        }
        for (auto it = open.rbegin(); it != open.rend(); ++it)
            problem(QStringLiteral("element <%1> is not closed").arg(tagText(*it)));
        if (strayText) problem(QStringLiteral("text stands outside the album's elements"));
    }

private:
    static bool isBlank(const QString& text, qsizetype from, qsizetype to) {
        for (qsizetype i = from; i < to; ++i)
            if (!text[i].isSpace() && text[i] != QChar(0xFEFF)) return false;
        return true;
    }

    void topLevelElement(std::u16string_view name, int position) {
        const bool expected = position == 0 ? name == u"AMAIN" : name == u"ACT";
        if (!expected) problem(QStringLiteral("element <%1> is not read at this place").arg(tagText(name)));
    }

    AlbumTextReport& m_report;
};

bool startsAsAlbum(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && (text[i].isSpace() || text[i] == QChar(0xFEFF)))
        ++i;
    return QStringView(text).mid(i).startsWith(u"<AMAIN>");
}

} // namespace

AlbumTextReport inspectAlbumText(const QByteArray& bytes, QString& text, const QString& pathForMessages) {
    AlbumTextReport report;
    QStringDecoder decoder(QStringDecoder::Utf8);
    text = decoder.decode(bytes);
    if (bytes.contains('\0') || !startsAsAlbum(text)) {
        text.clear();
        throw QuoralisError(kNotAnAlbum, QStringLiteral("clsAlbum"),
                            QStringLiteral("%1 is not an album file (it does not begin with an album's "
                                           "<AMAIN> element)")
                                .arg(pathForMessages));
    }
    Checker checker(report);
    if (decoder.hasError()) checker.problem(QStringLiteral("bytes that are not UTF-8 text were replaced"));
    checker.run(text);
    return report;
}

} // namespace albumtext
