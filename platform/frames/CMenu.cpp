/*
 * Keeps every menu in one process-wide table keyed by handle, and implements both the handle
 * functions and the CMenu wrapper on top of it. A menu is a list of items, and a pop-up item
 * refers to its sub-menu by handle only, so walks through a menu tree look each level up again and
 * stop at a fixed depth. Edits go through Changed, which raises a revision number and notifies the
 * windows whose bar holds the edited menu. CMenu objects map to handles in two ways: attached ones
 * own their menu, while temporary ones made by FromHandle merely refer to it.
 */
#include "platform/frames/CMenu.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <unordered_map>

#include "platform/core/CInput.h"
#include "platform/core/CNeverDestroyed.h"
#include "platform/core/CWindowSystem.h"
#include "platform/core/CWnd.h"
#include "platform/core/IPlatformServices.h"
#include "platform/frames/Resources.h"

namespace
{
// One line of a menu. A separator keeps neither text nor command, a pop-up keeps text and a
// sub-menu handle, and a plain item keeps text and a command.
struct MenuItem
{
    CString strText;
    UINT nId = 0;
    UINT nFlags = 0; // MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_POPUP, MF_SEPARATOR
    // Set for MF_POPUP items only. It can go stale when the sub-menu is destroyed on its own, so
    // users look it up again.
    HMENU hSubMenu = nullptr;
};

struct MenuData
{
    std::vector<MenuItem> items;
    bool bPopup = false;
};

// Wraps a handle without owning it: m_bTemporary stops the CMenu destructor from destroying the
// menu.
class CTemporaryMenu : public CMenu
{
public:
    explicit CTemporaryMenu(HMENU hMenu)
    {
        m_hMenu = hMenu;
        m_bTemporary = true;
    }
};

struct MenuTable
{
    // Adding a menu does not move the others, so a MenuData pointer stays valid until its own
    // entry is erased.
    std::unordered_map<std::uintptr_t, MenuData> menus;
    // The CMenu object attached to each handle. The pointers are not owned; Detach and DestroyMenu
    // remove them.
    std::unordered_map<std::uintptr_t, CMenu*> permanent;
    // Kept for the whole run: a caller may hold one after its menu is gone, and it then
    // answers as a stale handle does. There is at most one per handle ever made.
    std::unordered_map<std::uintptr_t, std::unique_ptr<CTemporaryMenu>> temporary;
    // Grows by 4 for each menu (0x40000, 0x40004, ...) and is never wound back, so a stale handle
    // does not come to name a newer menu.
    std::uintptr_t nNext = 0x40000;
    unsigned long nRevision = 0;
};

// Menu objects that outlive static destruction can still ask about handles.
MenuTable& Table()
{
    static CNeverDestroyed<MenuTable> table;
    return *table;
}

MenuData* Find(HMENU hMenu)
{
    auto it = Table().menus.find(HandleValue(hMenu));
    return it == Table().menus.end() ? nullptr : &it->second;
}

// Whether hMenu is hBar or one of the menus it holds, at any depth.
bool Holds(HMENU hBar, HMENU hMenu, int nDepth = 0)
{
    if (hBar == hMenu)
        return true;
    // The depth limit ends the walk when menus contain each other in a ring, which AppendMenu does
    // not prevent.
    const MenuData* menu = Find(hBar);
    if (!menu || nDepth > 32)
        return false;
    for (const MenuItem& item : menu->items)
    {
        if ((item.nFlags & MF_POPUP) && Holds(item.hSubMenu, hMenu, nDepth + 1))
            return true;
    }
    return false;
}

// A menu changed: every window whose menu bar shows it journals the change, so that a
// presenter rebuilds that bar.
void Changed(HMENU hMenu = nullptr)
{
    // Raised even without a handle: a menu just made is in no bar yet, so there is no window to
    // notify, but the revision still has to move.
    ++Table().nRevision;
    if (!hMenu)
        return;
    CWindowSystem& system = CWindowSystem::Instance();
    for (HWND hTop : system.TopLevelWindows())
    {
        const WindowData* w = system.Find(hTop);
        if (w && w->hMenu && Holds(w->hMenu, hMenu))
            system.MenuChanged(hTop);
    }
}

HMENU NewMenu(bool bPopup)
{
    MenuTable& table = Table();
    const HMENU hMenu = HandleFromValue<HMENU>(table.nNext);
    table.nNext += 4;
    table.menus[HandleValue(hMenu)].bPopup = bPopup;
    Changed();
    return hMenu;
}

// The item nPosition names, by position or by command; sub-menus are searched by command.
MenuItem* FindItem(HMENU hMenu, UINT nPosition, UINT nFlags, int nDepth = 0)
{
    // A stale sub-menu handle ends here as "not found", and so does a nesting deeper than the
    // limit.
    MenuData* menu = Find(hMenu);
    if (!menu || nDepth > 32)
        return nullptr;
    // A position counts in this menu alone; sub-menus are not entered.
    if (nFlags & MF_BYPOSITION)
        return nPosition < menu->items.size() ? &menu->items[nPosition] : nullptr;
    // Direct items are tried before any sub-menu. If command 100 is in the pop-up at position 0
    // and also a plain item at position 3, the plain item is found. Pop-ups and separators are
    // skipped because their nId is 0 and would match a search for command 0.
    for (MenuItem& item : menu->items)
    {
        if (!(item.nFlags & (MF_POPUP | MF_SEPARATOR)) && item.nId == nPosition)
            return &item;
    }
    for (MenuItem& item : menu->items)
    {
        if (item.nFlags & MF_POPUP)
        {
            if (MenuItem* found = FindItem(item.hSubMenu, nPosition, nFlags, nDepth + 1))
                return found;
        }
    }
    return nullptr;
}

// Fills item from the arguments of AppendMenu or InsertMenu. False when a pop-up's handle names no
// menu; the callers then drop the item and leave the menu as it was.
bool MakeItem(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR pszNewItem, MenuItem& item)
{
    // Only kind and state bits are stored, so GetMenuState does not return lookup bits such as
    // MF_BYPOSITION.
    item.nFlags = nFlags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_SEPARATOR);
    if (nFlags & MF_SEPARATOR)
        return true;
    item.strText = pszNewItem ? pszNewItem : "";
    if (nFlags & MF_POPUP)
    {
        // For a pop-up the id argument carries the sub-menu's handle, not a command.
        item.hSubMenu = HandleFromValue<HMENU>(nIDNewItem);
        return Find(item.hSubMenu) != nullptr;
    }
    item.nId = static_cast<UINT>(nIDNewItem);
    return true;
}

