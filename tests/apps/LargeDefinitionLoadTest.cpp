// A file large enough to have its controls read on the loader's threads must load exactly as a
// load that reads each control where the walk meets it: the same groups, models, values, order
// and radio links. A loader with a reader of its own always reads control by control, so it
// gives the reference.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "apps/inspect/CDefinitionDump.h"
#include "definitions/CDefinitionLoader.h"
#include "framework/CControlGroup.h"
#include "framework/CControlModel.h"

namespace
{

// Controls of every type in nested groups, with entities, attributes in more than one order and
// written more than one way, elements the loader skips, and radio buttons naming managers.
std::string LargeDefinition(int nControls)
{
    static const char* const kControls[] = {
        "<Button Name=\"b%d\" LocationX=\"%d\" LocationY=\"3\" SizeWidth=\"40\" SizeHeight=\"20\" "
        "Text=\"Save &amp; close %d\"/>",
        "<CheckBox Name=\"c%d\" Checked=\"true\" LocationX=\"%d\" Text=\"Bold %d\"/>",
        "<ComboBox Name=\"co%d\" Items=\"a|b|&lt;%d&gt;\" SelectedIndex=\"%d\"/>",
        "<GroupBox Name=\"g%d\" Text='Frame \"%d\"' Visible=\"false\" SizeWidth=\"%d\" "
        "SizeHeight=\"9\"/>",
        "<IpAddress Name=\"ip%d\" IP=\"10.0.%d.%d\"/>",
        "<Label Name = \"l%d\" Text=\"Label %d\" LocationX=\"%d\" LocationY = \"4\"/>",
        "<ListBox Name=\"lb%d\" Items=\"one||two %d\" SelectedIndex=\"%d\" Enabled=\"FALSE\"/>",
        "<RadioButton Name=\"r%d\" RadioManager=\"r%d\" Text=\"Option %d\"/>",
        "<SpinButton Name=\"s%d\" Minimum=\"-%d\" Maximum=\"%d\" Value=\"2\"/>",
        "<TextBox Name=\"t%d\" ReadOnly=\"true\" Text=\"Type %d here\" SizeHeight=\"%d\"/>",
        "<TrackBar Name=\"tb%d\" Maximum=\"%d\" TickFrequency=\"%d\" Value=\"7\"/>",
        "<WebBrowser Name=\"w%d\" Url=\"https://example.org/?a=%d&amp;b=%d\"/>",
        "<Unknown Name=\"u%d\" Text=\"skipped %d %d\"/>"};
    constexpr int kTypes = sizeof(kControls) / sizeof(kControls[0]);
    std::string strText = "<?xml version=\"1.0\"?>\n<ControlWnd>\n<ControlGroups>\n";
    int nControl = 0;
    for (int nGroup = 0; nControl < nControls; ++nGroup)
    {
        strText += "<ControlGroup Name=\"Group " + std::to_string(nGroup) + "\">\n";
        if (nGroup % 3 == 0)
        {
            strText += "<ControlGroups><ControlGroup Name=\"Inner " + std::to_string(nGroup) +
                       "\"><Controls>";
            strText += "<Button Name=\"inner" + std::to_string(nGroup) + "\"/>";
            strText += "</Controls></ControlGroup></ControlGroups>\n";
        }
        strText += "<Controls>\n";
        for (int i = 0; i < 40 && nControl < nControls; ++i, ++nControl)
        {
            char szLine[256];
            // Radio buttons name the one two before them, or one of a few shared names.
            const int nSecond = nControl % kTypes == 7
                                    ? (nControl % 5 == 0 ? 7 : nControl - 2 * kTypes)
                                    : nControl % 250;
            std::snprintf(szLine, sizeof szLine, kControls[nControl % kTypes], nControl, nSecond,
                          nControl % 97);
            strText += szLine;
            strText += "\n";
        }
        strText += "</Controls>\n</ControlGroup>\n";
    }
    strText += "</ControlGroups>\n</ControlWnd>\n";
    return strText;
}

// What a load made: the dump of the group tree and each model of the list in its order.
std::string Describe(const CControlGroupList& groups, const CControlModelList& models)
{
    std::ostringstream out;
    CDefinitionDump(out).WriteText(groups);
    for (const CControlModel* pModel : models)
        out << CDefinitionDump::DescribeControl(*pModel) << "\n";
    return out.str();
}

struct CLoad
{
    CControlGroupList groups;
    CControlModelList models;
    bool bLoaded = false;
    ~CLoad()
    {
        for (CControlGroup* pGroup : groups)
            delete pGroup;
        for (CControlModel* pModel : models)
            delete pModel;
    }
};

CControlModel* ReadNothing(CXmlDocument&, CControlTypeRegistry&)
{
    return nullptr;
}

TEST(LargeDefinitionLoadTest, ReadsWhatAControlByControlLoadReads)
{
    // Enough for several tasks, and past one batch of hand-overs.
    const std::string strText = LargeDefinition(20000);

    CLoad shared;
    shared.bLoaded = CDefinitionLoader().LoadBytes(strText, shared.groups, shared.models);
    CLoad reference;
    CDefinitionLoader oneByOne;
    ASSERT_TRUE(oneByOne.RegisterReader("Extra", ReadNothing));
    reference.bLoaded = oneByOne.LoadBytes(strText, reference.groups, reference.models);

    ASSERT_TRUE(reference.bLoaded);
    ASSERT_TRUE(shared.bLoaded);
    EXPECT_GT(reference.models.size(), 18000u);
    ASSERT_EQ(shared.models.size(), reference.models.size());
    // Line by line, so that a difference shows as the first line that differs.
    std::istringstream sharedLines(Describe(shared.groups, shared.models));
    std::istringstream referenceLines(Describe(reference.groups, reference.models));
    std::string strShared;
    std::string strReference;
    int nLine = 0;
    while (std::getline(referenceLines, strReference))
    {
        ++nLine;
        ASSERT_TRUE(std::getline(sharedLines, strShared)) << "ends before line " << nLine;
        ASSERT_EQ(strShared, strReference) << "line " << nLine;
    }
    EXPECT_FALSE(std::getline(sharedLines, strShared)) << "goes on after line " << nLine;
}

} // namespace
