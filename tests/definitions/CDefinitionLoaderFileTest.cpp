/*
 * Checks how the bytes of a definition file become narrow text, and that a load gives the same
 * result whichever way those bytes reach it. The table rows put raw bytes in a temporary file and
 * call ReadFileText directly, so the rules on zero bytes and UTF-16 are seen without any parsing.
 * The later tests run whole loads: a file that is too long, one definition in both encodings, and
 * a text of many megabytes. That last one is loaded twice, and both results are written out as
 * text by Described and compared.
 */
#include "tests/definitions/CDefinitionLoaderTest.h"

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "controls/CCaptionModel.h"

#include "tests/support/CaseName.h"
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

using loadertest::CLoaded;
using loadertest::CTempFile;

// The using-declaration makes ReadFileText public here, so the tests can call it by class name
// without building a loader.
class CFileTextReader : public CDefinitionLoader
{
public:
    using CDefinitionLoader::ReadFileText;
};

// The UTF-16 little-endian code units, each as two bytes, low byte first.
std::string Utf16Le(std::u16string_view units)
{
    std::string bytes;
    for (char16_t u : units)
    {
        // Mask and shift fix the byte order whatever the machine's own is: U+20AC gives AC, then
        // 20.
        bytes.push_back(static_cast<char>(u & 0xFF));
        bytes.push_back(static_cast<char>(u >> 8));
    }
    return bytes;
}

const std::string kBom = "\xFF\xFE";

// One row of the table. m_pszWhat also names the test case, and gtest needs those names to differ.
struct TextCase
{
    const char* m_pszWhat;
    // A std::string, because some rows hold zero bytes that a plain char pointer would end at.
    std::string m_bytes;
    bool m_bRead;
    // Compared only when m_bRead is true; rows that are refused leave it empty.
    std::string m_text;
};

class ReadFileTextTest : public testing::TestWithParam<TextCase>
{
};

TEST_P(ReadFileTextTest, GivesTheNarrowText)
{
    const TextCase& c = GetParam();
    CTempFile file(c.m_bytes);
    // Filled beforehand so that a read has to replace the old content: the empty-file row would
    // fail if the reader appended or left the string alone.
    CString strText = "left over";
    const bool bRead = CFileTextReader::ReadFileText(file.GetPath(), strText);
    EXPECT_EQ(bRead, c.m_bRead) << c.m_pszWhat;
    if (c.m_bRead)
    {
        EXPECT_EQ(strText, c.m_text) << c.m_pszWhat;
    }
}

