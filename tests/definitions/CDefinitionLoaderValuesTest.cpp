/*
 * Table tests fix how attribute text becomes a bool, an int, a pair of ints or a list of items. An
 * empty text counts as no value, reported as nullopt or, by ParseItems, as false, so that a caller
 * can tell it from a given false, zero or empty list. The bool, int and item suites run one test
 * body over rows of text and expected result, with the row's first field naming the case; the pair
 * is checked directly.
 */
#include "definitions/DefinitionAttributes.h"

#include <climits>
#include <optional>

#include <gtest/gtest.h>

#include "tests/support/CaseName.h"

namespace
{

// The optional keeps two outcomes apart that a plain bool would merge: "" expects nullopt, while
// "yes" and "1" expect false.
struct BoolCase
{
    const char* m_pszWhat;
    const char* m_pszValue;
    std::optional<bool> m_expected;
};

class ParseBoolTest : public testing::TestWithParam<BoolCase>
{
};

TEST_P(ParseBoolTest, IsTrueOnlyForTrueInAnyCase)
{
    const BoolCase& c = GetParam();
    EXPECT_EQ(ParseBool(c.m_pszValue), c.m_expected) << "value '" << c.m_pszValue << "'";
}

// Blanks are not trimmed and the whole word must match: " true" and "true " give false, and so do
// "truex" and "tru".
INSTANTIATE_TEST_SUITE_P(
    Values, ParseBoolTest,
    testing::Values(BoolCase{"EmptyIsNoValue", "", std::nullopt},
                    BoolCase{"LowerCase", "true", true}, BoolCase{"UpperCase", "TRUE", true},
                    BoolCase{"Capitalised", "True", true}, BoolCase{"MixedCase", "tRuE", true},
                    BoolCase{"False", "false", false}, BoolCase{"Yes", "yes", false},
                    BoolCase{"One", "1", false}, BoolCase{"LeadingBlank", " true", false},
                    BoolCase{"TrailingBlank", "true ", false},
                    BoolCase{"LongerWord", "truex", false}, BoolCase{"ShorterWord", "tru", false},
                    BoolCase{"Blank", " ", false}),
    bctest::NamedBy(&BoolCase::m_pszWhat));

struct IntCase
{
    const char* m_pszWhat;
    const char* m_pszValue;
    std::optional<int> m_expected;
};

class ParseIntTest : public testing::TestWithParam<IntCase>
{
};

TEST_P(ParseIntTest, ReadsAsAtoiAndSaturates)
{
    const IntCase& c = GetParam();
    EXPECT_EQ(ParseInt(c.m_pszValue), c.m_expected) << "value '" << c.m_pszValue << "'";
}

// Text without a leading number is still a value and reads as 0. Out of range clamps to the nearer
// limit instead of wrapping: 4294967296 is 2 to the 32nd, whose low 32 bits are 0, yet INT_MAX is
// expected. The number of digits alone must not decide this, since 26 digits ending in a single 1
// read as 1.
INSTANTIATE_TEST_SUITE_P(
    Values, ParseIntTest,
    testing::Values(IntCase{"EmptyIsNoValue", "", std::nullopt}, IntCase{"Zero", "0", 0},
                    IntCase{"Positive", "42", 42}, IntCase{"Negative", "-7", -7},
                    IntCase{"PlusSign", "+7", 7}, IntCase{"LeadingBlanks", "  12", 12},
                    IntCase{"LeadingWhiteSpaceOfEveryKind", "\t\n\v\f\r5", 5},
                    IntCase{"TrailingLetters", "12px", 12}, IntCase{"NoDigits", "abc", 0},
                    IntCase{"OnlyASign", "-", 0}, IntCase{"TwoSigns", "+-3", 0},
                    IntCase{"BlankAfterTheSign", "- 3", 0}, IntCase{"OnlyABlank", " ", 0},
                    IntCase{"StopsAtABlank", "3 4", 3}, IntCase{"LeadingZeros", "007", 7},
                    IntCase{"NoExponent", "1e3", 1}, IntCase{"Largest", "2147483647", INT_MAX},
                    IntCase{"Smallest", "-2147483648", INT_MIN},
                    IntCase{"NineDigits", "999999999", 999999999},
                    IntCase{"NineDigitsThenALetter", "-123456789x", -123456789},
                    IntCase{"TenDigitsBelowTheLargest", "2147483646", 2147483646},
                    IntCase{"OneAboveTheLargest", "2147483648", INT_MAX},
                    IntCase{"OneBelowTheSmallest", "-2147483649", INT_MIN},
                    IntCase{"FarAboveTheLargest", "99999999999999999999999999", INT_MAX},
                    IntCase{"FarBelowTheSmallest", "-99999999999999999999999999", INT_MIN},
                    IntCase{"ManyLeadingZeros", "00000000000000000000000001", 1},
                    IntCase{"TwoToTheThirtySecond", "4294967296", INT_MAX}),
    bctest::NamedBy(&IntCase::m_pszWhat));

TEST(ParseIntPairTest, NeedsBothValues)
{
    EXPECT_EQ(ParseIntPair("8", "28"), std::make_pair(8, 28));
    // "abc" is present and reads as 0, so the pair exists; just an empty half makes it nullopt.
    EXPECT_EQ(ParseIntPair("abc", "-3"), std::make_pair(0, -3));
    EXPECT_EQ(ParseIntPair("8", ""), std::nullopt);
    EXPECT_EQ(ParseIntPair("", "28"), std::nullopt);
    EXPECT_EQ(ParseIntPair("", ""), std::nullopt);
}

struct ItemsCase
{
    const char* m_pszWhat;
    const char* m_pszValue;
    bool m_bPresent;
    CStringList m_expected;
};

class ParseItemsTest : public testing::TestWithParam<ItemsCase>
{
};

TEST_P(ParseItemsTest, SplitsAtTheBarOnly)
{
    const ItemsCase& c = GetParam();
    // The list starts filled to show what happens to old content: an empty text returns false and
    // leaves "left over" in place, while a present value replaces it.
    CStringList items = {"left over"};
    EXPECT_EQ(ParseItems(c.m_pszValue, items), c.m_bPresent) << "value '" << c.m_pszValue << "'";
    EXPECT_EQ(items, c.m_expected) << "value '" << c.m_pszValue << "'";
}

// A lone "|" is a present value whose two empty items are dropped, so it returns true with an
// empty list, unlike "", which returns false.
INSTANTIATE_TEST_SUITE_P(
    Values, ParseItemsTest,
    testing::Values(ItemsCase{"EmptyIsNoValue", "", false, {"left over"}},
                    ItemsCase{"ThreeItems", "Red|Green|Blue", true, {"Red", "Green", "Blue"}},
                    ItemsCase{"EmptyItemDropped", "Red||Green", true, {"Red", "Green"}},
                    ItemsCase{"BlanksStay", " Red | Green ", true, {" Red ", " Green "}},
                    ItemsCase{"OnlyABar", "|", true, {}},
                    ItemsCase{"OneItem", "One", true, {"One"}},
                    ItemsCase{"OtherSeparatorsAreText", "a,b;c", true, {"a,b;c"}}),
    bctest::NamedBy(&ItemsCase::m_pszWhat));

} // namespace
