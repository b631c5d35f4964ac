/*
 * Runs one set of tests over both the combo box and the list box model through their shared
 * CListModel interface. Each kind is described by a traits struct that KindOf turns into a
 * ListKind value, whose function pointers make the model and read items and selection back from
 * the window with that control's own messages. The tests change the model, show it with Activate,
 * and compare the window's answers with what the model was given. Items and selection belong to
 * the model, so they must appear again whenever a new or pooled window is attached.
 */
#include <gtest/gtest.h>

#include <memory>

#include "controls/CComboBoxModel.h"
#include "controls/CListBoxModel.h"
#include "tests/controls/ControlTestFixture.h"
#include "tests/support/CEventList.h"
#include "tests/support/CaseName.h"

using namespace bctest;

namespace
{
// What the tests read of one list type: the model to make, its window's style and contents.
struct ListKind
{
    const char* pszName;
    // The caller owns the model and must let it go before the fixture's TearDown destroys the
    // windows; a local in the test body does so.
    std::unique_ptr<CListModel> (*New)();
    const char* pszType;
    const char* pszEvent;
    DWORD dwStyle;
    DWORD dwExStyle;
    // Items and Selection ask the window, not the model, so agreement between the two is really
    // tested.
    CStringList (*Items)(HWND h);
    int (*Selection)(HWND h);
};

struct ComboTraits
{
    using Model = CComboBoxModel;
    static constexpr const char* kType = "ComboBox";
    static constexpr const char* kEvent = "ComboBox.SelectedIndexChanged";
    static constexpr DWORD kStyle = 0x50A10003;
    static constexpr DWORD kExStyle = 0;
    static CStringList Items(HWND h)
    {
        CStringList items;
        // On failure the message answers CB_ERR, which is -1, so the loop is skipped and the list
        // comes back empty.
        const int nCount = static_cast<int>(::SendMessage(h, CB_GETCOUNT));
        for (int i = 0; i < nCount; ++i)
        {
            // CB_GETLBTEXT is given no buffer size, so an item must fit in 255 characters plus the
            // terminator; the items used here are a few letters long. The zero fill leaves an
            // empty string if the message writes nothing.
            char buffer[256] = {};
            ::SendMessage(h, CB_GETLBTEXT, static_cast<WPARAM>(i),
                          reinterpret_cast<LPARAM>(buffer));
            items.push_back(buffer);
        }
        return items;
    }
    // CB_GETCURSEL answers CB_ERR, which is -1, when nothing is selected, the same value the model
    // uses for no selection.
    static int Selection(HWND h) { return static_cast<int>(::SendMessage(h, CB_GETCURSEL)); }
};

struct ListTraits
{
    using Model = CListBoxModel;
    static constexpr const char* kType = "ListBox";
    static constexpr const char* kEvent = "ListBox.SelectedIndexChanged";
    static constexpr DWORD kStyle = 0x50810001;
    static constexpr DWORD kExStyle = WS_EX_CLIENTEDGE;
    // Reads in the same way as ComboTraits, but a list box has its own LB_ messages and does not
    // answer the CB_ ones.
    static CStringList Items(HWND h)
    {
        CStringList items;
        const int nCount = static_cast<int>(::SendMessage(h, LB_GETCOUNT));
        for (int i = 0; i < nCount; ++i)
        {
            char buffer[256] = {};
            ::SendMessage(h, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer));
            items.push_back(buffer);
        }
        return items;
    }
    static int Selection(HWND h) { return static_cast<int>(::SendMessage(h, LB_GETCURSEL)); }
};

template <typename Traits>
ListKind KindOf(const char* pszName)
{
    // The lambda captures nothing, so it converts to the plain function pointer New.
    return ListKind{pszName,
                    []() -> std::unique_ptr<CListModel>
                    { return std::make_unique<typename Traits::Model>(); },
                    Traits::kType,
                    Traits::kEvent,
                    Traits::kStyle,
                    Traits::kExStyle,
                    &Traits::Items,
                    &Traits::Selection};
}