// Builds a pop-up from its resource definition, innermost first: a nested pop-up is complete
// before its handle is appended to the parent, since MakeItem accepts only handles that exist.
HMENU BuildPopup(const std::vector<MenuItemDef>& defs)
{
    const HMENU hMenu = NewMenu(true);
    for (const MenuItemDef& def : defs)
    {
        if (def.bPopup)
            AppendMenu(hMenu, MF_POPUP, HandleValue(BuildPopup(def.popup)), def.strText.c_str());
        else if (def.IsSeparator())
            AppendMenu(hMenu, MF_SEPARATOR);
        else
            AppendMenu(hMenu, MF_STRING, def.nId, def.strText.c_str());
    }
    return hMenu;
}

bool IsItemEnabled(const MenuItem& item)
{
    return !(item.nFlags & (MF_GRAYED | MF_DISABLED));
}

// Whether some enabled path leads to the command. A greyed pop-up rules out all it holds, but the
// same command elsewhere in the tree can still qualify, so the search goes on after a disabled
// match, unlike FindItem.
bool Choosable(HMENU hMenu, UINT nCommand, int nDepth)
{
    const MenuData* menu = Find(hMenu);
    if (!menu || nDepth > 32)
        return false;
    for (const MenuItem& item : menu->items)
    {
        if (!IsItemEnabled(item) || (item.nFlags & MF_SEPARATOR))
            continue;
        if (item.nFlags & MF_POPUP)
        {
            if (Choosable(item.hSubMenu, nCommand, nDepth + 1))
                return true;
        }
        else if (item.nId == nCommand)
            return true;
    }
    return false;
}
} // namespace

