#include "definitions/CXmlDocument.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/support/CaseName.h"

namespace
{

const char kDefinition[] = R"(<?xml version="1.0"?>
<ControlWnd>
  <ControlGroups>
    <ControlGroup Name="First">
      <ControlGroups>
        <ControlGroup Name="Inner"/>
      </ControlGroups>
      <Controls>
        <Button Name="btnGo" Text="Go"/>
        <Label Name="lbl"/>
      </Controls>
    </ControlGroup>
    <ControlGroup Name="Second">
      <Controls><CheckBox Name="chk"/></Controls>
    </ControlGroup>
    <ControlGroup Name="Third">
      <Controls/>
      <ControlGroups><ControlGroup Name="Late"/></ControlGroups>
    </ControlGroup>
  </ControlGroups>
</ControlWnd>
)";

class CXmlDocumentWalkTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_doc.Parse(kDefinition)); }

    // Stands on the named group of the top-level list.
    void GoToGroup(const char* pszName)
    {
        ASSERT_TRUE(m_doc.FindNextElement("ControlWnd"));
        ASSERT_TRUE(m_doc.EnterElement());
        ASSERT_TRUE(m_doc.FindNextElement("ControlGroups"));
        ASSERT_TRUE(m_doc.EnterElement());
        while (m_doc.FindNextElement("ControlGroup"))
            if (m_doc.GetAttribute("Name") == pszName)
                return;
        FAIL() << "no group " << pszName;
    }

    CXmlDocument m_doc;
};

TEST_F(CXmlDocumentWalkTest, DocumentLevelHoldsOnlyTheRoot)
{
    EXPECT_FALSE(m_doc.EnterElement());
    EXPECT_FALSE(m_doc.LeaveElement());
    EXPECT_FALSE(m_doc.FindNextElement("ControlGroups"));
    EXPECT_TRUE(m_doc.GetElementName().IsEmpty());

    ASSERT_TRUE(m_doc.FindNextElement("ControlWnd"));
    EXPECT_EQ(m_doc.GetElementName(), "ControlWnd");
    EXPECT_FALSE(m_doc.FindNextElement(nullptr));
    EXPECT_FALSE(m_doc.LeaveElement());
    EXPECT_EQ(m_doc.GetElementName(), "ControlWnd");
}

TEST_F(CXmlDocumentWalkTest, NamesMatchExactlyAndCaseSensitively)
{
    for (const char* pszName : {"controlwnd", "Control", "ControlWndX", "ontrolWnd"})
    {
        m_doc.ResetPosition();
        EXPECT_FALSE(m_doc.FindNextElement(pszName)) << pszName;
    }
    for (const char* pszName : {static_cast<const char*>(nullptr), "", "ControlWnd"})
    {
        m_doc.ResetPosition();
        EXPECT_TRUE(m_doc.FindNextElement(pszName)) << (pszName ? pszName : "null");
    }
}

TEST_F(CXmlDocumentWalkTest, FindsSiblingsByNameInOrder)
{
    GoToGroup("First");
    ASSERT_TRUE(m_doc.EnterElement());
    ASSERT_TRUE(m_doc.FindNextElement("Controls"));
    ASSERT_TRUE(m_doc.EnterElement());
    ASSERT_TRUE(m_doc.FindNextElement("Label"));
    EXPECT_EQ(m_doc.GetAttribute("Name"), "lbl");
    // A failed search leaves the walk where it stood.
    EXPECT_FALSE(m_doc.FindNextElement("Button"));
    EXPECT_EQ(m_doc.GetElementName(), "Label");
    EXPECT_FALSE(m_doc.FindNextElement(nullptr));
    EXPECT_EQ(m_doc.GetAttribute("Name"), "lbl");
}

TEST_F(CXmlDocumentWalkTest, EnteringAnEmptyElementStandsOnNothing)
{
    GoToGroup("Third");
    ASSERT_TRUE(m_doc.EnterElement());
    ASSERT_TRUE(m_doc.FindNextElement("Controls"));
    ASSERT_TRUE(m_doc.EnterElement());
    EXPECT_TRUE(m_doc.GetElementName().IsEmpty());
    EXPECT_TRUE(m_doc.GetAttribute("Name").IsEmpty());
    EXPECT_FALSE(m_doc.EnterElement());
    EXPECT_FALSE(m_doc.FindNextElement(nullptr));
    ASSERT_TRUE(m_doc.LeaveElement());
    EXPECT_EQ(m_doc.GetElementName(), "Controls");
}

