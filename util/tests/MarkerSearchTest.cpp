/*
 * Checks the marker helpers of clsOftenUseFunction. SearchString returns each span from a begin
 * marker to the next end marker, and SearchStringMiddle returns only the text between them. A
 * bound of -1 asks for every match, while 0 and up give bound+1 entries padded with empty strings.
 * Compare 0 minds case and 1 ignores it. The delete helpers remove whole spans or only their
 * insides. A compare value other than these throws QuoralisError number 5, with a source and a
 * description naming the function, and leaves the text unchanged.
 */
#include "util/clsOftenUseFunction.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

struct SearchCase {
    const char* name;
    QString text;
    QString begin;
    QString end;
    int bound;
    int compare;
    QStringList whole;  // SearchString
    QStringList middle; // SearchStringMiddle
};

class MarkerSearch : public testing::TestWithParam<SearchCase> {};

// Both functions get the same input, so the whole and middle lists must line up entry for entry.
TEST_P(MarkerSearch, CutsMatches) {
    const SearchCase& c = GetParam();
    const clsOftenUseFunction f;
    EXPECT_EQ(f.SearchString(c.text, c.begin, c.end, c.bound, c.compare), c.whole);
    EXPECT_EQ(f.SearchStringMiddle(c.text, c.begin, c.end, c.bound, c.compare), c.middle);
}

// The no-match result is a list holding one empty string, not an empty list.
const QStringList kEmpty{QString()};

// The search resumes after each end marker, so "<a<b>c>" gives "<a<b>" and the last '>' starts
// nothing. An empty begin marker matches at once, so "ab]cd]" splits at each ']'. An empty end
// marker gives just the begin marker. Sixty matches all come back.
INSTANTIATE_TEST_SUITE_P(
    Cases, MarkerSearch,
    testing::Values(
        SearchCase{"all_matches", "a[x]b[y]c", "[", "]", -1, 0, {"[x]", "[y]"}, {"x", "y"}},
        SearchCase{"no_match_all", "abc", "[", "]", -1, 0, kEmpty, kEmpty},
        SearchCase{"no_match_first", "abc", "[", "]", 0, 0, kEmpty, kEmpty},
        SearchCase{"first_only", "a[x]b[y]c", "[", "]", 0, 0, {"[x]"}, {"x"}},
        SearchCase{"bound_keeps_size", "a[x]b", "[", "]", 2, 0, {"[x]", "", ""}, {"x", "", ""}},
        SearchCase{"begin_without_end_stops", "[x]b[y", "[", "]", -1, 0, {"[x]"}, {"x"}},
        SearchCase{"matches_never_overlap", "<a<b>c>", "<", ">", -1, 0, {"<a<b>"}, {"a<b"}},
        SearchCase{"empty_inner_text", "<T></T>", "<T>", "</T>", -1, 0, {"<T></T>"}, {""}},
        SearchCase{"multi_character_markers",
                   "<N>one</N><N>two</N>",
                   "<N>",
                   "</N>",
                   -1,
                   0,
                   {"<N>one</N>", "<N>two</N>"},
                   {"one", "two"}},
        SearchCase{"binary_compare_minds_case", "<t>x</T>", "<T>", "</T>", -1, 0, kEmpty, kEmpty},
        SearchCase{"text_compare_ignores_case", "<t>x</T>", "<T>", "</T>", -1, 1, {"<t>x</T>"}, {"x"}},
        SearchCase{"empty_begin_matches_at_once", "ab]cd]", "", "]", -1, 0, {"ab]", "cd]"}, {"ab", "cd"}},
        SearchCase{"empty_end_gives_the_marker", "a[b", "[", "", -1, 0, {"["}, {""}},
        SearchCase{"both_markers_empty_end", "abc", "", "", -1, 0, kEmpty, kEmpty},
        SearchCase{"empty_text", "", "[", "]", -1, 0, kEmpty, kEmpty},
        SearchCase{"more_than_51_matches", QString("[x]").repeated(60), "[", "]", -1, 0,
                   QStringList(60, QStringLiteral("[x]")), QStringList(60, QStringLiteral("x"))}),
    [](const testing::TestParamInfo<SearchCase>& info) { return std::string(info.param.name); });

// A bound below -1 is not read as "all": two matches leave 51 entries with the rest empty, and 60
// matches leave 102, twice 51.
TEST(MarkerSearch, NegativeBoundOtherThanAllKeepsTheGrownList) {
    const QStringList found = clsOftenUseFunction().SearchString("[a][b]", "[", "]", -2, 0);
    ASSERT_EQ(found.size(), 51);
    EXPECT_EQ(found.mid(0, 3), QStringList({"[a]", "[b]", ""}));
    EXPECT_EQ(clsOftenUseFunction().SearchString(QString("[x]").repeated(60), "[", "]", -2, 0).size(), 102);
}

