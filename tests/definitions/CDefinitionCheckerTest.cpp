/*
 * Runs the definition checker over small XML texts and files and compares its diagnostics,
 * including their order and positions, with exact lists. Tables of cases feed two parameterized
 * fixtures, one for CheckText and one for CheckFile, and Report turns the diagnostics into lines
 * that are easy to compare. Errors make a check return false, while warnings tell of content that
 * is lost or changed and leave the result true. Several tests run the loader on the same input,
 * because the checker is right only as long as it agrees with what the loader really reads.
 */
#include "definitions/DefinitionChecker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CDefinitionLoaderTest.h"

namespace
{

using loadertest::CLoaded;
using loadertest::CTempFile;

// Each diagnostic as "LINE:COL: kind: message", without its code and notes.
std::vector<std::string> Report(const CDefinitionChecker& checker)
{
    std::vector<std::string> lines;
    // Nothing is sorted here, so the expected lists also fix the order in which the checker
    // reports.
    for (const DefinitionDiagnostic& diagnostic : checker.GetDiagnostics())
        lines.push_back(std::to_string(diagnostic.nLine) + ":" +
                        std::to_string(diagnostic.nColumn) + ": " +
                        (diagnostic.kind == EDiagnosticKind::Error ? "error: " : "warning: ") +
                        diagnostic.strMessage);
    return lines;
}

// One group "G" whose Controls hold the given lines, the first of them on line 2.
std::string InGroup(const std::string& strControls)
{
    return "<ControlWnd><ControlGroups><ControlGroup Name=\"G\"><Controls>\n" + strControls +
           "\n</Controls></ControlGroup></ControlGroups></ControlWnd>\n";
}

// One table row: a definition text and the complete report it must give. An empty list means that
// not even a warning is allowed.
struct CheckCase
{
    // Becomes part of the test's name, so it must be unique within its table and made of letters
    // and digits.
    const char* pszName;
    std::string strText;
    std::vector<std::string> expected;
};

// GoogleTest finds this function through the namespace of CheckCase, so the two must stay
// together. Without it a failing case would be printed as raw bytes instead of by its name.
void PrintTo(const CheckCase& c, std::ostream* os)
{
    *os << c.pszName;
}

class CDefinitionCheckerTextTest : public testing::TestWithParam<CheckCase>
{
};

TEST_P(CDefinitionCheckerTextTest, ReportsWhatTheLoaderPassesOver)
{
    const CheckCase& c = GetParam();
    CDefinitionChecker checker;
    // True means free of errors, not free of diagnostics: many rows below expect warnings and
    // still get true.
    const bool bClean = checker.CheckText(c.strText);
    EXPECT_EQ(Report(checker), c.expected);
    // Ties the return value to HasErrors, so a caller may rely on either of them.
    EXPECT_EQ(bClean, !checker.HasErrors());
}

const CheckCase kStructureCases[] = {
    {"CleanFileSaysNothing",
     "<?xml version=\"1.0\"?>\n<!-- c -->\n<ControlWnd>\n<ControlGroups>\n"
     "<ControlGroup Name=\"A\"><ControlGroups><ControlGroup Name=\"B\"/></ControlGroups>\n"
     "<Controls><Button Name=\"b\" Text=\"Go\" Visible=\"TRUE\" LocationX=\"1\" "
     "LocationY=\"2\"/></Controls></ControlGroup>\n</ControlGroups>\n</ControlWnd>\n",
     {}},
    {"EmptyRootSaysNothing", "<ControlWnd/>", {}},
    {"NoElement", "   \n", {"2:1: error: the text does not parse: Element tag not found"}},
    {"EmptyText", "", {"1:1: error: the text holds no element"}},
    {"ParseErrorAtItsPlace",
     "<ControlWnd>\n  <ControlGroups>\n  </ControlGroup>\n</ControlWnd>",
     {"3:5: error: the text does not parse: End tag does not correspond to ControlGroups"}},
    {"RootInAnotherCase",
     "<!-- x -->\n  <controlwnd/>",
     {"2:3: error: the root element is \"controlwnd\", not \"ControlWnd\"; did you mean "
      "\"ControlWnd\"?"}},
    {"OtherRoot", "<Root/>", {"1:1: error: the root element is \"Root\", not \"ControlWnd\""}},
    {"UnreadChildrenOfTheRoot",
     "<ControlWnd>\n<ControlGroup Name=\"A\"/>\n<ControlGroups/>\n<ControlGroups/>\n"
     "<controlgroups/>\n</ControlWnd>",
     {"2:1: warning: element \"ControlGroup\" in \"ControlWnd\" is not read; did you mean "
      "\"ControlGroups\"?",
      "4:1: warning: a second \"ControlGroups\" in \"ControlWnd\" is not read (only the one at "
      "line 3 is)",
      "5:1: warning: element \"controlgroups\" in \"ControlWnd\" is not read; did you mean "
      "\"ControlGroups\"?"}},
    {"GroupWithoutNameLosesTheRestOfItsList",
     "<ControlWnd><ControlGroups>\n<ControlGroup Name=\"A\"/>\n<ControlGroup Name=\"\"/>\n"
     "<ControlGroup Name=\"C\"/>\n<ControlGroup/>\n</ControlGroups></ControlWnd>",
     {"3:1: warning: group without a \"Name\": it and the groups after it in this list are not "
      "read",
      "4:1: warning: group \"C\" is not read: it follows a group without a \"Name\" (line 3)",
      "5:1: warning: group without a \"Name\" is not read: it follows a group without a "
      "\"Name\" (line 3)"}},
    {"UnquotedGroupNameIsNoName",
     "<ControlWnd><ControlGroups>\n<ControlGroup Name=Main/>\n</ControlGroups></ControlWnd>",
     {"2:1: warning: group without a \"Name\": it and the groups after it in this list are not "
      "read",
      "2:20: warning: the value of \"Name\" is not quoted, so it is not read"}},
    {"ControlsBeforeGroupsAndRepeatedOnes",
     "<ControlWnd><ControlGroups><ControlGroup Name=\"G\">\n<Controls/>\n<ControlGroups/>\n"
     "<Controls/>\n<Controls/>\n<ControlGroups/>\n<Control/>\n</ControlGroup></ControlGroups>"
     "</ControlWnd>",
     {"2:1: warning: \"Controls\" before the \"ControlGroups\" of group \"G\" (line 3) is not "
      "read",
      "5:1: warning: a second \"Controls\" in group \"G\" is not read (only the one at line 4 "
      "is)",
      "6:1: warning: a second \"ControlGroups\" in group \"G\" is not read (only the one at "
      "line 3 is)",
      "7:1: warning: element \"Control\" in group \"G\" is not read; did you mean \"Controls\"?"}},
    {"ElementsInAListAndInsideAControl",
     "<ControlWnd><ControlGroups>\n<Controlgroup Name=\"A\"/>\n<ControlGroup Name=\"B\">"
     "<Controls><Label Name=\"l\">\n<Text/></Label></Controls></ControlGroup>\n"
     "</ControlGroups></ControlWnd>",
     {"2:1: warning: element \"Controlgroup\" in \"ControlGroups\" is not read; did you mean "
      "\"ControlGroup\"?",
      "4:1: warning: element \"Text\" in \"Label\" is not read"}},
    {"LostPartsAreNotLookedInto",
     "<ControlWnd><ControlGroups><ControlGroup/>\n<ControlGroup Name=\"L\"><Controls>"
     "<button/></Controls></ControlGroup></ControlGroups></ControlWnd>",
     {"1:28: warning: group without a \"Name\": it and the groups after it in this list are not "
      "read",
      "2:1: warning: group \"L\" is not read: it follows a group without a \"Name\" (line 1)"}},
    {"UnknownTypesAndNames",
     InGroup("<button Name=\"a\"/>\n<Buttons Name=\"b\"/>\n<Button Name=\"c\"/>\n<Button/>\n"
             "<Label Name=\"\"/>\n<Label Name=\"c\"/>"),
     {"2:1: warning: element \"button\" in \"Controls\" names no control type and is skipped; "
      "did you mean \"Button\"?",
      "3:1: warning: element \"Buttons\" in \"Controls\" names no control type and is skipped; did "
      "you mean \"Button\"?",
      "5:1: warning: \"Button\" without a \"Name\" is never shown",
      "6:1: warning: \"Label\" without a \"Name\" is never shown",
      "7:14: warning: a second control named \"c\" in group \"G\" is never shown (the first is "
      "at line 4)"}},
    {"SameNameInAnotherGroupIsShown",
     "<ControlWnd><ControlGroups><ControlGroup Name=\"A\"><Controls><Label Name=\"x\"/>"
     "</Controls></ControlGroup><ControlGroup Name=\"B\"><Controls><Label Name=\"x\"/>"
     "</Controls></ControlGroup></ControlGroups></ControlWnd>",
     {}},
};

// The lambda names each test after its row, so a failure reads "Structure/.../EmptyText" instead
// of ending in an index that shifts when rows are added.
INSTANTIATE_TEST_SUITE_P(Structure, CDefinitionCheckerTextTest, testing::ValuesIn(kStructureCases),
                         [](const testing::TestParamInfo<CheckCase>& info)
                         { return info.param.pszName; });

// Cases about attributes and values. Numbers are read as far as they go and limited to 32 bits:
// "12px" gives 12, "1e3" gives 1 and "99999999999" gives 2147483647. In an IP, 300 becomes 300 -
// 256 = 44. Columns count characters, not bytes: each accented letter takes two bytes but one
// column, which puts X at 19 instead of 21. A lone carriage return also ends a line. Cited names
// are cut after 64 characters, so 70 letters appear as 64 followed by dots.
const CheckCase kAttributeCases[] = {
    {"ValuesWithoutTheirClosingQuote",
     InGroup("<Label Name=\"a\" Text=\"b/>\n<Label Name=\"c\"/>"),
     {"2:22: warning: the value of \"Text\" runs past the end of its tag, up to line 3: its "
      "closing quote is missing, or a \">\" in it must be written \"&gt;\"",
      "3:14: warning: attribute \"c\\\"\" is not read for \"Label\""}},
    {"NewWarningsOfAnAuthorsSlips",
     InGroup("<TrackBar Name=\"t\" Minimum=\"5\" Maximum=\"1\"/>\n"
             "<SpinButton Name=\"s\" Value=\"200\"/>\n"
             "<Label Name=\"l\" Text=\"&#65;&amp;#66;\" LocationX=\"-50\" LocationY=\"0\" "
             "SizeWidth=\"50\" SizeHeight=\"9\"/>"),
     {"2:20: warning: \"Minimum\" 5 is above \"Maximum\" 1",
      "3:29: warning: \"Value\" 200 is outside the range 0 to 100; the SpinButton shows 100",
      "4:23: warning: \"&#65;\" in the value of \"Text\" is kept as written: only &lt; &gt; "
      "&amp; &apos; and &quot; are decoded",
      "4:39: warning: the control at -50,0 of size 50,9 stands wholly left of the surface, so it "
      "is never seen"}},
    {"AttributesNotReadForTheType",
     InGroup("<Button Name=\"a\" Checked=\"true\" text=\"x\" Items=\"1|2\"/>\n"
             "<ComboBox Name=\"b\" Text=\"t\"/>"),
     {"2:18: warning: attribute \"Checked\" is not read for \"Button\"",
      "2:33: warning: attribute \"text\" is not read for \"Button\"; did you mean \"Text\"?",
      "2:42: warning: attribute \"Items\" is not read for \"Button\"",
      "3:20: warning: attribute \"Text\" is not read for \"ComboBox\""}},
    {"GroupAttributes",
     "<ControlWnd><ControlGroups>\n<ControlGroup Name=\"A\" name=\"a\" Visible=\"false\"/>\n"
     "</ControlGroups></ControlWnd>",
     {"2:24: warning: attribute \"name\" is not read for \"ControlGroup\"; did you mean "
      "\"Name\"?",
      "2:33: warning: attribute \"Visible\" is not read for \"ControlGroup\""}},
    {"ValuesThatAreNeverFound",
     InGroup("<Button Name=\"a\" Text=Hello Visible/>\n<Label Name=\"b\" Text = 'ok' />"),
     {"2:23: warning: the value of \"Text\" is not quoted, so it is not read",
      "2:29: warning: attribute \"Visible\" has no value, so it is not read"}},
    {"RepeatedAttribute",
     InGroup("<Button Name=\"a\" Text=\"one\"\n Text=\"two\"/>\n<Button Name=\"b\" Text=x "
             "Text=\"y\"/>"),
     {"3:2: warning: attribute \"Text\" is given again; the reader looks only at the first "
      "(2:18)",
      "4:23: warning: the value of \"Text\" is not quoted, so it is not read",
      "4:25: warning: attribute \"Text\" is given again; the reader looks only at the first "
      "(4:18)"}},
    {"NumbersReadInPart",
     InGroup("<Label Name=\"a\" LocationX=\"12px\" LocationY=\" -3 \" SizeWidth=\"abc\" "
             "SizeHeight=\"+\"/>\n"
             "<TrackBar Name=\"t\" Minimum=\"99999999999\" Maximum=\"-2147483649\" "
             "TickFrequency=\"1e3\" Value=\"7\"/>"),
     {"2:28: warning: the value \"12px\" of \"LocationX\" is read as 12",
      "2:51: warning: the control has a width of 0, so it takes no room on the surface",
      "2:62: warning: the value \"abc\" of \"SizeWidth\" is not a number; it is read as 0",
      "2:79: warning: the value \"+\" of \"SizeHeight\" is not a number; it is read as 0",
      "3:20: warning: \"Minimum\" 2147483647 is above \"Maximum\" -2147483648",
      "3:29: warning: the value \"99999999999\" of \"Minimum\" is out of range; it is read as "
      "2147483647",
      "3:51: warning: the value \"-2147483649\" of \"Maximum\" is out of range; it is read as "
      "-2147483648",
      "3:79: warning: the value \"1e3\" of \"TickFrequency\" is read as 1"}},
    {"Booleans",
     InGroup("<CheckBox Name=\"a\" Visible=\"yes\" Enabled=\"FALSE\" ReadOnly=\" true\" "
             "Checked=\"1\"/>"),
     {"2:29: warning: the value \"yes\" of \"Visible\" is neither true nor false; it is read as "
      "false",
      "2:60: warning: the value \" true\" of \"ReadOnly\" is neither true nor false; it is read "
      "as false",
      "2:76: warning: the value \"1\" of \"Checked\" is neither true nor false; it is read as "
      "false"}},
    {"HalfPairs",
     InGroup("<Label Name=\"a\" LocationX=\"1\" SizeHeight=\"5\"/>\n"
             "<Label Name=\"b\" LocationX=\"\" LocationY=\"2\"/>"),
     {"2:17: warning: \"LocationX\" is given without \"LocationY\", so the location keeps its "
      "default",
      "2:31: warning: \"SizeHeight\" is given without \"SizeWidth\", so the size keeps its "
      "default",
      "3:30: warning: \"LocationY\" is given without \"LocationX\", so the location keeps its "
      "default"}},
    {"ItemsAndSelectedIndex",
     InGroup("<ListBox Name=\"a\" Items=\"A||B\" SelectedIndex=\"2\"/>\n"
             "<ComboBox Name=\"b\" SelectedIndex=\"0\"/>\n"
             "<ComboBox Name=\"c\" Items=\"A\" SelectedIndex=\"-2\"/>\n"
             "<ComboBox Name=\"d\" Items=\"A|B\" SelectedIndex=\"-1\"/>\n"
             "<ListBox Name=\"e\" Items=\"|\"/>"),
     {"2:26: warning: \"Items\" holds an empty item, which is dropped",
      "2:47: warning: \"SelectedIndex\" 2 is out of range for 2 items, so it is ignored",
      "3:35: warning: \"SelectedIndex\" 0 is out of range for no items, so it is ignored",
      "4:45: warning: \"SelectedIndex\" -2 is out of range for 1 item, so it is ignored",
      "6:26: warning: \"Items\" holds an empty item, which is dropped"}},
    {"IpAddresses",
     InGroup("<IpAddress Name=\"a\" IP=\"10.0.0.255\"/>\n<IpAddress Name=\"b\" IP=\"1.2.300\"/>\n"
             "<IpAddress Name=\"c\" IP=\"1..2.3.4\"/>\n<IpAddress Name=\"d\" IP=\"1.2.3.4.5\"/>"),
     {"3:25: warning: the IP \"1.2.300\" is read as 1.2.44.0",
      "4:25: warning: the IP \"1..2.3.4\" is read as 1.2.3.4",
      "5:25: warning: the IP \"1.2.3.4.5\" is read as 1.2.3.4"}},
    {"RadioManagers",
     InGroup("<RadioButton Name=\"r1\" RadioManager=\"r2\"/>\n"
             "<RadioButton Name=\"r2\" RadioManager=\"c\"/>\n<CheckBox Name=\"c\"/>\n"
             "<RadioButton Name=\"r3\" RadioManager=\"r1\"/>\n"
             "<RadioButton Name=\"r4\" RadioManager=\"r4\"/>\n"
             "<RadioButton Name=\"r5\" RadioManager=\"nobody\"/>\n"
             "<Button Name=\"b\" RadioManager=\"r1\"/>"),
     {"2:38: warning: \"RadioManager\" \"r2\" names no earlier radio button (the one at line 3 "
      "comes later), so no link is made",
      "3:38: warning: \"RadioManager\" \"c\" names no radio button (the control at line 4 is a "
      "\"CheckBox\"), so no link is made",
      "6:38: warning: \"RadioManager\" \"r4\" names the radio button itself, so no link is made",
      "7:38: warning: \"RadioManager\" \"nobody\" names no radio button, so no link is made",
      "8:18: warning: attribute \"RadioManager\" is not read for \"Button\""}},
    {"RadioManagerInAnEarlierGroup",
     "<ControlWnd><ControlGroups><ControlGroup Name=\"A\"><Controls><RadioButton Name=\"m\"/>"
     "</Controls></ControlGroup><ControlGroup Name=\"B\"><Controls><RadioButton Name=\"x\" "
     "RadioManager=\"m\"/></Controls></ControlGroup></ControlGroups></ControlWnd>",
     {}},
    {"ChildGroupsReadBeforeParentsControls",
     // The parent's radio button comes first in the file but is read after the child group's.
     "<ControlWnd><ControlGroups><ControlGroup Name=\"P\">\n"
     "<ControlGroups><ControlGroup Name=\"C\"><Controls>\n"
     "<RadioButton Name=\"x\" RadioManager=\"m\"/></Controls></ControlGroup></ControlGroups>\n"
     "<Controls><RadioButton Name=\"m\"/></Controls></ControlGroup></ControlGroups></ControlWnd>",
     {"3:37: warning: \"RadioManager\" \"m\" names no earlier radio button (the one at line 4 "
      "comes later), so no link is made"}},
    {"ColumnsCountCharactersAnyLineEnd",
     "<ControlWnd><ControlGroups><ControlGroup Name=\"G\"><Controls>\r\n"
     "<Label Name=\"\xC3\xA9t\xC3\xA9\" X=\"1\"/>\r<Label Name=\"b\"\tY=\"2\"/>"
     "</Controls></ControlGroup></ControlGroups></ControlWnd>",
     {"2:19: warning: attribute \"X\" is not read for \"Label\"",
      "3:17: warning: attribute \"Y\" is not read for \"Label\""}},
    {"MessagesQuoteAndCutWhatTheyCite",
     InGroup("<Bad\"x Name=\"a\"/>\n<Label Name=\"a\"/>\n<Label Name=\"a\nb\"/><Label "
             "Name=\"a\nb\"/>\n<Label Name=\"" +
             std::string(70, 'n') + "\"/><Label Name=\"" + std::string(70, 'n') + "\"/>"),
     {"2:1: warning: element \"Bad\\\"x\" in \"Controls\" names no control type and is skipped",
      "5:18: warning: a second control named \"a\\nb\" in group \"G\" is never shown (the first "
      "is at line 4)",
      "7:100: warning: a second control named \"" + std::string(64, 'n') +
          "\"... in group \"G\" is never shown (the first is at line 7)"}},
};

// The same fixture and test body run over the second table. The prefix keeps the two sets apart,
// so a row name may occur in both.
INSTANTIATE_TEST_SUITE_P(Attributes, CDefinitionCheckerTextTest, testing::ValuesIn(kAttributeCases),
                         [](const testing::TestParamInfo<CheckCase>& info)
                         { return info.param.pszName; });

TEST(CDefinitionCheckerTest, ReadsTheControlsTheLoaderReadsInItsOrder)
{
    // Every way the loader skips a control or a group, together in one file.
    const std::string strText =
        "<ControlWnd><ControlGroups>\n"
        "<ControlGroup Name=\"A\"><Controls><Label Name=\"a1\"/><label Name=\"skipped\"/>"
        "</Controls>\n"
        "<ControlGroups><ControlGroup Name=\"A1\"><Controls><Button Name=\"a11\"/></Controls>"
        "<Controls><Button Name=\"second\"/></Controls></ControlGroup></ControlGroups>\n"
        "<Controls><Button Name=\"after\"/><Button Name=\"\"/><Button Name=\"after\"/></Controls>"
        "</ControlGroup>\n"
        "<ControlGroup Name=\"B\"><Controls><TrackBar Name=\"b1\"/></Controls></ControlGroup>\n"
        "<ControlGroup><Controls><Label Name=\"lost\"/></Controls></ControlGroup>\n"
        "<ControlGroup Name=\"C\"><Controls><Label Name=\"lost2\"/></Controls></ControlGroup>\n"
        "</ControlGroups></ControlWnd>\n";

    CDefinitionChecker checker;
    // The skipped parts give warnings only, so the check must succeed. It is fatal because the
    // offsets below would mean little after an error.
    ASSERT_TRUE(checker.CheckText(strText));
    CStringList checked;
    // Each offset points at the tag of a control the checker counted as read. Turning offsets into
    // names makes them comparable with the models the loader built.
    for (int nOffset : checker.GetReadControlOffsets())
    {
        // Finds the first Name=" at or after the tag and steps over its 6 characters. This works
        // because each control in the text writes a Name, even an empty one; a control without it
        // would pick up the name of the next.
        const size_t nName = strText.find("Name=\"", static_cast<size_t>(nOffset)) + 6;
        // Takes what lies before the closing quote, so a control named "" gives an empty string
        // and keeps its place in the list.
        checked.push_back(strText.substr(nName, strText.find('"', nName) - nName));
    }

    CLoaded loaded;
    loaded.LoadText(strText);
    ASSERT_TRUE(loaded.m_bResult);
    // The main comparison: same controls, same number, same order as in the loader.
    EXPECT_EQ(checked, loaded.ModelNames());
    // The literal list catches the case where both agree on something wrong. Child group A1 is
    // read before A's own controls, so "a11" comes first. "a1" stands before the ControlGroups and
    // "second" in a repeated Controls, so both are missing, and the unnamed group takes "lost" and
    // "lost2" with it. The empty and repeated names stay, since they are read although they are
    // never shown.
    EXPECT_EQ(checked, (CStringList{"a11", "after", "", "after", "b1"}));
}

TEST(CDefinitionCheckerTest, DeepNestingIsWalkedWithoutRecursion)
{
    // Each level opens two elements, so 100,000 are open at the innermost point. A walk that
    // called itself for each level could exhaust the stack here.
    constexpr int kDepth = 50000;
    std::string strText = "<ControlWnd>";
    for (int i = 0; i < kDepth; ++i)
        strText += "<ControlGroups><ControlGroup Name=\"g\">";
    // A control without a name at the very bottom serves as the marker: its warning can only
    // appear if the walk gets that far.
    strText += "<Controls><Label/></Controls>";
    // Closes as many levels as were opened; a different count would turn the text into a parse
    // error.
    for (int i = 0; i < kDepth; ++i)
        strText += "</ControlGroup></ControlGroups>";
    strText += "</ControlWnd>";

    CDefinitionChecker checker;
    EXPECT_TRUE(checker.CheckText(strText));
    // Exactly one warning shows that the bottom was reached and that the levels above it, though
    // they share the name "g", add nothing.
    ASSERT_EQ(checker.GetDiagnostics().size(), 1u);
    EXPECT_EQ(checker.GetDiagnostics()[0].strMessage,
              "\"Label\" without a \"Name\" is never shown");
}

// The loader makes a bounded number of radio links; the checker says where a file reaches the
// bound, and says nothing of a file below it.
TEST(CDefinitionCheckerTest, WarnsWhereAFileReachesTheRadioLinkLimit)
{
    // Builds a group of the given number of radio buttons, checks it, and returns the report
    // without the warnings that are beside the point.
    const auto reportOf = [](int nRadios)
    {
        std::string strRadios;
        // The buttons share one name and name it as their manager, so each is linked to the ones
        // before it: the first makes 0 links, the second 1, the third 2. The total therefore grows
        // with the square of the count and reaches a large limit with a short text.
        for (int i = 0; i < nRadios; ++i)
            strRadios += "<RadioButton Name=\"r\" RadioManager=\"r\"/>\n";
        CDefinitionChecker checker;
        // Reaching the limit is a warning, so the check has to succeed for any count used here.
        EXPECT_TRUE(checker.CheckText(InGroup(strRadios)));
        std::vector<std::string> report = Report(checker);
        // Every radio but the first is a second control named "r".
        report.erase(
            std::remove_if(report.begin(), report.end(),
                           [](const std::string& strLine)
                           { return strLine.find("a second control") != std::string::npos; }),
            report.end());
        return report;
    };
    const std::string strSelf =
        "2:37: warning: \"RadioManager\" \"r\" names the radio button itself, so no link is made";
    EXPECT_EQ(reportOf(447), std::vector<std::string>{strSelf});
    // The 448th radio button makes links 99,682 to 100,128.
    EXPECT_EQ(reportOf(600),
              (std::vector<std::string>{
                  strSelf, "449:37: warning: \"RadioManager\" \"r\" reaches the limit of 100000 "
                           "radio links a file may make; this radio button and the ones after it "
                           "are not linked to all their managers"}));
}

// Every diagnostic carries one of the listed codes, of its own kind, so that filters and the
// SARIF rules cover all of them.
TEST(CDefinitionCheckerTest, EveryDiagnosticHasAListedCodeOfItsKind)
{
    // Packs many different slips into one text, among them an unknown element, an unread
    // attribute, a bad boolean, a zero width, an undecoded reference, a minimum above its maximum
    // and a missing manager. More kinds of slip here mean more codes put to the test.
    const std::string strDefinition =
        InGroup("<Buton/>\n<Label Name=\"a\" Txt=\"x\" Visible=\"yes\" SizeWidth=\"0\" "
                "SizeHeight=\"5\" Text=\"&#65;\"/>\n<TrackBar Name=\"t\" Minimum=\"9\" "
                "Maximum=\"1\"/>\n<RadioButton Name=\"r\" RadioManager=\"q\"/>");
    // The first text gives warnings; the others fail by not parsing, by a wrong root and by
    // holding no element. The literals are wrapped in std::string because the braces need one
    // common type.
    for (const std::string& strText :
         {strDefinition, std::string("<ControlWnd><A></B></ControlWnd>"), std::string("<Root/>"),
          std::string("")})
    {
        CDefinitionChecker checker;
        checker.CheckText(strText);
        // A text without diagnostics would let the loop below pass without checking anything.
        ASSERT_FALSE(checker.GetDiagnostics().empty());
        for (const DefinitionDiagnostic& diagnostic : checker.GetDiagnostics())
        {
            // Looks the code up by its text in the checker's own list; null means that the code is
            // not listed.
            const CDefinitionChecker::DiagnosticCode* pCode =
                CDefinitionChecker::FindCode(diagnostic.strCode);
            // Fatal, because the next line reads through the pointer.
            ASSERT_NE(pCode, nullptr) << diagnostic.strMessage;
            // A code belongs to one kind. Listed as a warning but reported as an error, it would
            // mislead whoever filters by kind.
            EXPECT_EQ(pCode->kind, diagnostic.kind) << diagnostic.strCode;
        }
    }
}

struct FileCase
{
    const char* pszName;
    // The raw contents of the file, which may hold zero bytes. Rows with such bytes must build the
    // string with explicit lengths, since a plain literal would end at the first zero.
    std::string strBytes;
    // Expected from the checker and from the loader alike. Having one flag for both is what makes
    // each row a test of their agreement.
    bool bLoads;
    std::vector<std::string> expected;
};

void PrintTo(const FileCase& c, std::ostream* os)
{
    *os << c.pszName;
}

class CDefinitionCheckerFileTest : public testing::TestWithParam<FileCase>
{
};

// A file has an error exactly when the loader turns it away.
TEST_P(CDefinitionCheckerFileTest, ErrorsAreWhatMakesLoadingFail)
{
    const FileCase& c = GetParam();
    // Lives to the end of the test, so the checker and the loader read the same path with the same
    // bytes.
    CTempFile file(c.strBytes);
    CDefinitionChecker checker;
    // The return value is tested before the report, so a row fails here when the verdict is wrong
    // even if its messages are right.
    EXPECT_EQ(checker.CheckFile(file.GetPath()), c.bLoads);
    EXPECT_EQ(Report(checker), c.expected);

    CLoaded loaded;
    // Goes through the loader's own file reading, because the zero-byte cases depend on how bytes
    // become text and cannot be tried on a string.
    loaded.LoadFile(file.GetPath());
    EXPECT_EQ(loaded.m_bResult, c.bLoads);
}

// Writes each character as its byte followed by a zero byte, which is little-endian UTF-16 for
// ASCII input only. The optional mark FF FE goes in front. Without the mark the result doubles as
// a text whose second byte is zero.
std::string Utf16(const std::string& strAscii, bool bMark)
{
    std::string strBytes = bMark ? "\xFF\xFE" : "";
    for (char c : strAscii)
    {
        strBytes.push_back(c);
        strBytes.push_back('\0');
    }
    return strBytes;
}

const std::string kUtf16Text =
    "<ControlWnd>\n<ControlGroups><ControlGroup Name=\"G\">\n<Controls><Label Name=\"x\" "
    "Colour=\"red\"/></Controls></ControlGroup></ControlGroups></ControlWnd>";

// Zero bytes are the main subject. "<ControlWnd/>" and a line end are 14 bytes, so a zero after
// them stands at 2:1, and with 100 blanks the file has 14 + 1 + 100 = 115 bytes and is turned
// away. The same element with a zero and two letters has 16 bytes and still loads. In UTF-16 the
// count is in characters: 13 before the zero puts the error at column 14. The accented letter
// counts as one, which gives 2 characters and column 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, CDefinitionCheckerFileTest,
    testing::Values(
        FileCase{"Narrow", InGroup("<Label Name=\"x\"/>"), true, {}},
        FileCase{"Utf16WithMarkIsCheckedAsItsText",
                 Utf16(kUtf16Text, true),
                 true,
                 {"3:27: warning: attribute \"Colour\" is not read for \"Label\""}},
        FileCase{"Utf16WithoutMark",
                 Utf16(kUtf16Text, false),
                 false,
                 {"1:2: error: the text stops at a zero byte after 1 of 294 bytes, so the file is "
                  "turned away; it looks like UTF-16 without its byte-order mark"}},
        FileCase{"ZeroByteEarly",
                 "<ControlWnd/>\n" + std::string(1, '\0') + std::string(100, ' '),
                 false,
                 {"2:1: error: the text stops at a zero byte after 14 of 115 bytes, so the file "
                  "is turned away"}},
        FileCase{"ZeroCharacterEarlyInUtf16",
                 Utf16("<ControlWnd/>", true) + std::string(2, '\0') +
                     Utf16(std::string(60, ' '), false),
                 false,
                 {"1:14: error: the UTF-16 text stops at a zero character after 13 characters, so "
                  "the file is turned away"}},
        FileCase{"ZeroCharacterAfterNonAsciiText",
                 std::string("\xFF\xFE<\0\xE9\0", 6) + std::string(2, '\0') +
                     Utf16(std::string(60, ' '), false),
                 false,
                 {"1:3: error: the UTF-16 text stops at a zero character after 2 characters, so "
                  "the file is turned away"}},
        FileCase{"ZeroByteInAShortFileIsNoError",
                 "<ControlWnd/>" + std::string(1, '\0') + "xx",
                 true,
                 {}},
        FileCase{"ParseError",
                 "<ControlWnd>\n  <ControlGroups>\n</ControlWnd>",
                 false,
                 {"3:3: error: the text does not parse: End tag does not correspond to "
                  "ControlGroups"}}),
    [](const testing::TestParamInfo<FileCase>& info) { return info.param.pszName; });

