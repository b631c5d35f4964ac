#pragma once

#include <map>
#include <vector>

#include "platform/core/CString.h"
#include "platform/core/WinDefs.h"

// The program's resources as data: menus, accelerator tables, toolbars, icons, dialog templates
// and the string table, each under its number. The program registers its own at start-up; the
// window system builds menus and dialogs from them and the presenter renders them.

struct MenuItemDef
{
    CString strText;                // "&Open...\tCtrl+O"; empty for a separator
    UINT nId = 0;                   // command; 0 for a separator or a pop-up
    std::vector<MenuItemDef> popup; // the items of a pop-up
    bool bPopup = false;
    bool IsSeparator() const { return !bPopup && nId == 0; }
};

struct MenuDef
{
    UINT nId = 0;
    std::vector<MenuItemDef> items;
};

// Accelerator flags.
constexpr BYTE FVIRTKEY = 0x01;
constexpr BYTE FNOINVERT = 0x02;
constexpr BYTE FSHIFT = 0x04;
constexpr BYTE FCONTROL = 0x08;
constexpr BYTE FALT = 0x10;

struct AccelDef
{
    BYTE fVirt = FVIRTKEY;
    WORD key = 0;
    WORD cmd = 0;
};

struct AcceleratorTableDef
{
    UINT nId = 0;
    std::vector<AccelDef> entries;
};

struct ToolbarDef
{
    UINT nId = 0;
    int nButtonWidth = 16;
    int nButtonHeight = 15;
    std::vector<UINT> buttons; // commands in order; ID_SEPARATOR (0) for a separator
    CString strBitmap;         // image strip file, relative to the resources folder
};

struct IconDef
{
    UINT nId = 0;
    CString strImage16; // file names relative to the resources folder
    CString strImage32;
};

struct DialogItemDef
{
    CString strClass; // WC_BUTTON, WC_STATIC, ...
    CString strText;
    UINT nId = 0;
    DWORD dwStyle = 0;
    DWORD dwExStyle = 0;
    int x = 0; // dialog units
    int y = 0;
    int cx = 0;
    int cy = 0;
};

struct DialogTemplateDef
{
    UINT nId = 0;
    DWORD dwStyle = 0;
    DWORD dwExStyle = 0;
    int x = 0; // dialog units
    int y = 0;
    int cx = 0;
    int cy = 0;
    CString strCaption;
    int nPointSize = 8;
    CString strFace = "MS Sans Serif";
    std::vector<DialogItemDef> items;
};

class CResources
{
public:
    static CResources& Instance();

    void AddMenu(MenuDef def) { m_menus[def.nId] = std::move(def); }
    void AddAccelerators(AcceleratorTableDef def) { m_accels[def.nId] = std::move(def); }
    void AddToolbar(ToolbarDef def) { m_toolbars[def.nId] = std::move(def); }
    void AddIcon(IconDef def) { m_icons[def.nId] = std::move(def); }
    void AddDialog(DialogTemplateDef def) { m_dialogs[def.nId] = std::move(def); }
    void AddString(UINT nId, CString str) { m_strings[nId] = std::move(str); }
    // The folder that holds the image files the definitions name.
    void SetFolder(CString strFolder) { m_strFolder = std::move(strFolder); }

    const MenuDef* FindMenu(UINT nId) const { return Lookup(m_menus, nId); }
    const AcceleratorTableDef* FindAccelerators(UINT nId) const { return Lookup(m_accels, nId); }
    const ToolbarDef* FindToolbar(UINT nId) const { return Lookup(m_toolbars, nId); }
    const IconDef* FindIcon(UINT nId) const { return Lookup(m_icons, nId); }
    const DialogTemplateDef* FindDialog(UINT nId) const { return Lookup(m_dialogs, nId); }
    bool LoadString(UINT nId, CString& str) const
    {
        const CString* p = Lookup(m_strings, nId);
        if (!p)
            return false;
        str = *p;
        return true;
    }
    const CString& Folder() const { return m_strFolder; }

private:
    template <typename T>
    static const T* Lookup(const std::map<UINT, T>& table, UINT nId)
    {
        auto it = table.find(nId);
        return it == table.end() ? nullptr : &it->second;
    }

    std::map<UINT, MenuDef> m_menus;
    std::map<UINT, AcceleratorTableDef> m_accels;
    std::map<UINT, ToolbarDef> m_toolbars;
    std::map<UINT, IconDef> m_icons;
    std::map<UINT, DialogTemplateDef> m_dialogs;
    std::map<UINT, CString> m_strings;
    CString m_strFolder;
};