class ListControlsTest : public ControlTest, public ::testing::WithParamInterface<ListKind>
{
protected:
    // GetParam is valid just while a parameterised test runs, so this belongs in test bodies.
    static std::unique_ptr<CListModel> NewModel() { return GetParam().New(); }
};

INSTANTIATE_TEST_SUITE_P(Kinds, ListControlsTest,
                         ::testing::Values(KindOf<ComboTraits>("ComboBox"),
                                           KindOf<ListTraits>("ListBox")),
                         NamedBy(&ListKind::pszName));

// Reads the model's index while the event is delivered.
class CIndexListener : public IControlListener
{
public:
    // Tries the two model classes in turn; an event from another kind of source records nothing.
    void OnControlEvent(CControlEvent* pEvent) override
    {
        if (auto* p = dynamic_cast<CComboBoxModel*>(pEvent->GetSource()))
            m_seen.push_back(p->GetSelectedIndex());
        else if (auto* q = dynamic_cast<CListBoxModel*>(pEvent->GetSource()))
            m_seen.push_back(q->GetSelectedIndex());
    }
    std::vector<int> m_seen;
};
} // namespace

TEST_P(ListControlsTest, ANewModelIsEmptyWithNothingSelected)
{
    const std::unique_ptr<CListModel> pModel = NewModel();
    CListModel& model = *pModel;
    EXPECT_EQ(model.GetType(), GetParam().pszType);
    EXPECT_TRUE(model.GetItems().empty());
    EXPECT_EQ(model.GetSelectedIndex(), -1);
    model.SetSelectedIndex(0);
    EXPECT_EQ(model.GetSelectedIndex(), -1) << "no item, nothing to select";
}

TEST_P(ListControlsTest, AnIndexOutsideTheItemsIsIgnored)
{
    struct Case
    {
        int nIndex;
        int nExpected;
    };
    // Since the selection starts at 1, an ignored index shows as 1: -2 lies below the range, 3 and
    // 4 above the last valid index 2. The value -1 is accepted and clears the selection; 0 and 2
    // are the two ends of the range.
    const Case cases[] = {{-2, 1}, {3, 1}, {4, 1}, {-1, -1}, {0, 0}, {2, 2}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nIndex);
        const std::unique_ptr<CListModel> pModel = NewModel();
        CListModel& model = *pModel;
        model.AddItems({"a", "b", "c"});
        model.SetSelectedIndex(1);
        model.SetSelectedIndex(c.nIndex);
        EXPECT_EQ(model.GetSelectedIndex(), c.nExpected);
    }
}

TEST_P(ListControlsTest, TheWindowHoldsTheItemsInOrderWithTheSelection)
{
    const std::unique_ptr<CListModel> pModel = NewModel();
    CListModel& model = *pModel;
    // Green appears twice and the words are not in alphabetical order, so dropped duplicates or
    // sorting would show.
    model.AddItems({"Red", "Green", "Blue", "Green"});
    model.SetSelectedIndex(1);
    model.SetSize(SIZE{100, 120});
    Activate(model);
    const HWND h = Hwnd(model);
    EXPECT_EQ(::GetWindowStyle(h), GetParam().dwStyle);
    EXPECT_EQ(::GetWindowExStyle(h) & WS_EX_CLIENTEDGE, GetParam().dwExStyle);
    EXPECT_EQ(GetParam().Items(h), (CStringList{"Red", "Green", "Blue", "Green"}))
        << "filled twice, but once over";
    EXPECT_EQ(GetParam().Selection(h), 1);

    model.AddItem("Black");
    // Index 4 is valid because AddItem has just raised the count to five; with four items the call
    // would have been ignored.
    model.SetSelectedIndex(4);
    EXPECT_EQ(GetParam().Items(h), (CStringList{"Red", "Green", "Blue", "Green", "Black"}));
    EXPECT_EQ(GetParam().Selection(h), 4);
    model.SetSelectedIndex(-1);
    EXPECT_EQ(GetParam().Selection(h), -1);
}

