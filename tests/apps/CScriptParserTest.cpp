/*
 * Checks the session script parser from single words up to whole scripts. SplitWords is tested on
 * one line at a time, then Parse on complete texts, where a bad script must give its line number
 * and exact message and a good one yields a list of actions. The last tests look at what those
 * actions hold and at the number and address readers, called directly. No action is carried out
 * here: the scripts name files and controls that need not exist.
 */
#include "apps/session/CScriptParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// One script line and the words expected from it; an empty list means the line holds nothing to
// do, which is not an error.
struct WordsCase
{
    const char* pszName;
    const char* pszLine;
    CStringList words;
};

class CScriptParserWordsTest : public testing::TestWithParam<WordsCase>
{
};

TEST_P(CScriptParserWordsTest, SplitsAtBlanksWithQuotesAndComments)
{
    CStringList words;
    CString strError;
    // Stops here on failure, so that the split error is shown instead of a confusing difference
    // between word lists.
    ASSERT_TRUE(CScriptParser::SplitWords(GetParam().pszLine, words, strError)) << strError;
    EXPECT_EQ(words, GetParam().words);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CScriptParserWordsTest,
    testing::Values(
        WordsCase{"Blanks", "  type\ttxt   hello  \r", {"type", "txt", "hello"}},
        WordsCase{"Empty", "", {}}, WordsCase{"OnlyAComment", "   # type txt hello", {}},
        WordsCase{"CommentAfterWords", "click btn # the button", {"click", "btn"}},
        WordsCase{"HashInsideAWordIsNoComment",
                  "follow web http://x/#top",
                  {"follow", "web", "http://x/#top"}},
        WordsCase{"QuotedBlanksAndHash", "type txt \"a b # c\"", {"type", "txt", "a b # c"}},
        WordsCase{"EmptyQuoted", "type txt \"\"", {"type", "txt", ""}},
        WordsCase{"EscapedQuoteAndBackslash",
                  R"(type txt "say \"hi\" \\ \n")",
                  {"type", "txt", R"(say "hi" \ \n)"}},
        WordsCase{"QuoteInsideAWordIsKept", "type txt it\"s", {"type", "txt", "it\"s"}}),
    [](const testing::TestParamInfo<WordsCase>& info) { return info.param.pszName; });

TEST(CScriptParserTest, QuotesMustCloseAndEndAtABlank)
{
    CStringList words;
    CString strError;
    EXPECT_FALSE(CScriptParser::SplitWords("type txt \"open", words, strError));
    EXPECT_EQ(strError, "a quote is not closed");
    // Text joined to a closing quote is refused rather than glued on, so "a"b is neither one word
    // nor two.
    EXPECT_FALSE(CScriptParser::SplitWords("type txt \"a\"b", words, strError));
    EXPECT_EQ(strError, "a quoted word must end at a blank");
}

struct ParseCase
{
    const char* pszName;
    std::string strText;
    int nErrorLine; // 0: the text parses
    const char* pszError;
};

class CScriptParserParseTest : public testing::TestWithParam<ParseCase>
{
};

TEST_P(CScriptParserParseTest, ChecksEveryActionBeforeAnyRuns)
{
    const ParseCase& c = GetParam();
    CScriptParser parser;
    EXPECT_EQ(parser.Parse(c.strText), c.nErrorLine == 0);
    EXPECT_EQ(parser.GetErrorLine(), c.nErrorLine);
    EXPECT_EQ(parser.GetError(), c.pszError);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CScriptParserParseTest,
    testing::Values(
        ParseCase{"EveryAction",
                  "open a.xml\nselect A/B\nclick b\ntype t \"x y\"\nkey Enter\nkey tab\nkey x\n"
                  "choose l 0\nslide t -5\nspin s up\nspin s down\nip i 0.10.255.1\n"
                  "follow w u\ncount\nclear\nlog\nwindow n\nframe 1\nclose\ntitle\n"
                  "expect count 0\nexpect log 1 \"0001, b, Button.Click\"\nexpect log-size 0\n"
                  "expect title \"Brindlecove\"\nexpect b text \"a b\"\nexpect c check 1\n"
                  "expect l items 3\nexpect l sel -1\nexpect t range -5,5\nexpect t pos 7\n"
                  "expect i address 1.2.3.4\nexpect w url u\nexpect b visible 0\n"
                  "expect b enabled 1\nexpect b rect 8,8,98,32\nexpect b id 10000\n"
                  "expect count text \"a control named count\"\n",
                  0, ""},
        ParseCase{"ExpectWithoutAForm", "expect btn\n", 1,
                  "usage: expect count N | expect log LINE TEXT | expect log-size N | "
                  "expect title TEXT | expect NAME PROPERTY VALUE"},
        ParseCase{"ExpectUnknownProperty", "expect btn colour red\n", 1,
                  "unknown property \"colour\": text, check, items, sel, range, pos, address, "
                  "url, visible, enabled, rect or id"},
        ParseCase{"ExpectFlagOtherThanZeroOrOne", "expect chk check yes\n", 1,
                  "\"yes\" is not a value of check as window prints it"},
        ParseCase{"ExpectRectOfThreeNumbers", "expect b rect 1,2,3\n", 1,
                  "\"1,2,3\" is not a value of rect as window prints it"},
        ParseCase{"ExpectLogLineFromOne", "expect log 0 \"x\"\n", 1, "LINE counts from 1"},
        ParseCase{"ExpectCountNotANumber", "expect count many\n", 1, "N \"many\" is not a number"},
        ParseCase{"UnknownAction", "open a.xml\n\n# c\nclik b\n", 4, "unknown action \"clik\""},
        ParseCase{"VerbsAreExact", "Open a.xml\n", 1, "unknown action \"Open\""},
        ParseCase{"MissingOperand", "type txt\n", 1, "usage: type NAME TEXT"},
        ParseCase{"ExtraOperand", "count now\n", 1, "usage: count"},
        ParseCase{"NotANumber", "choose l one\n", 1, "INDEX \"one\" is not a number"},
        ParseCase{"NegativeIndex", "choose l -1\n", 1, "INDEX counts from 0"},
        ParseCase{"FrameZero", "frame 0\n", 1, "N counts from 1"},
        ParseCase{"NumberBeyond32Bits", "slide t 2147483648\n", 1,
                  "POS \"2147483648\" is not a number"},
        ParseCase{"NumberWithTrailingText", "slide t 5px\n", 1, "POS \"5px\" is not a number"},
        ParseCase{"SpinDirection", "spin s left\n", 1, "usage: spin NAME up|down"},
        ParseCase{"AddressFieldTooLarge", "ip i 1.2.3.256\n", 1,
                  "\"1.2.3.256\" is not an address of four numbers from 0 to 255"},
        ParseCase{"AddressWithThreeFields", "ip i 1.2.3\n", 1,
                  "\"1.2.3\" is not an address of four numbers from 0 to 255"},
        ParseCase{"AddressWithFiveFields", "ip i 1.2.3.4.5\n", 1,
                  "\"1.2.3.4.5\" is not an address of four numbers from 0 to 255"},
        ParseCase{"UnknownKey", "key Home\n", 1,
                  "unknown key \"Home\": Enter, Tab, Escape, Space, Up, Down, Left, Right or one "
                  "character"},
        ParseCase{"UnclosedQuoteOnItsLine", "title\r\ntype t \"x\r\n", 2, "a quote is not closed"}),
    [](const testing::TestParamInfo<ParseCase>& info) { return info.param.pszName; });

