#pragma once

#include "util/QuoralisError.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>

// Small helpers shared by the editor, the player and the class library: the marker search
// every tagged text of the suite is cut with, sorting, extremes, collection tests, time and
// process waits. Stateless.
class clsOftenUseFunction {
public:
    // CompareMethod values: exact (binary) or case-insensitive text comparison. -1 means
    // binary as well; any other value raises error 5 through the marker functions.
    static constexpr int vbBinaryCompare = 0;
    static constexpr int vbTextCompare = 1;

    // Every text from a beginStr up to the next endStr, markers included, scanning on after
    // each match. LargeBoundFromZero -1: all matches (one empty element when none); L >= 0: a
    // list of exactly L + 1 elements holding the first matches, the rest empty. An empty
    // beginStr matches at once. Errors: QuoralisError(number, " SearchString(): ",
    // inString + "\r\n" + description of the cause).
    QStringList SearchString(const QString& inString, const QString& beginStr, const QString& endStr,
                             std::int32_t LargeBoundFromZero, std::int32_t CompareMethod) const;
    // The same matches without their markers. Error source " SearchStringMiddle(): ".
    QStringList SearchStringMiddle(const QString& inString, const QString& beginStr, const QString& endStr,
                                   std::int32_t LargeBoundFromZero, std::int32_t CompareMethod) const;
    // Removes the matches of SearchString (markers included) from the string; equal text
    // elsewhere stays. Error source " DeleteInStrIncludeBeginAndEnd(): ".
    bool DeleteInStrIncludeBeginAndEnd(QString& whichSourceStringBeDeleteFrom, const QString& beginStr,
                                       const QString& endStr, std::int32_t LargeBoundFromZero,
                                       std::int32_t CompareMethod) const;
    // Removes what lies between the markers of each match, keeping the markers; equal text
    // elsewhere stays. Error source " DeleteInStrMiddleNotIncludeBeginAndEnd() ".
    bool DeleteInStrMiddleNotIncludeBeginAndEnd(QString& whichSourceStringBeDeleteFrom,
                                                const QString& beginStr, const QString& endStr,
                                                std::int32_t LargeBoundFromZero,
                                                std::int32_t CompareMethod) const;

    // Shell's sort (gaps 1, 4, 13, 40, ...) of the first numEls elements, in place. Not
    // stable; descending also moves equal elements. numEls beyond the list raises error 9
    // before anything moves.
    template <typename T> void ShellSortAny(QList<T>& arr, std::int32_t numEls, bool descending) const;

    // The first largest / smallest element. An empty list raises error 9.
    template <typename T> T getMax(const QList<T>& values) const;
    template <typename T> T getMin(const QList<T>& values) const;

    // True when an element equals item. Works with anything iterable by range-for, or with
    // a 1-based Count()/Item(i) collection such as the album model's.
    template <typename T, typename Collection>
    bool isExistInCollection(const T& item, const Collection& whichCollection) const;
    // True when the collection has an element under sKey (case-insensitive). For collections
    // with Item(key): the key exists unless Item raises QuoralisError number 5 (missing key).
    // For maps with keys(): compared without case.
    template <typename Collection>
    bool isKeyExistInCollection(const QString& sKey, const Collection& whichCollection) const;

    // Milliseconds since the system started, wrapping after about 49.7 days; use unsigned
    // differences across the wrap.
    std::uint32_t GetTickCountFromProgRun() const;
    // Suspends the calling thread; no events are processed meanwhile.
    void SleepProgram(std::uint32_t dwMilliseconds) const;
    // Waits until the process ends or msecs pass (any negative value: no limit). False only when the wait
    // failed, including a process that does not exist; true also after a time-out. A child of
    // this process is left unreaped, so whoever started it still gets its exit status.
    bool WaitForProcess(std::int64_t taskID, std::int32_t msecs) const;
    // Starts the command line (program and arguments split as QProcess::splitCommand does:
    // blanks separate, double quotes group; never run through a shell; the program is looked
    // up in PATH when it has no "/") and waits for it without a limit. A command that cannot
    // start raises QuoralisError(53, "clsOftenUseFunction", "File not found: " + program).
    bool WaitForRunExeFile(const QString& ShellExeString) const;

    // Value comparison used by the sort and the extremes: numbers numerically, strings by
    // their characters, other types as QVariant::compare orders them.
    static bool isGreater(const QVariant& a, const QVariant& b);
    template <typename T> static bool isGreater(const T& a, const T& b) { return a > b; }

private:
    [[noreturn]] static void raiseSubscriptOutOfRange();
};

template <typename T>
void clsOftenUseFunction::ShellSortAny(QList<T>& arr, std::int32_t numEls, bool descending) const {
    if (numEls > arr.size()) raiseSubscriptOutOfRange();
    if (numEls < 2) return;
    qsizetype h = 1;
    do {
        h = 3 * h + 1;
    } while (h <= numEls);
    do {
        h /= 3;
        for (qsizetype k = h; k < numEls; ++k) {
            T v = arr[k];
            qsizetype j = k;
            while (isGreater(arr[j - h], v) != descending) {
                arr[j] = arr[j - h];
                j -= h;
                if (j - h < 0) break;
            }
            arr[j] = v;
        }
    } while (h != 1);
}

template <typename T> T clsOftenUseFunction::getMax(const QList<T>& values) const {
    if (values.isEmpty()) raiseSubscriptOutOfRange();
    const T* kept = &values.front();
    for (const T& v : values)
        if (isGreater(v, *kept)) kept = &v;
    return *kept;
}

template <typename T> T clsOftenUseFunction::getMin(const QList<T>& values) const {
    if (values.isEmpty()) raiseSubscriptOutOfRange();
    const T* kept = &values.front();
    for (const T& v : values)
        if (isGreater(*kept, v)) kept = &v;
    return *kept;
}

template <typename T, typename Collection>
bool clsOftenUseFunction::isExistInCollection(const T& item, const Collection& whichCollection) const {
    if constexpr (requires {
                      whichCollection.Count();
                      whichCollection.Item(1);
                  }) {
        for (std::int32_t i = 1; i <= whichCollection.Count(); ++i)
            if (whichCollection.Item(i) == item) return true;
        return false;
    } else {
        for (const auto& element : whichCollection)
            if (element == item) return true;
        return false;
    }
}

template <typename Collection>
bool clsOftenUseFunction::isKeyExistInCollection(const QString& sKey,
                                                 const Collection& whichCollection) const {
    if constexpr (requires { whichCollection.Item(sKey); }) {
        try {
            (void)whichCollection.Item(sKey);
        } catch (const QuoralisError& e) {
            return e.number() != 5;
        }
        return true;
    } else {
        const auto keys = whichCollection.keys();
        for (const auto& key : keys)
            if (QString::compare(key, sKey, Qt::CaseInsensitive) == 0) return true;
        return false;
    }
}
