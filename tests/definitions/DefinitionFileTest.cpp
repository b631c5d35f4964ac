#include "definitions/DefinitionFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CDefinitionLoaderTest.h"
#include "definitions/DefinitionChecker.h"

namespace
{

using loadertest::CTempFile;

const std::string kBom = "\xFF\xFE";

// UTF-16 little-endian bytes of a text of characters below U+0800 given as code points.
std::string Utf16Le(const std::u16string& text)
{
    std::string strBytes;
    for (char16_t c : text)
    {
        strBytes.push_back(static_cast<char>(c & 0xFF));
        strBytes.push_back(static_cast<char>(c >> 8));
    }
    return strBytes;
}

struct LimitCase
{
    const char* pszName;
    std::string strBytes;
    EDefinitionText expected;
};

class DefinitionTextLimitTest : public testing::TestWithParam<LimitCase>
{
};

// The limit holds for the text the reader gets, which for UTF-16 is longer than the file: a
// euro sign takes two bytes in the file and three in the text.
TEST_P(DefinitionTextLimitTest, AppliesToTheTextAfterConversion)
{
    const LimitCase& c = GetParam();
    CString strText;
    EXPECT_EQ(DefinitionTextFromBytes(CString(c.strBytes), strText, 60), c.expected);
    if (c.expected == EDefinitionText::TooLarge)
        EXPECT_TRUE(strText.empty());
    else
        EXPECT_LE(strText.size(), 60u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DefinitionTextLimitTest,
    testing::Values(
        LimitCase{"NarrowTextAtTheLimit", std::string(60, 'a'), EDefinitionText::Accepted},
        LimitCase{"NarrowTextPastTheLimit", std::string(61, 'a'), EDefinitionText::TooLarge},
        LimitCase{"Utf16TextThatStaysWithin", kBom + Utf16Le(std::u16string(30, u'a')),
                  EDefinitionText::Accepted},
        LimitCase{"Utf16TextThatGrowsPastTheLimit", kBom + Utf16Le(std::u16string(21, u'\u20AC')),
                  EDefinitionText::TooLarge},
        LimitCase{"Utf16TextExactlyAtTheLimit", kBom + Utf16Le(std::u16string(20, u'\u20AC')),
                  EDefinitionText::Accepted}),
    [](const testing::TestParamInfo<LimitCase>& info) { return info.param.pszName; });

// A text too large for the document is an error at the start of the file, never a place
// counted past the end of the text.
TEST(DefinitionTextLimitTest, CheckerTurnsAwayATextThatGrowsPastTheLimitAtLineOne)
{
    const std::u16string text =
        u"<ControlWnd><!--" + std::u16string(200, u'\u20AC') + u"--></ControlWnd>";
    CTempFile file(kBom + Utf16Le(text));
    CDefinitionChecker checker(500);
    EXPECT_FALSE(checker.CheckFile(file.GetPath()));
    ASSERT_EQ(checker.GetDiagnostics().size(), 1u);
    EXPECT_EQ(CDefinitionChecker::FormatDiagnostic("f", checker.GetDiagnostics()[0]),
              "f:1:1: error: the text is too large to read (more than 500 bytes once converted to "
              "UTF-8)");

    CDefinitionChecker textChecker(500);
    EXPECT_FALSE(textChecker.CheckText(CString(700, ' ') + "<ControlWnd/>"));
    ASSERT_EQ(textChecker.GetDiagnostics().size(), 1u);
    EXPECT_EQ(textChecker.GetDiagnostics()[0].nLine, 1);
    EXPECT_EQ(textChecker.GetDiagnostics()[0].nColumn, 1);
}

// Every place the checker names is a line and column counted from 1, also at the very end of a
// text and after its last line break.
TEST(DefinitionTextLimitTest, NoDiagnosticHasLineOrColumnZero)
{
    const std::vector<std::string> texts = {
        "",        "\n",       "<ControlWnd>\n", "<ControlWnd>\r\n\r\n", "<",
        "<\n\n\n", "<!--\n\n", "\xFF\xFE",       "<ControlWnd x='\n\n"};
    for (const std::string& strText : texts)
    {
        CTempFile file(strText);
        CDefinitionChecker checker;
        checker.CheckFile(file.GetPath());
        ASSERT_FALSE(checker.GetDiagnostics().empty()) << testing::PrintToString(strText);
        for (const DefinitionDiagnostic& diagnostic : checker.GetDiagnostics())
        {
            EXPECT_GE(diagnostic.nLine, 1) << testing::PrintToString(strText);
            EXPECT_GE(diagnostic.nColumn, 1) << testing::PrintToString(strText);
        }
    }
}

} // namespace
