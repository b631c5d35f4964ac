/*
 * Loads definition texts and files and checks the lists of groups and models that come out: which
 * elements are read, in what order, how groups nest and which radio buttons are linked. Each test
 * fills a CLoaded of its own and compares names, or looks a model up by name and type. The rules
 * on structure stand in a table of small texts; tests of their own cover links, registered
 * readers, failed loads and very deep nesting. The last tests load the example files and check
 * that these show what they are meant to show, down to the layout of the controls.
 */
#include "tests/definitions/CDefinitionLoaderTest.h"

#include <pthread.h>

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "controls/CButtonModel.h"
#include "controls/CComboBoxModel.h"
#include "controls/CLabelModel.h"
#include "controls/CRadioButtonModel.h"
#include "controls/CTextBoxModel.h"
#include "controls/CTrackBarModel.h"
#include "tests/support/CaseName.h"

namespace
{

using loadertest::ChildNames;
using loadertest::CLoaded;
using loadertest::GroupNames;
using loadertest::MemberNames;
using loadertest::OneGroup;

CString DataFile(const char* pszName)
{
    return CString(BC_TEST_DATA_DIR "/") + pszName;
}

CString ExampleFile(const char* pszName)
{
    return CString(BC_SOURCE_DIR "/examples/") + pszName;
}

TEST(CDefinitionLoaderTest, LoadsTheTwoLevelExample)
{
    CLoaded loaded;
    loaded.LoadFile(DataFile("sizes-and-levels.xml"));
    // Asserted, not just expected: the lines below index into the lists and would read past the
    // end after a failed load.
    ASSERT_TRUE(loaded.m_bResult);

    ASSERT_EQ(GroupNames(loaded.m_groups), (CStringList{"Main", "Levels"}));
    const CControlGroup& main = *loaded.m_groups[0];
    EXPECT_EQ(ChildNames(main), (CStringList{"Sizes"}));
    CControlGroupList children;
    main.CopyChildren(children);
    EXPECT_EQ(MemberNames(*children[0]), (CStringList{"optSmall", "optLarge"}));
    EXPECT_EQ(ChildNames(*children[0]), CStringList{});
    EXPECT_EQ(MemberNames(main), (CStringList{"btnGo", "cboColour"}));
    EXPECT_EQ(ChildNames(*loaded.m_groups[1]), CStringList{});
    EXPECT_EQ(MemberNames(*loaded.m_groups[1]), (CStringList{"trkLevel", "txtNote"}));
    // The models of Sizes come ahead of those of Main, because a group's child list is read before
    // its own controls.
    EXPECT_EQ(loaded.ModelNames(),
              (CStringList{"optSmall", "optLarge", "btnGo", "cboColour", "trkLevel", "txtNote"}));

    auto* pSmall = loaded.Find<CRadioButtonModel>("optSmall");
    auto* pLarge = loaded.Find<CRadioButtonModel>("optLarge");
    ASSERT_TRUE(pSmall && pLarge);
    // A link has two ends: the manager keeps the managed button in its linked list and stands as a
    // listener on it. It runs one way, so the later button has no links of its own.
    EXPECT_EQ(pSmall->GetLinked(), CControlModelList{pLarge});
    EXPECT_EQ(pLarge->GetListeners(), CControlListenerList{pSmall});
    EXPECT_TRUE(pLarge->GetLinked().empty());
    EXPECT_TRUE(pSmall->IsChecked());
    EXPECT_FALSE(pLarge->IsChecked());
    EXPECT_EQ(pLarge->GetText(), "Large");

    auto* pGo = loaded.Find<CButtonModel>("btnGo");
    ASSERT_TRUE(pGo);
    EXPECT_EQ(pGo->GetText(), "Go");
    const RECT rect = pGo->GetModelRect();
    EXPECT_EQ(rect.left, 8);
    EXPECT_EQ(rect.top, 8);
    // Right and bottom are edges, not sizes: 83 - 8 is a width of 75 and 31 - 8 a height of 23.
    EXPECT_EQ(rect.right, 83);
    EXPECT_EQ(rect.bottom, 31);

    auto* pColour = loaded.Find<CComboBoxModel>("cboColour");
    ASSERT_TRUE(pColour);
    EXPECT_EQ(pColour->GetItems(), (CStringList{"Red", "Green", "Blue"}));
    EXPECT_EQ(pColour->GetSelectedIndex(), 1);

    auto* pLevel = loaded.Find<CTrackBarModel>("trkLevel");
    ASSERT_TRUE(pLevel);
    EXPECT_EQ(pLevel->GetMaximum(), 100);
    EXPECT_EQ(pLevel->GetTickFrequency(), 10);
    EXPECT_EQ(pLevel->GetValue(), 50);

    auto* pNote = loaded.Find<CTextBoxModel>("txtNote");
    ASSERT_TRUE(pNote);
    // An ampersand cannot stand bare in XML, so the reader had to decode a reference to get this
    // text.
    EXPECT_EQ(pNote->GetText(), "Fish & chips");
    EXPECT_TRUE(pNote->IsReadOnly());
}

TEST(CDefinitionLoaderTest, AppendsToTheListsWithoutEmptyingThem)
{
    CLoaded loaded;
    loaded.m_groups.push_back(new CControlGroup);
    // Its name is not one that a loaded button asks for, so it must stay out of the listeners
    // checked at the end.
    auto* pEarlier = new CRadioButtonModel;
    pEarlier->SetName("optEarlier");
    loaded.m_models.push_back(pEarlier);

    CDefinitionLoader loader;
    // The same loader is used twice, so nothing it keeps from the first load may disturb the
    // second.
    ASSERT_TRUE(loader.Load(DataFile("sizes-and-levels.xml"), loaded.m_groups, loaded.m_models));
    ASSERT_TRUE(loader.Load(DataFile("sizes-and-levels.xml"), loaded.m_groups, loaded.m_models));

    EXPECT_EQ(GroupNames(loaded.m_groups), (CStringList{"", "Main", "Levels", "Main", "Levels"}));
    // One earlier model and six from each load. The first load fills 1 to 6 and the second 7 to
    // 12, both starting with optSmall and optLarge, so 1 and 7 are the optSmall models and 8 is
    // the second optLarge.
    ASSERT_EQ(loaded.m_models.size(), 13u);
    EXPECT_EQ(loaded.m_models[0], pEarlier);
    // Radio buttons already in the list before the load are earlier in the list too: the second
    // optLarge has both optSmall models as managers.
    auto* pSecondLarge = dynamic_cast<CRadioButtonModel*>(loaded.m_models[8]);
    ASSERT_TRUE(pSecondLarge);
    EXPECT_EQ(pSecondLarge->GetName(), "optLarge");
    EXPECT_EQ(pSecondLarge->GetListeners(),
              (CControlListenerList{loaded.m_models[1], loaded.m_models[7]}));
}

// One file text and what must come of it. m_groups holds the names of the top-level groups only,
// while m_models lists the controls of all groups in the order they were read.
struct FileCase
{
    const char* m_pszWhat;
    std::string m_text;
    bool m_bLoaded;
    CStringList m_groups;
    CStringList m_models;
};

class CDefinitionLoaderFileTest : public testing::TestWithParam<FileCase>
{
};

TEST_P(CDefinitionLoaderFileTest, ReadsWhatTheRulesSay)
{
    const FileCase& c = GetParam();
    CLoaded loaded;
    loaded.LoadText(c.m_text);
    // The lists are checked after a refused load as well: those rows expect them to be empty.
    EXPECT_EQ(loaded.m_bResult, c.m_bLoaded) << c.m_pszWhat;
    EXPECT_EQ(GroupNames(loaded.m_groups), c.m_groups) << c.m_pszWhat;
    EXPECT_EQ(loaded.ModelNames(), c.m_models) << c.m_pszWhat;
}

// A wrong root or text that does not parse refuses the whole file, and even a complete group in it
// is not kept. Within a good file nothing else is an error: unknown elements are passed over, a
// second ControlGroups or Controls element is ignored, and a group with a missing or empty name
// ends its list while the load still succeeds. A nameless control, unlike a nameless group, is
// kept. Names of elements are compared with case. The encoding named in the XML declaration has no
// effect, since that row says utf-16 over narrow text.
INSTANTIATE_TEST_SUITE_P(
    Structure, CDefinitionLoaderFileTest,
    testing::Values(
        FileCase{"root alone", "<ControlWnd/>", true, {}, {}},
        FileCase{"empty text", "", false, {}, {}},
        FileCase{"root in lower case",
                 "<controlwnd><ControlGroups><ControlGroup Name=\"A\"/></ControlGroups>"
                 "</controlwnd>",
                 false,
                 {},
                 {}},
        FileCase{"another root",
                 "<Definitions><ControlGroups><ControlGroup Name=\"A\"/></ControlGroups>"
                 "</Definitions>",
                 false,
                 {},
                 {}},
        FileCase{"text that does not parse",
                 "<ControlWnd><ControlGroups><ControlGroup Name=\"A\"></ControlGroups>"
                 "</ControlWnd>",
                 false,
                 {},
                 {}},
        FileCase{"byte-order mark, declaration and comments before the root",
                 "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-16\"?>\r\n<!-- one -->\n"
                 "<!DOCTYPE ControlWnd [ <!ELEMENT ControlWnd ANY> ]><!-- two -->" +
                     OneGroup("<Label Name=\"lbl\"/>"),
                 true,
                 {"G"},
                 {"lbl"}},
        FileCase{"root without groups",
                 "<ControlWnd><Controls><Label Name=\"lbl\"/></Controls>"
                 "</ControlWnd>",
                 true,
                 {},
                 {}},
        FileCase{"only the first group list of the root",
                 "<ControlWnd><ControlGroups><ControlGroup Name=\"A\"/></ControlGroups>"
                 "<ControlGroups><ControlGroup Name=\"B\"/></ControlGroups></ControlWnd>",
                 true,
                 {"A"},
                 {}},
        FileCase{"other elements in a group list are passed over",
                 "<ControlWnd><ControlGroups><Note/><ControlGroup Name=\"A\"/><Note/>"
                 "<ControlGroup Name=\"B\"/></ControlGroups></ControlWnd>",
                 true,
                 {"A", "B"},
                 {}},
        FileCase{"a group without a name ends its list",
                 "<ControlWnd><ControlGroups>"
                 "<ControlGroup Name=\"A\"><Controls><Label Name=\"a1\"/></Controls>"
                 "</ControlGroup>"
                 "<ControlGroup><Controls><Label Name=\"x1\"/></Controls></ControlGroup>"
                 "<ControlGroup Name=\"C\"><Controls><Label Name=\"c1\"/></Controls>"
                 "</ControlGroup>"
                 "</ControlGroups></ControlWnd>",
                 true,
                 {"A"},
                 {"a1"}},
        FileCase{"an empty name ends the list as well",
                 "<ControlWnd><ControlGroups><ControlGroup Name=\"\"/><ControlGroup Name=\"B\"/>"
                 "</ControlGroups></ControlWnd>",
                 true,
                 {},
                 {}},
        FileCase{"two groups and two controls of the same name",
                 "<ControlWnd><ControlGroups><ControlGroup Name=\"A\"><Controls>"
                 "<Label Name=\"x\"/><Button Name=\"x\"/></Controls></ControlGroup>"
                 "<ControlGroup Name=\"A\"/></ControlGroups></ControlWnd>",
                 true,
                 {"A", "A"},
                 {"x", "x"}},
        FileCase{"control elements are matched exactly",
                 OneGroup("<Label Name=\"before\"/><button Name=\"lower\"/><Button Name=\"btn\"/>"
                          "<Buttons Name=\"plural\"/><Control Name=\"base\"/>"
                          "<Label Name=\"after\"/>"),
                 true,
                 {"G"},
                 {"before", "btn", "after"}},
        FileCase{"children of a control element are not read",
                 OneGroup("<Button Name=\"btn\"><Label Name=\"inner\"/></Button>"
                          "<Label Name=\"outer\"/>"),
                 true,
                 {"G"},
                 {"btn", "outer"}},
        FileCase{"only the first Controls element of a group",
                 "<ControlWnd><ControlGroups><ControlGroup Name=\"G\">"
                 "<Controls><Label Name=\"first\"/></Controls>"
                 "<Controls><Label Name=\"second\"/></Controls>"
                 "</ControlGroup></ControlGroups></ControlWnd>",
                 true,
                 {"G"},
                 {"first"}},
        FileCase{"a control without a name is loaded with an empty one",
                 OneGroup("<Label/>"),
                 true,
                 {"G"},
                 {""}}),
    bctest::NamedBy(&FileCase::m_pszWhat));

TEST(CDefinitionLoaderTest, ControlsBeforeTheChildGroupsAreNotRead)
{
    CLoaded loaded;
    // Controls are looked for only behind the child list when a group has one, so "early" is
    // passed by for good. In a group without a child list the same element would be read.
    loaded.LoadText("<ControlWnd><ControlGroups><ControlGroup Name=\"Outer\">"
                    "<Controls><Label Name=\"early\"/></Controls>"
                    "<ControlGroups><ControlGroup Name=\"Inner\"><Controls>"
                    "<Label Name=\"inner\"/></Controls></ControlGroup></ControlGroups>"
                    "</ControlGroup></ControlGroups></ControlWnd>");
    ASSERT_TRUE(loaded.m_bResult);
    ASSERT_EQ(GroupNames(loaded.m_groups), CStringList{"Outer"});
    EXPECT_EQ(ChildNames(*loaded.m_groups[0]), CStringList{"Inner"});
    // Outer is still made and holds Inner; it merely has no members.
    EXPECT_EQ(MemberNames(*loaded.m_groups[0]), CStringList{});
    EXPECT_EQ(loaded.ModelNames(), CStringList{"inner"});
}

TEST(CDefinitionLoaderTest, NestedGroupsAreReadDepthFirst)
{
    // A group's controls after its child groups, in file order; an unnamed group ends only the
    // list it stands in.
    CLoaded loaded;
    loaded.LoadText("<ControlWnd><ControlGroups>"
                    "<ControlGroup Name=\"A\"><ControlGroups>"
                    "  <ControlGroup Name=\"A1\"><ControlGroups>"
                    "    <ControlGroup Name=\"A1a\"><Controls><Label Name=\"a1a\"/></Controls>"
                    "    </ControlGroup></ControlGroups>"
                    "    <Controls><Label Name=\"a1\"/></Controls></ControlGroup>"
                    "  <ControlGroup><Controls><Label Name=\"skipped\"/></Controls></ControlGroup>"
                    "  <ControlGroup Name=\"A3\"/>"
                    "</ControlGroups><Controls><Label Name=\"a\"/></Controls></ControlGroup>"
                    "<ControlGroup Name=\"B\"><Controls><Label Name=\"b\"/></Controls>"
                    "</ControlGroup>"
                    "</ControlGroups></ControlWnd>");
    ASSERT_TRUE(loaded.m_bResult);
    ASSERT_EQ(GroupNames(loaded.m_groups), (CStringList{"A", "B"}));
    const CControlGroup& a = *loaded.m_groups[0];
    // A3 has a name but stands behind the unnamed group, so it is dropped with the rest of that
    // list. Reading then goes on with A's own controls.
    ASSERT_EQ(ChildNames(a), CStringList{"A1"});
    CControlGroupList children;
    a.CopyChildren(children);
    EXPECT_EQ(ChildNames(*children[0]), CStringList{"A1a"});
    EXPECT_EQ(MemberNames(*children[0]), CStringList{"a1"});
    EXPECT_EQ(MemberNames(a), CStringList{"a"});
    EXPECT_EQ(MemberNames(*loaded.m_groups[1]), CStringList{"b"});
    // The walk goes down A, A1, A1a and takes controls on the way back up: a1a, a1, then a. B
    // follows only when A is finished.
    EXPECT_EQ(loaded.ModelNames(), (CStringList{"a1a", "a1", "a", "b"}));
}

TEST(CDefinitionLoaderTest, RadioManagerLinksOnlyEarlierRadioButtonsOfThatName)
{
    CLoaded loaded;
    // optA and optB name a manager that exists twice before them. Each of the others fails one
    // condition: optC names a button that comes later, optD one that is no radio button, optE
    // differs in case, optF names itself, and chk is a check box.
    loaded.LoadText("<ControlWnd><ControlGroups>"
                    "<ControlGroup Name=\"One\"><Controls>"
                    "<RadioButton Name=\"optG\"/>"
                    "<Button Name=\"btnG\"/>"
                    "</Controls></ControlGroup>"
                    "<ControlGroup Name=\"Two\"><Controls>"
                    "<RadioButton Name=\"optG\"/>"
                    "<RadioButton Name=\"optA\" RadioManager=\"optG\"/>"
                    "<RadioButton Name=\"optB\" RadioManager=\"optG\"/>"
                    "<RadioButton Name=\"optC\" RadioManager=\"optLater\"/>"
                    "<RadioButton Name=\"optD\" RadioManager=\"btnG\"/>"
                    "<RadioButton Name=\"optE\" RadioManager=\"optg\"/>"
                    "<RadioButton Name=\"optF\" RadioManager=\"optF\"/>"
                    "<CheckBox Name=\"chk\" RadioManager=\"optG\"/>"
                    "<RadioButton Name=\"optLater\"/>"
                    "</Controls></ControlGroup>"
                    "</ControlGroups></ControlWnd>");
    ASSERT_TRUE(loaded.m_bResult);
    ASSERT_EQ(loaded.m_models.size(), 11u);
    // Taken by position, because both are called optG and a search by name could not tell them
    // apart. Group One fills 0 and 1, so the second optG is at 2.
    CControlModel* pFirstG = loaded.m_models[0];
    CControlModel* pSecondG = loaded.m_models[2];
    CControlModel* pA = loaded.Find("optA");
    CControlModel* pB = loaded.Find("optB");

    // Every earlier radio button of the name manages the new one, in list order; members of
    // one manager are not linked to each other.
    EXPECT_EQ(pFirstG->GetLinked(), (CControlModelList{pA, pB}));
    EXPECT_EQ(pSecondG->GetLinked(), (CControlModelList{pA, pB}));
    EXPECT_EQ(pA->GetListeners(), (CControlListenerList{pFirstG, pSecondG}));
    EXPECT_TRUE(pA->GetLinked().empty());
    // Both ends are checked, so a link made in the wrong direction would show too. optLater and
    // btnG are here as the targets that were named in vain.
    for (const char* pszName : {"optC", "optD", "optE", "optF", "chk", "optLater", "btnG"})
    {
        EXPECT_TRUE(loaded.Find(pszName)->GetListeners().empty()) << pszName;
        EXPECT_TRUE(loaded.Find(pszName)->GetLinked().empty()) << pszName;
    }
}

// Radio buttons that all name each other as manager make n(n-1)/2 links; a load makes no more
// than its limit, and a file below the limit gets every link.
TEST(CDefinitionLoaderTest, RadioLinksStopAtTheLimit)
{
    const auto linksOf = [](int nRadios)
    {
        std::string strText = "<ControlWnd><ControlGroups><ControlGroup Name=\"G\"><Controls>";
        for (int i = 0; i < nRadios; ++i)
            strText += "<RadioButton Name=\"r\" RadioManager=\"r\"/>\n";
        strText += "</Controls></ControlGroup></ControlGroups></ControlWnd>";
        CLoaded loaded;
        loaded.LoadText(strText);
        // Counted at the managers' end only; adding the listeners would count each link twice.
        long nLinks = 0;
        for (const CControlModel* pModel : loaded.m_models)
            nLinks += static_cast<long>(pModel->GetLinked().size());
        return nLinks;
    };
    // 447 buttons ask for 447 * 446 / 2 = 99681 links and get them all. 600 would ask for 179700,
    // which is cut off at the limit.
    EXPECT_EQ(linksOf(447), 447L * 446 / 2);
    EXPECT_EQ(linksOf(600), CDefinitionLoader::kMaxRadioLinks);
}

// A reader for the test that leaves the work to ReadLabel and marks the name, so the result shows
// which reader was called.
CControlModel* ReadLabelAsKnob(CXmlDocument& document, CControlTypeRegistry& registry)
{
    CControlModel* pModel = ReadLabel(document, registry);
    // A reader may give no model; the null is then handed on without touching the name.
    if (pModel)
        pModel->SetName("knob:" + pModel->GetName());
    return pModel;
}

TEST(CDefinitionLoaderTest, ReadersAreKeptByExactName)
{
    CDefinitionLoader loader;
    // A name can be taken once and needs a real reader. Button is there from the start, the null
    // is refused without using up "Knob", and the second Knob does not replace the first. "button"
    // counts as a new name because case matters.
    EXPECT_FALSE(loader.RegisterReader("Button", ReadLabelAsKnob));
    EXPECT_FALSE(loader.RegisterReader("Knob", nullptr));
    EXPECT_TRUE(loader.RegisterReader("Knob", ReadLabelAsKnob));
    EXPECT_FALSE(loader.RegisterReader("Knob", ReadButton));
    EXPECT_TRUE(loader.RegisterReader("button", ReadButton));

    // A plain loader passes over the lower-case element; here it is read because of the
    // registration above.
    loadertest::CTempFile file(
        OneGroup("<Button Name=\"upper\"/><button Name=\"lower\"/><Knob Name=\"k\"/>"));
    CLoaded loaded;
    ASSERT_TRUE(loader.Load(file.GetPath(), loaded.m_groups, loaded.m_models));
    EXPECT_EQ(loaded.ModelNames(), (CStringList{"upper", "lower", "knob:k"}));
    // Still a button with its name unmarked: the refused registration left the built-in reader in
    // place.
    EXPECT_NE(loaded.Find<CButtonModel>("upper"), nullptr);
    EXPECT_NE(loaded.Find<CLabelModel>("knob:k"), nullptr);
}

TEST(CDefinitionLoaderTest, FileThatCannotBeReadLeavesTheListsAlone)
{
    CLoaded loaded;
    auto* pGroup = new CControlGroup;
    auto* pModel = new CLabelModel;
    loaded.m_groups.push_back(pGroup);
    loaded.m_models.push_back(pModel);
    // Four ways to fail: no such file, a folder, a file without content and one that does not
    // parse.
    for (const CString& strPath :
         {CString(testing::TempDir() + "bc-no-such-file.xml"), CString(testing::TempDir()),
          ExampleFile("empty.xml"), ExampleFile("not-parsing.xml")})
    {
        CDefinitionLoader loader;
        EXPECT_FALSE(loader.Load(strPath, loaded.m_groups, loaded.m_models)) << strPath;
        // Compared by pointer, so the list must hold the very same object and nothing more. The
        // same lists go through all four loads, and a leftover of one would show at once.
        EXPECT_EQ(loaded.m_groups, CControlGroupList{pGroup}) << strPath;
        EXPECT_EQ(loaded.m_models, CControlModelList{pModel}) << strPath;
    }
}

// A file can nest groups far deeper than a call stack would allow one frame per level; the
// loader is run on a small stack to show that its walk does not recurse.
struct DeepLoad
{
    CString m_strPath;
    // Borrowed from the test, which has to keep it alive until the thread has been joined.
    CLoaded* m_pLoaded;
};

// Has the signature that pthread_create asks for. The outcome travels back in the CLoaded, so
// nothing is returned and no check runs on the small stack.
void* LoadOnThread(void* pArgument)
{
    auto* pLoad = static_cast<DeepLoad*>(pArgument);
    pLoad->m_pLoaded->LoadFile(pLoad->m_strPath);
    return nullptr;
}

TEST(CDefinitionLoaderTest, DeeplyNestedGroupsLoadOnASmallStack)
{
    // 256 KiB shared by 10000 levels leaves about 26 bytes for each, too little for a call frame
    // per level.
    constexpr int kDepth = 10000;
    std::string text = "<ControlWnd>";
    for (int i = 0; i < kDepth; ++i)
        text += "<ControlGroups><ControlGroup Name=\"g\">";
    // The only control sits at the very bottom, so it is found only if the walk gets through every
    // level.
    text += "<Controls><Label Name=\"deepest\"/></Controls>";
    for (int i = 0; i < kDepth; ++i)
        text += "</ControlGroup></ControlGroups>";
    text += "</ControlWnd>";
    loadertest::CTempFile file(text);

    CLoaded loaded;
    DeepLoad load{file.GetPath(), &loaded};
    pthread_attr_t attributes;
    ASSERT_EQ(pthread_attr_init(&attributes), 0);
    // Must be set before the thread is created, as attributes count only at that moment.
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, 256 * 1024), 0);
    pthread_t thread;
    ASSERT_EQ(pthread_create(&thread, &attributes, LoadOnThread, &load), 0);
    // The thread writes to loaded and reads load, both on this function's stack: nothing below may
    // look at them before the join.
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);

    ASSERT_TRUE(loaded.m_bResult);
    EXPECT_EQ(loaded.ModelNames(), CStringList{"deepest"});
    int nDepth = 0;
    // Steps down one level a turn. CopyChildren replaces the content of level, even though the
    // group it is called on was just found there; the groups themselves belong to the tree, not to
    // this list.
    for (CControlGroupList level = loaded.m_groups; !level.empty(); level[0]->CopyChildren(level))
    {
        ASSERT_EQ(level.size(), 1u);
        ++nDepth;
        // Only the innermost group has members, so they are compared at the last level alone.
        if (nDepth == kDepth)
        {
            EXPECT_EQ(MemberNames(*level[0]), CStringList{"deepest"});
        }
    }
    // A chain cut short would end the loop early without reaching the check on the members.
    EXPECT_EQ(nDepth, kDepth);
}

