// The marker search every tagged text of the suite is cut with. Each search resumes after
// the previous match, so cutting a whole album text is linear in its length.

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
        throw QuoralisError(5, QStringLiteral("clsOftenUseFunction"),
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
        throw QuoralisError(7, source, inString + QStringLiteral("\r\n") + QStringLiteral("Out of memory"));
    }
}

QStringList searchMarkers(const QString& inString, const QString& beginStr, const QString& endStr,
                          std::int32_t largeBound, std::int32_t compareMethod) {
    const Qt::CaseSensitivity cs = sensitivityOf(compareMethod);
    QStringList found(largeBound < 0 ? 51 : qsizetype(largeBound) + 1);
    qsizetype count = 0;
    qsizetype p = 0;
    while (p < inString.size()) {
        const qsizetype b = findFrom(inString, beginStr, p, cs);
        if (b < 0) break;
        const qsizetype e = findFrom(inString, endStr, b + beginStr.size(), cs);
        if (e < 0) break;
        if (found.size() <= count) found.resize(count + 51);
        const qsizetype next = e + endStr.size();
        found[count++] = inString.mid(b, next - b);
        if (largeBound >= 0 && count > largeBound) break;
        // With both markers empty nothing moves the search on; one empty match is all there is.
        if (next <= p) break;
        p = next;
    }
    if (largeBound == -1) found.resize(count == 0 ? 1 : count);
    return found;
}

void removeAll(QString& text, const QStringList& pieces, Qt::CaseSensitivity cs) {
    for (const QString& piece : pieces)
        if (!piece.isEmpty()) text.remove(piece, cs);
}

} // namespace

QStringList clsOftenUseFunction::SearchString(const QString& inString, const QString& beginStr,
                                              const QString& endStr, std::int32_t LargeBoundFromZero,
                                              std::int32_t CompareMethod) const {
    return reraisingAs(QStringLiteral(" SearchString(): "), inString, [&] {
        return searchMarkers(inString, beginStr, endStr, LargeBoundFromZero, CompareMethod);
    });
}

QStringList clsOftenUseFunction::SearchStringMiddle(const QString& inString, const QString& beginStr,
                                                    const QString& endStr, std::int32_t LargeBoundFromZero,
                                                    std::int32_t CompareMethod) const {
    return reraisingAs(QStringLiteral(" SearchStringMiddle(): "), inString, [&] {
        QStringList found = SearchString(inString, beginStr, endStr, LargeBoundFromZero, CompareMethod);
        const qsizetype markers = beginStr.size() + endStr.size();
        for (QString& element : found)
            if (element.size() >= markers) element = element.mid(beginStr.size(), element.size() - markers);
        return found;
    });
}

bool clsOftenUseFunction::DeleteInStrIncludeBeginAndEnd(QString& whichSourceStringBeDeleteFrom,
                                                        const QString& beginStr, const QString& endStr,
                                                        std::int32_t LargeBoundFromZero,
                                                        std::int32_t CompareMethod) const {
    const QString original = whichSourceStringBeDeleteFrom;
    return reraisingAs(QStringLiteral(" DeleteInStrIncludeBeginAndEnd(): "), original, [&] {
        const QStringList found = SearchString(original, beginStr, endStr, LargeBoundFromZero, CompareMethod);
        removeAll(whichSourceStringBeDeleteFrom, found, sensitivityOf(CompareMethod));
        return true;
    });
}

bool clsOftenUseFunction::DeleteInStrMiddleNotIncludeBeginAndEnd(QString& whichSourceStringBeDeleteFrom,
                                                                 const QString& beginStr,
                                                                 const QString& endStr,
                                                                 std::int32_t LargeBoundFromZero,
                                                                 std::int32_t CompareMethod) const {
    const QString original = whichSourceStringBeDeleteFrom;
    return reraisingAs(QStringLiteral(" DeleteInStrMiddleNotIncludeBeginAndEnd() "), original, [&] {
        const QStringList found =
            SearchStringMiddle(original, beginStr, endStr, LargeBoundFromZero, CompareMethod);
        removeAll(whichSourceStringBeDeleteFrom, found, sensitivityOf(CompareMethod));
        return true;
    });
}
