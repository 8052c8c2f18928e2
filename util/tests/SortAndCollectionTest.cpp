/*
 * Tests ShellSortAny, getMax, getMin and the collection membership helpers. ShellSortAny sorts the
 * first numEls elements in place, ascending or descending, and needs only operator> for custom
 * types. A count beyond the list raises error 9 and leaves the list untouched. getMax and getMin
 * return the first of equal extremes and raise on an empty list. KeyedList mimics a 1-based keyed
 * collection, so the helpers are exercised through Count and Item.
 */
#include "util/clsOftenUseFunction.h"

#include <QHash>
#include <QMap>
#include <gtest/gtest.h>

namespace {

struct SortCase {
    const char* name;
    QList<int> input;
    int numEls;
    bool descending;
    QList<int> expected;
};

class ShellSortAny : public testing::TestWithParam<SortCase> {};

TEST_P(ShellSortAny, SortsTheFirstElements) {
    const SortCase& c = GetParam();
    QList<int> values = c.input;
    clsOftenUseFunction().ShellSortAny(values, c.numEls, c.descending);
    EXPECT_EQ(values, c.expected);
}

// first_two_only sorts just {3, 1} and leaves the 2 in place; a count of 0 leaves the list
// unchanged, even when it is unsorted.
INSTANTIATE_TEST_SUITE_P(Cases, ShellSortAny,
                         testing::Values(SortCase{"three_ascending", {3, 1, 2}, 3, false, {1, 2, 3}},
                                         SortCase{"first_two_only", {3, 1, 2}, 2, false, {1, 3, 2}},
                                         SortCase{"descending", {3, 1, 2, 5, 4}, 5, true, {5, 4, 3, 2, 1}},
                                         SortCase{"duplicates", {2, 1, 2, 1}, 4, false, {1, 1, 2, 2}},
                                         SortCase{"empty", {}, 0, false, {}},
                                         SortCase{"one", {7}, 1, true, {7}},
                                         SortCase{"zero_count_untouched", {2, 1}, 0, false, {2, 1}},
                                         SortCase{"gaps_4_and_1",
                                                  {9, 8, 7, 6, 5, 4, 3, 2, 1, 0, -1, -2, -3},
                                                  13,
                                                  false,
                                                  {-3, -2, -1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9}}),
                         [](const testing::TestParamInfo<SortCase>& info) {
                             return std::string(info.param.name);
                         });

// Descending moves equal elements too: equal keys with different payloads come out reversed.
TEST(ShellSortAny, DescendingMovesEqualElements) {
    // Only operator> is defined, so the sort and the extremes are shown to need nothing else.
    struct Tagged {
        int key;
        char tag;
        bool operator>(const Tagged& o) const { return key > o.key; }
    };
    QList<Tagged> values{{1, 'a'}, {1, 'b'}};
    clsOftenUseFunction().ShellSortAny(values, 2, true);
    EXPECT_EQ(values[0].tag, 'b');
    // The ascending pass leaves the equal pair as it stands, so 'b' stays first.
    clsOftenUseFunction().ShellSortAny(values, 2, false);
    EXPECT_EQ(values[0].tag, 'b');
}

TEST(ShellSortAny, VariantsCompareNumbersNumericallyAndTextAsText) {
    // QVariants compare numbers by value across int and double. Strings compare by character code,
    // so "B" (0x42) comes before "a".
    QVariantList numbers{10, 9.5, 100};
    clsOftenUseFunction().ShellSortAny(numbers, 3, false);
    EXPECT_EQ(numbers, QVariantList({9.5, 10, 100}));
    QStringList words{"b", "B", "a"};
    clsOftenUseFunction().ShellSortAny(words, 3, false);
    EXPECT_EQ(words, QStringList({"B", "a", "b"}));
}

TEST(ShellSortAny, CountBeyondTheListRaisesAndMovesNothing) {
    QList<int> values{2, 1};
    try {
        clsOftenUseFunction().ShellSortAny(values, 3, false);
        FAIL() << "no error";
    } catch (const QuoralisError& e) {
        EXPECT_EQ(e.number(), 9);
    }
    // The error is raised before any element moves.
    EXPECT_EQ(values, QList<int>({2, 1}));
}

struct ExtremeCase {
    const char* name;
    QVariantList values;
    QVariant max;
    QVariant min;
};

class Extremes : public testing::TestWithParam<ExtremeCase> {};

TEST_P(Extremes, FindTheFirstExtreme) {
    const ExtremeCase& c = GetParam();
    EXPECT_EQ(clsOftenUseFunction().getMax(c.values), c.max);
    EXPECT_EQ(clsOftenUseFunction().getMin(c.values), c.min);
}

INSTANTIATE_TEST_SUITE_P(Cases, Extremes,
                         testing::Values(ExtremeCase{"negative_and_zero", {-5, 0}, 0, -5},
                                         ExtremeCase{"two_numbers", {200, 120}, 200, 120},
                                         ExtremeCase{"one", {7}, 7, 7},
                                         ExtremeCase{"mixed_number_types", {1, 2.5, 2}, 2.5, 1},
                                         ExtremeCase{"text", {"pear", "apple"}, "pear", "apple"}),
                         [](const testing::TestParamInfo<ExtremeCase>& info) {
                             return std::string(info.param.name);
                         });

// With ties, getMax returns the first 3 ('b') and getMin the first 1 ('a'), not 'd'.
TEST(Extremes, FirstOfEqualExtremesWins) {
    struct Tagged {
        int key;
        char tag;
        bool operator>(const Tagged& o) const { return key > o.key; }
    };
    const QList<Tagged> values{{1, 'a'}, {3, 'b'}, {3, 'c'}, {1, 'd'}};
    EXPECT_EQ(clsOftenUseFunction().getMax(values).tag, 'b');
    EXPECT_EQ(clsOftenUseFunction().getMin(values).tag, 'a');
}

TEST(Extremes, EmptyListRaises) {
    EXPECT_THROW(clsOftenUseFunction().getMax(QList<int>()), QuoralisError);
    EXPECT_THROW(clsOftenUseFunction().getMin(QList<int>()), QuoralisError);
}

// A 1-based keyed list in the manner of the album model's collections.
class KeyedList {
public:
    void Add(int value, const QString& key) {
        m_values.append(value);
        m_keys.append(key.toLower());
    }
    int Count() const { return int(m_values.size()); }
    int Item(int position) const { return m_values.at(position - 1); }
    int Item(const QString& key) const {
        const qsizetype at = m_keys.indexOf(key.toLower());
        if (at < 0) throw QuoralisError(5, "KeyedList", "Invalid procedure call or argument");
        if (m_values.at(at) < 0) throw QuoralisError(13, "KeyedList", "Type mismatch");
        return m_values.at(at);
    }

private:
    QList<int> m_values;
    QStringList m_keys;
};

TEST(Collections, MembershipAndKeys) {
    KeyedList list;
    list.Add(10, "Ten");
    list.Add(-1, "Broken");
    const clsOftenUseFunction f;
    // Membership is tested against the stored values, so -1 under "Broken" is a value but 11 is
    // not.
    EXPECT_TRUE(f.isExistInCollection(10, list));
    EXPECT_FALSE(f.isExistInCollection(11, list));
    EXPECT_TRUE(f.isKeyExistInCollection("TEN", list));
    EXPECT_FALSE(f.isKeyExistInCollection("eleven", list));
    // Only the missing-key error says the key is absent.
    EXPECT_TRUE(f.isKeyExistInCollection("broken", list));

    EXPECT_TRUE(f.isExistInCollection(QStringLiteral("b"), QStringList({"a", "b"})));
    const QMap<QString, int> map{{"Key", 1}};
    // QMap keys are also matched regardless of case.
    EXPECT_TRUE(f.isKeyExistInCollection("kEY", map));
    EXPECT_FALSE(f.isKeyExistInCollection("other", map));
}

} // namespace