TEST_P(ListControlsTest, PickingAnotherItemRaisesOnceAndTheSameItemNothing)
{
    CEventList events;
    CIndexListener index;
    const std::unique_ptr<CListModel> pModel = NewModel();
    CListModel& model = *pModel;
    model.SetName("lst");
    model.AddItems({"a", "b", "c"});
    model.SetSelectedIndex(0);
    model.SetSize(SIZE{100, 120});
    model.AddListener(&index);
    model.AddListener(&events);
    Activate(model);
    EXPECT_TRUE(events.m_lines.empty()) << "selections written by the model raise nothing";

    ASSERT_TRUE(CInput::Choose(Hwnd(model), 2));
    EXPECT_EQ(model.GetSelectedIndex(), 2);
    EXPECT_EQ(index.m_seen, (std::vector<int>{2})) << "the index is stored before the event";
    // Index 2 is already stored, so choosing it again raises nothing and the log keeps its single
    // line.
    ASSERT_TRUE(CInput::Choose(Hwnd(model), 2));
    EXPECT_EQ(events.m_lines, (std::vector<CString>{CString("lst, ") + GetParam().pszEvent}));

    // The notification is taken even when it changes nothing; other codes are not.
    EXPECT_TRUE(model.HandleCmdMsg(model.GetCtrlId(), 1, nullptr, nullptr));
    EXPECT_FALSE(model.HandleCmdMsg(model.GetCtrlId(), 2, nullptr, nullptr));
    EXPECT_EQ(events.m_lines.size(), 1u);
}

TEST_P(ListControlsTest, LaterItemsFollowTheFirstAndTheModelsOwnListMayBeAddedAgain)
{
    const std::unique_ptr<CListModel> pModel = NewModel();
    CListModel& model = *pModel;
    model.AddItems({"a", "b"});
    model.AddItems({"c"});
    // The model is given its own items; the call must append the three held at that moment, giving
    // six.
    model.AddItems(model.GetItems());
    EXPECT_EQ(model.GetItems(), (CStringList{"a", "b", "c", "a", "b", "c"}));

    model.SetSize(SIZE{100, 120});
    Activate(model);
    // With a window attached, new items must reach it as well: the six already shown stay, and d
    // and e follow as the seventh and eighth.
    model.AddItems({"d", "e"});
    EXPECT_EQ(GetParam().Items(Hwnd(model)), (CStringList{"a", "b", "c", "a", "b", "c", "d", "e"}));
}

TEST_P(ListControlsTest, APooledWindowShowsOnlyTheNextModelsItems)
{
    const std::unique_ptr<CListModel> pFirst = NewModel(), pSecond = NewModel();
    CListModel &first = *pFirst, &second = *pSecond;
    first.AddItems({"1", "2", "3", "4", "5"});
    // The leftovers are chosen to show: five items against two, and a selected index 4 that second
    // does not have.
    first.SetSelectedIndex(4);
    Activate(first);
    const HWND h = Hwnd(first);
    Deactivate(first);
    second.AddItems({"x", "y"});
    Activate(second);
    // The checks below say something about clearing old contents just when the window is the same
    // one, so the test stops otherwise.
    ASSERT_EQ(Hwnd(second), h);
    EXPECT_EQ(GetParam().Items(h), (CStringList{"x", "y"}));
    EXPECT_EQ(GetParam().Selection(h), -1);
}

TEST_P(ListControlsTest, TheLastChoiceIsShownAgainWhenTheGroupReturns)
{
    const std::unique_ptr<CListModel> pModel = NewModel();
    CListModel& model = *pModel;
    model.AddItems({"a", "b", "c"});
    Activate(model);
    ASSERT_TRUE(CInput::Choose(Hwnd(model), 1));
    // The choice is stored in the model, so it outlasts the window's stay in the pool and the next
    // Activate must show index 1.
    Deactivate(model);
    Activate(model);
    EXPECT_EQ(GetParam().Selection(Hwnd(model)), 1);
}