HMENU CreateMenu()
{
    return NewMenu(false);
}

HMENU CreatePopupMenu()
{
    return NewMenu(true);
}

// The caller owns the new menu and destroys it, sub-menus included, with one DestroyMenu. Null
// when there is no such resource.
HMENU LoadMenu(UINT nId)
{
    const MenuDef* def = CResources::Instance().FindMenu(nId);
    if (!def)
        return nullptr;
    const HMENU hMenu = NewMenu(false);
    for (const MenuItemDef& item : def->items)
    {
        if (item.bPopup)
            AppendMenu(hMenu, MF_POPUP, HandleValue(BuildPopup(item.popup)), item.strText.c_str());
        else if (item.IsSeparator())
            AppendMenu(hMenu, MF_SEPARATOR);
        else
            AppendMenu(hMenu, MF_STRING, item.nId, item.strText.c_str());
    }
    return hMenu;
}

// Destroys the menu and, through recursion, its sub-menus. FALSE for a handle that is not or no
// longer a menu.
BOOL DestroyMenu(HMENU hMenu)
{
    MenuTable& table = Table();
    MenuData* menu = Find(hMenu);
    if (!menu)
        return FALSE;
    // Copied first, because erasing the table entry frees the item list.
    std::vector<HMENU> subMenus;
    for (const MenuItem& item : menu->items)
    {
        if (item.nFlags & MF_POPUP)
            subMenus.push_back(item.hSubMenu);
    }
    // Told while the menu can still be found in the bars that show it.
    Changed(hMenu);
    // Erased before the recursion, so menus that hold each other end it: the second visit finds
    // nothing and returns.
    table.menus.erase(HandleValue(hMenu));
    // The attached object loses its handle here, so its destructor will not try to destroy the
    // menu again.
    if (auto it = table.permanent.find(HandleValue(hMenu)); it != table.permanent.end())
    {
        it->second->m_hMenu = nullptr;
        table.permanent.erase(it);
    }
    if (auto it = table.temporary.find(HandleValue(hMenu)); it != table.temporary.end())
        it->second->m_hMenu = nullptr;
    for (HMENU hSub : subMenus)
        DestroyMenu(hSub);
    return TRUE;
}

BOOL IsMenu(HMENU hMenu)
{
    return Find(hMenu) ? TRUE : FALSE;
}

int GetMenuItemCount(HMENU hMenu)
{
    const MenuData* menu = Find(hMenu);
    return menu ? static_cast<int>(menu->items.size()) : -1;
}

// A pop-up gives kMenuItemNotFound as a missing position does; a separator gives 0.
UINT GetMenuItemID(HMENU hMenu, int nPos)
{
    if (nPos < 0)
        return kMenuItemNotFound;
    const MenuItem* item = FindItem(hMenu, static_cast<UINT>(nPos), MF_BYPOSITION);
    if (!item || (item->nFlags & MF_POPUP))
        return kMenuItemNotFound;
    return item->nId;
}

HMENU GetSubMenu(HMENU hMenu, int nPos)
{
    if (nPos < 0)
        return nullptr;
    // The sub-menu may have been destroyed on its own while the item still carries its handle,
    // hence the IsMenu test.
    const MenuItem* item = FindItem(hMenu, static_cast<UINT>(nPos), MF_BYPOSITION);
    if (!item || !(item->nFlags & MF_POPUP) || !IsMenu(item->hSubMenu))
        return nullptr;
    return item->hSubMenu;
}

