/*
 * Checks what CFileDialog asks of the platform services and which answers it accepts as a chosen
 * file. The fixture builds a temporary folder with known contents and installs a services object
 * that gives a scripted answer. A test sets m_answer, calls DoModal, then reads the result and the
 * path back from the dialog. The services pointer is shared through CWindowSystem, so whoever
 * replaces it has to put the former one back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/core/CWindowSystem.h"
#include "platform/core/IPlatformServices.h"
#include "platform/dialogs/CFileDialog.h"

namespace fs = std::filesystem;

namespace
{
// Answers the file dialog with one scripted path (or a cancel) and keeps the request.
class CScriptedFileServices : public IPlatformServices
{
public:
    // The former services are read before the body installs this object; read afterwards, the
    // destructor would put back a dying object.
    CScriptedFileServices() : m_pPrevious(CWindowSystem::Instance().Services())
    {
        CWindowSystem::Instance().SetServices(this);
    }
    ~CScriptedFileServices() override { CWindowSystem::Instance().SetServices(m_pPrevious); }

    // No value means cancel: RunFileDialog returns false and leaves strPath alone. A value holding
    // an empty string is another case, an accepted dialog without a path.
    std::optional<CString> m_answer;
    std::vector<FileDialogRequest> m_requests;

    bool RunFileDialog(const FileDialogRequest& request, CString& strPath) override
    {
        m_requests.push_back(request);
        if (!m_answer)
            return false;
        strPath = *m_answer;
        return true;
    }
    int ShowMessageBox(HWND, const CString&, const CString&, UINT) override { return IDOK; }
    void RunModalDialog(HWND) override {}
    UINT TrackPopupMenu(HMENU, UINT, int, int, HWND) override { return 0; }
    void RequestNavigation(HWND, const CString&) override {}
    FontMetrics MeasureFont(const FontInfo& font) override
    {
        return {font.nAveCharWidth, font.nHeight};
    }

private:
    IPlatformServices* m_pPrevious;
};

constexpr const char* kFilter = "XML files (*.xml)|*.xml|All files (*.*)|*.*||";
constexpr DWORD kOpenFlags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;

// m_services is a member, so it is in place before SetUp and removed after TearDown. GoogleTest
// builds a new fixture for each test, so m_requests starts empty.
class FileDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A folder of its own: test processes run side by side, and an address is the same in
        // each of them.
        std::string pattern = (fs::temp_directory_path() / "bc-filedialog-XXXXXX").string();
        // mkdtemp replaces the X characters in place and creates the folder, so pattern must be
        // writable and holds the real name only after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        std::ofstream(m_dir / "controls.xml") << "<Controls/>";
        std::ofstream(m_dir / "notes") << "";
        fs::create_directories(m_dir / "folder.xml");
    }
    void TearDown() override { fs::remove_all(m_dir); }

    CString PathOf(const char* pszName) const { return CString((m_dir / pszName).string()); }

    fs::path m_dir;
    CScriptedFileServices m_services;
};
} // namespace

TEST_F(FileDialogTest, DoModalAsksTheServicesWithWhatItWasMadeWith)
{
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, 0));
    CFileDialog dialog(TRUE, "xml", "*.xml", kOpenFlags, kFilter, &owner);
    m_services.m_answer = PathOf("controls.xml");
    ASSERT_EQ(dialog.DoModal(), IDOK);
    ASSERT_EQ(m_services.m_requests.size(), 1u);
    const FileDialogRequest& request = m_services.m_requests.front();
    EXPECT_TRUE(request.bOpen);
    EXPECT_EQ(request.strDefaultExt, "xml");
    EXPECT_EQ(request.strFileName, "*.xml");
    EXPECT_EQ(request.dwFlags, kOpenFlags);
    EXPECT_EQ(request.strFilter, kFilter);
    EXPECT_EQ(request.hOwner, owner.GetSafeHwnd());
    EXPECT_EQ(dialog.GetPathName(), PathOf("controls.xml"));
    EXPECT_EQ(dialog.GetFileName(), "controls.xml");
    EXPECT_EQ(dialog.GetFileExt(), "xml");
    EXPECT_EQ(dialog.GetFileTitle(), "controls");
}

TEST_F(FileDialogTest, OnlyAnAcceptablePathCountsAsChosen)
{
    // Each row pairs an answer and flags with the expected result. For example, "controls" does
    // not exist as typed, so the default extension gives "controls.xml", which does; "notes"
    // exists as typed and keeps its name. A refused answer must leave the path empty, not "*.xml".
    const struct
    {
        const char* pszCase;
        std::optional<CString> answer;
        DWORD dwFlags;
        INT_PTR nResult;
        CString strPath;
    } cases[] = {
        {"cancelled", std::nullopt, kOpenFlags, IDCANCEL, ""},
        {"empty path", CString(), kOpenFlags, IDCANCEL, ""},
        {"existing file", PathOf("controls.xml"), kOpenFlags, IDOK, PathOf("controls.xml")},
        {"missing file", PathOf("missing.xml"), kOpenFlags, IDCANCEL, ""},
        {"missing file, no check", PathOf("missing.xml"), OFN_HIDEREADONLY, IDOK,
         PathOf("missing.xml")},
        {"a folder", PathOf("folder.xml"), kOpenFlags, IDCANCEL, ""},
        {"name typed without extension", PathOf("controls"), kOpenFlags, IDOK,
         PathOf("controls.xml")},
        {"existing file without extension", PathOf("notes"), kOpenFlags, IDOK, PathOf("notes")},
        {"folder missing", PathOf("nowhere/a.xml"), OFN_PATHMUSTEXIST, IDCANCEL, ""},
    };
    for (const auto& c : cases)
    {
        CFileDialog dialog(TRUE, "xml", "*.xml", c.dwFlags, kFilter);
        m_services.m_answer = c.answer;
        EXPECT_EQ(dialog.DoModal(), c.nResult) << c.pszCase;
        EXPECT_EQ(dialog.GetPathName(), c.strPath) << c.pszCase;
    }
}

TEST_F(FileDialogTest, RelativeAnswerBecomesAFullPath)
{
    const fs::path previous = fs::current_path();
    // The current folder belongs to the whole process, so only an EXPECT stands between this
    // change and its restoration: a failure must not skip the way back. The path is compared after
    // returning, which shows that it was made full during DoModal.
    fs::current_path(m_dir);
    CFileDialog dialog(TRUE, "xml", "*.xml", kOpenFlags, kFilter);
    m_services.m_answer = CString("controls.xml");
    EXPECT_EQ(dialog.DoModal(), IDOK);
    fs::current_path(previous);
    EXPECT_EQ(dialog.GetPathName(), PathOf("controls.xml"));
    EXPECT_EQ(dialog.GetFileName(), "controls.xml");
}

TEST(FileDialogWithoutServices, NobodyToAskIsACancel)
{
    // Without the fixture, this test has to save and restore the services itself.
    IPlatformServices* pPrevious = CWindowSystem::Instance().Services();
    CWindowSystem::Instance().SetServices(nullptr);
    CFileDialog dialog(TRUE, "xml", "*.xml", kOpenFlags, kFilter);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.GetPathName(), "");
    EXPECT_EQ(dialog.GetFileName(), "");
    CWindowSystem::Instance().SetServices(pPrevious);
}
