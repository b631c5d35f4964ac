// A whole session of the built desktop program stores nothing of its own: with HOME and every
// XDG folder pointed at empty folders, opening a file through File > Open, showing every group
// (the web view's among them) and the About box from the Help menu leaves all of them empty, and
// the working folder as it was.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/apps/ProgramRun.h"

namespace
{

std::string MadeFolder(const char* pszName)
{
    std::string strFolder = testing::TempDir() + "bc-nowrite-" + pszName + "-XXXXXX";
    // mkdtemp makes it for its owner alone (0700), as a runtime folder must be.
    return mkdtemp(strFolder.data()) ? strFolder : std::string();
}

// Every entry below the folder, folders among them, relative to it.
std::set<std::string> Entries(const std::string& strFolder)
{
    std::set<std::string> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(strFolder))
        entries.insert(std::filesystem::relative(entry.path(), strFolder).string());
    return entries;
}

std::string Listed(const std::set<std::string>& entries)
{
    std::string strList;
    for (const std::string& strEntry : entries)
        strList += "\n  " + strEntry;
    return strList;
}

TEST(DesktopWritesNothingSession, AWholeSessionLeavesHomeXdgFoldersAndTheWorkingFolderAsTheyWere)
{
    const std::string strScriptFolder = MadeFolder("script");
    ASSERT_FALSE(strScriptFolder.empty());
    const std::string strScript = strScriptFolder + "/every-group.session";
    std::ofstream(strScript, std::ios::binary)
        << "open " BC_SOURCE_DIR "/examples/showcase.xml\n"
           "select Buttons\nselect Buttons/States\nselect Text\nselect Text/Lists\n"
           "select Ranges\nselect \"Ranges/No ticks\"\nselect Web\nwindow web\nabout\nclose\n";

    std::vector<std::pair<std::string, std::string>> folders;
    for (const char* pszName : {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME",
                                "XDG_STATE_HOME", "XDG_RUNTIME_DIR"})
    {
        folders.emplace_back(pszName, MadeFolder(pszName));
        ASSERT_FALSE(folders.back().second.empty()) << pszName;
    }
    std::vector<std::pair<std::string, std::string>> env = DesktopEnvironment();
    env.insert(env.end(), folders.begin(), folders.end());
    const std::set<std::string> workingBefore = Entries(BC_TEST_DATA_DIR);

    const RunResult result = RunProgram(BC_DESKTOP_EXECUTABLE, {"--run", strScript}, env);

    EXPECT_EQ(result.nStatus, 0) << result.strOut << result.strErr;
    // The web view was shown and had finished its navigation.
    EXPECT_EQ(result.strOut.rfind("web ", 0), 0u) << result.strOut;
    for (const auto& [strName, strFolder] : folders)
    {
        const std::set<std::string> written = Entries(strFolder);
        EXPECT_TRUE(written.empty()) << strName << " holds:" << Listed(written);
        std::filesystem::remove_all(strFolder);
    }
    std::set<std::string> appeared;
    for (const std::string& strEntry : Entries(BC_TEST_DATA_DIR))
        if (!workingBefore.count(strEntry))
            appeared.insert(strEntry);
    EXPECT_TRUE(appeared.empty()) << "the working folder gained:" << Listed(appeared);
    std::filesystem::remove_all(strScriptFolder);
}

} // namespace
