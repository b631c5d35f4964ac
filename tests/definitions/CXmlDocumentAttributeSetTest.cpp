/*
 * Reading several attributes in one FindAttributes call is compared with looking each of them up
 * by name. The main suite parses a small document, enters its root and walks the children, turning
 * each value of the set into text and checking it against GetAttribute and, where the set reports
 * a position, against FindAttributeOffset. Successive children differ in order, names, quoting or
 * blanks, because what was learnt from one tag must not distort the next. A last test reads two
 * different sets on the same elements.
 */
#include "definitions/CXmlDocument.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/support/CaseName.h"

namespace
{

// Reading a set of names at once must give what GetAttribute gives for each name, on every
// element of a text, including the elements whose tag departs from the one read before it.
struct AttributeSetCase
{
    // Names the case in the test output; GoogleTest needs these names to be unique within the
    // suite.
    const char* m_pszWhat;
    const char* m_pszText; // a root whose children are read in turn
};

// GoogleTest finds this overload through the argument's type, so a failing case shows its XML
// instead of the bytes of the struct.
void PrintTo(const AttributeSetCase& c, std::ostream* pOut)
{
    *pOut << testing::PrintToString(c.m_pszText);
}

// The order matters: the value at index i of a reading belongs to the name at index i here. Names
// missing from an element are read too, which covers the absent case.
const std::vector<const char*> kNames = {"x", "y", "Name", "LongAttributeNameOf23"};

// Each child's values through the set, checked against the lookup by name, for both ways the
// document takes its text.
void ExpectSetReadsAsLookups(CXmlDocument& doc, const CXmlDocument::CAttributeNames& names,
                             const std::string& strText, const char* pszWay)
{
    // The root is found under any name and entered, which leaves the walk before its first child,
    // so the loop below starts with that child. A failed ASSERT leaves this helper only, not the
    // test that called it.
    ASSERT_TRUE(doc.FindNextElement(nullptr)) << pszWay;
    ASSERT_TRUE(doc.EnterElement());
    int nChild = 0;
    while (doc.FindNextElement(nullptr))
    {
        ++nChild;
        // One slot for each entry of kNames. The loop below runs to kNames.size(), so adding a
        // fifth name means enlarging this array as well.
        CXmlDocument::AttributeValue values[4];
        doc.FindAttributes(names, values);
        for (size_t i = 0; i < kNames.size(); ++i)
        {
            CString strScratch;
            // The text is copied into a string of its own before GetAttribute is called, so the
            // comparison does not depend on how long the scratch buffer or the document's text
            // stays unchanged.
            const std::string strRead(doc.AttributeText(values[i], strScratch));
            EXPECT_EQ(strRead, doc.GetAttribute(kNames[i]))
                << strText << ", child " << nChild << ", " << kNames[i] << ", " << pszWay;
            // A negative m_nLeft carries no position to compare, so just the text is checked then.
            // FindAttributeOffset may still answer with a position in such a case, as it gives the
            // place of the name when the value has no quotes.
            if (values[i].m_nLeft >= 0)
            {
                EXPECT_EQ(values[i].m_nLeft, doc.FindAttributeOffset(kNames[i]))
                    << strText << ", child " << nChild << ", " << kNames[i] << ", " << pszWay;
            }
        }
    }
}

class CXmlDocumentAttributeSetTest : public testing::TestWithParam<AttributeSetCase>
{
};

TEST_P(CXmlDocumentAttributeSetTest, ReadsWhatEachLookupReads)
{
    const AttributeSetCase& c = GetParam();
    // One set serves both readings; building a new one for the second would lose whatever the set
    // itself keeps between tags.
    const CXmlDocument::CAttributeNames names(kNames);
    CXmlDocument doc;
    // Twice through one document, so that the second reading meets the tags the first one
    // remembered; a string moved in has no room after its zero, for the sanitizer build.
    ASSERT_TRUE(doc.Parse(c.m_pszText)) << c.m_pszText << ": " << doc.GetErrorText();
    ExpectSetReadsAsLookups(doc, names, c.m_pszText, "first reading");
    ASSERT_TRUE(doc.Parse(std::string(c.m_pszText)));
    ExpectSetReadsAsLookups(doc, names, c.m_pszText, "moved in");
}

// The rows hold no expected values, since GetAttribute supplies them for the same element. In
// OrderChanges the second child is y='3' x='4', so index 0 must give "4" and index 1 "3" although
// the tag has them the other way round; the third child has x alone, so index 1 must not repeat
// the "3" of the tag before.
INSTANTIATE_TEST_SUITE_P(
    Cases, CXmlDocumentAttributeSetTest,
    testing::Values(
        AttributeSetCase{"SameOrderEachTime",
                         "<R><A x='1' y=\"2\" Name='n'/><A x='3' y=\"4\" Name='m'/></R>"},
        AttributeSetCase{"OrderChanges", "<R><A x='1' y='2'/><A y='3' x='4'/><A x='5'/></R>"},
        AttributeSetCase{"FirstOfTwoSameNamesCounts", "<R><A x='1' x='2'/><A x='3' x='4'/></R>"},
        AttributeSetCase{"OtherNamesBetween",
                         "<R><A q='0' x='1'/><A q='0' x='2'/><A qq='0' x='3'/><A x='4'/></R>"},
        AttributeSetCase{"LongerAndShorterNames",
                         "<R><A x='1'/><A xy='2' x='3'/><A xy='4'/><A x='5' Names='6'/></R>"},
        AttributeSetCase{"LongNames",
                         "<R><A LongAttributeNameOf23='1'/><A LongAttributeNameOf23='2' "
                         "LongAttributeNameOf2='3'/><A LongAttributeNameOf234='4'/></R>"},
        AttributeSetCase{"NameRunningIntoAQuote", "<R><A x='1' y='2'/><A xz'3' y='4'/></R>"},
        AttributeSetCase{"OtherCaseIsAnotherName", "<R><A x='1'/><A X='2'/><A NAME='3'/></R>"},
        AttributeSetCase{"BlanksAroundTheEqualsSign", "<R><A x='1' y='2'/><A x = '3' y='4'/></R>"},
        AttributeSetCase{"UnquotedValue", "<R><A x='1' y='2'/><A x=3 y='4'/><A x='5' y=6/></R>"},
        AttributeSetCase{"NameWithoutValue", "<R><A x='1' y='2'/><A x y='4'/><A y x/></R>"},
        AttributeSetCase{"NoBlankBetweenAttributes", "<R><A x='1' y='2'/><A x='3'y='4'/></R>"},
        AttributeSetCase{"LineBreaksAndTabs",
                         "<R><A\n x='1'\ty='2'/><A\r\n\tx='3'\n\ny='4' /></R>"},
        AttributeSetCase{"TagEndsAtSlashOrQuestionMark",
                         "<R><A x='1' y='2'/><A x='3' / y='4'></A><A x='5' ? y='6'></A></R>"},
        AttributeSetCase{"LoneDelimiters", "<R><A x='1' y='2'/><A x='3' ! y='4'/><A = x='5'/></R>"},
        AttributeSetCase{"QuotedTokenWhereANameBelongs",
                         "<R><A x='1' y='2'/><A 'x'='3' y='4'/><A x='5' 'v' y='6'/></R>"},
        AttributeSetCase{
            "Entities",
            "<R><A x='a&amp;b' y='c'/><A x='d' y='&lt;e&gt;'/><A x='&' y='&foo;'/></R>"},
        AttributeSetCase{"LongValuesWithLateEntities",
                         "<R><A x='abcdefghijklmnopqrstuvwxyz&amp;' y='0123456789abcdefghij'/>"
                         "<A x='abcdefghijklmnopqrstuvwxyz' y='0123456789abcdefghi&lt;'/></R>"},
        AttributeSetCase{"OtherQuotesInsideValues",
                         "<R><A x='say \"hi\"' y=\"it's\"/><A x='\"' y=\"'\"/></R>"},
        AttributeSetCase{"GreaterThanInsideQuotes",
                         "<R><A x='a>b' y='1'></A><A x='c>d' y='2'></A></R>"},
        AttributeSetCase{"EmptyValues", "<R><A x='' y=''/><A x='1' y=''/><A x='' y='2'/></R>"},
        AttributeSetCase{"UnclosedValueRunsToTheEnd", "<R><A x='1' y='2'/><A x='3' y='4></A></R>"},
        AttributeSetCase{"ElementNameIsNoAttribute", "<R><x x='1'/><x y='2'/><Name Name='3'/></R>"},
        AttributeSetCase{"ShortTextNearItsEnd", "<R><A x='1'/><A y='2'/></R>"}),
    bctest::NamedBy(&AttributeSetCase::m_pszWhat));

// Two sets read on the same tags keep their own expectations.
TEST(CXmlDocumentAttributeSetsTest, EachSetReadsItsOwnNames)
{
    const CXmlDocument::CAttributeNames first(std::vector<const char*>{"x", "y"});
    // y is at index 1 in the first set but at index 0 here, so mixing up the two sets' slots would
    // show.
    const CXmlDocument::CAttributeNames second(std::vector<const char*>{"y"});
    CXmlDocument doc;
    ASSERT_TRUE(doc.Parse("<R><A x='1' y='2'/><A x='3' y='4'/><A y='5' x='6'/></R>"));
    ASSERT_TRUE(doc.FindNextElement("R"));
    ASSERT_TRUE(doc.EnterElement());
    // Expected texts by element, not by place in the tag: the third element is y='5' x='6', which
    // gives "6" for x and "5" for y.
    const char* const kFirstX[] = {"1", "3", "6"};
    const char* const kY[] = {"2", "4", "5"};
    for (int i = 0; i < 3; ++i)
    {
        ASSERT_TRUE(doc.FindNextElement("A"));
        CXmlDocument::AttributeValue firstValues[2];
        CXmlDocument::AttributeValue secondValues[1];
        // Both sets are read before any value is turned into text, so the second reading must
        // leave the first one's results usable.
        doc.FindAttributes(first, firstValues);
        doc.FindAttributes(second, secondValues);
        // One scratch string is enough for the three calls, because each result is compared before
        // the next call can overwrite it.
        CString strScratch;
        EXPECT_EQ(doc.AttributeText(firstValues[0], strScratch), kFirstX[i]) << "element " << i;
        EXPECT_EQ(doc.AttributeText(firstValues[1], strScratch), kY[i]) << "element " << i;
        EXPECT_EQ(doc.AttributeText(secondValues[0], strScratch), kY[i]) << "element " << i;
    }
}

} // namespace