// The loader's two passes over a group: child groups first, then, entering again, the controls
// after them.
TEST_F(CXmlDocumentWalkTest, EnteringAgainReturnsToTheRememberedChild)
{
    GoToGroup("First");
    ASSERT_TRUE(m_doc.EnterElement());
    ASSERT_TRUE(m_doc.FindNextElement("ControlGroups"));
    ASSERT_TRUE(m_doc.LeaveElement());
    EXPECT_EQ(m_doc.GetAttribute("Name"), "First");

    ASSERT_TRUE(m_doc.EnterElement());
    // The walk stands on the remembered child itself, so it is current at once.
    EXPECT_EQ(m_doc.GetElementName(), "ControlGroups");
    ASSERT_TRUE(m_doc.FindNextElement(nullptr));
    EXPECT_EQ(m_doc.GetElementName(), "Controls");
    ASSERT_TRUE(m_doc.LeaveElement());
    ASSERT_TRUE(m_doc.EnterElement());
    EXPECT_FALSE(m_doc.FindNextElement(nullptr));
}

TEST_F(CXmlDocumentWalkTest, RememberedChildDecidesWhatTheSecondPassSees)
{
    // No child groups: the search fails, nothing is remembered, the second pass starts at the
    // first child.
    GoToGroup("Second");
    ASSERT_TRUE(m_doc.EnterElement());
    EXPECT_FALSE(m_doc.FindNextElement("ControlGroups"));
    ASSERT_TRUE(m_doc.LeaveElement());
    ASSERT_TRUE(m_doc.EnterElement());
    ASSERT_TRUE(m_doc.FindNextElement("Controls"));
    ASSERT_TRUE(m_doc.EnterElement());
    ASSERT_TRUE(m_doc.FindNextElement(nullptr));
    EXPECT_EQ(m_doc.GetAttribute("Name"), "chk");

    // Controls before ControlGroups: the second pass starts after ControlGroups and misses them.
    m_doc.ResetPosition();
    GoToGroup("Third");
    ASSERT_TRUE(m_doc.EnterElement());
    ASSERT_TRUE(m_doc.FindNextElement("ControlGroups"));
    ASSERT_TRUE(m_doc.LeaveElement());
    ASSERT_TRUE(m_doc.EnterElement());
    EXPECT_FALSE(m_doc.FindNextElement("Controls"));
}

TEST_F(CXmlDocumentWalkTest, LeavingClimbsToTheDocumentLevel)
{
    GoToGroup("Second");
    ASSERT_TRUE(m_doc.LeaveElement());
    EXPECT_EQ(m_doc.GetElementName(), "ControlGroups");
    ASSERT_TRUE(m_doc.LeaveElement());
    EXPECT_EQ(m_doc.GetElementName(), "ControlWnd");
    EXPECT_FALSE(m_doc.LeaveElement());
    EXPECT_EQ(m_doc.GetElementName(), "ControlWnd");

    m_doc.ResetPosition();
    EXPECT_TRUE(m_doc.GetElementName().IsEmpty());
    EXPECT_TRUE(m_doc.FindNextElement("ControlWnd"));
}

TEST_F(CXmlDocumentWalkTest, ParsingAgainResetsTheWalk)
{
    GoToGroup("First");
    ASSERT_TRUE(m_doc.Parse("<ControlWnd/>"));
    EXPECT_TRUE(m_doc.GetElementName().IsEmpty());
    EXPECT_FALSE(m_doc.LeaveElement());
    ASSERT_TRUE(m_doc.FindNextElement("ControlWnd"));
    ASSERT_TRUE(m_doc.EnterElement());
    EXPECT_FALSE(m_doc.FindNextElement(nullptr));
}

struct AttributeCase
{
    const char* m_pszWhat;
    const char* m_pszElement;
    const char* m_pszName;
    const char* m_pszValue;
};

