#include "definitions/DefinitionFile.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <string>
#include <thread>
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

// A FIFO in a folder of its own, removed with this object.
class CTempFifo
{
public:
    CTempFifo()
    {
        CString strTemplate = testing::TempDir() + "bc-fifo-XXXXXX";
        if (::mkdtemp(strTemplate.data()))
        {
            m_strFolder = strTemplate;
            m_strPath = m_strFolder + "/definition.xml";
            if (::mkfifo(m_strPath.c_str(), 0600) != 0)
                m_strPath.clear();
        }
    }
    ~CTempFifo()
    {
        ::unlink(m_strPath.c_str());
        ::rmdir(m_strFolder.c_str());
    }
    CTempFifo(const CTempFifo&) = delete;
    CTempFifo& operator=(const CTempFifo&) = delete;

    const CString& GetPath() const { return m_strPath; }

private:
    CString m_strFolder;
    CString m_strPath;
};

// Writes the bytes into a descriptor from another thread, as the far end of a pipe does.
std::thread WriteAndClose(int nDescriptor, std::string strBytes)
{
    return std::thread(
        [nDescriptor, strBytes = std::move(strBytes)]
        {
            size_t nDone = 0;
            while (nDone < strBytes.size())
            {
                const ssize_t n =
                    ::write(nDescriptor, strBytes.data() + nDone, strBytes.size() - nDone);
                if (n <= 0)
                    break;
                nDone += static_cast<size_t>(n);
            }
            ::close(nDescriptor);
        });
}

const std::string kDefinition = "<ControlWnd><ControlGroups><ControlGroup Name=\"G\"><Controls>"
                                "<Label Name=\"l\"/></Controls></ControlGroup></ControlGroups>"
                                "</ControlWnd>";

// A pipe has no length to take: it is read to its end, however many pieces that takes.
TEST(DefinitionFileReadingTest, PipeIsReadWhole)
{
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const std::string strBytes = kDefinition + std::string(300000, ' ') + "<!-- end -->";
    std::thread writer = WriteAndClose(pipeEnds[1], strBytes);
    DefinitionFileBytes file;
    EXPECT_TRUE(ReadDefinitionDescriptor(pipeEnds[0], file));
    writer.join();
    ::close(pipeEnds[0]);
    EXPECT_EQ(file.strBytes, strBytes);
    EXPECT_FALSE(file.bRegular);
}

// Each of loader and checker opens a FIFO once: a second open would wait for a writer that
// never comes.
TEST(DefinitionFileReadingTest, FifoIsOpenedOnceByTheLoaderAndByTheChecker)
{
    CTempFifo fifo;
    ASSERT_FALSE(fifo.GetPath().empty());
    std::atomic<bool> bDone{false};
    // Writes the definition once; a reader still waiting after that is let go by an empty
    // writer, so that a second open fails the test instead of hanging it.
    const auto writeOnce = [&fifo, &bDone]
    {
        bDone = false;
        return std::thread(
            [&fifo, &bDone]
            {
                const int nDescriptor = ::open(fifo.GetPath().c_str(), O_WRONLY);
                if (nDescriptor >= 0)
                    WriteAndClose(nDescriptor, kDefinition).join();
                for (int i = 0; i < 100 && !bDone; ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
                if (!bDone)
                {
                    const int nLate = ::open(fifo.GetPath().c_str(), O_WRONLY | O_NONBLOCK);
                    if (nLate >= 0)
                        ::close(nLate);
                }
            });
    };

    std::thread writer = writeOnce();
    loadertest::CLoaded loaded;
    loaded.LoadFile(fifo.GetPath());
    bDone = true;
    writer.join();
    EXPECT_TRUE(loaded.m_bResult);
    EXPECT_EQ(loaded.ModelNames(), CStringList{"l"});

    writer = writeOnce();
    CDefinitionChecker checker;
    EXPECT_TRUE(checker.CheckFile(fifo.GetPath()));
    bDone = true;
    writer.join();
    EXPECT_TRUE(checker.GetDiagnostics().empty());
}

// Where waiting must not happen, a FIFO without a writer is turned away at once, and regular
// files are read as before.
TEST(DefinitionFileReadingTest, NonRegularFilesAreRefusedWithoutWaitingWhenAsked)
{
    CTempFifo fifo;
    ASSERT_FALSE(fifo.GetPath().empty());
    CTempFile regular(kDefinition);
    SetNonRegularDefinitionFiles(ENonRegularFiles::Refuse);
    DefinitionFileBytes file;
    const bool bFifoRead = ReadDefinitionFile(fifo.GetPath(), file);
    const bool bNotRegular = file.bNotRegular;
    loadertest::CLoaded fromFifo;
    fromFifo.LoadFile(fifo.GetPath());
    loadertest::CLoaded fromFile;
    fromFile.LoadFile(regular.GetPath());
    SetNonRegularDefinitionFiles(ENonRegularFiles::ReadWhole);

    EXPECT_FALSE(bFifoRead);
    EXPECT_TRUE(bNotRegular);
    EXPECT_FALSE(fromFifo.m_bResult);
    EXPECT_TRUE(fromFifo.m_groups.empty());
    EXPECT_TRUE(fromFile.m_bResult);
}

// Standard input redirected from a file that was partly read already gives the rest.
TEST(DefinitionFileReadingTest, RegularFileIsReadFromWhereTheDescriptorStands)
{
    CTempFile file("skip" + kDefinition);
    const int nDescriptor = ::open(file.GetPath().c_str(), O_RDONLY);
    ASSERT_GE(nDescriptor, 0);
    ASSERT_EQ(::lseek(nDescriptor, 4, SEEK_SET), 4);
    DefinitionFileBytes bytes;
    EXPECT_TRUE(ReadDefinitionDescriptor(nDescriptor, bytes));
    ::close(nDescriptor);
    EXPECT_EQ(bytes.strBytes, kDefinition);
    EXPECT_TRUE(bytes.bRegular);
}

} // namespace
