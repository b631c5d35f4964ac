#include "definitions/CXmlMarks.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace
{

// What a scan of the bytes finds, for every offset: the first c or zero byte at or after it.
std::vector<int> ScanFor(const std::string& text, char c)
{
    const int nLength = static_cast<int>(text.size());
    std::vector<int> found(text.size() + 3, nLength);
    for (int n = nLength - 1; n >= 0; --n)
    {
        const char b = text[static_cast<size_t>(n)];
        found[static_cast<size_t>(n)] = b == c || b == '\0' ? n : found[static_cast<size_t>(n) + 1];
    }
    return found;
}

// A text of many windows where marks come alone, in runs (more than sixteen to a block of 64
// bytes) and far apart, with zero bytes among them.
std::string MixedText(unsigned nSeed)
{
    std::mt19937 random(nSeed);
    std::string text;
    while (text.size() < 50000)
    {
        switch (random() % 6)
        {
        case 0:
            text += "<Button Name=\"b\" Text=\"a > b\"/>\n    ";
            break;
        case 1:
            text.append(random() % 70, '<');
            break;
        case 2:
            text.append(20000 + random() % 3000, 'x'); // longer than a window
            break;
        case 3:
            text += '\0';
            break;
        case 4:
            text.append(random() % 90, '>');
            break;
        default:
            text.append(random() % 200, ' ');
            break;
        }
    }
    return text;
}

TEST(CXmlMarksTest, EveryWayFindsWhatAScanOfTheBytesFinds)
{
    for (unsigned nSeed : {1u, 2u, 3u})
    {
        const std::string text = MixedText(nSeed);
        const int nLength = static_cast<int>(text.size());
        const std::vector<int> opens = ScanFor(text, '<');
        const std::vector<int> closes = ScanFor(text, '>');
        for (int nWay = 0; nWay < CXmlMarks::WayCount(); ++nWay)
        {
            CXmlMarks marks(nWay);
            marks.Start(text.c_str(), nLength);
            std::mt19937 random(nSeed);
            int nFrom = 0;
            for (int i = 0; i < 20000; ++i)
            {
                // Mostly onwards from the last find, as a parse searches; now and then back, or
                // far ahead, or past the end.
                const unsigned nStep = random() % 20;
                if (nStep == 0)
                    nFrom = static_cast<int>(random() % static_cast<unsigned>(nLength + 3));
                else if (nStep == 1)
                    nFrom = std::max(0, nFrom - static_cast<int>(random() % 300));
                const char c = random() % 2 ? '<' : '>';
                const int nExpected = (c == '<' ? opens : closes)[static_cast<size_t>(nFrom)];
                ASSERT_EQ(marks.Find(c, nFrom), nExpected)
                    << "way " << nWay << ", seed " << nSeed << ", from " << nFrom;
                nFrom = nExpected >= nLength ? 0 : nExpected + 1;
            }
            marks.Stop();
        }
    }
}

TEST(CXmlMarksTest, ATextWithoutMarksEndsEverySearchAtItsEnd)
{
    const std::string text(70000, 'x');
    for (int nWay = 0; nWay < CXmlMarks::WayCount(); ++nWay)
    {
        CXmlMarks marks(nWay);
        marks.Start(text.c_str(), static_cast<int>(text.size()));
        EXPECT_EQ(marks.Find('<', 0), 70000) << "way " << nWay;
        EXPECT_EQ(marks.Find('>', 69999), 70000) << "way " << nWay;
        EXPECT_EQ(marks.Find('<', 70001), 70000) << "way " << nWay;
        EXPECT_EQ(marks.Find('>', 3), 70000) << "way " << nWay;
    }
}

} // namespace