TEST(CDefinitionLoaderExamplesTest, ShowcaseUsesEveryControlTypeAndARadioGroup)
{
    CLoaded loaded;
    loaded.LoadFile(ExampleFile("showcase.xml"));
    ASSERT_TRUE(loaded.m_bResult);
    ASSERT_FALSE(loaded.m_groups.empty());

    // A set, as types repeat in the file. Comparing it whole finds a type that is missing and also
    // one the list below does not know.
    std::set<CString> types;
    bool bManaged = false;
    bool bNested = false;
    for (const CControlModel* pModel : loaded.m_models)
    {
        types.insert(pModel->GetType());
        // Links are kept by the manager, so a radio button with any proves that a managed group is
        // there.
        if (pModel->GetType() == "RadioButton" && !pModel->GetLinked().empty())
            bManaged = true;
    }
    // Looking at the top level is enough: a group further down can exist only if some top-level
    // group has children.
    for (const CControlGroup* pGroup : loaded.m_groups)
        bNested = bNested || !ChildNames(*pGroup).empty();
    EXPECT_EQ(types, (std::set<CString>{"Button", "CheckBox", "ComboBox", "GroupBox", "IpAddress",
                                        "Label", "ListBox", "RadioButton", "SpinButton", "TextBox",
                                        "TrackBar", "WebBrowser"}));
    EXPECT_TRUE(bManaged);
    EXPECT_TRUE(bNested);
}

