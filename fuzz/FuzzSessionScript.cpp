// Session scripts from arbitrary bytes, parsed and run on the whole program as the inspector's
// "run" does, in a folder that holds two definition files a script may open. The parser must
// keep its word: a script it turns away names a line of it, and the numbers and addresses it
// accepts read back as written.

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <sstream>

#include "apps/inspect/CHeadlessSessionDriver.h"
#include "apps/session/CScriptParser.h"
#include "apps/session/CScriptRunner.h"
#include "fuzz/FuzzSupport.h"

using bcfuzz::Check;

namespace
{

// One file with every control type in two groups, one nested; one with a second file's worth.
const char kShowcase[] = R"(<ControlWnd><ControlGroups>
<ControlGroup Name="All"><ControlGroups><ControlGroup Name="Inner"><Controls>
<Button Name="b2" Text="In"/><TrackBar Name="t2" Minimum="-2147483648" Maximum="2147483647"/>
</Controls></ControlGroup></ControlGroups><Controls>
<Button Name="b" Text="Go"/><CheckBox Name="c" Text="Check"/><GroupBox Name="g" Text="Box"/>
<RadioButton Name="r1" Text="One" RadioManager="r2"/><RadioButton Name="r2" Text="Two"/>
<Label Name="l" Text="Label"/><TextBox Name="tx" Text="text"/>
<IpAddress Name="ip" IP="10.0.0.1"/><ComboBox Name="co" Items="a,b,c" SelectedIndex="1"/>
<ListBox Name="li" Items="x,y"/><SpinButton Name="s" Minimum="-3" Maximum="3" Value="3"/>
<TrackBar Name="t" Minimum="0" Maximum="10" Value="5" TickFrequency="2"/>
<WebBrowser Name="w" Url="http://127.0.0.1/"/><Button Name="hidden" Visible="false"/>
</Controls></ControlGroup>
<ControlGroup Name="Second"><Controls><SpinButton Name="s"/></Controls></ControlGroup>
</ControlGroups></ControlWnd>
)";
const char kSmall[] = R"(<ControlWnd><ControlGroups><ControlGroup Name="G"><Controls>
<TextBox Name="t"/><ListBox Name="l" Items="one"/></Controls></ControlGroup></ControlGroups></ControlWnd>
)";

const CString& Folder()
{
    static const CString strFolder = []
    {
        const CString& strScratch = bcfuzz::ScratchFolder();
        for (const auto& file : {std::pair{"a.xml", kShowcase}, std::pair{"b.xml", kSmall}})
        {
            const CString strPath = strScratch + "/" + file.first;
            std::FILE* pFile = std::fopen(strPath.c_str(), "wb");
            Check(pFile && std::fputs(file.second, pFile) >= 0 && std::fclose(pFile) == 0,
                  "the definition files of the scripts can be written");
        }
        return strScratch;
    }();
    return strFolder;
}

void CheckActions(const CScriptParser& parser)
{
    int nLastLine = 0;
    for (const ScriptAction& action : parser.GetActions())
    {
        Check(action.nLine > nLastLine, "actions keep the order of their lines");
        nLastLine = action.nLine;
        Check(action.pVerb != nullptr && action.pVerb == CScriptRunner::FindVerb(action.strVerb),
              "every action has its verb from the table");
        if (action.strVerb == "slide" || action.strVerb == "choose" || action.strVerb == "frame")
        {
            int nValue = 0;
            Check(CScriptParser::ParseNumber(action.operands.back(), nValue) &&
                      nValue == action.nNumber,
                  "a number the parser took is the number written");
            int nAgain = INT_MIN;
            Check(CScriptParser::ParseNumber(CString(std::to_string(nValue)), nAgain) &&
                      nAgain == nValue,
                  "a number reads back as it is written");
            Check(action.strVerb == "slide" || nValue >= (action.strVerb == "frame" ? 1 : 0),
                  "indexes count from 0 and frames from 1");
        }
        if (action.strVerb == "ip")
        {
            for (int nField : action.address)
                Check(nField >= 0 && nField <= 255, "address fields lie in 0 to 255");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const CString strText(reinterpret_cast<const char*>(pData), nSize);

    CScriptParser parser;
    const bool bParsed = parser.Parse(strText);
    if (bParsed)
    {
        Check(parser.GetErrorLine() == 0 && parser.GetError().empty(),
              "a parsed script has no error");
        CheckActions(parser);
    }
    else
    {
        Check(parser.GetErrorLine() >= 1, "a script turned away names a line");
        Check(!parser.GetError().empty(), "a script turned away says why");
    }

    // Every other input runs with JSON lines, each of which must be one JSON value.
    const bool bJson = nSize % 2 == 1;
    std::ostringstream out;
    CHeadlessSessionDriver driver;
    CScriptRunner runner(out, driver);
    runner.SetJson(bJson);
    const bool bDone = runner.RunText(strText, "fuzz", Folder());
    const std::string strOut = out.str();
    Check(bParsed || !bDone, "a script that does not parse does not run");
    Check(strOut.empty() || strOut.back() == '\n', "a run prints whole lines");
    if (bJson)
    {
        std::istringstream lines(strOut);
        for (std::string strLine; std::getline(lines, strLine);)
            Check(bcfuzz::IsValidJson(strLine), "each line of a JSON run is one JSON value");
        return 0;
    }
    if (!bDone)
    {
        // The run ends at its first error, which is the last line it prints.
        const size_t nStart =
            strOut.size() < 2 ? std::string::npos : strOut.rfind('\n', strOut.size() - 2);
        const std::string strLast = strOut.substr(nStart == std::string::npos ? 0 : nStart + 1);
        unsigned long nLine = 0;
        int nUsed = 0;
        Check(std::sscanf(strLast.c_str(), "fuzz:%lu: error: %n", &nLine, &nUsed) == 1 &&
                  nUsed > 0 && nLine >= 1,
              "a run that fails ends with its error, on a line of the script");
    }
    return 0;
}