// Returns the length without the terminator. With no buffer it is the full length; otherwise the
// text is cut to fit: "Open" with nMaxCount 3 stores "Op" and returns 2.
int GetMenuString(HMENU hMenu, UINT nIDItem, char* pszString, int nMaxCount, UINT nFlags)
{
    const MenuItem* item = FindItem(hMenu, nIDItem, nFlags);
    if (!item)
        return 0;
    if (!pszString || nMaxCount <= 0)
        return static_cast<int>(item->strText.size());
    const size_t n = std::min(static_cast<size_t>(nMaxCount - 1), item->strText.size());
    std::memcpy(pszString, item->strText.data(), n);
    pszString[n] = '\0';
    return static_cast<int>(n);
}

UINT GetMenuState(HMENU hMenu, UINT nIDItem, UINT nFlags)
{
    const MenuItem* item = FindItem(hMenu, nIDItem, nFlags);
    return item ? item->nFlags : kMenuItemNotFound;
}

// nEnable carries both the way to look the item up (MF_BYPOSITION or by command) and the new
// state. Returns the previous state bits. Greying an enabled item returns 0 and counts as a
// change; greying it again returns MF_GRAYED and leaves the revision alone, so repeated updates do
// not rebuild the bar.
UINT EnableMenuItem(HMENU hMenu, UINT nIDEnableItem, UINT nEnable)
{
    MenuItem* item = FindItem(hMenu, nIDEnableItem, nEnable);
    if (!item)
        return kMenuItemNotFound;
    const UINT nOld = item->nFlags & (MF_GRAYED | MF_DISABLED);
    const UINT nNew = nEnable & (MF_GRAYED | MF_DISABLED);
    if (nOld != nNew)
    {
        item->nFlags = (item->nFlags & ~(MF_GRAYED | MF_DISABLED)) | nNew;
        Changed(hMenu);
    }
    return nOld;
}

// Works as EnableMenuItem does, for the check mark only: nothing is reported unless the mark
// really changes.
UINT CheckMenuItem(HMENU hMenu, UINT nIDCheckItem, UINT nCheck)
{
    MenuItem* item = FindItem(hMenu, nIDCheckItem, nCheck);
    if (!item)
        return kMenuItemNotFound;
    const UINT nOld = item->nFlags & MF_CHECKED;
    const UINT nNew = nCheck & MF_CHECKED;
    if (nOld != nNew)
    {
        item->nFlags = (item->nFlags & ~MF_CHECKED) | nNew;
        Changed(hMenu);
    }
    return nOld;
}

// The item only records a sub-menu's handle, but from then on destroying this menu destroys the
// sub-menu as well.
BOOL AppendMenu(HMENU hMenu, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR pszNewItem)
{
    MenuData* menu = Find(hMenu);
    MenuItem item;
    if (!menu || !MakeItem(nFlags, nIDNewItem, pszNewItem, item))
        return FALSE;
    menu->items.push_back(std::move(item));
    Changed(hMenu);
    return TRUE;
}

BOOL InsertMenu(HMENU hMenu, UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR pszNewItem)
{
    MenuData* menu = Find(hMenu);
    MenuItem item;
    if (!menu || !MakeItem(nFlags & ~MF_BYPOSITION, nIDNewItem, pszNewItem, item))
        return FALSE;
    // Before the item nPosition names; at the end when there is none (by position past the
    // end, or an unknown command).
    size_t nIndex = menu->items.size();
    // Three items and position 7 give index 3, the end.
    if (nFlags & MF_BYPOSITION)
        nIndex = std::min<size_t>(nPosition, menu->items.size());
    else
    {
        // Only this menu's own items are compared; a command that sits in a sub-menu counts as
        // unknown here and the new item goes last.
        for (size_t i = 0; i < menu->items.size(); ++i)
        {
            const MenuItem& other = menu->items[i];
            if (!(other.nFlags & (MF_POPUP | MF_SEPARATOR)) && other.nId == nPosition)
            {
                nIndex = i;
                break;
            }
        }
    }
    menu->items.insert(menu->items.begin() + static_cast<std::ptrdiff_t>(nIndex), std::move(item));
    Changed(hMenu);
    return TRUE;
}