TEST(CScriptParserTest, ActionsKeepTheirLinesAndOperands)
{
    CScriptParser parser;
    ASSERT_TRUE(parser.Parse("# session\nopen \"my file.xml\"\n\n  type txt \"\"  # empty\n"));
    ASSERT_EQ(parser.GetActions().size(), 2u);
    EXPECT_EQ(parser.GetActions()[0].nLine, 2);
    EXPECT_EQ(parser.GetActions()[0].strVerb, "open");
    EXPECT_EQ(parser.GetActions()[0].operands, CStringList{"my file.xml"});
    EXPECT_EQ(parser.GetActions()[1].nLine, 4);
    EXPECT_EQ(parser.GetActions()[1].operands, (CStringList{"txt", ""}));

    // The parser is used again, and one action afterwards shows that Parse starts a new list
    // instead of adding to the old one. The byte order mark must be dropped, or it would become
    // part of the first verb and make it unknown.
    ASSERT_TRUE(parser.Parse("\xEF\xBB\xBFtitle\r\n"));
    ASSERT_EQ(parser.GetActions().size(), 1u);
    EXPECT_EQ(parser.GetActions()[0].strVerb, "title");
}

TEST(CScriptParserTest, ExpectedValuesAreKeptAsWindowPrintsThem)
{
    CScriptParser parser;
    ASSERT_TRUE(parser.Parse(
        "expect t pos +7\nexpect i address 010.0.0.1\nexpect b text \"say \\\"hi\\\"\"\n"
        "expect b rect 1,+2,3,4\nexpect log 2 \"0002, b, Button.Click\"\n"));
    const std::vector<ScriptAction>& actions = parser.GetActions();
    ASSERT_EQ(actions.size(), 5u);
    EXPECT_EQ(actions[0].expect, EExpect::Property);
    EXPECT_EQ(actions[0].strExpected, "7");
    EXPECT_EQ(actions[1].strExpected, "10.0.0.1");
    EXPECT_EQ(actions[2].strExpected, R"("say \"hi\"")");
    EXPECT_EQ(actions[3].strExpected, "1,2,3,4");
    EXPECT_EQ(actions[4].expect, EExpect::Log);
    // For a log expectation the line number is held apart from the text, in nNumber.
    EXPECT_EQ(actions[4].nNumber, 2);
    EXPECT_EQ(actions[4].strExpected, "0002, b, Button.Click");
}

TEST(CScriptParserTest, NumbersAndAddresses)
{
    int n = 0;
    EXPECT_TRUE(CScriptParser::ParseNumber("-2147483648", n));
    // 2147483648 does not fit an int, so this literal has a wider type and n is widened for the
    // comparison.
    EXPECT_EQ(n, -2147483648);
    EXPECT_TRUE(CScriptParser::ParseNumber("+7", n));
    EXPECT_EQ(n, 7);
    // A number must fill the whole string: a lone sign, a blank on either side, hexadecimal and
    // values too large for an int are all refused.
    for (const char* pszBad : {"", "-", " 1", "1 ", "0x10", "99999999999"})
        EXPECT_FALSE(CScriptParser::ParseNumber(pszBad, n)) << pszBad;

    int fields[4] = {};
    // Leading zeros are accepted, so "000" is read as 0.
    ASSERT_TRUE(CScriptParser::ParseAddress("192.168.000.1", fields));
    EXPECT_EQ(fields[0], 192);
    EXPECT_EQ(fields[2], 0);
    EXPECT_EQ(fields[3], 1);
    // Empty fields, a stray dot at either end and a trailing blank are refused, not skipped or
    // read as 0.
    for (const char* pszBad : {"1..2.3", "1.2.3.", ".1.2.3", "1.2.3.4 ", "a.b.c.d", "1.2.3.1000"})
        EXPECT_FALSE(CScriptParser::ParseAddress(pszBad, fields)) << pszBad;
}

} // namespace
