/*
 * Runs one parameterised test over a table of cases, each pairing a control class and style with a
 * preparing step, a changing step and the kind of entry expected. The steps are raw function
 * pointers that reach the control through window messages, so a row needs no control object and no
 * state of its own. The journal belongs to the single CWindowSystem instance and is shared by the
 * windows of a test, so the check matches on both the kind and the window handle. Reading the
 * journal also empties it, which makes the order of prepare, empty, change and count essential.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/controls/CButton.h"
#include "platform/controls/CComboBox.h"
#include "platform/controls/CEdit.h"
#include "platform/controls/CIPAddressCtrl.h"
#include "platform/controls/CListBox.h"
#include "platform/controls/CSliderCtrl.h"
#include "platform/controls/CSpinButtonCtrl.h"
#include "platform/controls/CTreeCtrl.h"
#include "platform/controls/StandardClasses.h"
#include "tests/platform/controls/ControlTest.h"

// Every kind of change a control class makes to what it shows reaches the change journal, so
// that a presenter never shows stale state: for each, the control is set up, the journal
// emptied, the change made, and the journal must name the control with the change's kind.

namespace
{
// An aggregate, so the table can fill it with braces. The two steps are plain function pointers: a
// free function or a lambda without captures fits, a capturing lambda does not compile.
struct JournalCase
{
    const char* pszName;
    const char* pszClass;
    DWORD dwStyle;
    void (*setUp)(HWND);
    void (*change)(HWND);
    // One row holds one kind. A change that must be journalled under two kinds takes two rows, as
    // CB_SETCURSEL does in ComboSelection (State) and ComboTextOfTheSelection (Text).
    EChange kind;
};

// Fills setUp where a fresh control will do. The test calls setUp without checking it, so a null
// pointer there would crash.
void Nothing(HWND) {}

// Drops the message's result, so a change the control refuses shows up only as a missing journal
// entry.
void Send(HWND hWnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    SendMessage(hWnd, message, wParam, lParam);
}

// Passes the address itself, not a copy. The string must last until SendMessage returns, which the
// literals in the table do.
LPARAM Text(const char* psz)
{
    return reinterpret_cast<LPARAM>(psz);
}

// Serves list boxes and combo boxes alike. The two classes use different message numbers for
// adding a string, so the class name decides; any class other than the combo box is treated as a
// list box.
void AddThreeItems(HWND hWnd)
{
    const bool bCombo = CString(GetClassName(hWnd)) == WC_COMBOBOX;
    for (const char* psz : {"one", "two", "three"})
        Send(hWnd, bCombo ? CB_ADDSTRING : LB_ADDSTRING, 0, Text(psz));
}

// MakeControl gives a control a height of 60, so twelve rows would have to be no more than 5 high
// to fit. The overflow gives LB_SETTOPINDEX somewhere to scroll to.
void AddTwelveItems(HWND hWnd)
{
    for (int i = 0; i < 12; ++i)
        Send(hWnd, LB_ADDSTRING, 0, Text("row"));
}

// Appends an item after its last sibling and returns its handle, which can be the parent of the
// next call.
HTREEITEM InsertTreeItem(HWND hWnd, HTREEITEM hParent, const char* pszText)
{
    TVINSERTSTRUCT insert;
    insert.hParent = hParent;
    insert.hInsertAfter = TVI_LAST;
    // The mask tells the tree that pszText is the one item member to read; another member filled
    // in here needs its flag added as well.
    insert.item.mask = TVIF_TEXT;
    insert.item.pszText = pszText;
    return reinterpret_cast<HTREEITEM>(
        SendMessage(hWnd, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&insert)));
}

void InsertRootWithChild(HWND hWnd)
{
    // The inner call runs first and its handle becomes the child's parent. The root is left
    // collapsed, so expanding it or bringing the child into view has something to change.
    InsertTreeItem(hWnd, InsertTreeItem(hWnd, TVI_ROOT, "root"), "child");
}

// Looks the handle up again when the change runs, because setUp returns nothing that could carry
// it over. The type is LPARAM so that the result can go straight into the next message.
LPARAM RootItem(HWND hWnd)
{
    return SendMessage(hWnd, TVM_GETNEXTITEM, TVGN_ROOT, 0);
}

LPARAM ChildOfRoot(HWND hWnd)
{
    return SendMessage(hWnd, TVM_GETNEXTITEM, TVGN_CHILD, RootItem(hWnd));
}

void SetRangeToTen(HWND hWnd)
{
    // The up-down message takes the upper bound in the low word and the lower bound in the high
    // word, so this is 0 to 10. TBM_SETRANGE in the table is the other way round: MAKELPARAM(5,
    // 50) means 5 to 50.
    Send(hWnd, UDM_SETRANGE, 0, MAKELPARAM(10, 0));
}

// Asks for a navigation, which is journalled as Navigation. The arrival at a page is a separate
// event, sent with BCM_INPUT_NAVIGATED and journalled as State. The arguments may live on the
// stack because SendMessage returns only after the message is handled.
void GoHome(HWND hWnd)
{
    InvokeArgs args;
    args.dispid = 102;
    args.wFlags = DISPATCH_METHOD;
    Send(hWnd, BCM_INVOKE, 0, reinterpret_cast<LPARAM>(&args));
}

const DWORD kList = LBS_NOTIFY;
// This style has no edit field, so the text shown is that of the selected item. That is why a
// selection also counts as a Text change, and why ComboTextThatSelects sends "two", the text of an
// existing item.
const DWORD kCombo = CBS_DROPDOWNLIST;

const JournalCase kCases[] = {
    {"ButtonMark", WC_BUTTON, BS_AUTOCHECKBOX, Nothing,
     [](HWND h) { Send(h, BM_SETCHECK, BST_CHECKED); }, EChange::State},
    {"ButtonPushedLook", WC_BUTTON, BS_PUSHBUTTON, Nothing,
     [](HWND h) { Send(h, BM_SETSTATE, TRUE); }, EChange::State},
    {"ButtonKind", WC_BUTTON, BS_PUSHBUTTON, Nothing,
     [](HWND h) { Send(h, BM_SETSTYLE, BS_CHECKBOX, TRUE); }, EChange::Style},
    {"ButtonCaption", WC_BUTTON, BS_PUSHBUTTON, Nothing,
     [](HWND h) { Send(h, WM_SETTEXT, 0, Text("new")); }, EChange::Text},
    {"StaticText", WC_STATIC, 0, Nothing, [](HWND h) { Send(h, WM_SETTEXT, 0, Text("new")); },
     EChange::Text},

    {"EditText", WC_EDIT, 0, Nothing, [](HWND h) { Send(h, WM_SETTEXT, 0, Text("new")); },
     EChange::Text},
    {"EditSelection", WC_EDIT, 0, [](HWND h) { Send(h, WM_SETTEXT, 0, Text("abc")); },
     [](HWND h) { Send(h, EM_SETSEL, 0, 2); }, EChange::State},
    {"EditReplacedSelection", WC_EDIT, 0, Nothing,
     [](HWND h) { Send(h, EM_REPLACESEL, 0, Text("typed")); }, EChange::Text},
    {"EditReadOnly", WC_EDIT, 0, Nothing, [](HWND h) { Send(h, EM_SETREADONLY, TRUE); },
     EChange::Style},
    {"EditPersonsText", WC_EDIT, 0, Nothing,
     [](HWND h) { Send(h, BCM_INPUT_EDIT_TEXT, 0, Text("pasted")); }, EChange::Text},

    {"ListAddedItem", WC_LISTBOX, kList, Nothing,
     [](HWND h) { Send(h, LB_ADDSTRING, 0, Text("one")); }, EChange::State},
    {"ListInsertedItem", WC_LISTBOX, kList, AddThreeItems,
     [](HWND h) { Send(h, LB_INSERTSTRING, 1, Text("new")); }, EChange::State},
    {"ListDeletedItem", WC_LISTBOX, kList, AddThreeItems,
     [](HWND h) { Send(h, LB_DELETESTRING, 1); }, EChange::State},
    {"ListEmptied", WC_LISTBOX, kList, AddThreeItems, [](HWND h) { Send(h, LB_RESETCONTENT); },
     EChange::State},
    {"ListSelection", WC_LISTBOX, kList, AddThreeItems, [](HWND h) { Send(h, LB_SETCURSEL, 2); },
     EChange::State},
    {"ListScrolled", WC_LISTBOX, kList, AddTwelveItems, [](HWND h) { Send(h, LB_SETTOPINDEX, 6); },
     EChange::State},
    {"ListHorizontalExtent", WC_LISTBOX, kList, Nothing,
     [](HWND h) { Send(h, LB_SETHORIZONTALEXTENT, 300); }, EChange::State},
    {"ListPersonsChoice", WC_LISTBOX, kList, AddThreeItems,
     [](HWND h) { Send(h, BCM_INPUT_CHOOSE, 1); }, EChange::State},

    {"ComboAddedItem", WC_COMBOBOX, kCombo, Nothing,
     [](HWND h) { Send(h, CB_ADDSTRING, 0, Text("one")); }, EChange::State},
    {"ComboInsertedItem", WC_COMBOBOX, kCombo, AddThreeItems,
     [](HWND h) { Send(h, CB_INSERTSTRING, 1, Text("new")); }, EChange::State},
    {"ComboDeletedItem", WC_COMBOBOX, kCombo, AddThreeItems,
     [](HWND h) { Send(h, CB_DELETESTRING, 1); }, EChange::State},
    {"ComboEmptied", WC_COMBOBOX, kCombo, AddThreeItems, [](HWND h) { Send(h, CB_RESETCONTENT); },
     EChange::State},
    {"ComboSelection", WC_COMBOBOX, kCombo, AddThreeItems, [](HWND h) { Send(h, CB_SETCURSEL, 2); },
     EChange::State},
    {"ComboTextOfTheSelection", WC_COMBOBOX, kCombo, AddThreeItems,
     [](HWND h) { Send(h, CB_SETCURSEL, 2); }, EChange::Text},
    {"ComboTextThatSelects", WC_COMBOBOX, kCombo, AddThreeItems,
     [](HWND h) { Send(h, WM_SETTEXT, 0, Text("two")); }, EChange::Text},
    {"ComboDroppedDown", WC_COMBOBOX, kCombo, AddThreeItems,
     [](HWND h) { Send(h, CB_SHOWDROPDOWN, TRUE); }, EChange::State},
    {"ComboPersonsChoice", WC_COMBOBOX, kCombo, AddThreeItems,
     [](HWND h) { Send(h, BCM_INPUT_CHOOSE, 1); }, EChange::State},

    {"TreeInsertedItem", WC_TREEVIEW, 0, Nothing,
     [](HWND h) { InsertTreeItem(h, TVI_ROOT, "root"); }, EChange::State},
    {"TreeDeletedItem", WC_TREEVIEW, 0, InsertRootWithChild,
     [](HWND h) { Send(h, TVM_DELETEITEM, 0, ChildOfRoot(h)); }, EChange::State},
    {"TreeExpandedItem", WC_TREEVIEW, 0, InsertRootWithChild,
     [](HWND h) { Send(h, TVM_EXPAND, TVE_EXPAND, RootItem(h)); }, EChange::State},
    {"TreeSelection", WC_TREEVIEW, 0, InsertRootWithChild,
     [](HWND h) { Send(h, TVM_SELECTITEM, TVGN_CARET, RootItem(h)); }, EChange::State},
    {"TreeItemBroughtIntoView", WC_TREEVIEW, 0, InsertRootWithChild,
     [](HWND h) { Send(h, TVM_ENSUREVISIBLE, 0, ChildOfRoot(h)); }, EChange::State},
    {"TreePersonsChoice", WC_TREEVIEW, 0, InsertRootWithChild,
     [](HWND h) { Send(h, BCM_INPUT_SELECT_ITEM, 0, RootItem(h)); }, EChange::State},

    {"TrackbarPosition", WC_TRACKBAR, 0, Nothing, [](HWND h) { Send(h, TBM_SETPOS, TRUE, 40); },
     EChange::State},
    {"TrackbarRange", WC_TRACKBAR, 0, Nothing,
     [](HWND h) { Send(h, TBM_SETRANGE, TRUE, MAKELPARAM(5, 50)); }, EChange::State},
    {"TrackbarMinimum", WC_TRACKBAR, 0, Nothing, [](HWND h) { Send(h, TBM_SETRANGEMIN, TRUE, 5); },
     EChange::State},
    {"TrackbarMaximum", WC_TRACKBAR, 0, Nothing, [](HWND h) { Send(h, TBM_SETRANGEMAX, TRUE, 50); },
     EChange::State},
    {"TrackbarTicks", WC_TRACKBAR, 0, Nothing, [](HWND h) { Send(h, TBM_SETTICFREQ, 10); },
     EChange::State},
    {"TrackbarPersonsSlide", WC_TRACKBAR, 0, Nothing, [](HWND h) { Send(h, BCM_INPUT_SLIDE, 30); },
     EChange::State},

    {"UpDownRange", WC_UPDOWN, 0, Nothing, SetRangeToTen, EChange::State},
    {"UpDownPosition", WC_UPDOWN, 0, SetRangeToTen, [](HWND h) { Send(h, UDM_SETPOS, 0, 5); },
     EChange::State},
    {"UpDownPersonsSpin", WC_UPDOWN, 0, SetRangeToTen, [](HWND h) { Send(h, BCM_INPUT_SPIN, 1); },
     EChange::State},

    {"IpAddressFields", WC_IPADDRESS, 0, Nothing,
     [](HWND h) { Send(h, IPM_SETADDRESS, 0, MAKEIPADDRESS(10, 0, 0, 1)); }, EChange::State},
    {"IpAddressText", WC_IPADDRESS, 0, Nothing,
     [](HWND h) { Send(h, IPM_SETADDRESS, 0, MAKEIPADDRESS(10, 0, 0, 1)); }, EChange::Text},
    {"IpAddressCleared", WC_IPADDRESS, 0,
     [](HWND h) { Send(h, IPM_SETADDRESS, 0, MAKEIPADDRESS(10, 0, 0, 1)); },
     [](HWND h) { Send(h, IPM_CLEARADDRESS); }, EChange::State},
    {"IpAddressPersonsField", WC_IPADDRESS, 0, Nothing,
     [](HWND h) { Send(h, BCM_INPUT_FIELD, 2, Text("42")); }, EChange::State},

    {"WebViewNavigationRequest", WC_WEBVIEW, 0, Nothing, GoHome, EChange::Navigation},
    {"WebViewNavigated", WC_WEBVIEW, 0, Nothing,
     [](HWND h) { Send(h, BCM_INPUT_NAVIGATED, 0, Text("https://example.org/")); }, EChange::State},
};

// ControlTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ControlJournal : public ControlTest, public ::testing::WithParamInterface<JournalCase>
{
};
} // namespace

TEST_P(ControlJournal, HoldsTheChangeOnceItIsMade)
{
    const JournalCase& c = GetParam();
    const HWND hWnd = MakeControl(c.pszClass, c.dwStyle, 100);
    ASSERT_TRUE(IsWindow(hWnd));
    c.setUp(hWnd);
    // AddThreeItems and the other preparing steps make State changes themselves. Without this,
    // ListDeletedItem would pass on the entries left by adding its items.
    ForgetJournal();
    c.change(hWnd);
    // At least one, because a row claims that the change is announced, not how often. The call
    // empties the journal, so a second kind could not be counted after it.
    EXPECT_GE(Recorded(c.kind, hWnd), 1);
}

// Names each test after its row instead of its index. Names must be unique and made of letters,
// digits and underscores, or the suite fails to register.
INSTANTIATE_TEST_SUITE_P(EveryKindOfChange, ControlJournal, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<JournalCase>& info)
                         { return std::string(info.param.pszName); });