TEST(CDefinitionCheckerTest, FilesThatCannotBeRead)
{
    // Two ways to fail: a path where no file exists and a path that is a directory. The second may
    // be found by the system and still cannot be read as a file.
    for (const CString& strPath :
         {CString(testing::TempDir() + "bc-checker-no-such-file.xml"), CString(testing::TempDir())})
    {
        // A new checker for each path, so the single expected line cannot be left over from the
        // path before.
        CDefinitionChecker checker;
        EXPECT_FALSE(checker.CheckFile(strPath)) << strPath;
        const std::vector<std::string> report = Report(checker);
        // Fatal, so that the first line is not indexed in an empty report.
        ASSERT_EQ(report.size(), 1u) << strPath;
        // Searching backwards from position 0 can match only at the start, so this tests a prefix.
        // The reason after it is left open because its wording can differ between systems. With no
        // text to point into, the place is 1:1.
        EXPECT_EQ(report[0].rfind("1:1: error: cannot read the file: ", 0), 0u) << report[0];
    }
}

TEST(CDefinitionCheckerTest, FormatsThePathLineColumnKindAndMessage)
{
    // Filled in by hand, so the format is tested without a definition to check.
    DefinitionDiagnostic diagnostic;
    diagnostic.kind = EDiagnosticKind::Error;
    diagnostic.nLine = 12;
    diagnostic.nColumn = 7;
    diagnostic.strMessage = "it broke";
    // The path is written as given: the blank in it is neither quoted nor escaped.
    EXPECT_EQ(CDefinitionChecker::FormatDiagnostic("dir/a b.xml", diagnostic),
              "dir/a b.xml:12:7: error: it broke");
    // Changes the kind alone, so the other fields must come out as before.
    diagnostic.kind = EDiagnosticKind::Warning;
    EXPECT_EQ(CDefinitionChecker::FormatDiagnostic("x", diagnostic), "x:12:7: warning: it broke");
}

TEST(CDefinitionCheckerTest, ExamplesLoadAsTheyAreDescribed)
{
    CDefinitionChecker checker;
    // The path is joined to BC_SOURCE_DIR by placing two literals side by side, so the macro must
    // expand to a quoted string.
    EXPECT_TRUE(checker.CheckFile(BC_SOURCE_DIR "/examples/showcase.xml"));
    // True above would still allow warnings; the empty list demands that this example gives none.
    EXPECT_EQ(Report(checker), std::vector<std::string>{});
    EXPECT_FALSE(checker.CheckFile(BC_SOURCE_DIR "/examples/not-parsing.xml"));
    // An unnamed group loses content but does not stop the loading, so the check succeeds and its
    // findings have to be counted separately.
    EXPECT_TRUE(checker.CheckFile(BC_SOURCE_DIR "/examples/unnamed-group.xml"));
    EXPECT_EQ(checker.GetDiagnostics().size(), 2u);
}

} // namespace