// Edges may coincide, so a rectangle lies inside one equal to it.
bool Inside(const RECT& inner, const RECT& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// The controls of each group fit the surface and do not overlap one another, except that a
// group box frames the controls inside it.
TEST(CDefinitionLoaderExamplesTest, ShowcaseControlsFitTheSurfaceWithoutOverlapping)
{
    CLoaded loaded;
    loaded.LoadFile(ExampleFile("showcase.xml"));
    ASSERT_TRUE(loaded.m_bResult);

    // Used as a stack to reach nested groups too. The order of the visits does not matter, since
    // each group is judged by itself.
    CControlGroupList pending = loaded.m_groups;
    while (!pending.empty())
    {
        const CControlGroup* pGroup = pending.back();
        pending.pop_back();
        CControlGroupList children;
        pGroup->CopyChildren(children);
        pending.insert(pending.end(), children.begin(), children.end());

        CControlModelList members;
        pGroup->CopyMembers(members);
        for (size_t i = 0; i < members.size(); ++i)
        {
            const RECT a = members[i]->GetModelRect();
            // The surface is 430 by 270, and a control may end exactly on its border. Width and
            // height must be above zero.
            EXPECT_TRUE(a.left >= 0 && a.top >= 0 && a.right <= 430 && a.bottom <= 270 &&
                        a.right > a.left && a.bottom > a.top)
                << pGroup->GetName() << "/" << members[i]->GetName();
            // Starting behind i meets each pair once and never sets a control against itself.
            for (size_t j = i + 1; j < members.size(); ++j)
            {
                const RECT b = members[j]->GetModelRect();
                // Strict comparisons let neighbours touch: one that ends at 100 does not overlap
                // one that starts at 100.
                const bool bOverlap =
                    a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
                // Asked both ways round, because the frame may come before or after its controls
                // in the file. A control that sticks out of the frame still counts as overlapping.
                const bool bFramed = (members[i]->GetType() == "GroupBox" && Inside(b, a)) ||
                                     (members[j]->GetType() == "GroupBox" && Inside(a, b));
                EXPECT_TRUE(!bOverlap || bFramed)
                    << pGroup->GetName() << ": " << members[i]->GetName() << " and "
                    << members[j]->GetName();
            }
        }
    }
}

TEST(CDefinitionLoaderExamplesTest, UnnamedGroupEndsTheList)
{
    CLoaded loaded;
    loaded.LoadFile(ExampleFile("unnamed-group.xml"));
    // An unnamed group is no error: the load succeeds and keeps what was read before it.
    ASSERT_TRUE(loaded.m_bResult);
    EXPECT_EQ(GroupNames(loaded.m_groups), (CStringList{"Read", "Also read"}));
    EXPECT_EQ(loaded.ModelNames(), (CStringList{"lblRead", "lblAlsoRead"}));
}

} // namespace
