/*
 * Fills the shared CResources with the program's menus, accelerators, dialogs, strings, toolbar
 * and icon, all written out as constants. RegisterProgramResources is the single entry point and
 * runs one helper per kind. Command numbers tie the tables together: 57634 is Copy in the Edit
 * menu, Ctrl+C and Ctrl+Insert among the accelerators, a toolbar button, and the string with its
 * prompt and tooltip. A number changed in one table must therefore change in the others.
 */
#include "resources/ProgramResources.h"

#include "platform/controls/StandardClasses.h"
#include "platform/frames/Resources.h"

namespace
{
// A plain command: no child items, and the last field, which Popup sets to true, is false.
MenuItemDef Item(const char* text, UINT nId)
{
    return MenuItemDef{text, nId, {}, false};
}
// An entry with no field set stands for the dividing line.
MenuItemDef Separator()
{
    return MenuItemDef{};
}
// A submenu has no command of its own, so its number is 0. The items are taken by value and moved
// into the entry.
MenuItemDef Popup(const char* text, std::vector<MenuItemDef> items)
{
    return MenuItemDef{text, 0, std::move(items), true};
}

// Key codes for the accelerator table. Letters need no constant, because the code of a letter key
// is its capital letter.
constexpr WORD kBack = 0x08;
constexpr WORD kInsert = 0x2D;
constexpr WORD kDelete = 0x2E;
constexpr WORD kF6 = 0x75;

void RegisterMenus(CResources& r)
{
    // The smaller menu: File has no Close here, and there is no Edit or Window menu. The next one
    // adds them for IDR_BRINDLECOVETYPE.
    r.AddMenu(MenuDef{IDR_MAINFRAME,
                      {Popup("&File", {Item("&Open...", 57601), Separator(), Item("E&xit", 57665)}),
                       Popup("&View", {Item("&Toolbar", 59392), Item("&Status Bar", 59393)}),
                       Popup("&Help", {Item("&About Brindlecove...", 57664)})}});
    // The text after "\t" is for display. The keys work through the accelerator table, so a
    // changed key has to be changed in both places.
    r.AddMenu(MenuDef{
        IDR_BRINDLECOVETYPE,
        {Popup("&File",
               {Item("&Open...", 57601), Item("&Close", 57602), Separator(), Item("E&xit", 57665)}),
         Popup("&Edit", {Item("&Undo\tCtrl+Z", 57643), Separator(), Item("Cu&t\tCtrl+X", 57635),
                         Item("&Copy\tCtrl+C", 57634), Item("&Paste\tCtrl+V", 57637)}),
         Popup("&View", {Item("&Toolbar", 59392), Item("&Status Bar", 59393)}),
         Popup("&Window",
               {Item("&Cascade", 57650), Item("&Tile", 57651), Item("&Arrange Icons", 57649)}),
         Popup("&Help", {Item("&About Brindlecove...", 57664)})}});
    // The two commands sit one level down, inside a single popup, so code that shows them needs
    // that submenu and not the top level.
    r.AddMenu(MenuDef{IDR_CONTEXT_MENU,
                      {Popup("Context Menu", {Item("Show CWnd Count", ID_SHOW_CWND_COUNT),
                                              Item("Clear Event List", ID_CLEAR_EVENT_LIST)})}});
}

void RegisterAccelerators(CResources& r)
{
    // Every entry has FVIRTKEY, so it matches a key code and not a typed character. Several
    // commands have two keys: 57643 answers to Ctrl+Z and Alt+Backspace, 57635 to Ctrl+X and
    // Shift+Delete, 57637 to Ctrl+V and Shift+Insert. F6 and Shift+F6 differ in the modifier
    // alone, and lead to 57680 and 57681.
    r.AddAccelerators(AcceleratorTableDef{IDR_MAINFRAME,
                                          {
                                              {FVIRTKEY | FCONTROL, 'C', 57634},
                                              {FVIRTKEY | FCONTROL, 'N', 57600},
                                              {FVIRTKEY | FCONTROL, 'V', 57637},
                                              {FVIRTKEY | FALT, kBack, 57643},
                                              {FVIRTKEY | FSHIFT, kDelete, 57635},
                                              {FVIRTKEY, kF6, 57680},
                                              {FVIRTKEY | FSHIFT, kF6, 57681},
                                              {FVIRTKEY | FCONTROL, kInsert, 57634},
                                              {FVIRTKEY | FSHIFT, kInsert, 57637},
                                              {FVIRTKEY | FCONTROL, 'X', 57635},
                                              {FVIRTKEY | FCONTROL, 'Z', 57643},
                                          }});
}

void RegisterDialogs(CResources& r)
{
    DialogTemplateDef about;
    about.nId = IDD_ABOUTBOX;
    about.dwStyle = 0x80C800C0; // WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT
    about.cx = 235;
    about.cy = 55;
    about.strCaption = "About Brindlecove";
    // The last four numbers are left, top, width and height in dialog units. The texts start at 40
    // and are 119 wide, so they end at 159, before the button at 178; the button ends at 228 of
    // the dialog's 235. The icon and both texts share one id, so that id alone does not tell them
    // apart.
    about.items = {
        {WC_STATIC, "#128", IDC_ABOUT_ICON, WS_CHILD | WS_VISIBLE | SS_ICON, 0, 11, 17, 20, 20},
        {WC_STATIC, CString("Brindlecove Version ") + kProductVersionShort, IDC_ABOUT_ICON,
         WS_CHILD | WS_VISIBLE | SS_LEFT, 0, 40, 10, 119, 8},
        // The notice fits its 119 x 8 units on one line.
        {WC_STATIC, "Shows XML-defined controls", IDC_ABOUT_ICON, WS_CHILD | WS_VISIBLE | SS_LEFT,
         0, 40, 25, 119, 8},
        {WC_BUTTON, "OK", IDOK, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 178, 7,
         50, 14},
    };
    r.AddDialog(about);

    // A child dialog without items of its own: the template gives just the style and the starting
    // size.
    DialogTemplateDef surface;
    surface.nId = IDD_CONTROL_SURFACE;
    surface.dwStyle = 0x52000040; // WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | DS_SETFONT
    surface.cx = 288;
    surface.cy = 164;
    r.AddDialog(surface);
}

void RegisterStrings(CResources& r)
{
    // Text before "\n" is the prompt and text after it the tooltip, as CommandPrompt and
    // CommandTip split them. Entries without "\n", such as 57345, have no second part. Each number
    // appears once, and a new command needs its line here to have a prompt.
    const std::pair<UINT, const char*> strings[] = {
        {128, "Brindlecove"},
        {129, "\nBrindlecove\nBrindlecove"},
        {32771, "Show CWnd count for this CChildView\nShow CWnd Count"},
        {32772, "Clear event list\nClear event list"},
        {57344, "Brindlecove"},
        {57345, "Ready"},
        {57600, "Create a new Document\nNew"},
        {57601, "Open XML file\nOpen"},
        {57602, "Close the active document\nClose"},
        {57632, "Erase the selection\nErase"},
        {57633, "Erase everything\nErase All"},
        {57634, "Copy the selection and put it on the Clipboard\nCopy"},
        {57635, "Cut the selection and put it on the Clipboard\nCut"},
        {57636, "Find the specified text\nFind"},
        {57637, "Insert Clipboard contents\nPaste"},
        {57640, "Repeat the last action\nRepeat"},
        {57641, "Replace specific text with different text\nReplace"},
        {57642, "Select the entire document\nSelect All"},
        {57643, "Undo the last action\nUndo"},
        {57644, "Redo the previously undone action\nRedo"},
        {57649, "Arrange icons at the bottom of the window\nArrange Icons"},
        {57650, "Arrange windows so they overlap\nCascade Windows"},
        {57651, "Arrange windows as non-overlapping tiles\nTile Windows"},
        {57652, "Arrange windows as non-overlapping tiles\nTile Windows"},
        {57653, "Split the active window into panes\nSplit"},
        {57664, "Display program information, version number and copyright\nAbout"},
        {57665, "Quit the application; prompts to save documents\nExit"},
        {57680, "Switch to the next window pane\nNext Pane"},
        {57681, "Switch back to the previous window pane\nPrevious Pane"},
        {59136, "EXT"},
        {59137, "CAP"},
        {59138, "NUM"},
        {59139, "SCRL"},
        {59140, "OVR"},
        {59141, "REC"},
        {59392, "Show or hide the toolbar\nToggle ToolBar"},
        {59393, "Show or hide the status bar\nToggle StatusBar"},
        {61184, "Change the window size"},
        {61185, "Change the window position"},
        {61186, "Reduce the window to an icon"},
        {61187, "Enlarge the window to full size"},
        {61188, "Switch to the next document window"},
        {61189, "Switch to the previous document window"},
        {61190, "Close the active window and prompts to save the documents"},
        {61202, "Restore the window to normal size"},
        {61203, "Activate Task List"},
        {61215, "Activate this window"},
    };
    for (const auto& [nId, text] : strings)
        r.AddString(nId, text);
}
} // namespace

void RegisterProgramResources()
{
    CResources& r = CResources::Instance();
    RegisterMenus(r);
    RegisterAccelerators(r);
    RegisterDialogs(r);
    RegisterStrings(r);
    // The numbers in the inner list are command ids in button order, with 0 between groups. The
    // order has to agree with the pictures in the image, so a button cannot be moved here alone.
    r.AddToolbar(ToolbarDef{IDR_MAINFRAME,
                            16,
                            15,
                            {57600, 0, 57635, 57634, 57637, 0, 57607, 0, 57664},
                            "images/toolbar.png"});
    // One icon id with two image files, a small and a large one.
    r.AddIcon(IconDef{IDR_MAINFRAME, "images/icon16.png", "images/icon32.png"});
    // The pictures and the home page are compiled into the desktop program, in Qt's resource
    // system (resources/CMakeLists.txt); the presenter reads them from this folder.
    if (r.Folder().IsEmpty())
        r.SetFolder(":/brindlecove");
}