void PrintTo(const AttributeCase& c, std::ostream* pOut)
{
    *pOut << testing::PrintToString(c.m_pszElement) << " " << c.m_pszName;
}

class CXmlDocumentAttributeTest : public testing::TestWithParam<AttributeCase>
{
};

TEST_P(CXmlDocumentAttributeTest, ReadsTheDecodedValue)
{
    const AttributeCase& c = GetParam();
    CXmlDocument doc;
    ASSERT_TRUE(doc.Parse(c.m_pszElement)) << c.m_pszElement << ": " << doc.GetErrorText();
    ASSERT_TRUE(doc.FindNextElement(nullptr));
    EXPECT_EQ(doc.GetAttribute(c.m_pszName), c.m_pszValue)
        << c.m_pszElement << " attribute " << c.m_pszName;

    // A string moved in has no spare room after its terminating zero, so that a scan reading
    // past the text is caught by the sanitizer build.
    ASSERT_TRUE(doc.Parse(std::string(c.m_pszElement)));
    ASSERT_TRUE(doc.FindNextElement(nullptr));
    EXPECT_EQ(doc.GetAttribute(c.m_pszName), c.m_pszValue)
        << c.m_pszElement << " attribute " << c.m_pszName << ", moved in";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CXmlDocumentAttributeTest,
    testing::Values(
        AttributeCase{"DoubleQuoted", "<A x=\"1\"/>", "x", "1"},
        AttributeCase{"SingleQuoted", "<A x='1'/>", "x", "1"},
        AttributeCase{"BlanksAroundTheEqualsSign", "<A\n  x\t=\r\n \"1\" />", "x", "1"},
        AttributeCase{"SecondAttribute", "<A y='a' x='b'></A>", "x", "b"},
        AttributeCase{"EmptyValue", "<A x=''/>", "x", ""},
        AttributeCase{"OtherQuotesInsideTheValue", "<A x='say \"hi\"'/>", "x", "say \"hi\""},
        // Unquoted values are not found; the first occurrence of a name counts.
        AttributeCase{"UnquotedValueIsNotFound", "<A x=1/>", "x", ""},
        AttributeCase{"FirstOfTwoSameNamesCounts", "<A x='1' x=\"2\"/>", "x", "1"},
        AttributeCase{"UnquotedFirstHidesTheSecond", "<A x=1 x='2'/>", "x", ""},
        AttributeCase{"NameWithoutValueIsNotFound", "<A x y='2'/>", "x", ""},
        AttributeCase{"ValueAfterANameWithoutValue", "<A x y='2'/>", "y", "2"},
        // A value equal to the name is not a name.
        AttributeCase{"ValueEqualToTheNameIsNoName", "<A y='x' x='2'/>", "x", "2"},
        // Exact, case-sensitive names.
        AttributeCase{"OtherCaseIsAnotherName", "<A X='1'/>", "x", ""},
        AttributeCase{"LongerNameIsAnotherName", "<A xx='1'/>", "x", ""},
        AttributeCase{"ShorterNameIsAnotherName", "<A x='1'/>", "xx", ""},
        AttributeCase{"EmptyNameIsNotFound", "<A x='1'/>", "", ""},
        AttributeCase{"ElementNameIsNoAttribute", "<A x='1'/>", "A", ""},
        // The five entities and nothing else.
        AttributeCase{"NumericAndUnknownEntitiesStay", "<A x=\"a&amp;b&#65;&foo;\"/>", "x",
                      "a&b&#65;&foo;"},
        AttributeCase{"TheFiveEntities", "<A x='&lt;&gt;&apos;&quot;&amp;'/>", "x", "<>'\"&"},
        AttributeCase{"EntityAtTheEnd", "<A x='a&lt;'/>", "x", "a<"},
        AttributeCase{"EntityWithoutSemicolonStays", "<A x='&amp'/>", "x", "&amp"},
        AttributeCase{"LoneAmpersandStays", "<A x='&'/>", "x", "&"},
        AttributeCase{"AmpersandBeforeAnEntity", "<A x='&&lt;;'/>", "x", "&<;"},
        AttributeCase{"DecodedOnlyOnce", "<A x='&amp;lt;'/>", "x", "&lt;"},
        AttributeCase{"MultibyteValue",
                      "<A x='Gr\xC3\xB6\xC3\x9F"
                      "e'/>",
                      "x",
                      "Gr\xC3\xB6\xC3\x9F"
                      "e"},
        // The start tag has ended at "/" or ">": nothing after it is an attribute.
        AttributeCase{"NoAttributesAfterTheSlash", "<A / x='1'></A>", "x", ""},
        AttributeCase{"NextElementsAttributesNotRead", "<A/><B x='1'/>", "x", ""},
        // Reading values knows quotes, even where the tag's end did not.
        AttributeCase{"GreaterThanInsideQuotes", "<A x='a>b'></A>", "x", "a>b"},
        // An unclosed value runs to the end of the text.
        AttributeCase{"UnclosedValueRunsToTheEnd", "<A x='1></A>", "x", "1></A>"},
        // A value holding the end tag takes the attribute reading past the element, up to the
        // end of the text.
        AttributeCase{"NameAtTheEndOfTheText", "<Element x='></Element>' y", "y", ""},
        AttributeCase{"ValueAtTheEndOfTheText", "<Element x='></Element>' y='2'", "y", "2"},
        AttributeCase{"EqualsAtTheEndOfTheText", "<Element x='></Element>' y=", "y", ""}),
    bctest::NamedBy(&AttributeCase::m_pszWhat));

