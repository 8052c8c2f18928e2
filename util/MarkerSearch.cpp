// The marker search every tagged text of the suite is cut with. Each search resumes after
// the previous match, so cutting a whole album text is linear in its length.

#include "util/ErrorNumbers.h"
#include "util/clsOftenUseFunction.h"

#include <new>

namespace {

Qt::CaseSensitivity sensitivityOf(std::int32_t compareMethod) {
    switch (compareMethod) {
    case -1:
    case clsOftenUseFunction::vbBinaryCompare:
        return Qt::CaseSensitive;
    case clsOftenUseFunction::vbTextCompare:
        return Qt::CaseInsensitive;
    default:
        throw QuoralisError(errornumber::InvalidArgument, QStringLiteral("clsOftenUseFunction"),
                            QStringLiteral("Invalid procedure call or argument"));
    }
}

// Zero-based position of needle at or after from, -1 when none. An empty needle is found
// at from itself, unless from lies past the last character.
qsizetype findFrom(const QString& text, const QString& needle, qsizetype from, Qt::CaseSensitivity cs) {
    if (from >= text.size()) return -1;
    if (needle.isEmpty()) return from;
    return text.indexOf(needle, from, cs);
}

// Raises a failure of one marker function as that function's own error, the input text in
// front of the cause's description.
template <typename Body> auto reraisingAs(const QString& source, const QString& inString, Body body) {
    try {
        return body();
    } catch (const QuoralisError& e) {
        throw QuoralisError(e.number(), source, inString + QStringLiteral("\r\n") + e.description());
    } catch (const std::bad_alloc&) {
        throw QuoralisError(errornumber::OutOfMemory, source,
                            inString + QStringLiteral("\r\n") + QStringLiteral("Out of memory"));
    }
}

// One match: the whole text from the begin marker to the end of the end marker, and the part
// between the markers.
struct Match {
    qsizetype begin;
    qsizetype innerBegin;
    qsizetype innerEnd;
    qsizetype end;
};

QList<Match> findMatches(const QString& inString, const QString& beginStr, const QString& endStr,
                         std::int32_t largeBound, std::int32_t compareMethod) {
    const Qt::CaseSensitivity cs = sensitivityOf(compareMethod);
    QList<Match> found;
    qsizetype p = 0;
    while (p < inString.size()) {
        const qsizetype b = findFrom(inString, beginStr, p, cs);
        if (b < 0) break;
        const qsizetype e = findFrom(inString, endStr, b + beginStr.size(), cs);
        if (e < 0) break;
        const qsizetype next = e + endStr.size();
        found.append({b, b + beginStr.size(), e, next});
        if (largeBound >= 0 && found.size() > largeBound) break;
        // With both markers empty nothing moves the search on; one empty match is all there is.
        if (next <= p) break;
        p = next;
    }
    return found;
}

// The result list: L + 1 elements for L >= 0, exactly the matches (at least one element) for
// L = -1, and for other negative L the list as it grew in steps of 51.
QStringList resultList(const QString& inString, const QList<Match>& matches, std::int32_t largeBound,
                       bool inner) {
    qsizetype size = matches.size();
    if (largeBound >= 0)
        size = qsizetype(largeBound) + 1;
    else if (largeBound < -1)
        size = qMax<qsizetype>(51, (size + 50) / 51 * 51);
    QStringList list(qMax<qsizetype>(size, 1));
    for (qsizetype i = 0; i < matches.size(); ++i) {
        const Match& m = matches[i];
        list[i] = inner ? inString.mid(m.innerBegin, m.innerEnd - m.innerBegin)
                        : inString.mid(m.begin, m.end - m.begin);
    }
    return list;
}

// The text without the matched spans (whole matches, or only what lies between the markers).
QString withoutMatches(const QString& text, const QList<Match>& matches, bool inner) {
    QString kept;
    kept.reserve(text.size());
    qsizetype from = 0;
    for (const Match& m : matches) {
        const qsizetype cutBegin = inner ? m.innerBegin : m.begin;
        kept += QStringView(text).mid(from, cutBegin - from);
        from = inner ? m.innerEnd : m.end;
    }
    kept += QStringView(text).mid(from);
    return kept;
}

const QString kSearchString = QStringLiteral(" SearchString(): ");
const QString kSearchStringMiddle = QStringLiteral(" SearchStringMiddle(): ");

// The matches, raising as SearchString and, for the middle forms, as SearchStringMiddle would.
QList<Match> matchesRaisingAs(const QString& inString, const QString& beginStr, const QString& endStr,
                              std::int32_t largeBound, std::int32_t compareMethod, bool middle) {
    const auto search = [&] {
        return reraisingAs(kSearchString, inString, [&] {
            return findMatches(inString, beginStr, endStr, largeBound, compareMethod);
        });
    };
    return middle ? reraisingAs(kSearchStringMiddle, inString, search) : search();
}

} // namespace

QStringList clsOftenUseFunction::SearchString(const QString& inString, const QString& beginStr,
                                              const QString& endStr, std::int32_t LargeBoundFromZero,
                                              std::int32_t CompareMethod) const {
    const QList<Match> matches =
        matchesRaisingAs(inString, beginStr, endStr, LargeBoundFromZero, CompareMethod, false);
    return reraisingAs(kSearchString, inString,
                       [&] { return resultList(inString, matches, LargeBoundFromZero, false); });
}

QStringList clsOftenUseFunction::SearchStringMiddle(const QString& inString, const QString& beginStr,
                                                    const QString& endStr, std::int32_t LargeBoundFromZero,
                                                    std::int32_t CompareMethod) const {
    const QList<Match> matches =
        matchesRaisingAs(inString, beginStr, endStr, LargeBoundFromZero, CompareMethod, true);
    return reraisingAs(kSearchStringMiddle, inString,
                       [&] { return resultList(inString, matches, LargeBoundFromZero, true); });
}

// The two delete functions cut exactly the spans that were matched. Replacing every
// occurrence of each matched text, as a plain replace would, also destroys equal text
// elsewhere in the string ("x[x]" would lose its leading "x").
bool clsOftenUseFunction::DeleteInStrIncludeBeginAndEnd(QString& whichSourceStringBeDeleteFrom,
                                                        const QString& beginStr, const QString& endStr,
                                                        std::int32_t LargeBoundFromZero,
                                                        std::int32_t CompareMethod) const {
    const QString& text = whichSourceStringBeDeleteFrom;
    return reraisingAs(QStringLiteral(" DeleteInStrIncludeBeginAndEnd(): "), text, [&] {
        const QList<Match> matches =
            matchesRaisingAs(text, beginStr, endStr, LargeBoundFromZero, CompareMethod, false);
        whichSourceStringBeDeleteFrom = withoutMatches(text, matches, false);
        return true;
    });
}

bool clsOftenUseFunction::DeleteInStrMiddleNotIncludeBeginAndEnd(QString& whichSourceStringBeDeleteFrom,
                                                                 const QString& beginStr,
                                                                 const QString& endStr,
                                                                 std::int32_t LargeBoundFromZero,
                                                                 std::int32_t CompareMethod) const {
    const QString& text = whichSourceStringBeDeleteFrom;
    return reraisingAs(QStringLiteral(" DeleteInStrMiddleNotIncludeBeginAndEnd() "), text, [&] {
        const QList<Match> matches =
            matchesRaisingAs(text, beginStr, endStr, LargeBoundFromZero, CompareMethod, true);
        whichSourceStringBeDeleteFrom = withoutMatches(text, matches, true);
        return true;
    });
}