struct DeleteCase {
    const char* name;
    QString text;
    QString begin;
    QString end;
    int bound;
    QString withoutMatches; // DeleteInStrIncludeBeginAndEnd
    QString withoutInside;  // DeleteInStrMiddleNotIncludeBeginAndEnd
};

class MarkerDelete : public testing::TestWithParam<DeleteCase> {};

TEST_P(MarkerDelete, RemovesMatches) {
    const DeleteCase& c = GetParam();
    const clsOftenUseFunction f;
    QString text = c.text;
    // Both delete helpers return true whether or not anything matched.
    EXPECT_TRUE(f.DeleteInStrIncludeBeginAndEnd(text, c.begin, c.end, c.bound, 0));
    EXPECT_EQ(text, c.withoutMatches);
    text = c.text;
    EXPECT_TRUE(f.DeleteInStrMiddleNotIncludeBeginAndEnd(text, c.begin, c.end, c.bound, 0));
    EXPECT_EQ(text, c.withoutInside);
}

// With bound 0 only the first span goes, so the second "[1]" survives even though its text is
// equal. An empty begin marker removes "ab]" and "cd]" and leaves "e", while the inside-only
// delete leaves "]]e".
INSTANTIATE_TEST_SUITE_P(
    Cases, MarkerDelete,
    testing::Values(DeleteCase{"placeholder_joined", "Hello [@name@]!", "[@", "@]", -1, "Hello !",
                               "Hello [@@]!"},
                    DeleteCase{"every_match", "a[1]b[2]c", "[", "]", -1, "abc", "a[]b[]c"},
                    DeleteCase{"first_match_only", "a[1]b[1]c[2]", "[", "]", 0, "ab[1]c[2]", "a[]b[1]c[2]"},
                    DeleteCase{"equal_text_elsewhere_kept", "x[x]", "[", "]", -1, "x", "x[]"},
                    DeleteCase{"empty_begin", "ab]cd]e", "", "]", -1, "e", "]]e"},
                    DeleteCase{"no_match_unchanged", "abc", "[", "]", -1, "abc", "abc"}),
    [](const testing::TestParamInfo<DeleteCase>& info) { return std::string(info.param.name); });

struct ErrorCase {
    const char* name;
    std::function<void(const clsOftenUseFunction&, QString&)> call;
    QString source;
    QString description;
};

class MarkerErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(MarkerErrors, NameTheFunctionAndTheInput) {
    const ErrorCase& c = GetParam();
    // The input must still read "in" after the throw, so no function may change it before failing.
    QString text = QStringLiteral("in");
    try {
        c.call(clsOftenUseFunction(), text);
        FAIL() << "no error";
    } catch (const QuoralisError& e) {
        EXPECT_EQ(e.number(), 5);
        EXPECT_EQ(e.source(), c.source);
        EXPECT_EQ(e.description(), c.description);
    }
    EXPECT_EQ(text, QStringLiteral("in"));
}

const QString kCause = QStringLiteral("Invalid procedure call or argument");
// Descriptions start with the input and CRLF, once for SearchString, twice for SearchStringMiddle
// and DeleteInStrIncludeBeginAndEnd, three times for DeleteInStrMiddleNotIncludeBeginAndEnd,
// followed by the cause.
const QString kLine = QStringLiteral("in\r\n");

// A compare method of 7 is neither 0 nor 1, so it raises the error in every function.
INSTANTIATE_TEST_SUITE_P(
    BadCompareMethod, MarkerErrors,
    testing::Values(
        ErrorCase{"SearchString", [](auto& f, QString& s) { f.SearchString(s, "[", "]", -1, 7); },
                  " SearchString(): ", kLine + kCause},
        ErrorCase{"SearchStringMiddle", [](auto& f, QString& s) { f.SearchStringMiddle(s, "[", "]", -1, 7); },
                  " SearchStringMiddle(): ", kLine + kLine + kCause},
        ErrorCase{"DeleteInStrIncludeBeginAndEnd",
                  [](auto& f, QString& s) { f.DeleteInStrIncludeBeginAndEnd(s, "[", "]", -1, 7); },
                  " DeleteInStrIncludeBeginAndEnd(): ", kLine + kLine + kCause},
        ErrorCase{"DeleteInStrMiddleNotIncludeBeginAndEnd",
                  [](auto& f, QString& s) { f.DeleteInStrMiddleNotIncludeBeginAndEnd(s, "[", "]", -1, 7); },
                  " DeleteInStrMiddleNotIncludeBeginAndEnd() ", kLine + kLine + kLine + kCause}),
    [](const testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

} // namespace
