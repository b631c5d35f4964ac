/*
 * Byte offsets reported by the XML reader are checked for elements and for attribute values.
 * Expected places are found by searching the source text, so they follow when a sample is edited.
 * One test moves the walk in and out of elements and reads GetElementOffset at each stop, a table
 * covers FindAttributeOffset for the ways an attribute can be written, and a last test ties
 * offsets to the values GetAttribute returns. In both functions -1 means that there is no place to
 * give.
 */
#include "definitions/CXmlDocument.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// Offsets are checked against the places in the text itself, so that a case reads as the text
// it is about.
int OffsetOf(const std::string& strText, const char* pszNeedle, size_t nSkip = 0)
{
    const size_t n = strText.find(pszNeedle);
    // A needle missing from the text gives -100 and not -1, because -1 is a valid answer of the
    // reader and a mistyped needle could then pass unnoticed.
    return n == std::string::npos ? -100 : static_cast<int>(n + nSkip);
}

TEST(CXmlDocumentOffsetTest, ElementOffsetIsTheStartTagOfWhereTheWalkStands)
{
    // The declaration and comment lines take 22 and 11 characters, so Root starts at 33, A at 42
    // and B at 49; an offset counted from the root instead of the text would fail.
    const std::string strText = "<?xml version=\"1.0\"?>\n<!-- c -->\n<Root>\n  <A/>\n  <B>\n"
                                "    <C x=\"1\"/>\n  </B>\n</Root>\n";
    CXmlDocument document;
    ASSERT_TRUE(document.Parse(strText.c_str()));
    EXPECT_EQ(document.GetElementOffset(), -1);

    ASSERT_TRUE(document.FindNextElement("Root"));
    EXPECT_EQ(document.GetElementOffset(), OffsetOf(strText, "<Root>"));
    // Entering moves inside Root but not yet onto A, so the walk stands on no element until the
    // next find.
    ASSERT_TRUE(document.EnterElement());
    EXPECT_EQ(document.GetElementOffset(), -1) << "before the first child";
    ASSERT_TRUE(document.FindNextElement(nullptr));
    EXPECT_EQ(document.GetElementOffset(), OffsetOf(strText, "<A/>"));
    ASSERT_TRUE(document.FindNextElement("B"));
    EXPECT_EQ(document.GetElementOffset(), OffsetOf(strText, "<B>"));
    ASSERT_TRUE(document.EnterElement());
    ASSERT_TRUE(document.FindNextElement("C"));
    EXPECT_EQ(document.GetElementOffset(), OffsetOf(strText, "<C "));
    // Leaving returns to the element that was entered, so the offset is B's again and not that of
    // C.
    ASSERT_TRUE(document.LeaveElement());
    EXPECT_EQ(document.GetElementOffset(), OffsetOf(strText, "<B>"));

    // An element without children: entering it stands on nothing.
    document.ResetPosition();
    ASSERT_TRUE(document.FindNextElement("Root"));
    ASSERT_TRUE(document.EnterElement());
    ASSERT_TRUE(document.FindNextElement("A"));
    // Entering succeeds even though A has no children.
    ASSERT_TRUE(document.EnterElement());
    EXPECT_EQ(document.GetElementOffset(), -1);
}

struct AttributeOffsetCase
{
    // The name generator below returns this string unchanged, so it may hold just letters, digits
    // and underscores and must be unique.
    const char* pszName;
    const char* pszTag; // the root element's start tag
    const char* pszAttribute;
    // Where the offset points: the first match of the needle plus the skip; null: -1.
    const char* pszNeedle;
    size_t nSkip;
};

class CXmlDocumentAttributeOffsetTest : public testing::TestWithParam<AttributeOffsetCase>
{
};