namespace
{
// Takes the item out of the menu that directly holds it; its sub-menu handle, if any, in
// phSubMenu.
bool TakeItem(HMENU hMenu, UINT nPosition, UINT nFlags, HMENU* phSubMenu, int nDepth = 0)
{
    MenuData* menu = Find(hMenu);
    if (!menu || nDepth > 32)
        return false;
    // By command, pop-ups and separators never match, so a sub-menu handle can come out only of a
    // removal by position.
    for (size_t i = 0; i < menu->items.size(); ++i)
    {
        const MenuItem& item = menu->items[i];
        const bool bMatch = (nFlags & MF_BYPOSITION) ? i == nPosition
                                                     : !(item.nFlags & (MF_POPUP | MF_SEPARATOR)) &&
                                                           item.nId == nPosition;
        if (bMatch)
        {
            *phSubMenu = (item.nFlags & MF_POPUP) ? item.hSubMenu : nullptr;
            // The sub-menu handle had to be read before this, as item refers into the list.
            // Changed gets the menu that directly held the item, which the bars above it still
            // hold.
            menu->items.erase(menu->items.begin() + static_cast<std::ptrdiff_t>(i));
            Changed(hMenu);
            return true;
        }
    }
    if (nFlags & MF_BYPOSITION)
        return false;
    std::vector<HMENU> subMenus;
    for (const MenuItem& item : menu->items)
    {
        if (item.nFlags & MF_POPUP)
            subMenus.push_back(item.hSubMenu);
    }
    for (HMENU hSub : subMenus)
    {
        if (TakeItem(hSub, nPosition, nFlags, phSubMenu, nDepth + 1))
            return true;
    }
    return false;
}
} // namespace

// A removed pop-up's sub-menu stays alive and no longer goes with this menu: whoever has its
// handle must destroy or re-use it.
BOOL RemoveMenu(HMENU hMenu, UINT nPosition, UINT nFlags)
{
    HMENU hSub = nullptr;
    return TakeItem(hMenu, nPosition, nFlags, &hSub) ? TRUE : FALSE;
}

// Unlike RemoveMenu, also destroys the sub-menu of the item taken out.
BOOL DeleteMenu(HMENU hMenu, UINT nPosition, UINT nFlags)
{
    HMENU hSub = nullptr;
    if (!TakeItem(hMenu, nPosition, nFlags, &hSub))
        return FALSE;
    if (hSub)
        DestroyMenu(hSub);
    return TRUE;
}

// Command 0 is refused outright, since TrackPopupMenu uses 0 for "nothing chosen".
bool IsMenuCommandChoosable(HMENU hMenu, UINT nCommand)
{
    return nCommand != 0 && Choosable(hMenu, nCommand, 0);
}

// Shows the menu through the platform services and waits for the choice. With TPM_RETURNCMD the
// command is the result and no WM_COMMAND is sent; otherwise the owner gets it and the result is
// TRUE even when nothing was chosen.
BOOL TrackPopupMenu(HMENU hMenu, UINT nFlags, int x, int y, int, HWND hOwner, LPCRECT)
{
    if (!IsMenu(hMenu) || !IsWindow(hOwner))
        return FALSE;
    if (!(nFlags & TPM_NONOTIFY))
    {
        // The owner can update the items before they are shown. Its handler may also destroy the
        // menu or the window, so both are tested again.
        SendMessage(hOwner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hMenu),
                    MAKELPARAM(0, FALSE));
        if (!IsMenu(hMenu) || !IsWindow(hOwner))
            return FALSE;
    }
    IPlatformServices* pServices = CWindowSystem::Instance().Services();
    if (!pServices)
        return FALSE;
    UINT nCommand = 0;
    {
        // Lives only for the call, so the nested loop has ended before any command is sent.
        const CInput::CNestedLoop loop;
        nCommand = pServices->TrackPopupMenu(hMenu, nFlags, x, y, hOwner);
    }
    // Only what a person could have chosen counts.
    if (!IsMenuCommandChoosable(hMenu, nCommand))
        nCommand = 0;
    if (nFlags & TPM_RETURNCMD)
        return static_cast<BOOL>(nCommand);
    // The owner may have been destroyed while the menu was up.
    if (nCommand && !(nFlags & TPM_NONOTIFY) && IsWindow(hOwner))
        SendMessage(hOwner, WM_COMMAND, MAKEWPARAM(nCommand, 0), 0);
    return TRUE;
}