// Text before the first zero byte must reach half the file's size less 20. The 105-byte row needs
// 52 - 20 = 32 and has 4, so it is refused; the unmarked UTF-16 row needs 41 - 20 = 21 and has 1.
// Half a surrogate pair or a single last byte becomes U+FFFD, written EF BF BD. Lengths are passed
// where a literal holds a zero, since the constructor would stop there. Literals are split before
// a "b" because it is a hex digit and would join the escape in front of it.
INSTANTIATE_TEST_SUITE_P(
    Encodings, ReadFileTextTest,
    testing::Values(
        TextCase{"empty file", "", true, ""},
        TextCase{"narrow text as it is", "<A x=\"\xC3\xA9\"/>", true, "<A x=\"\xC3\xA9\"/>"},
        TextCase{"narrow text ends at a zero byte", std::string("<A/>\0<B/>", 9), true, "<A/>"},
        TextCase{"zero bytes early in a longer file",
                 std::string("<A/>\0", 5) + std::string(100, 'x'), false, ""},
        // 41 bytes: half of it less 20 is 0, so a short file always passes.
        TextCase{"short file with an early zero", std::string("\0", 1) + std::string(40, 'x'), true,
                 ""},
        TextCase{"42 bytes with an early zero", std::string("\0", 1) + std::string(41, 'x'), false,
                 ""},
        // 80 bytes: the text must be at least 20 bytes long.
        TextCase{"text just long enough",
                 std::string(20, 'x') + std::string("\0", 1) + std::string(59, 'x'), true,
                 std::string(20, 'x')},
        TextCase{"text one byte too short",
                 std::string(19, 'x') + std::string("\0", 1) + std::string(60, 'x'), false, ""},
        TextCase{"UTF-16 ASCII", kBom + Utf16Le(u"<A x=\"1\"/>"), true, "<A x=\"1\"/>"},
        TextCase{"UTF-16 two- and three-byte characters", kBom + Utf16Le(u"\u00E9\u20AC"), true,
                 "\xC3\xA9\xE2\x82\xAC"},
        TextCase{"UTF-16 surrogate pair", kBom + Utf16Le(u"a\U0001F600b"), true,
                 "a\xF0\x9F\x98\x80"
                 "b"},
        TextCase{"UTF-16 high surrogate alone",
                 kBom + Utf16Le(std::u16string(u"a") + u'\xD83D' + u"b"), true,
                 "a\xEF\xBF\xBD"
                 "b"},
        TextCase{"UTF-16 low surrogate alone",
                 kBom + Utf16Le(std::u16string(u"a") + u'\xDE00' + u"b"), true,
                 "a\xEF\xBF\xBD"
                 "b"},
        TextCase{"UTF-16 high surrogate last", kBom + Utf16Le(std::u16string(u"a") + u'\xD83D'),
                 true, "a\xEF\xBF\xBD"},
        TextCase{"UTF-16 two high surrogates then a low one",
                 kBom + Utf16Le(std::u16string(u"") + u'\xD83D' + u'\xD83D' + u'\xDE00'), true,
                 "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
        TextCase{"UTF-16 ends at a zero unit", kBom + Utf16Le(std::u16string(u"ab\0cd", 5)), true,
                 "ab"},
        TextCase{"UTF-16 odd last byte", kBom + Utf16Le(u"ab") + "c", true, "ab\xEF\xBF\xBD"},
        TextCase{"byte-order mark alone", kBom, true, ""},
        TextCase{"UTF-16 without the mark", Utf16Le(u"<ControlWnd><ControlGroups/></ControlWnd>"),
                 false, ""}),
    bctest::NamedBy(&TextCase::m_pszWhat));

TEST(ReadFileTextFailureTest, MissingFileIsNotRead)
{
    CString strText;
    EXPECT_FALSE(
        CFileTextReader::ReadFileText(testing::TempDir() + "bc-no-such-file.xml", strText));
}

TEST(ReadFileTextFailureTest, FolderIsNotRead)
{
    // A folder opens for reading but gives no bytes.
    CString strText;
    // An empty file gives no bytes either and yet reads well, so the byte count alone cannot tell
    // the two apart.
    EXPECT_FALSE(CFileTextReader::ReadFileText(testing::TempDir(), strText));
}

TEST(ReadFileTextFailureTest, FileTooLongForTheDocumentIsRefusedUnread)
{
    // Created empty, then stretched to INT_MAX + 1 = 2147483648 bytes. The cast to off_t comes
    // before the addition, which would overflow as an int.
    CTempFile file("");
    // A sparse file costs no disk space; the length alone has to turn it away.
    if (truncate(file.GetPath().c_str(), static_cast<off_t>(INT_MAX) + 1) != 0)
        GTEST_SKIP() << "the temporary folder holds no file of 2 GiB";
    CLoaded loaded;
    loaded.LoadFile(file.GetPath());
    EXPECT_FALSE(loaded.m_bResult);
    EXPECT_TRUE(loaded.m_groups.empty());
}

// The same definition in UTF-16 with its mark loads as the narrow one does; without the mark it
// does not load.
TEST(ReadFileTextFailureTest, Utf16WithMarkLoadsLikeNarrowText)
{
    // One source for the marked and the unmarked file, so the mark is their only difference.
    const std::u16string text =
        u"<ControlWnd><ControlGroups><ControlGroup Name=\"Gr\u00FCn\"><Controls>"
        u"<Label Name=\"lbl\" Text=\"\u20AC 5\"/></Controls></ControlGroup></ControlGroups>"
        u"</ControlWnd>";
    CLoaded utf16;
    utf16.LoadText(kBom + Utf16Le(text));
    ASSERT_TRUE(utf16.m_bResult);
    CLoaded narrow;
    narrow.LoadText("<ControlWnd><ControlGroups><ControlGroup Name=\"Gr\xC3\xBCn\"><Controls>"
                    "<Label Name=\"lbl\" Text=\"\xE2\x82\xAC 5\"/></Controls></ControlGroup>"
                    "</ControlGroups></ControlWnd>");
    ASSERT_TRUE(narrow.m_bResult);
    // The ü of the group's name is one UTF-16 unit and two narrow bytes, so equal names show that
    // it was converted.
    EXPECT_EQ(loadertest::GroupNames(utf16.m_groups), loadertest::GroupNames(narrow.m_groups));
    EXPECT_EQ(utf16.ModelNames(), narrow.ModelNames());

    CLoaded unmarked;
    // The second byte is already zero, the high half of "<", so as narrow text this would end
    // after one character.
    unmarked.LoadText(Utf16Le(text));
    EXPECT_FALSE(unmarked.m_bResult);
    EXPECT_TRUE(unmarked.m_groups.empty());
    EXPECT_TRUE(unmarked.m_models.empty());
}

// Every group and model as text: names, types, captions, geometry and links, depth first.
std::string Described(const CLoaded& loaded)
{
    std::string strOut;
    std::vector<std::pair<const CControlGroup*, int>> pending;
    // Pushed in reverse, as the last entry is taken first: groups come out in file order. The
    // children below are pushed the same way.
    for (auto it = loaded.m_groups.rbegin(); it != loaded.m_groups.rend(); ++it)
        pending.emplace_back(*it, 0);
    while (!pending.empty())
    {
        // A copy, not a reference: pop_back destroys the entry and the push of the children may
        // move the rest.
        const auto [pGroup, nDepth] = pending.back();
        pending.pop_back();
        // The depth shows as leading spaces, so a group hung under the wrong parent changes the
        // text.
        strOut += std::string(static_cast<size_t>(nDepth), ' ') + pGroup->GetName() + ":";
        for (const CString& strMember : loadertest::MemberNames(*pGroup))
            strOut += " " + strMember;
        strOut += "\n";
        CControlGroupList children;
        pGroup->CopyChildren(children);
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            pending.emplace_back(*it, nDepth + 1);
    }
    for (const CControlModel* pModel : loaded.m_models)
    {
        const RECT rect = pModel->GetModelRect();
        // Null for a model that carries no caption, which is then written as an empty one.
        const auto* pCaption = dynamic_cast<const CCaptionModel*>(pModel);
        strOut += pModel->GetType() + " " + pModel->GetName() + " '" +
                  (pCaption ? pCaption->GetText() : CString()) + "' " + std::to_string(rect.left) +
                  "," + std::to_string(rect.top) + " " +
                  std::to_string(pModel->GetLinked().size()) + "\n";
    }
    return strOut;
}

// A file far larger than any memory the loader keeps: long comments between the controls make
// the reader give back the text it has passed while groups are still open. Controls written
// before a group's child list, a group without one and managers named far back must read as
// they do from the same bytes given at once.
TEST(LargeFileTest, ReadsAsTheSameBytesGivenAtOnce)
{
    // Nineteen copies of this 5 MiB comment go into the text, about 95 MiB in all. It is filled
    // with dots because two hyphens in a row may not stand inside an XML comment.
    std::string strFiller = "<!--";
    strFiller.append(size_t{5} << 20, '.').append("-->\n");
    const auto control = [](const char* pszType, const std::string& strName)
    {
        // The reference in Text has to be decoded on both ways in. Every control names r0 as its
        // manager, though only radio buttons are linked by it.
        return std::string("<") + pszType + " Name=\"" + strName + "\" Text=\"t &amp; " + strName +
               "\" LocationX=\"1\" LocationY=\"2\" SizeWidth=\"3\" SizeHeight=\"4\" "
               "RadioManager=\"r0\"/>\n";
    };
    std::string strText = "<ControlWnd>" + strFiller + "<ControlGroups>";
    for (int nGroup = 0; nGroup < 3; ++nGroup)
    {
        const std::string strGroup = std::to_string(nGroup);
        strText += "<ControlGroup Name=\"g" + strGroup + "\">" + strFiller;
        // Read only as the controls of a group without a child list: this one has one.
        strText += "<Controls>" + control("Button", "skipped" + strGroup) + "</Controls>";
        // The leaf group has no child list, so its Controls element is read as its own. Its r0 and
        // the first r0 both manage the radio buttons that follow.
        strText += "<ControlGroups><ControlGroup Name=\"inner" + strGroup + "\">" + strFiller +
                   "<Controls>" + control("RadioButton", "r" + strGroup) + strFiller +
                   control("Label", "l" + strGroup) + "</Controls></ControlGroup>" +
                   "<ControlGroup Name=\"leaf" + strGroup + "\">" + strFiller + "<Controls>" +
                   control("RadioButton", "r0") + "</Controls></ControlGroup></ControlGroups>";
        strText += strFiller + "<Controls>" + control("GroupBox", "after" + strGroup) + strFiller +
                   control("RadioButton", "last" + strGroup) + "</Controls></ControlGroup>";
    }
    strText += "</ControlGroups></ControlWnd>";

    CLoaded fromFile;
    fromFile.LoadText(strText);
    ASSERT_TRUE(fromFile.m_bResult);
    CLoaded fromBytes;
    fromBytes.m_bResult =
        CDefinitionLoader().LoadBytes(strText, fromBytes.m_groups, fromBytes.m_models);
    ASSERT_TRUE(fromBytes.m_bResult);
    // Five controls from each of three groups: r, l, r0, after and last. Without this check two
    // equally empty results would compare as the same.
    EXPECT_EQ(fromFile.ModelNames().size(), 15u);
    EXPECT_EQ(Described(fromFile), Described(fromBytes));
}

} // namespace
