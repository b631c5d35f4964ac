#include "definitions/CXmlDocument.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/support/CaseName.h"

namespace
{

// The element tree as the walk shows it: names, children in parentheses, e.g. "A(B,C(D))".
void AppendChildren(CXmlDocument& doc, std::string& out)
{
    bool bFirst = true;
    while (doc.FindNextElement(nullptr))
    {
        if (!bFirst)
            out += ',';
        bFirst = false;
        out += doc.GetElementName();
        std::string inner;
        EXPECT_TRUE(doc.EnterElement());
        AppendChildren(doc, inner);
        EXPECT_TRUE(doc.LeaveElement());
        if (!inner.empty())
            out += "(" + inner + ")";
    }
}

std::string Tree(CXmlDocument& doc)
{
    doc.ResetPosition();
    std::string out;
    AppendChildren(doc, out);
    doc.ResetPosition();
    return out;
}

// Both ways in, from the caller's bytes and from a string moved in, must agree. A short text
// is read on the reader's paths for the last bytes of a text, where no block of sixteen or more
// bytes fits; the same text inside a long one, after blanks and before a zero byte with more
// markup behind it, takes the paths for the bulk of a file, and must read the same.
enum class Input
{
    Pointer,
    MovedString,
    InsideALongText
};

const char* InputName(Input input)
{
    switch (input)
    {
    case Input::Pointer:
        return "Pointer";
    case Input::MovedString:
        return "MovedString";
    case Input::InsideALongText:
        return "InsideALongText";
    }
    return "";
}

void PrintTo(Input input, std::ostream* pOut)
{
    *pOut << InputName(input);
}

// "..._Pointer", "..._MovedString" or "..._InsideALongText": the case, then the way the text
// came in.
template <typename TCase>
std::string NameWithInput(const testing::TestParamInfo<std::tuple<TCase, Input>>& info)
{
    return bctest::CaseName(std::get<0>(info.param).m_pszWhat) + "_" +
           InputName(std::get<1>(info.param));
}

// The blanks before the text inside a long one: every offset the reader gives moves by as many.
constexpr int kLeadingBlanks = 70;

int OffsetWith(Input input, int nOffset)
{
    return input == Input::InsideALongText ? nOffset + kLeadingBlanks : nOffset;
}

bool ParseWith(CXmlDocument& doc, Input input, const std::string& text)
{
    if (input == Input::Pointer)
        return doc.Parse(text.c_str());
    std::string copy = text;
    if (input == Input::InsideALongText)
    {
        copy = std::string(kLeadingBlanks, ' ') + text + '\0';
        for (int i = 0; i < 40; ++i)
            copy += "<B>x</B></A>";
    }
    return doc.Parse(std::move(copy));
}

struct ParsedCase
{
    const char* m_pszWhat;
    std::string m_strText;
    const char* m_pszTree;
};

void PrintTo(const ParsedCase& c, std::ostream* pOut)
{
    *pOut << c.m_pszWhat;
}

class CXmlDocumentParsedTest : public testing::TestWithParam<std::tuple<ParsedCase, Input>>
{
};

TEST_P(CXmlDocumentParsedTest, ParsesToTheTree)
{
    const auto& [c, input] = GetParam();
    CXmlDocument doc;
    ASSERT_TRUE(ParseWith(doc, input, c.m_strText)) << c.m_pszWhat << ": " << doc.GetErrorText();
    EXPECT_EQ(Tree(doc), c.m_pszTree) << c.m_pszWhat;
    EXPECT_TRUE(doc.GetErrorText().IsEmpty()) << c.m_pszWhat;
}

const ParsedCase kParsedCases[] = {
    {"empty element alone", "<A/>", "A"},
    {"element with end tag", "<A></A>", "A"},
    {"children and grandchildren", "<A><B/><C><D/></C><E></E></A>", "A(B,C(D),E)"},
    {"same-named siblings", "<L><I/><I/><I/></L>", "L(I,I,I)"},
    {"nested same names", "<G><G><G/></G></G>", "G(G(G))"},
    {"prolog before the root",
     "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- note -->\n"
     "<!DOCTYPE A [\n <!ELEMENT A ANY>\n <!ATTLIST A x CDATA '>'>\n]>\n<?app run?>\n<A/>",
     "A"},
    {"a text line before the root", "some words\n<A/>", "A"},
    {"shortest comment and processing instruction", "<?><!--><A/>", "A"},
    {"second top-level element ignored", "<A/><B/>", "A"},
    {"anything after the root ignored", "<A></A><B><", "A"},
    {"CDATA and comment holding tags", "<A><![CDATA[ <B> ]]><!-- <C> --><D/></A>", "A(D)"},
    {"special nodes between children", "<A><? pi ?><B/><!DOCTYPE x><C/></A>", "A(B,C)"},
    {"text between elements", "<A>some text<B/>more</A>", "A(B)"},
    {"blanks inside tags", "< A\r\n\tx='1'\r\n><B\n/></A\t>", "A(B)"},
    {"tokens after the end tag's name ignored", "<A></A junk>", "A"},
    {"end tag with slash after the name", "<A><B></B/></A>", "A(B)"},
    // The start tag ends at the first '>', even inside a value; the '/' before it makes the
    // element empty, so B is after the root and not read.
    {"raw > in a value ends the start tag", "<A x='/>'><B/></A>", "A"},
    {"multibyte names",
     "<Gr\xC3\xB6\xC3\x9F"
     "e><\xE2\x82\xAC/></Gr\xC3\xB6\xC3\x9F"
     "e>",
     "Gr\xC3\xB6\xC3\x9F"
     "e(\xE2\x82\xAC)"},
};

INSTANTIATE_TEST_SUITE_P(Cases, CXmlDocumentParsedTest,
                         testing::Combine(testing::ValuesIn(kParsedCases),
                                          testing::Values(Input::Pointer, Input::MovedString,
                                                          Input::InsideALongText)),
                         NameWithInput<ParsedCase>);

struct FailedCase
{
    const char* m_pszWhat;
    std::string m_strText;
    const char* m_pszMessage;
    int m_nOffset;
};

void PrintTo(const FailedCase& c, std::ostream* pOut)
{
    *pOut << testing::PrintToString(c.m_strText) << " -> " << c.m_pszMessage;
}

class CXmlDocumentFailedTest : public testing::TestWithParam<std::tuple<FailedCase, Input>>
{
};

TEST_P(CXmlDocumentFailedTest, FailsWithTheMessageAndLeavesNoElement)
{
    const auto& [c, input] = GetParam();
    CXmlDocument doc;
    ASSERT_TRUE(doc.Parse("<Old><Child/></Old>"));
    EXPECT_FALSE(ParseWith(doc, input, c.m_strText)) << c.m_strText;
    EXPECT_EQ(doc.GetErrorText(), c.m_pszMessage) << c.m_strText;
    EXPECT_EQ(doc.GetErrorOffset(), OffsetWith(input, c.m_nOffset)) << c.m_strText;
    EXPECT_FALSE(doc.FindNextElement(nullptr)) << c.m_strText;
    EXPECT_TRUE(doc.GetElementName().IsEmpty());
    EXPECT_FALSE(doc.EnterElement());
}

const FailedCase kFailedCases[] = {
    {"ChildNeverClosed", "<A><B>", "Element tag not found", 6},
    {"NestedSameNameUnclosed", "<G><G></G>", "Element tag not found", 10},
    {"NoTagsAtAll", "no tags at all", "Element tag not found", 14},
    {"OnlyBlanks", "  \r\n", "Element tag not found", 4},
    {"SpacedSlashIsNoEmptyTag", "<A / >", "Element tag not found", 6},
    // A '<' in text opens a tag: "< 2</A>" is a start tag, and then A is never closed.
    {"LessThanInTextOpensATag", "<A>1 < 2</A>", "Element tag not found", 12},
    {"EndsInsideAnEmptyTag", "<A> <  \n", "Abrupt end within tag", 8},
    {"OnlyALessThan", "<", "Abrupt end within tag", 1},
    {"ChildNameInQuotes", "<A><\"B\"/></A>", "Tag starts with quote", 4},
    {"RootNameInQuotes", "<'A'/>", "Tag starts with quote", 1},
    {"BareInstructionStart", "<?", "Invalid node", 0},
    {"BareMarkupStartInElement", "<A><!", "Invalid node", 3},
    {"HalfCommentStart", "<!-", "Invalid node", 0},
    {"UnclosedDeclaration", "<?xml version='1.0'", "Invalid node", 0},
    {"UnclosedCommentInElement", "<A><!-- <B/> -- >", "Invalid node", 3},
    {"UnclosedCdata", "<![CDATA[ x ]]", "Invalid node", 0},
    {"UnclosedDoctypeSubset", "<!DOCTYPE A [ <!ENTITY a 'b'> ", "Invalid node", 0},
    {"UnclosedQuoteInDoctype", "<!DOCTYPE A \"unclosed>", "Invalid node", 0},
    {"StartTagCutAfterName", "<A", "End of tag not found", 2},
    {"StartTagCutAfterValue", "<A x=\"1\"", "End of tag not found", 8},
    {"EndTagInAnotherCase", "<a></A>", "End tag does not correspond to a", 5},
    {"EndTagsCrossed", "<A><B></A></B>", "End tag does not correspond to B", 8},
    {"EndTagWithoutName", "<A></>", "End tag does not correspond to A", 5},
    {"EndTagCutAfterName", "<A></A", "End tag not completed for element A", 6},
    {"EndTagCutBeforeName", "<A></", "End tag not completed for element A", 5},
    {"QuotedGreaterInEndTag", "<A><B/></A x='>'", "End tag not completed for element A", 16},
};

INSTANTIATE_TEST_SUITE_P(Cases, CXmlDocumentFailedTest,
                         testing::Combine(testing::ValuesIn(kFailedCases),
                                          testing::Values(Input::Pointer, Input::MovedString,
                                                          Input::InsideALongText)),
                         NameWithInput<FailedCase>);

TEST(CXmlDocumentTest, StartsEmptyWithoutAMessage)
{
    CXmlDocument doc;
    EXPECT_FALSE(doc.FindNextElement(nullptr));
    EXPECT_FALSE(doc.EnterElement());
    EXPECT_FALSE(doc.LeaveElement());
    EXPECT_TRUE(doc.GetElementName().IsEmpty());
    EXPECT_TRUE(doc.GetAttribute("x").IsEmpty());
    EXPECT_TRUE(doc.GetErrorText().IsEmpty());
    EXPECT_EQ(doc.GetErrorOffset(), -1);
}

TEST(CXmlDocumentTest, FailsSilentlyOnNoTextAndOnALeadingEndTag)
{
    CXmlDocument doc;
    for (const char* pszText : {static_cast<const char*>(nullptr), "", "</A>", "<!-- x --></A>"})
    {
        ASSERT_TRUE(doc.Parse("<A/>"));
        EXPECT_FALSE(doc.Parse(pszText)) << (pszText ? pszText : "null");
        EXPECT_FALSE(doc.FindNextElement(nullptr));
        EXPECT_TRUE(doc.GetErrorText().IsEmpty());
    }
}

TEST(CXmlDocumentTest, KeepsTheLastMessageUntilANewError)
{
    CXmlDocument doc;
    EXPECT_FALSE(doc.Parse("<A"));
    EXPECT_TRUE(doc.Parse("<A/>"));
    EXPECT_EQ(doc.GetErrorText(), "End of tag not found");
    EXPECT_FALSE(doc.Parse("</A>"));
    EXPECT_EQ(doc.GetErrorText(), "End of tag not found");
    EXPECT_EQ(doc.GetErrorOffset(), 2);
    EXPECT_FALSE(doc.Parse("<a></b>"));
    EXPECT_EQ(doc.GetErrorText(), "End tag does not correspond to a");
}

TEST(CXmlDocumentTest, TextEndsAtItsFirstZeroByteEitherWayIn)
{
    const std::string strCut("<A>\0</A>", 8);
    CXmlDocument doc;
    EXPECT_FALSE(doc.Parse(std::string(strCut)));
    EXPECT_EQ(doc.GetErrorText(), "Element tag not found");
    EXPECT_EQ(doc.GetErrorOffset(), 3);
    EXPECT_FALSE(doc.Parse(strCut.c_str()));
    EXPECT_EQ(doc.GetErrorOffset(), 3);

    EXPECT_TRUE(doc.Parse(std::string("<A/>\0<B", 7)));
    EXPECT_EQ(Tree(doc), "A");

    // Nothing before the zero is an empty text, which fails without a message.
    CXmlDocument fresh;
    EXPECT_FALSE(fresh.Parse(std::string("\0<A/>", 5)));
    EXPECT_TRUE(fresh.GetErrorText().IsEmpty());
}

// A blank after the '<' takes the reader off its usual path (a name right after the '<', an
// end tag right after "</"); both must come to the same result.
TEST(CXmlDocumentTest, BlanksInsideTagsChangeNothing)
{
    struct Pair
    {
        const char* m_pszTight;
        const char* m_pszLoose;
    };
    const Pair pairs[] = {
        {"<A><B/></A>", "< A>< B/></ A>"},
        {"<a></A>", "< a></ A>"},
        {"<Ab></A>", "< Ab></\tA>"},
        {"<A></Ab>", "<\nA></ Ab>"},
        {"<A></A", "< A></ A"},
        {"<A></A junk='>'>", "< A></ A junk='>'>"},
        // '[' ends a name for the comparison, so "a" closes "a[b" on either path.
        {"<a[b></a>", "< a[b></ a>"},
        {"<A", "< A"},
    };
    for (const Pair& pair : pairs)
    {
        CXmlDocument tight;
        CXmlDocument loose;
        const bool bTight = tight.Parse(pair.m_pszTight);
        EXPECT_EQ(loose.Parse(pair.m_pszLoose), bTight) << pair.m_pszTight;
        EXPECT_EQ(loose.GetErrorText(), tight.GetErrorText()) << pair.m_pszTight;
        if (bTight)
        {
            EXPECT_EQ(Tree(loose), Tree(tight)) << pair.m_pszTight;
        }
    }
}

TEST(CXmlDocumentTest, ReparsingReplacesTheWholeIndex)
{
    CXmlDocument doc;
    std::string strBig = "<R>";
    for (int i = 0; i < 500; ++i)
        strBig += "<C><D/></C>";
    strBig += "</R>";
    ASSERT_TRUE(doc.Parse(strBig.c_str()));
    ASSERT_TRUE(doc.FindNextElement("R"));
    ASSERT_TRUE(doc.EnterElement());
    ASSERT_TRUE(doc.FindNextElement("C"));

    // Records left from the larger document must not show through.
    ASSERT_TRUE(doc.Parse("<A><B></B></A>"));
    EXPECT_FALSE(doc.LeaveElement());
    EXPECT_EQ(Tree(doc), "A(B)");
    ASSERT_TRUE(doc.Parse("<A/>"));
    EXPECT_EQ(Tree(doc), "A");
}

// Far more elements than the record array is first sized for (one per 64 bytes), so it grows
// many times while the parse keeps linking records by index.
TEST(CXmlDocumentTest, GrowsTheIndexForDenseDocuments)
{
    const int nCount = 5000;
    std::string strText = "<R>";
    for (int i = 0; i < nCount; ++i)
        strText += "<e n='" + std::to_string(i) + "'/>";
    strText += "</R>";

    CXmlDocument doc;
    ASSERT_TRUE(doc.Parse(std::move(strText)));
    ASSERT_TRUE(doc.FindNextElement("R"));
    ASSERT_TRUE(doc.EnterElement());
    int nSeen = 0;
    while (doc.FindNextElement("e"))
    {
        ASSERT_EQ(doc.GetAttribute("n"), std::to_string(nSeen));
        ++nSeen;
    }
    EXPECT_EQ(nSeen, nCount);
}

std::string Nested(int nLevels, bool bClosed)
{
    std::string strText;
    strText.reserve(static_cast<size_t>(nLevels) * 7);
    for (int i = 0; i < nLevels; ++i)
        strText += "<a>";
    if (bClosed)
        for (int i = 0; i < nLevels; ++i)
            strText += "</a>";
    return strText;
}

TEST(CXmlDocumentTest, ParsesAMillionNestingLevelsWithoutRecursion)
{
    const int nLevels = 1000000;
    CXmlDocument doc;
    ASSERT_TRUE(doc.Parse(Nested(nLevels, true)));

    int nDepth = 0;
    while (doc.FindNextElement("a"))
    {
        ++nDepth;
        ASSERT_TRUE(doc.EnterElement());
    }
    EXPECT_EQ(nDepth, nLevels);
    int nLeft = 0;
    while (doc.LeaveElement())
        ++nLeft;
    EXPECT_EQ(nLeft, nLevels);
    EXPECT_EQ(doc.GetElementName(), "a");
    EXPECT_FALSE(doc.FindNextElement(nullptr));
}

TEST(CXmlDocumentTest, FailsOnAMillionNestingLevelsCutOff)
{
    const int nLevels = 1000000;
    CXmlDocument doc;
    const std::string strText = Nested(nLevels, false);
    EXPECT_FALSE(doc.Parse(strText.c_str()));
    EXPECT_EQ(doc.GetErrorText(), "Element tag not found");
    EXPECT_EQ(doc.GetErrorOffset(), nLevels * 3);

    std::string strMismatch = Nested(nLevels, true);
    strMismatch.replace(strMismatch.size() / 2 + 1, 3, "/b>");
    EXPECT_FALSE(doc.Parse(std::move(strMismatch)));
    EXPECT_EQ(doc.GetErrorText(), "End tag does not correspond to a");
}

// Offsets are 32-bit, so a text beyond their range is refused rather than misread. It needs
// 2 GB of memory; run it with --gtest_also_run_disabled_tests.
TEST(CXmlDocumentTest, DISABLED_RefusesATextBeyondTheOffsetRange)
{
    std::string strText(size_t{1} << 31, ' ');
    strText.replace(0, 4, "<A/>");
    CXmlDocument doc;
    EXPECT_FALSE(doc.Parse(std::move(strText)));
    EXPECT_EQ(doc.GetErrorText(), "Document too large");
    EXPECT_FALSE(doc.FindNextElement(nullptr));
}

} // namespace
