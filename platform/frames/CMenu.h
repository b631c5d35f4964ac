#pragma once

// Menus at run time: handles to menus built from the resources or item by item. A handle is
// never handed out twice; once a menu is destroyed, IsMenu answers false for its handle for
// ever and every call on it is a quiet failure. Destroying a menu destroys its sub-menus.

#include <vector>

#include "platform/core/CString.h"
#include "platform/core/WinDefs.h"

class CWnd;

constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_SEPARATOR = 0x0800;
// The answer of the item calls for an item that does not exist.
constexpr UINT kMenuItemNotFound = 0xFFFFFFFF;

HMENU CreateMenu();
HMENU CreatePopupMenu();
// A menu bar from the menu of the resources; its pop-ups become sub-menus. Null when the
// resources hold no such menu.
HMENU LoadMenu(UINT nId);
BOOL DestroyMenu(HMENU hMenu);
BOOL IsMenu(HMENU hMenu);

// -1 for a handle that is not a menu.
int GetMenuItemCount(HMENU hMenu);
// The command of the item at nPos: 0 for a separator, kMenuItemNotFound for a pop-up or no item.
UINT GetMenuItemID(HMENU hMenu, int nPos);
HMENU GetSubMenu(HMENU hMenu, int nPos);
// The item's text into the buffer (at most nMaxCount - 1 characters and the terminator);
// returns the number of characters copied. By command, sub-menus are searched too.
int GetMenuString(HMENU hMenu, UINT nIDItem, char* pszString, int nMaxCount, UINT nFlags);
// MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_POPUP, MF_SEPARATOR of the item; kMenuItemNotFound.
UINT GetMenuState(HMENU hMenu, UINT nIDItem, UINT nFlags);
// Both return the previous state (MF_GRAYED | MF_DISABLED, resp. MF_CHECKED) or
// kMenuItemNotFound.
UINT EnableMenuItem(HMENU hMenu, UINT nIDEnableItem, UINT nEnable);
UINT CheckMenuItem(HMENU hMenu, UINT nIDCheckItem, UINT nCheck);
// nIDNewItem is the sub-menu handle for MF_POPUP.
BOOL AppendMenu(HMENU hMenu, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR pszNewItem = nullptr);
BOOL InsertMenu(HMENU hMenu, UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0,
                LPCTSTR pszNewItem = nullptr);
// RemoveMenu takes the item out and leaves its sub-menu alive; DeleteMenu destroys it as well.
BOOL RemoveMenu(HMENU hMenu, UINT nPosition, UINT nFlags);
BOOL DeleteMenu(HMENU hMenu, UINT nPosition, UINT nFlags);

// Whether a person can choose the command in the menu: an enabled item, in an enabled
// sub-menu if it lies in one.
bool IsMenuCommandChoosable(HMENU hMenu, UINT nCommand);

// Shows the pop-up menu through the platform's services at (x, y) in screen coordinates. The
// owner hears WM_INITMENUPOPUP first (unless TPM_NONOTIFY), so that it can bring the items in
// line. A chosen command is sent to the owner as WM_COMMAND (MAKEWPARAM(id, 0), 0), or
// returned instead with TPM_RETURNCMD (0 when nothing was chosen). Without services nothing
// can be chosen.
BOOL TrackPopupMenu(HMENU hMenu, UINT nFlags, int x, int y, int nReserved, HWND hOwner,
                    LPCRECT pRect = nullptr);

// The menu bar of a top-level window.
HMENU GetMenu(HWND hWnd);
BOOL SetMenu(HWND hWnd, HMENU hMenu);
// Tells the presenter that the window's menu bar changed and must be shown anew.
BOOL DrawMenuBar(HWND hWnd);

// What the presenter shows of a menu: its items in order.
struct MenuItemInfo
{
    CString strText;
    UINT nId = 0;
    bool bSeparator = false;
    HMENU hSubMenu = nullptr;
    bool bEnabled = true;
    bool bChecked = false;
};
std::vector<MenuItemInfo> GetMenuItems(HMENU hMenu);
// Grows with every change to any menu, so a presenter can tell whether to rebuild its menus.
unsigned long GetMenuRevision();

// A menu object. One that has a handle attached (Attach, LoadMenu, CreateMenu) destroys its
// menu when it is deleted; FromHandle gives the attached object or a temporary one that the
// window system keeps and that never destroys the menu.
class CMenu
{
public:
    CMenu() = default;
    virtual ~CMenu();
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    HMENU m_hMenu = nullptr;
    HMENU GetSafeHmenu() const { return m_hMenu; }
    operator HMENU() const { return m_hMenu; }

    static CMenu* FromHandle(HMENU hMenu);
    static CMenu* FromHandlePermanent(HMENU hMenu);

    BOOL Attach(HMENU hMenu);
    HMENU Detach();
    BOOL CreateMenu();
    BOOL CreatePopupMenu();
    BOOL LoadMenu(UINT nIDResource);
    BOOL DestroyMenu();

    CMenu* GetSubMenu(int nPos) const;
    UINT GetMenuItemCount() const;
    UINT GetMenuItemID(int nPos) const;
    int GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const;
    UINT GetMenuState(UINT nID, UINT nFlags) const;
    UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable);
    UINT CheckMenuItem(UINT nIDCheckItem, UINT nCheck);
    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR pszNewItem = nullptr);
    BOOL InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0,
                    LPCTSTR pszNewItem = nullptr);
    BOOL RemoveMenu(UINT nPosition, UINT nFlags);
    BOOL DeleteMenu(UINT nPosition, UINT nFlags);
    BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT pRect = nullptr);

protected:
    // A wrapper made by FromHandle does not own its menu.
    bool m_bTemporary = false;
};
