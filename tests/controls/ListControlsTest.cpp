#include <gtest/gtest.h>

#include "controls/CComboBoxModel.h"
#include "controls/CListBoxModel.h"
#include "tests/controls/ControlTestFixture.h"

using namespace bctest;

namespace
{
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
        const int nCount = static_cast<int>(::SendMessage(h, CB_GETCOUNT));
        for (int i = 0; i < nCount; ++i)
        {
            char buffer[256] = {};
            ::SendMessage(h, CB_GETLBTEXT, static_cast<WPARAM>(i),
                          reinterpret_cast<LPARAM>(buffer));
            items.push_back(buffer);
        }
        return items;
    }
    static int Selection(HWND h) { return static_cast<int>(::SendMessage(h, CB_GETCURSEL)); }
};

struct ListTraits
{
    using Model = CListBoxModel;
    static constexpr const char* kType = "ListBox";
    static constexpr const char* kEvent = "ListBox.SelectedIndexChanged";
    static constexpr DWORD kStyle = 0x50810001;
    static constexpr DWORD kExStyle = WS_EX_CLIENTEDGE;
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
class ListControlsTest : public ControlTest
{
protected:
    using Model = typename Traits::Model;
};

using Kinds = ::testing::Types<ComboTraits, ListTraits>;
TYPED_TEST_SUITE(ListControlsTest, Kinds);

// Reads the model's index while the event is delivered.
class CIndexListener : public IControlListener
{
public:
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

TYPED_TEST(ListControlsTest, ANewModelIsEmptyWithNothingSelected)
{
    typename TestFixture::Model model;
    EXPECT_EQ(model.GetType(), TypeParam::kType);
    EXPECT_TRUE(model.GetItems().empty());
    EXPECT_EQ(model.GetSelectedIndex(), -1);
    model.SetSelectedIndex(0);
    EXPECT_EQ(model.GetSelectedIndex(), -1) << "no item, nothing to select";
}

TYPED_TEST(ListControlsTest, AnIndexOutsideTheItemsIsIgnored)
{
    struct Case
    {
        int nIndex;
        int nExpected;
    };
    const Case cases[] = {{-2, 1}, {3, 1}, {4, 1}, {-1, -1}, {0, 0}, {2, 2}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nIndex);
        typename TestFixture::Model model;
        model.AddItems({"a", "b", "c"});
        model.SetSelectedIndex(1);
        model.SetSelectedIndex(c.nIndex);
        EXPECT_EQ(model.GetSelectedIndex(), c.nExpected);
    }
}

TYPED_TEST(ListControlsTest, TheWindowHoldsTheItemsInOrderWithTheSelection)
{
    typename TestFixture::Model model;
    model.AddItems({"Red", "Green", "Blue", "Green"});
    model.SetSelectedIndex(1);
    model.SetSize(SIZE{100, 120});
    this->Activate(model);
    const HWND h = this->Hwnd(model);
    EXPECT_EQ(::GetWindowStyle(h), TypeParam::kStyle);
    EXPECT_EQ(::GetWindowExStyle(h) & WS_EX_CLIENTEDGE, TypeParam::kExStyle);
    EXPECT_EQ(TypeParam::Items(h), (CStringList{"Red", "Green", "Blue", "Green"}))
        << "filled twice, but once over";
    EXPECT_EQ(TypeParam::Selection(h), 1);

    model.AddItem("Black");
    model.SetSelectedIndex(4);
    EXPECT_EQ(TypeParam::Items(h), (CStringList{"Red", "Green", "Blue", "Green", "Black"}));
    EXPECT_EQ(TypeParam::Selection(h), 4);
    model.SetSelectedIndex(-1);
    EXPECT_EQ(TypeParam::Selection(h), -1);
}

TYPED_TEST(ListControlsTest, PickingAnotherItemRaisesOnceAndTheSameItemNothing)
{
    CEventList events;
    CIndexListener index;
    typename TestFixture::Model model;
    model.SetName("lst");
    model.AddItems({"a", "b", "c"});
    model.SetSelectedIndex(0);
    model.SetSize(SIZE{100, 120});
    model.AddListener(&index);
    model.AddListener(&events);
    this->Activate(model);
    EXPECT_TRUE(events.m_lines.empty()) << "selections written by the model raise nothing";

    ASSERT_TRUE(CInput::Choose(this->Hwnd(model), 2));
    EXPECT_EQ(model.GetSelectedIndex(), 2);
    EXPECT_EQ(index.m_seen, (std::vector<int>{2})) << "the index is stored before the event";
    ASSERT_TRUE(CInput::Choose(this->Hwnd(model), 2));
    EXPECT_EQ(events.m_lines, (std::vector<CString>{CString("lst, ") + TypeParam::kEvent}));

    // The notification is taken even when it changes nothing; other codes are not.
    EXPECT_TRUE(model.HandleCmdMsg(model.GetCtrlId(), 1, nullptr, nullptr));
    EXPECT_FALSE(model.HandleCmdMsg(model.GetCtrlId(), 2, nullptr, nullptr));
    EXPECT_EQ(events.m_lines.size(), 1u);
}

TYPED_TEST(ListControlsTest, APooledWindowShowsOnlyTheNextModelsItems)
{
    typename TestFixture::Model first, second;
    first.AddItems({"1", "2", "3", "4", "5"});
    first.SetSelectedIndex(4);
    this->Activate(first);
    const HWND h = this->Hwnd(first);
    this->Deactivate(first);
    second.AddItems({"x", "y"});
    this->Activate(second);
    ASSERT_EQ(this->Hwnd(second), h);
    EXPECT_EQ(TypeParam::Items(h), (CStringList{"x", "y"}));
    EXPECT_EQ(TypeParam::Selection(h), -1);
}

TYPED_TEST(ListControlsTest, TheLastChoiceIsShownAgainWhenTheGroupReturns)
{
    typename TestFixture::Model model;
    model.AddItems({"a", "b", "c"});
    this->Activate(model);
    ASSERT_TRUE(CInput::Choose(this->Hwnd(model), 1));
    this->Deactivate(model);
    this->Activate(model);
    EXPECT_EQ(TypeParam::Selection(this->Hwnd(model)), 1);
}
