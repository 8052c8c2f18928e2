// Album texts come from files users pass around: the marker search must hold its promises on
// any text and any markers.
#include "util/clsOftenUseFunction.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// The first two bytes pick begin and end marker lengths from 0 to 3, and the third picks a bound
// from -1 to 3. The rest, read as Latin-1, supplies the markers and then the text. In both compare
// modes the lists must have the same nonzero length, with exactly bound+1 entries when the bound
// is not negative. Each nonempty whole match must start and end with the markers, equal
// begin+middle+end and occur in the text. Neither delete may grow the text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const int beginLength = data[0] % 4;
    const int endLength = data[1] % 4;
    const int bound = int(data[2] % 5) - 1;
    const QString all = QString::fromLatin1(reinterpret_cast<const char*>(data + 3), qsizetype(size - 3));
    if (all.size() < beginLength + endLength) return 0;
    const QString begin = all.left(beginLength);
    const QString end = all.mid(beginLength, endLength);
    const QString text = all.mid(beginLength + endLength);

    const clsOftenUseFunction f;
    for (const int compare : {0, 1}) {
        const Qt::CaseSensitivity cs = compare ? Qt::CaseInsensitive : Qt::CaseSensitive;
        const QStringList whole = f.SearchString(text, begin, end, bound, compare);
        const QStringList middle = f.SearchStringMiddle(text, begin, end, bound, compare);
        if (whole.size() != middle.size() || whole.isEmpty()) std::abort();
        if (bound >= 0 && whole.size() != bound + 1) std::abort();
        for (qsizetype i = 0; i < whole.size(); ++i) {
            if (whole[i].isEmpty()) continue;
            if (!whole[i].startsWith(begin, cs) || !whole[i].endsWith(end, cs)) std::abort();
            if (whole[i].compare(begin + middle[i] + end, cs) != 0) std::abort();
            if (!text.contains(whole[i])) std::abort();
        }
        QString copy = text;
        f.DeleteInStrIncludeBeginAndEnd(copy, begin, end, bound, compare);
        if (copy.size() > text.size()) std::abort();
        copy = text;
        f.DeleteInStrMiddleNotIncludeBeginAndEnd(copy, begin, end, bound, compare);
        if (copy.size() > text.size()) std::abort();
    }
    return 0;
}
