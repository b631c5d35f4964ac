#include "definitions/DefinitionAttributes.h"

#include <climits>
#include <optional>

#include <gtest/gtest.h>

namespace
{

struct BoolCase
{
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

INSTANTIATE_TEST_SUITE_P(Values, ParseBoolTest,
                         testing::Values(BoolCase{"", std::nullopt}, BoolCase{"true", true},
                                         BoolCase{"TRUE", true}, BoolCase{"True", true},
                                         BoolCase{"tRuE", true}, BoolCase{"false", false},
                                         BoolCase{"yes", false}, BoolCase{"1", false},
                                         BoolCase{" true", false}, BoolCase{"true ", false},
                                         BoolCase{"truex", false}, BoolCase{"tru", false},
                                         BoolCase{" ", false}));

struct IntCase
{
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

INSTANTIATE_TEST_SUITE_P(
    Values, ParseIntTest,
    testing::Values(IntCase{"", std::nullopt}, IntCase{"0", 0}, IntCase{"42", 42},
                    IntCase{"-7", -7}, IntCase{"+7", 7}, IntCase{"  12", 12},
                    IntCase{"\t\n\v\f\r5", 5}, IntCase{"12px", 12}, IntCase{"abc", 0},
                    IntCase{"-", 0}, IntCase{"+-3", 0}, IntCase{"- 3", 0}, IntCase{" ", 0},
                    IntCase{"3 4", 3}, IntCase{"007", 7}, IntCase{"1e3", 1},
                    IntCase{"2147483647", INT_MAX}, IntCase{"-2147483648", INT_MIN},
                    IntCase{"2147483648", INT_MAX}, IntCase{"-2147483649", INT_MIN},
                    IntCase{"99999999999999999999999999", INT_MAX},
                    IntCase{"-99999999999999999999999999", INT_MIN},
                    IntCase{"00000000000000000000000001", 1}, IntCase{"4294967296", INT_MAX}));

TEST(ParseIntPairTest, NeedsBothValues)
{
    EXPECT_EQ(ParseIntPair("8", "28"), std::make_pair(8, 28));
    EXPECT_EQ(ParseIntPair("abc", "-3"), std::make_pair(0, -3));
    EXPECT_EQ(ParseIntPair("8", ""), std::nullopt);
    EXPECT_EQ(ParseIntPair("", "28"), std::nullopt);
    EXPECT_EQ(ParseIntPair("", ""), std::nullopt);
}

struct ItemsCase
{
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
    CStringList items = {"left over"};
    EXPECT_EQ(ParseItems(c.m_pszValue, items), c.m_bPresent) << "value '" << c.m_pszValue << "'";
    EXPECT_EQ(items, c.m_expected) << "value '" << c.m_pszValue << "'";
}

INSTANTIATE_TEST_SUITE_P(Values, ParseItemsTest,
                         testing::Values(ItemsCase{"", false, {"left over"}},
                                         ItemsCase{
                                             "Red|Green|Blue", true, {"Red", "Green", "Blue"}},
                                         ItemsCase{"Red||Green", true, {"Red", "Green"}},
                                         ItemsCase{" Red | Green ", true, {" Red ", " Green "}},
                                         ItemsCase{"|", true, {}}, ItemsCase{"One", true, {"One"}},
                                         ItemsCase{"a,b;c", true, {"a,b;c"}}));

} // namespace
