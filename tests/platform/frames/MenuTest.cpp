/*
 * Tests menus through both the handle functions and the CMenu wrapper: loading from resources,
 * item state, lifetime, editing, tracking, and the bar on a window. The fixture registers two menu
 * resources and creates an owner window before a test body runs, then destroys the window
 * afterwards. Tracking tests script the user's choice through CHeadlessServices, and the owner
 * records the messages that result. Menu handles taken directly by a test are its own to destroy,
 * while a CMenu object destroys what it still holds. The resource table and window system are
 * process-wide, so tests undo the settings they change there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/core/CWindowSystem.h"
#include "platform/core/CWnd.h"
#include "platform/frames/CMenu.h"
#include "platform/frames/Resources.h"
#include "platform/headless/CHeadlessServices.h"

namespace
{
constexpr UINT kMenuBar = 61101;
constexpr UINT kContextMenu = 61102;

// A plain command: no children, and the last field false to mark it as not being a pop-up.
MenuItemDef Item(const char* text, UINT nId)
{
    return MenuItemDef{text, nId, {}, false};
}
// A pop-up carries id 0 because it has no command of its own. The last field is set explicitly, so
// it does not depend on whether the list of items is empty.
MenuItemDef Popup(const char* text, std::vector<MenuItemDef> items)
{
    return MenuItemDef{text, 0, std::move(items), true};
}

// Runs before each test, so the same two ids are registered repeatedly within one process. The
// default-constructed MenuItemDef between Open and Exit is the separator, and "Deep" sits two
// pop-ups down (View, then More) to exercise searches at depth.
void AddMenus()
{
    CResources::Instance().AddMenu(
        MenuDef{kMenuBar,
                {Popup("&File", {Item("&Open...", 100), MenuItemDef{}, Item("E&xit", 101)}),
                 Popup("&View", {Item("&Toolbar", 200), Popup("&More", {Item("Deep", 300)})})}});
    // The resource's top level holds one pop-up, and the commands are inside it. That is why the
    // tracking tests call GetSubMenu(0) first.
    CResources::Instance().AddMenu(MenuDef{
        kContextMenu, {Popup("Context Menu", {Item("Count", 32771), Item("Clear", 32772)})}});
}

// The string starts empty, so an item that is not found reads as "".
CString TextOf(HMENU hMenu, UINT nItem, UINT nFlags)
{
    CString str;
    CMenu::FromHandle(hMenu)->GetMenuString(nItem, str, nFlags);
    return str;
}

// The owner of a pop-up menu: what it hears, in order.
class COwnerWnd : public CWnd
{
public:
    struct Heard
    {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<Heard> heard;
    // Optional hook, run while WM_INITMENUPOPUP is being handled, so a test can change the menu at
    // that moment.
    std::function<void(HMENU)> pfnInitPopup;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Other window messages are left out, so positions in the list can be checked exactly.
        // Recording comes before the hook and the base class, which keeps the order of arrival
        // even if either of them causes further messages.
        if (message == WM_COMMAND || message == WM_INITMENUPOPUP)
            heard.push_back(Heard{message, wParam, lParam});
        if (message == WM_INITMENUPOPUP && pfnInitPopup)
            pfnInitPopup(reinterpret_cast<HMENU>(wParam));
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class MenuTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AddMenus();
        // A failed assertion here makes the test framework skip the test body, so tests may rely
        // on the window existing.
        ASSERT_TRUE(m_owner.CreateEx(0, nullptr, "owner", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 300,
                                     200, nullptr, 0));
    }
    void TearDown() override { m_owner.DestroyWindow(); }
    // The framework builds a new fixture for each test, so the list of heard messages does not
    // carry over between tests.
    COwnerWnd m_owner;
};
} // namespace

TEST_F(MenuTest, AMenuResourceBecomesABarWithItsPopUpsAsSubMenus)
{
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(kMenuBar));
    EXPECT_EQ(menu.GetMenuItemCount(), 2u);
    EXPECT_EQ(menu.GetMenuItemID(0), kMenuItemNotFound); // a pop-up has no command
    EXPECT_EQ(TextOf(menu, 1, MF_BYPOSITION), "&View");

    CMenu* pFile = menu.GetSubMenu(0);
    ASSERT_NE(pFile, nullptr);
    EXPECT_EQ(pFile->GetMenuItemCount(), 3u);
    EXPECT_EQ(pFile->GetMenuItemID(0), 100u);
    EXPECT_EQ(pFile->GetMenuItemID(1), 0u); // separator
    EXPECT_EQ(pFile->GetMenuItemID(2), 101u);
    // Position 3 is one past the last of the three items.
    EXPECT_EQ(pFile->GetMenuItemID(3), kMenuItemNotFound);
    EXPECT_EQ(menu.GetSubMenu(0), pFile) << "one wrapper per handle";
    // The wrapper that GetSubMenu hands out is not a permanent one. The bar differs: its handle is
    // held by a CMenu object, so looking it up gives that very object.
    EXPECT_EQ(CMenu::FromHandlePermanent(*pFile), nullptr);
    EXPECT_EQ(CMenu::FromHandle(menu), &menu);

    // By command, items of sub-menus at any depth are found.
    EXPECT_EQ(TextOf(menu, 300, MF_BYCOMMAND), "Deep");
    EXPECT_EQ(TextOf(menu, 999, MF_BYCOMMAND), "");
    const std::vector<MenuItemInfo> items = GetMenuItems(*pFile);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_TRUE(items[1].bSeparator);
    EXPECT_EQ(items[2].strText, "E&xit");
    EXPECT_EQ(menu.GetSubMenu(5), nullptr);
    // No resource is registered under this id, so loading yields a null handle.
    EXPECT_EQ(LoadMenu(60999), nullptr);
}

TEST_F(MenuTest, EnableAndCheckAnswerThePreviousStateAndShowInTheItems)
{
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(kMenuBar));
    const HMENU hView = GetSubMenu(menu, 1);
    // Only growth of the revision is checked further down, not by how much, because the number of
    // steps per call is not part of what is tested.
    const unsigned long nBefore = GetMenuRevision();
    // Each call returns the state before it. Item 200 starts enabled, so graying answers
    // MF_ENABLED, and enabling it again answers MF_GRAYED.
    EXPECT_EQ(menu.EnableMenuItem(200, MF_BYCOMMAND | MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(menu.EnableMenuItem(200, MF_BYCOMMAND | MF_ENABLED), MF_GRAYED);
    EXPECT_EQ(menu.CheckMenuItem(200, MF_BYCOMMAND | MF_CHECKED), MF_UNCHECKED);
    // Position 0 of View is command 200, which the previous line checked through the bar. The
    // answer MF_CHECKED shows that both ways of addressing reach the same item.
    EXPECT_EQ(CheckMenuItem(hView, 0, MF_BYPOSITION | MF_CHECKED), MF_CHECKED);
    EXPECT_EQ(menu.EnableMenuItem(999, MF_BYCOMMAND | MF_GRAYED), kMenuItemNotFound);
    EXPECT_GT(GetMenuRevision(), nBefore);

    const std::vector<MenuItemInfo> items = GetMenuItems(hView);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_TRUE(items[0].bEnabled);
    EXPECT_TRUE(items[0].bChecked);
    EXPECT_NE(items[1].hSubMenu, nullptr);
    // Enabled is the zero value, so an enabled, checked item reports MF_CHECKED alone.
    EXPECT_EQ(menu.GetMenuState(200, MF_BYCOMMAND), MF_CHECKED);
}

TEST_F(MenuTest, DestroyedMenusAndTheirSubMenusAreNeverValidAgain)
{
    const HMENU hBar = LoadMenu(kMenuBar);
    const HMENU hView = GetSubMenu(hBar, 1);
    const HMENU hMore = GetSubMenu(hView, 1);
    // Taken while the menu still exists, so that the wrapper can be examined after the handle has
    // gone stale.
    CMenu* pView = CMenu::FromHandle(hView);
    ASSERT_TRUE(IsMenu(hMore));
    EXPECT_TRUE(DestroyMenu(hBar));
    // Only the bar was destroyed, yet the menus one and two levels below must fail in the same
    // way.
    for (HMENU h : {hBar, hView, hMore})
    {
        EXPECT_FALSE(IsMenu(h));
        EXPECT_EQ(GetMenuItemCount(h), -1);
        EXPECT_EQ(EnableMenuItem(h, 200, MF_GRAYED), kMenuItemNotFound);
        EXPECT_FALSE(AppendMenu(h, MF_STRING, 1, "x"));
    }
    EXPECT_FALSE(DestroyMenu(hBar));
    // A wrapper that a caller still holds answers as its stale handle does.
    EXPECT_EQ(pView->m_hMenu, nullptr);
    // The count of -1 comes back through an unsigned return type, hence the cast.
    EXPECT_EQ(pView->GetMenuItemCount(), static_cast<UINT>(-1));
    const HMENU hAgain = LoadMenu(kMenuBar);
    // The new bar is compared with all three old handles, since reusing a sub-menu's value would
    // also bring a stale handle back to life.
    EXPECT_NE(hAgain, hBar);
    EXPECT_NE(hAgain, hView);
    EXPECT_NE(hAgain, hMore);
    DestroyMenu(hAgain);
}

TEST_F(MenuTest, AMenuObjectDestroysTheMenuItHoldsButNotADetachedOne)
{
    HMENU hHeld = nullptr;
    HMENU hDetached = nullptr;
    {
        // The inner block makes both destructors run before the handles are checked.
        CMenu held;
        ASSERT_TRUE(held.Attach(LoadMenu(kContextMenu)));
        EXPECT_FALSE(held.Attach(LoadMenu(kContextMenu))) << "already holds one";
        hHeld = held;
        CMenu detached;
        ASSERT_TRUE(detached.CreatePopupMenu());
        // Detach gives up ownership, so the test must destroy this menu itself at the end.
        hDetached = detached.Detach();
    }
    EXPECT_FALSE(IsMenu(hHeld));
    EXPECT_TRUE(IsMenu(hDetached));
    EXPECT_EQ(CMenu::FromHandlePermanent(hDetached), nullptr);
    DestroyMenu(hDetached);
}

TEST_F(MenuTest, ItemsCanBeAddedInsertedRemovedAndDeleted)
{
    const HMENU hBar = CreateMenu();
    const HMENU hPopup = CreatePopupMenu();
    ASSERT_TRUE(AppendMenu(hPopup, MF_STRING, 10, "Ten"));
    ASSERT_TRUE(AppendMenu(hPopup, MF_STRING, 30, "Thirty"));
    // By command, the new item goes in front of the item with id 30: 10, 30 becomes 10, 20, 30.
    // The separator then goes in at position 0, giving ids 0, 10, 20, 30.
    ASSERT_TRUE(InsertMenu(hPopup, 30, MF_BYCOMMAND | MF_STRING, 20, "Twenty"));
    ASSERT_TRUE(InsertMenu(hPopup, 0, MF_BYPOSITION | MF_SEPARATOR));
    // With MF_POPUP the id argument carries a menu handle instead of a command. A value that is no
    // menu is refused, as the next check shows.
    ASSERT_TRUE(AppendMenu(hBar, MF_POPUP, HandleValue(hPopup), "&Window"));
    EXPECT_FALSE(AppendMenu(hBar, MF_POPUP, 12345, "not a menu"));
    std::vector<UINT> ids;
    for (int i = 0; i < GetMenuItemCount(hPopup); ++i)
        ids.push_back(GetMenuItemID(hPopup, i));
    EXPECT_EQ(ids, (std::vector<UINT>{0, 10, 20, 30}));

    EXPECT_TRUE(RemoveMenu(hBar, 20, MF_BYCOMMAND)); // found in the sub-menu
    EXPECT_EQ(GetMenuItemCount(hPopup), 3);
    EXPECT_TRUE(RemoveMenu(hBar, 0, MF_BYPOSITION));
    EXPECT_TRUE(IsMenu(hPopup)) << "removing keeps the sub-menu";
    ASSERT_TRUE(AppendMenu(hBar, MF_POPUP, HandleValue(hPopup), "&Window"));
    EXPECT_TRUE(DeleteMenu(hBar, 0, MF_BYPOSITION));
    EXPECT_FALSE(IsMenu(hPopup)) << "deleting destroys it";
    // The bar's only item is already gone, so position 0 no longer exists.
    EXPECT_FALSE(DeleteMenu(hBar, 0, MF_BYPOSITION));
    DestroyMenu(hBar);
}

TEST_F(MenuTest, TrackPopupMenuSendsWhatWasChosenToTheOwner)
{
    // nAnswer is the choice scripted for the user. expectedResult is typed BOOL but holds the
    // command id when TPM_RETURNCMD is given. Otherwise it is TRUE even when nothing was chosen,
    // so it cannot be used to detect a choice.
    struct Case
    {
        const char* name;
        UINT nAnswer;
        UINT nFlags;
        bool bDisable;
        BOOL expectedResult;
        UINT expectedCommand; // 0: none sent
    } cases[] = {
        {"chosen", 32772, TPM_LEFTALIGN | TPM_RIGHTBUTTON, false, TRUE, 32772},
        {"nothing chosen", 0, TPM_LEFTALIGN | TPM_RIGHTBUTTON, false, TRUE, 0},
        {"disabled item", 32771, TPM_LEFTALIGN | TPM_RIGHTBUTTON, true, TRUE, 0},
        {"not in the menu", 57600, TPM_LEFTALIGN | TPM_RIGHTBUTTON, false, TRUE, 0},
        {"returned instead", 32771, TPM_RETURNCMD, false, 32771, 0},
    };
    for (const Case& c : cases)
    {
        CHeadlessServices services;
        services.QueuePopupMenuAnswer(c.nAnswer);
        // The owner is shared by all cases, so messages from the previous one have to be dropped.
        m_owner.heard.clear();
        // The owner brings the items in line when it hears of the pop-up, before it shows.
        m_owner.pfnInitPopup = [&c](HMENU hMenu)
        {
            if (c.bDisable)
                EnableMenuItem(hMenu, 32771, MF_BYCOMMAND | MF_GRAYED);
        };
        // Loaded anew for each case. The "disabled item" case grays 32771 and "returned instead"
        // later chooses the same id, which must be enabled by then.
        CMenu menu;
        ASSERT_TRUE(menu.LoadMenu(kContextMenu));
        CMenu* pPopup = menu.GetSubMenu(0);
        EXPECT_EQ(pPopup->TrackPopupMenu(c.nFlags, 40, 50, &m_owner), c.expectedResult) << c.name;
        ASSERT_GE(m_owner.heard.size(), 1u) << c.name;
        // The owner hears of the pop-up before any command. For "disabled item" the hook grays
        // 32771 at this point, so the scripted answer is rejected and no WM_COMMAND follows.
        EXPECT_EQ(m_owner.heard[0].message, static_cast<UINT>(WM_INITMENUPOPUP));
        EXPECT_EQ(m_owner.heard[0].wParam, reinterpret_cast<WPARAM>(pPopup->m_hMenu));
        if (c.expectedCommand)
        {
            ASSERT_EQ(m_owner.heard.size(), 2u) << c.name;
            EXPECT_EQ(m_owner.heard[1].message, static_cast<UINT>(WM_COMMAND));
            EXPECT_EQ(m_owner.heard[1].wParam, MAKEWPARAM(c.expectedCommand, 0));
            EXPECT_EQ(m_owner.heard[1].lParam, 0);
        }
        else
            EXPECT_EQ(m_owner.heard.size(), 1u) << c.name;
        ASSERT_EQ(services.PopupMenus().size(), 1u);
        EXPECT_EQ(services.PopupMenus()[0].x, 40);
        EXPECT_EQ(services.PopupMenus()[0].y, 50);
    }
    // The hook refers to an element of the local array, which ends with this function, while the
    // owner lives on until after TearDown.
    m_owner.pfnInitPopup = nullptr;
}

TEST_F(MenuTest, WithoutServicesNothingIsChosen)
{
    // Precondition: an installed service object would supply answers and defeat the test.
    ASSERT_EQ(CWindowSystem::Instance().Services(), nullptr);
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(kContextMenu));
    EXPECT_FALSE(menu.GetSubMenu(0)->TrackPopupMenu(TPM_RETURNCMD, 0, 0, &m_owner));
    // Other messages are allowed here; only a command would mean that something was chosen.
    for (const COwnerWnd::Heard& h : m_owner.heard)
        EXPECT_NE(h.message, static_cast<UINT>(WM_COMMAND));
}

TEST_F(MenuTest, AMenuBarTakesItsHeightFromTheClientArea)
{
    CRect before;
    m_owner.GetClientRect(&before);
    const HMENU hBar = LoadMenu(kMenuBar);
    ASSERT_TRUE(SetMenu(m_owner, hBar));
    EXPECT_EQ(GetMenu(m_owner), hBar);
    CRect after;
    m_owner.GetClientRect(&after);
    EXPECT_LT(after.Height(), before.Height());
    EXPECT_EQ(after.Width(), before.Width());

    const HWND hChild = CreateWindowEx(0, kDefaultWndClass, "", WS_CHILD, 0, 0, 5, 5, m_owner, 1);
    // A child window cannot carry a menu bar, so the call fails and its menu stays null.
    EXPECT_FALSE(SetMenu(hChild, hBar));
    EXPECT_EQ(GetMenu(hChild), nullptr);
    // The bar is taken off the window before it is destroyed, so the window does not keep a dead
    // handle.
    ASSERT_TRUE(SetMenu(m_owner, nullptr));
    DestroyMenu(hBar);
}

TEST_F(MenuTest, EveryChangeToAMenuOnTheBarReachesTheJournalOfItsWindow)
{
    const HMENU hBar = LoadMenu(kMenuBar);
    ASSERT_TRUE(SetMenu(m_owner, hBar));
    // The sub-menu of a sub-menu: View, then More.
    const HMENU hDeep = GetSubMenu(GetSubMenu(hBar, 1), 1);
    ASSERT_NE(hDeep, nullptr);
    const HMENU hElsewhere = CreatePopupMenu();
    CWindowSystem& system = CWindowSystem::Instance();
    system.SetJournalEnabled(true);
    // Discards what was journaled before the changes under test.
    system.TakeJournal();
    // Taking the journal also empties it, so each call sees only what happened since the last.
    // Entries of other kinds or for other windows are ignored.
    const auto bJournaled = [&]
    {
        const std::vector<JournalEntry> journal = system.TakeJournal();
        return std::any_of(journal.begin(), journal.end(),
                           [&](const JournalEntry& e)
                           { return e.kind == EChange::Style && e.hWnd == m_owner.m_hWnd; });
    };

    // The order matters, as each step works on what the last one left. The deep menu goes from 300
    // to 300, 301, then 302, 300, 301, back to 300, 301 after the removal, and to 301 after the
    // delete. Destroying it must come after these.
    struct Change
    {
        const char* pszWhat;
        std::function<void()> make;
    } changes[] = {
        {"enable", [&] { EnableMenuItem(hBar, 100, MF_BYCOMMAND | MF_GRAYED); }},
        {"check", [&] { CheckMenuItem(hDeep, 300, MF_BYCOMMAND | MF_CHECKED); }},
        {"append", [&] { AppendMenu(hDeep, MF_STRING, 301, "Deeper"); }},
        {"insert", [&] { InsertMenu(hDeep, 0, MF_BYPOSITION | MF_STRING, 302, "First"); }},
        {"remove", [&] { RemoveMenu(hBar, 302, MF_BYCOMMAND); }},
        {"delete", [&] { DeleteMenu(hDeep, 0, MF_BYPOSITION); }},
        {"destroy a sub-menu", [&] { DestroyMenu(hDeep); }},
        {"redraw the bar", [&] { DrawMenuBar(m_owner); }},
    };
    for (const Change& change : changes)
    {
        change.make();
        EXPECT_TRUE(bJournaled()) << change.pszWhat;
    }
    // A menu that no bar shows concerns no window.
    AppendMenu(hElsewhere, MF_STRING, 400, "Loose");
    EXPECT_FALSE(bJournaled());

    // The window system is shared by the whole process, so journaling is switched off and emptied
    // before the cleanup below.
    system.SetJournalEnabled(false);
    system.TakeJournal();
    SetMenu(m_owner, nullptr);
    DestroyMenu(hBar);
    DestroyMenu(hElsewhere);
}