// Null for WS_CHILD windows, whatever their hMenu field holds.
HMENU GetMenu(HWND hWnd)
{
    const WindowData* w = CWindowSystem::Instance().Find(hWnd);
    if (!w || (w->dwStyle & WS_CHILD))
        return nullptr;
    return w->hMenu;
}

// A null hMenu takes the bar away. The previous menu is not destroyed and remains its owner's
// concern.
BOOL SetMenu(HWND hWnd, HMENU hMenu)
{
    CWindowSystem& system = CWindowSystem::Instance();
    const WindowData* w = system.Find(hWnd);
    if (!w || (w->dwStyle & WS_CHILD) || (hMenu && !IsMenu(hMenu)))
        return FALSE;
    if (w->hMenu == hMenu)
        return TRUE;
    // Measured before the switch, to tell afterwards whether the client area changed size.
    RECT before;
    GetClientRect(hWnd, &before);
    system.SetMenu(hWnd, hMenu);
    Changed();
    // With or without a menu bar the client area is another size.
    RECT after;
    GetClientRect(hWnd, &after);
    // The client rectangle starts at 0,0, so right and bottom are the width and height WM_SIZE
    // carries.
    if (!(before == after))
        SendMessage(hWnd, WM_SIZE, 0, MAKELPARAM(after.right, after.bottom));
    return TRUE;
}

// Reports a change even when no item differs, which makes the window's bar be rebuilt.
BOOL DrawMenuBar(HWND hWnd)
{
    if (!IsWindow(hWnd))
        return FALSE;
    Changed();
    CWindowSystem::Instance().MenuChanged(hWnd);
    return TRUE;
}

// A copy of one level; later edits do not reach it. Sub-menus appear as handles to be passed in
// again. An unknown handle gives an empty list, as an empty menu does.
std::vector<MenuItemInfo> GetMenuItems(HMENU hMenu)
{
    std::vector<MenuItemInfo> out;
    const MenuData* menu = Find(hMenu);
    if (!menu)
        return out;
    for (const MenuItem& item : menu->items)
    {
        MenuItemInfo info;
        info.strText = item.strText;
        info.nId = item.nId;
        info.bSeparator = (item.nFlags & MF_SEPARATOR) != 0;
        info.hSubMenu = (item.nFlags & MF_POPUP) ? item.hSubMenu : nullptr;
        info.bEnabled = IsItemEnabled(item);
        info.bChecked = (item.nFlags & MF_CHECKED) != 0;
        out.push_back(std::move(info));
    }
    return out;
}

// Two equal readings mean that no change was reported in between, so a result derived from the
// menus can be kept.
unsigned long GetMenuRevision()
{
    return Table().nRevision;
}

CMenu::~CMenu()
{
    if (!m_bTemporary)
        DestroyMenu();
}

CMenu* CMenu::FromHandlePermanent(HMENU hMenu)
{
    auto it = Table().permanent.find(HandleValue(hMenu));
    return it == Table().permanent.end() ? nullptr : it->second;
}

// The attached object comes first, so callers meet the same CMenu the program made. Otherwise the
// handle's one temporary object is made or re-used; the table owns it and callers must not delete
// it.
CMenu* CMenu::FromHandle(HMENU hMenu)
{
    if (!IsMenu(hMenu))
        return nullptr;
    if (CMenu* pMenu = FromHandlePermanent(hMenu))
        return pMenu;
    auto& pTemp = Table().temporary[HandleValue(hMenu)];
    if (!pTemp)
        pTemp = std::make_unique<CTemporaryMenu>(hMenu);
    return pTemp.get();
}

