// The inspector's check and dump with memory running out at each allocation in turn: every run
// either gives the whole result or reports "out of memory" for the file, with status 1; none
// aborts, leaks or prints anything else.

#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "apps/inspect/CInspectCommand.h"
#include "tests/FailingAllocation.h"

namespace
{

// An output buffer that never allocates, so that only the command's own allocations fail.
class CFixedBuffer : public std::streambuf
{
public:
    CFixedBuffer() : m_text(1 << 20, '\0') { Clear(); }
    void Clear() { setp(m_text.data(), m_text.data() + m_text.size()); }
    std::string Text() const { return std::string(pbase(), pptr()); }

private:
    std::string m_text;
};

struct Outcome
{
    int nStatus = -1;
    std::string strOut;
    std::string strErr;
};

class CInspectorOutOfMemoryTest : public testing::Test
{
protected:
    // The command run with the allocation after nAllowed failing (negative: none).
    Outcome Run(const std::vector<CString>& args, long nAllowed)
    {
        m_outBuffer.Clear();
        m_errBuffer.Clear();
        Outcome outcome;
        {
            std::ostream out(&m_outBuffer);
            std::ostream err(&m_errBuffer);
            CInspectCommand command(out, err);
            struct CBudget
            {
                explicit CBudget(long n) { testalloc::g_nAllocationsToFailure = n + 1; }
                ~CBudget() { testalloc::g_nAllocationsToFailure = 0; }
            } budget(nAllowed);
            outcome.nStatus = command.Run(args);
        }
        outcome.strOut = m_outBuffer.Text();
        outcome.strErr = m_errBuffer.Text();
        return outcome;
    }

    // Runs the command with each allocation in turn failing, until one run needs no more than
    // it was given; each run ends as complete or with memory running out reported for the
    // file (or, outside any file, for the program).
    void FailEachAllocation(const std::vector<CString>& args, const std::string& strReport,
                            bool bReportOnErr)
    {
        const Outcome complete = Run(args, -1);
        ASSERT_EQ(complete.nStatus, CInspectCommand::kStatusOk) << complete.strErr;
        int nReports = 0;
        for (long nAllowed = 0;; ++nAllowed)
        {
            const Outcome outcome = Run(args, nAllowed);
            if (outcome.nStatus == CInspectCommand::kStatusOk)
            {
                EXPECT_EQ(outcome.strOut, complete.strOut) << "after " << nAllowed;
                EXPECT_EQ(outcome.strErr, "");
                break;
            }
            ASSERT_EQ(outcome.nStatus, CInspectCommand::kStatusFailed) << "after " << nAllowed;
            if (outcome.strErr == "brindlecove-inspect: out of memory\n")
                continue;
            ++nReports;
            const std::string& strReported = bReportOnErr ? outcome.strErr : outcome.strOut;
            ASSERT_GE(strReported.size(), strReport.size()) << "after " << nAllowed;
            EXPECT_EQ(strReported.substr(strReported.size() - strReport.size()), strReport)
                << "after " << nAllowed;
            EXPECT_EQ(outcome.strErr, bReportOnErr ? strReport : "") << "after " << nAllowed;
        }
        EXPECT_GT(nReports, 10);
    }

    CFixedBuffer m_outBuffer;
    CFixedBuffer m_errBuffer;
};

TEST_F(CInspectorOutOfMemoryTest, CheckReportsOutOfMemoryForTheFile)
{
    FailEachAllocation({"check", "warnings.xml"}, "warnings.xml:1:1: error: out of memory\n",
                       false);
}

TEST_F(CInspectorOutOfMemoryTest, DumpReportsOutOfMemoryForTheFile)
{
    FailEachAllocation({"dump", "all-types.xml"}, "all-types.xml:1:1: error: out of memory\n",
                       true);
}

TEST_F(CInspectorOutOfMemoryTest, JsonDumpReportsOutOfMemoryForTheFile)
{
    FailEachAllocation({"dump", "--json", "radios.xml"}, "radios.xml:1:1: error: out of memory\n",
                       true);
}

// A file that does not load is explained by the checker; memory running out there is reported
// the same way.
TEST_F(CInspectorOutOfMemoryTest, DumpOfABrokenFileReportsOutOfMemoryOrTheError)
{
    const Outcome complete = Run({"dump", "broken.xml"}, -1);
    ASSERT_EQ(complete.nStatus, CInspectCommand::kStatusFailed);
    for (long nAllowed = 0;; ++nAllowed)
    {
        const Outcome outcome = Run({"dump", "broken.xml"}, nAllowed);
        EXPECT_EQ(outcome.nStatus, CInspectCommand::kStatusFailed);
        if (outcome.strErr == complete.strErr)
            break;
        if (outcome.strErr != "brindlecove-inspect: out of memory\n")
        {
            ASSERT_EQ(outcome.strErr, "broken.xml:1:1: error: out of memory\n")
                << "after " << nAllowed;
        }
    }
}

} // namespace
