/*
 * Runs SplitString over a table of sources and separators and compares the pieces it leaves in a
 * list with those expected. Rows of SplitCase feed one parameterised test body, so a new behaviour
 * to check needs only a new row.
 */
#include "platform/core/SplitString.h"

#include <gtest/gtest.h>

#include <ostream>

#include "tests/support/CaseName.h"

namespace
{

struct SplitCase
{
    // Becomes part of the test's name, so it has to be unique in the table and use only characters
    // googletest accepts there.
    const char* m_pszWhat;
    const char* m_pszSource;
    const char* m_pszSeparator;
    CStringList m_expected;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SplitCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const SplitCase& c, std::ostream* pOut)
{
    *pOut << testing::PrintToString(c.m_pszSource) << " at "
          << testing::PrintToString(c.m_pszSeparator);
}

class SplitStringTest : public testing::TestWithParam<SplitCase>
{
};

TEST_P(SplitStringTest, GivesThePiecesBetweenSeparators)
{
    const SplitCase& c = GetParam();
    // The list starts filled, so a SplitString that appended to it rather than replacing its
    // content would fail, even in the cases that expect no pieces.
    CStringList pieces = {"left over"};
    SplitString(c.m_pszSource, c.m_pszSeparator, pieces);
    EXPECT_EQ(pieces, c.m_expected)
        << "source '" << c.m_pszSource << "', separator '" << c.m_pszSeparator << "'";
}

// Empty pieces are dropped wherever they stand: "|a||b|" has one before a, one between a and b and
// one after b, and gives just a and b.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitStringTest,
    testing::Values(SplitCase{"ThreePieces", "a|b|c", "|", {"a", "b", "c"}},
                    SplitCase{"EmptyPiecesDropped", "|a||b|", "|", {"a", "b"}},
                    SplitCase{"OnlyASeparator", "|", "|", {}},
                    SplitCase{"OnlySeparators", "|||", "|", {}},
                    SplitCase{"EmptySource", "", "|", {}},
                    SplitCase{"EmptySourceAndSeparator", "", "", {}},
                    SplitCase{"EmptySeparatorKeepsTheWhole", "a|b", "", {"a|b"}},
                    SplitCase{"NoSeparator", "abc", "|", {"abc"}},
                    SplitCase{"TwoCharacterSeparator", "a--b", "--", {"a", "b"}},
                    SplitCase{"HalfASeparatorIsText", "a-b", "--", {"a-b"}},
                    SplitCase{"SeparatorsMatchFromTheLeft", "a---b", "--", {"a", "-b"}},
                    SplitCase{"SourceShorterThanTheSeparator", "-", "--", {"-"}},
                    SplitCase{"RepeatedAndTrailingDots", "1..2.", ".", {"1", "2"}},
                    SplitCase{"Address", "192.168.0.1", ".", {"192", "168", "0", "1"}},
                    // A multibyte separator and multibyte pieces, byte for byte.
                    SplitCase{"MultibyteSeparatorAndPieces",
                              "\xC3\xA9\xE2\x82\xAC"
                              "b\xE2\x82\xAC\xE2\x82\xAC"
                              "c",
                              "\xE2\x82\xAC",
                              {"\xC3\xA9", "b", "c"}},
                    SplitCase{"BlanksStayInThePieces", "a b | c ", "|", {"a b ", " c "}}),
    bctest::NamedBy(&SplitCase::m_pszWhat));

} // namespace
