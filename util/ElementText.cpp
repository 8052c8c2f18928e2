/*
 * Builds and reads tagged elements of the form "<TAG>value</TAG>". element and appendElement write
 * them. firstValue, allValues and withoutElements go through the marker search of
 * clsOftenUseFunction. forEachValue scans with plain index searches and hands out views into the
 * caller's text instead of copies. The tag helpers below add the brackets, so every function takes
 * the bare tag.
 */
#include "util/ElementText.h"

#include "util/clsOftenUseFunction.h"

namespace elementtext {

namespace {

QString openTag(const QString& tag) {
    return u'<' + tag + u'>';
}
QString closeTag(const QString& tag) {
    return QStringLiteral("</") + tag + u'>';
}

} // namespace

QString element(const QString& tag, const QString& value) {
    QString out;
    appendElement(out, tag, value);
    return out;
}

void appendElement(QString& out, const QString& tag, const QString& value) {
    out += u'<';
    out += tag;
    out += u'>';
    out += value;
    out += QLatin1String("</");
    out += tag;
    out += u'>';
}

QString firstValue(const QString& text, const QString& tag) {
    const QStringList found = clsOftenUseFunction().SearchStringMiddle(text, openTag(tag), closeTag(tag), 0,
                                                                       clsOftenUseFunction::vbBinaryCompare);
    // An empty result list reads as an empty string, the same as a missing tag.
    return found.isEmpty() ? QString() : found.front();
}

QStringList allValues(const QString& text, const QString& tag) {
    const QString open = openTag(tag);
    // The marker search answers "no match" with one empty element; tell it apart from one
    // empty element that is really there.
    if (!text.contains(open)) return {};
    QStringList found = clsOftenUseFunction().SearchStringMiddle(text, open, closeTag(tag), -1,
                                                                 clsOftenUseFunction::vbBinaryCompare);
    // For example "<T>x" holds the opening tag but no closing one; a lone empty result then means
    // no match, since "<T></T>" does not occur.
    if (found.size() == 1 && found.front().isEmpty() && !text.contains(open + closeTag(tag))) return {};
    return found;
}

void forEachValue(const QString& text, const QString& tag, const std::function<void(QStringView)>& each) {
    const QString open = openTag(tag);
    const QString close = closeTag(tag);
    qsizetype from = 0;
    for (;;) {
        const qsizetype b = text.indexOf(open, from);
        if (b < 0) return;
        // For "<A>x</A><A>y</A>" the first pass gives "x" and resumes at 8, the second gives "y";
        // an opening tag without a closing one ends the scan.
        const qsizetype e = text.indexOf(close, b + open.size());
        if (e < 0) return;
        each(QStringView(text).mid(b + open.size(), e - b - open.size()));
        from = e + close.size();
    }
}

QString withoutElements(const QString& text, const QString& tag) {
    QString out = text;
    clsOftenUseFunction().DeleteInStrIncludeBeginAndEnd(out, openTag(tag), closeTag(tag), -1,
                                                        clsOftenUseFunction::vbBinaryCompare);
    return out;
}

bool isStorableValue(const QString& value) {
    return !value.contains(u'<') && !value.contains(u'>');
}

} // namespace elementtext