// The names of one element in any order and again, then another element's, then a new text's:
// each lookup answers for the element and the text it stands on now.
TEST(CXmlDocumentAttributeOrderTest, EachLookupReadsTheElementAndTextOfNow)
{
    CXmlDocument doc;
    ASSERT_TRUE(doc.Parse("<R><A x='1' y=\"2\" z='3'/><A y='4'/></R>"));
    ASSERT_TRUE(doc.FindNextElement("R"));
    ASSERT_TRUE(doc.EnterElement());
    ASSERT_TRUE(doc.FindNextElement("A"));
    EXPECT_EQ(doc.GetAttribute("z"), "3");
    EXPECT_EQ(doc.GetAttribute("x"), "1");
    EXPECT_EQ(doc.GetAttribute("y"), "2");
    EXPECT_EQ(doc.GetAttribute("z"), "3");
    ASSERT_TRUE(doc.FindNextElement("A"));
    EXPECT_EQ(doc.GetAttribute("x"), "");
    EXPECT_EQ(doc.GetAttribute("y"), "4");

    // The same element index in another text.
    ASSERT_TRUE(doc.Parse("<R><A x='5'/><A y='6' x='7'/></R>"));
    ASSERT_TRUE(doc.FindNextElement("R"));
    ASSERT_TRUE(doc.EnterElement());
    ASSERT_TRUE(doc.FindNextElement("A"));
    ASSERT_TRUE(doc.FindNextElement("A"));
    EXPECT_EQ(doc.GetAttribute("y"), "6");
    EXPECT_EQ(doc.GetAttribute("x"), "7");
    ASSERT_TRUE(doc.Parse(std::string("<R><A/><A x='8'/></R>")));
    ASSERT_TRUE(doc.FindNextElement("R"));
    ASSERT_TRUE(doc.EnterElement());
    ASSERT_TRUE(doc.FindNextElement("A"));
    ASSERT_TRUE(doc.FindNextElement("A"));
    EXPECT_EQ(doc.GetAttribute("y"), "");
    EXPECT_EQ(doc.GetAttribute("x"), "8");
}

TEST(CXmlDocumentAttributeNullTest, NullNameOrNoElementGivesEmpty)
{
    CXmlDocument doc;
    ASSERT_TRUE(doc.Parse("<A x='1'><B/></A>"));
    EXPECT_TRUE(doc.GetAttribute("x").IsEmpty());
    ASSERT_TRUE(doc.FindNextElement("A"));
    EXPECT_TRUE(doc.GetAttribute(nullptr).IsEmpty());
    EXPECT_EQ(doc.GetAttribute("x"), "1");
    ASSERT_TRUE(doc.EnterElement());
    EXPECT_TRUE(doc.GetAttribute("x").IsEmpty());
}

} // namespace