TEST_P(CXmlDocumentAttributeOffsetTest, PointsAtTheValueTheReaderReads)
{
    const AttributeOffsetCase& c = GetParam();
    // The two characters in front shift the tag, so that offsets within the tag and within the
    // text differ. For DoubleQuoted the opening quote is at 10, and a skip of 1 gives 11, the
    // first letter of the value.
    const std::string strText = std::string("\n ") + c.pszTag;
    CXmlDocument document;
    ASSERT_TRUE(document.Parse(strText.c_str()));
    EXPECT_EQ(document.FindAttributeOffset(c.pszAttribute), -1) << "no element yet";
    ASSERT_TRUE(document.FindNextElement(nullptr));
    const int nExpected = c.pszNeedle ? OffsetOf(strText, c.pszNeedle, c.nSkip) : -1;
    EXPECT_EQ(document.FindAttributeOffset(c.pszAttribute), nExpected);
}

// A quoted value is located by its first character, or by its closing quote when empty: 17 in
// EmptyValueIsItsClosingQuote. Without an equals sign or quotes the name's own position is given,
// and the first attribute of that name decides even if a later one is quoted.
INSTANTIATE_TEST_SUITE_P(
    Cases, CXmlDocumentAttributeOffsetTest,
    testing::Values(
        AttributeOffsetCase{"DoubleQuoted", "<R Name=\"abc\"/>", "Name", "\"abc", 1},
        AttributeOffsetCase{"SingleQuoted", "<R Name='abc'/>", "Name", "'abc", 1},
        AttributeOffsetCase{"BlanksAroundEquals", "<R Name = \"abc\"/>", "Name", "\"abc", 1},
        AttributeOffsetCase{"EmptyValueIsItsClosingQuote", "<R A=\"1\" Name=\"\"/>", "Name", "\"\"",
                            1},
        AttributeOffsetCase{"SecondAttribute", "<R A=\"1\" Name=\"x\"/>", "Name", "\"x", 1},
        AttributeOffsetCase{"UnquotedValueGivesTheName", "<R A=\"1\" Name=abc/>", "Name", "Name",
                            0},
        AttributeOffsetCase{"NoEqualsGivesTheName", "<R Name \"x\"/>", "Name", "Name", 0},
        AttributeOffsetCase{"RepeatedNameGivesTheFirst", "<R Name=\"a\" Name=\"b\"/>", "Name",
                            "\"a", 1},
        AttributeOffsetCase{"UnquotedFirstHidesQuotedSecond", "<R Name=a Name=\"b\"/>", "Name",
                            "Name", 0},
        AttributeOffsetCase{"NameInsideAValueIsNoName", "<R Text=\"Name\"/>", "Name", nullptr, 0},
        AttributeOffsetCase{"Absent", "<R Text=\"x\"/>", "Name", nullptr, 0},
        AttributeOffsetCase{"CaseMatters", "<R name=\"x\"/>", "Name", nullptr, 0},
        AttributeOffsetCase{"ElementNameIsNoAttribute", "<Name x=\"1\"/>", "Name", nullptr, 0},
        AttributeOffsetCase{"NullName", "<R Name=\"x\"/>", nullptr, nullptr, 0}),
    [](const testing::TestParamInfo<AttributeOffsetCase>& info) { return info.param.pszName; });

TEST(CXmlDocumentOffsetTest, OffsetsAgreeWithTheValuesRead)
{
    const std::string strText =
        "<R A=\"x &amp; y\" B='two' C=\"\"/>"; // the offset is into the text, not the decoded value
    CXmlDocument document;
    ASSERT_TRUE(document.Parse(strText.c_str()));
    ASSERT_TRUE(document.FindNextElement(nullptr));
    EXPECT_EQ(document.GetAttribute("A"), "x & y");
    // The raw value has 9 characters, while the decoded "x & y" has 5, so the length must be taken
    // from the source text.
    EXPECT_EQ(strText.substr(static_cast<size_t>(document.FindAttributeOffset("A")), 9),
              "x &amp; y");
    EXPECT_EQ(strText.substr(static_cast<size_t>(document.FindAttributeOffset("B")), 3), "two");
    EXPECT_EQ(document.GetAttribute("C"), "");
    // An empty value has no first character, so the offset lands on a quote.
    EXPECT_EQ(strText[static_cast<size_t>(document.FindAttributeOffset("C"))], '"');
}

} // namespace
