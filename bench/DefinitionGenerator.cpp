#include "bench/DefinitionGenerator.h"

#include <cstdint>
#include <cstdio>

namespace
{

// A small linear congruential generator: deterministic across platforms and runs.
class CRandom
{
public:
    uint32_t Next(uint32_t nBound)
    {
        m_nState = m_nState * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<uint32_t>(m_nState >> 33) % nBound;
    }

private:
    uint64_t m_nState = 0x9E3779B97F4A7C15ULL;
};

class CGenerator
{
public:
    CGenerator(size_t nTargetBytes, size_t nTargetControls)
        : m_nTarget(nTargetBytes), m_nTargetControls(nTargetControls)
    {
        m_strOut.reserve(nTargetBytes ? nTargetBytes + 4096 : nTargetControls * 240 + 4096);
    }

    std::string Run()
    {
        m_strOut += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<!-- Control definitions for the benchmark; generated, do not edit. -->\n"
                    "<ControlWnd>\n  <ControlGroups>\n";
        while (More())
            WriteGroup(2, 0);
        m_strOut += "  </ControlGroups>\n</ControlWnd>\n";
        return std::move(m_strOut);
    }

private:
    void Indent(int nLevel) { m_strOut.append(static_cast<size_t>(nLevel) * 2, ' '); }

    void Line(int nLevel, const char* pszText)
    {
        Indent(nLevel);
        m_strOut += pszText;
        m_strOut += '\n';
    }

    bool More() const
    {
        return m_nTargetControls ? m_nControls < m_nTargetControls : m_strOut.size() < m_nTarget;
    }

    // A group's child groups come before its controls: the loader reads the controls from
    // where the child list left the walk, so controls written first would never be read.
    void WriteGroup(int nLevel, int nDepth)
    {
        char szLine[160];
        std::snprintf(szLine, sizeof szLine, "<ControlGroup Name=\"Group %u\">", ++m_nGroups);
        Line(nLevel, szLine);
        if (m_random.Next(3) == 0)
            Line(nLevel + 1, "<!-- The child groups of this group, then its controls. -->");

        if (nDepth < 4 && m_random.Next(2) == 0 && More())
        {
            Line(nLevel + 1, "<ControlGroups>");
            const uint32_t nChildren = 1 + m_random.Next(3);
            for (uint32_t i = 0; i < nChildren && More(); ++i)
                WriteGroup(nLevel + 2, nDepth + 1);
            Line(nLevel + 1, "</ControlGroups>");
        }

        Line(nLevel + 1, "<Controls>");
        const uint32_t nControls = 4 + m_random.Next(12);
        for (uint32_t i = 0; i < nControls && (!m_nTargetControls || More()); ++i)
            WriteControl(nLevel + 2);
        Line(nLevel + 1, "</Controls>");
        Line(nLevel, "</ControlGroup>");
    }

    void WriteControl(int nLevel)
    {
        static const char* const kTypes[] = {"Button",     "CheckBox", "ComboBox", "GroupBox",
                                             "IpAddress",  "Label",    "ListBox",  "RadioButton",
                                             "SpinButton", "TextBox",  "TrackBar", "WebBrowser"};
        const uint32_t nType = m_random.Next(12);
        const char* pszType = kTypes[nType];
        char szLine[512];
        int n = std::snprintf(
            szLine, sizeof szLine,
            "<%s Name=\"ctl%u\" LocationX=\"%u\" LocationY=\"%u\" SizeWidth=\"%u\" "
            "SizeHeight=\"%u\" Visible=\"true\" Enabled=\"%s\"",
            pszType, ++m_nControls, m_random.Next(800), m_random.Next(600), 40 + m_random.Next(200),
            16 + m_random.Next(40), m_random.Next(4) ? "true" : "false");
        const size_t nRest = sizeof szLine - static_cast<size_t>(n);
        switch (nType)
        {
        case 0:
        case 3:
        case 5:
            n += std::snprintf(szLine + n, nRest, " Text=\"Caption &amp; note %u\"",
                               m_random.Next(100));
            break;
        case 1:
        case 7:
            n += std::snprintf(szLine + n, nRest, " Text='Option %u' Checked=\"%s\"%s",
                               m_random.Next(50), m_random.Next(2) ? "true" : "false",
                               nType == 7 ? " RadioManager=\"choices\"" : "");
            break;
        case 2:
        case 6:
            n += std::snprintf(szLine + n, nRest,
                               " Items=\"alpha|beta|gamma|delta &lt;%u&gt;\" SelectedIndex=\"%u\"",
                               m_random.Next(10), m_random.Next(4));
            break;
        case 4:
            n += std::snprintf(szLine + n, nRest, " IP=\"10.%u.%u.%u\"", m_random.Next(256),
                               m_random.Next(256), m_random.Next(256));
            break;
        case 8:
        case 10:
            n += std::snprintf(szLine + n, nRest, " Minimum=\"0\" Maximum=\"%u\" Value=\"%u\"",
                               10 + m_random.Next(90), m_random.Next(10));
            if (nType == 10)
                n += std::snprintf(szLine + n, sizeof szLine - static_cast<size_t>(n),
                                   " TickFrequency=\"%u\"", 1 + m_random.Next(10));
            break;
        case 9:
            n += std::snprintf(szLine + n, nRest, " Text=\"Type here\" ReadOnly=\"false\"");
            break;
        default:
            n += std::snprintf(szLine + n, nRest, " Url=\"https://example.org/page?id=%u\"",
                               m_random.Next(1000));
            break;
        }
        // Most controls are empty elements; some have an end tag of their own.
        if (m_random.Next(5) == 0)
            std::snprintf(szLine + n, sizeof szLine - static_cast<size_t>(n), "></%s>", pszType);
        else
            std::snprintf(szLine + n, sizeof szLine - static_cast<size_t>(n), "/>");
        Line(nLevel, szLine);
    }

    size_t m_nTarget;
    size_t m_nTargetControls;
    std::string m_strOut;
    CRandom m_random;
    unsigned m_nGroups = 0;
    unsigned m_nControls = 0;
};

} // namespace

std::string GenerateDefinitions(size_t nTargetBytes)
{
    return CGenerator(nTargetBytes, 0).Run();
}

std::string GenerateDefinitionsWithControls(size_t nControls)
{
    return CGenerator(0, nControls).Run();
}