// Takes ownership of the menu unless this object is temporary. Refused when it already has a menu
// or the handle is stale.
BOOL CMenu::Attach(HMENU hMenu)
{
    if (m_hMenu || !IsMenu(hMenu))
        return FALSE;
    m_hMenu = hMenu;
    if (!m_bTemporary)
        Table().permanent[HandleValue(hMenu)] = this;
    return TRUE;
}

// Gives the menu up without destroying it; the caller becomes responsible for the handle.
HMENU CMenu::Detach()
{
    const HMENU hMenu = m_hMenu;
    if (hMenu && !m_bTemporary)
    {
        auto it = Table().permanent.find(HandleValue(hMenu));
        // Another object may have been attached to the same handle since; its entry is left alone.
        if (it != Table().permanent.end() && it->second == this)
            Table().permanent.erase(it);
    }
    m_hMenu = nullptr;
    return hMenu;
}

BOOL CMenu::CreateMenu()
{
    return Attach(::CreateMenu());
}

BOOL CMenu::CreatePopupMenu()
{
    return Attach(::CreatePopupMenu());
}

BOOL CMenu::LoadMenu(UINT nIDResource)
{
    // Tested before loading, so that no menu is built that Attach would refuse.
    if (m_hMenu)
        return FALSE;
    return Attach(::LoadMenu(nIDResource));
}

BOOL CMenu::DestroyMenu()
{
    if (!m_hMenu)
        return FALSE;
    // Detach runs first, so this object has let go of the handle before the menu is destroyed.
    return ::DestroyMenu(Detach());
}

CMenu* CMenu::GetSubMenu(int nPos) const
{
    return FromHandle(::GetSubMenu(m_hMenu, nPos));
}

// For a stale or null handle the -1 turns into the largest UINT, not 0.
UINT CMenu::GetMenuItemCount() const
{
    return static_cast<UINT>(::GetMenuItemCount(m_hMenu));
}

UINT CMenu::GetMenuItemID(int nPos) const
{
    return ::GetMenuItemID(m_hMenu, nPos);
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const
{
    // The first call only measures. For "Open" n is 4, the buffer gets 5 characters to make room
    // for the terminator, and the resize drops it again. When there is no such item both calls
    // give 0 and rString ends up empty.
    const int n = ::GetMenuString(m_hMenu, nIDItem, nullptr, 0, nFlags);
    std::string buffer(static_cast<size_t>(n) + 1, '\0');
    const int copied = ::GetMenuString(m_hMenu, nIDItem, buffer.data(), n + 1, nFlags);
    buffer.resize(static_cast<size_t>(copied));
    rString = CString(std::move(buffer));
    return copied;
}

UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const
{
    return ::GetMenuState(m_hMenu, nID, nFlags);
}

UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable)
{
    return ::EnableMenuItem(m_hMenu, nIDEnableItem, nEnable);
}

UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck)
{
    return ::CheckMenuItem(m_hMenu, nIDCheckItem, nCheck);
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR pszNewItem)
{
    return ::AppendMenu(m_hMenu, nFlags, nIDNewItem, pszNewItem);
}

BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR pszNewItem)
{
    return ::InsertMenu(m_hMenu, nPosition, nFlags, nIDNewItem, pszNewItem);
}

BOOL CMenu::RemoveMenu(UINT nPosition, UINT nFlags)
{
    return ::RemoveMenu(m_hMenu, nPosition, nFlags);
}

BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags)
{
    return ::DeleteMenu(m_hMenu, nPosition, nFlags);
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT pRect)
{
    // Without a window the owner is null, which the global function refuses with FALSE.
    return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, pWnd ? pWnd->m_hWnd : nullptr, pRect);
}
