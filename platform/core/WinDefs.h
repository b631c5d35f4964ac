/*
 * Defines the vocabulary that the window functions and their callers share: integer types,
 * handles, small plain structures and numeric constants. Messages carry two pointer-sized
 * parameters, so the packing helpers squeeze pairs of 16-bit values into one of them and take them
 * apart again. Handles are pointers to structures without a body, which makes each kind a type of
 * its own. Many constants share a value across groups, so a number has a meaning only together
 * with the message, style word or structure field in which it travels.
 */
#pragma once

// The basic types, handles and constants of the window system. The values are those that window
// platforms of this kind have always used, so that definitions, styles and control IDs read the
// same here as anywhere else.

#include <cstdint>

using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using UINT = unsigned int;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using INT_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using COLORREF = DWORD;
using DISPID = LONG;
using VARTYPE = unsigned short;
using LPVOID = void*;
using LPCTSTR = const char*;
using LPCSTR = const char*;

// BOOL is an int and any nonzero value counts as true, so test against FALSE; a comparison with
// TRUE misses values such as 2.
constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

// Opaque handles: a number in a pointer-sized value, never dereferenced. A handle value is
// handed out once per run, so a stale handle can always be recognised as such.
struct HWND__;
// One tag for each kind of handle lets the compiler refuse a menu handle where a window handle is
// expected. HGDIOBJ, being void*, accepts them all.
struct HTREEITEM__;
struct HMENU__;
struct HFONT__;
struct HACCEL__;
struct HICON__;
struct HDC__;
struct HINSTANCE__;
struct HBRUSH__;
struct HCURSOR__;
struct HRGN__;
using HWND = HWND__*;
using HTREEITEM = HTREEITEM__*;
using HMENU = HMENU__*;
using HFONT = HFONT__*;
using HACCEL = HACCEL__*;
using HICON = HICON__*;
using HDC = HDC__*;
using HINSTANCE = HINSTANCE__*;
using HBRUSH = HBRUSH__*;
using HCURSOR = HCURSOR__*;
using HRGN = HRGN__*;
using HGDIOBJ = void*;

// Turns a number into a handle of the wanted kind. A reinterpret_cast is not allowed in a constant
// expression, which is why HWND_TOP and TVI_ROOT are inline const and not constexpr.
template <typename H>
inline H HandleFromValue(std::uintptr_t value)
{
    return reinterpret_cast<H>(value);
}

// The inverse of HandleFromValue, for when the number behind a handle is needed.
template <typename H>
inline std::uintptr_t HandleValue(H handle)
{
    return reinterpret_cast<std::uintptr_t>(handle);
}

// Right and bottom lie just past the area, so the width is right - left with no 1 to add. A
// default rectangle is empty.
struct RECT
{
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;
};
using LPRECT = RECT*;
using LPCRECT = const RECT*;

struct POINT
{
    LONG x = 0;
    LONG y = 0;
};
using LPPOINT = POINT*;

// An extent without a position, unlike RECT, which holds edges.
struct SIZE
{
    LONG cx = 0;
    LONG cy = 0;
};

// Returns an unsigned half. A coordinate that may be negative has to be cast to short afterwards:
// 0xFFFB is 65531 as a WORD but -5 as a short.
constexpr WORD LOWORD(std::uintptr_t v)
{
    return static_cast<WORD>(v & 0xFFFF);
}
// For 0x00050003 this gives 5, and LOWORD gives 3.
constexpr WORD HIWORD(std::uintptr_t v)
{
    return static_cast<WORD>((v >> 16) & 0xFFFF);
}
// Each half is masked first, so an oversized low value cannot spill into the high one: (0x10003,
// 5) still gives 0x00050003.
constexpr WPARAM MAKEWPARAM(std::uintptr_t lo, std::uintptr_t hi)
{
    return static_cast<WPARAM>(static_cast<DWORD>((lo & 0xFFFF) | ((hi & 0xFFFF) << 16)));
}
// Negative numbers arrive sign-extended and the mask cuts them to 16 bits: (-5, 20) becomes
// 0x0014FFFB. Coordinates outside the range of a short do not survive the trip.
constexpr LPARAM MAKELPARAM(std::uintptr_t lo, std::uintptr_t hi)
{
    return static_cast<LPARAM>(static_cast<DWORD>((lo & 0xFFFF) | ((hi & 0xFFFF) << 16)));
}
// The result is signed, so a high half of 0x8000 or more makes it negative; (0xFFFF, 0xFFFF) gives
// -1.
constexpr LONG MAKELONG(std::uintptr_t lo, std::uintptr_t hi)
{
    return static_cast<LONG>(static_cast<DWORD>((lo & 0xFFFF) | ((hi & 0xFFFF) << 16)));
}
// Red sits in the lowest byte and blue in the third, the reverse of the usual RRGGBB notation:
// RGB(255, 0, 0) is 0x000000FF.
constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b)
{
    return static_cast<COLORREF>(r | (g << 8) | (b << 16));
}
// The first part lands in the highest byte, so 1, 2, 3, 4 gives 0x01020304 and addresses compare
// in their natural order as DWORDs. The first part needs no mask, because the shift by 24 pushes
// its excess bits out of the 32-bit value.
constexpr LPARAM MAKEIPADDRESS(DWORD b1, DWORD b2, DWORD b3, DWORD b4)
{
    return static_cast<LPARAM>(
        static_cast<DWORD>((b1 << 24) | ((b2 & 0xFF) << 16) | ((b3 & 0xFF) << 8) | (b4 & 0xFF)));
}

// Messages.
constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_ENABLE = 0x000A;
constexpr UINT WM_SETREDRAW = 0x000B;
// These three form one protocol: WM_GETTEXTLENGTH leaves out the terminator, while the buffer size
// given to WM_GETTEXT includes it.
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_GETTEXT = 0x000D;
constexpr UINT WM_GETTEXTLENGTH = 0x000E;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_SHOWWINDOW = 0x0018;
constexpr UINT WM_MOUSEACTIVATE = 0x0021;
constexpr UINT WM_NEXTDLGCTL = 0x0028;
constexpr UINT WM_SETFONT = 0x0030;
constexpr UINT WM_GETFONT = 0x0031;
constexpr UINT WM_WINDOWPOSCHANGED = 0x0047;
constexpr UINT WM_NOTIFY = 0x004E;
constexpr UINT WM_CONTEXTMENU = 0x007B;
constexpr UINT WM_NCCREATE = 0x0081;
constexpr UINT WM_NCDESTROY = 0x0082;
constexpr UINT WM_GETDLGCODE = 0x0087;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_SYSCOMMAND = 0x0112;
constexpr UINT WM_HSCROLL = 0x0114;
constexpr UINT WM_VSCROLL = 0x0115;
constexpr UINT WM_INITMENUPOPUP = 0x0117;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
// Bits that can be combined, unlike the message numbers around them.
constexpr WPARAM MK_LBUTTON = 0x0001;
constexpr WPARAM MK_RBUTTON = 0x0002;
constexpr UINT WM_MDIACTIVATE = 0x0222;
// From here on, numbers belong to the receiving window's class and may repeat: DM_GETDEFID and
// TBM_GETPOS are both WM_USER + 0, and IPM_SETADDRESS and UDM_SETRANGE are both WM_USER + 101.
// Sending one to the wrong kind of control asks for something else entirely.
constexpr UINT WM_USER = 0x0400;

// Window styles.
constexpr DWORD WS_OVERLAPPED = 0x00000000;
// WS_OVERLAPPED is 0 and cannot be tested with &; a window is overlapped when neither this bit nor
// WS_CHILD is set.
constexpr DWORD WS_POPUP = 0x80000000;
// Decides whether GetParent answers with the parent or with the owner.
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_MINIMIZE = 0x20000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
constexpr DWORD WS_MAXIMIZE = 0x01000000;
// Made of WS_BORDER and WS_DLGFRAME together (0x00800000 | 0x00400000), so a test for a caption
// must compare with the full mask; a plain border alone also gives a nonzero result.
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_DLGFRAME = 0x00400000;
constexpr DWORD WS_VSCROLL = 0x00200000;
constexpr DWORD WS_HSCROLL = 0x00100000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_TABSTOP = 0x00010000;
// The same bits as WS_GROUP and WS_TABSTOP. They mean boxes on a frame with a caption and keyboard
// navigation on a control in a dialog.
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
// The sum of caption, system menu, thick frame and both boxes: C0 + 08 + 04 + 02 + 01 = CF in the
// third byte.
constexpr DWORD WS_OVERLAPPEDWINDOW = 0x00CF0000;

constexpr DWORD WS_EX_DLGMODALFRAME = 0x00000001;
constexpr DWORD WS_EX_TRANSPARENT = 0x00000020;
constexpr DWORD WS_EX_MDICHILD = 0x00000040;
constexpr DWORD WS_EX_WINDOWEDGE = 0x00000100;
constexpr DWORD WS_EX_CLIENTEDGE = 0x00000200;
// Extended styles live in a word of their own. This value equals WS_TABSTOP, so the two words must
// not be mixed up.
constexpr DWORD WS_EX_CONTROLPARENT = 0x00010000;

// Class styles, cursors.
constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;
constexpr UINT CS_DBLCLKS = 0x0008;
constexpr UINT IDC_ARROW_ID = 32512;

// SetWindowPos.
constexpr UINT SWP_NOSIZE = 0x0001;
// Most of these flags switch something off: with flags of 0, SetWindowPos moves, sizes and
// reorders all at once.
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOREDRAW = 0x0008;
constexpr UINT SWP_NOACTIVATE = 0x0010;
constexpr UINT SWP_FRAMECHANGED = 0x0020;
constexpr UINT SWP_SHOWWINDOW = 0x0040;
constexpr UINT SWP_HIDEWINDOW = 0x0080;
// Markers for a place in the z-order, not windows. HWND_TOP is the null handle, so a null
// hInsertAfter means the top unless SWP_NOZORDER is set.
inline const HWND HWND_TOP = HandleFromValue<HWND>(0);
inline const HWND HWND_BOTTOM = HandleFromValue<HWND>(1);

// ShowWindow.
constexpr int SW_HIDE = 0;
// Commands to be compared for equality, not bits: 3 is not a mixture of 1 and 2.
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_SHOWNA = 8;
constexpr int SW_RESTORE = 9;

// GetWindow.
constexpr UINT GW_HWNDFIRST = 0;
constexpr UINT GW_HWNDLAST = 1;
constexpr UINT GW_HWNDNEXT = 2;
constexpr UINT GW_HWNDPREV = 3;
constexpr UINT GW_OWNER = 4;
constexpr UINT GW_CHILD = 5;

// RedrawWindow.
constexpr UINT RDW_INVALIDATE = 0x0001;
// Bits for one call; RedrawWindow tests them separately, so invalidating and painting at once
// takes RDW_INVALIDATE | RDW_UPDATENOW.
constexpr UINT RDW_INTERNALPAINT = 0x0002;
constexpr UINT RDW_ERASE = 0x0004;
constexpr UINT RDW_VALIDATE = 0x0008;
constexpr UINT RDW_ALLCHILDREN = 0x0080;
constexpr UINT RDW_UPDATENOW = 0x0100;
constexpr UINT RDW_ERASENOW = 0x0200;
constexpr UINT RDW_FRAME = 0x0400;

// Mouse activation.
constexpr int MA_ACTIVATE = 1;
// No answer of this group is 0, which lets DefaultMouseActivate take a 0 from the parent as no
// decision.
constexpr int MA_ACTIVATEANDEAT = 2;
constexpr int MA_NOACTIVATE = 3;
constexpr UINT HTCLIENT = 1;

// Virtual keys.
constexpr UINT VK_BACK = 0x08;
constexpr UINT VK_TAB = 0x09;
constexpr UINT VK_RETURN = 0x0D;
constexpr UINT VK_SHIFT = 0x10;
constexpr UINT VK_CONTROL = 0x11;
constexpr UINT VK_MENU = 0x12;
constexpr UINT VK_ESCAPE = 0x1B;
constexpr UINT VK_SPACE = 0x20;
constexpr UINT VK_PRIOR = 0x21;
constexpr UINT VK_NEXT = 0x22;
constexpr UINT VK_END = 0x23;
constexpr UINT VK_HOME = 0x24;
constexpr UINT VK_LEFT = 0x25;
constexpr UINT VK_UP = 0x26;
constexpr UINT VK_RIGHT = 0x27;
constexpr UINT VK_DOWN = 0x28;
constexpr UINT VK_INSERT = 0x2D;
constexpr UINT VK_DELETE = 0x2E;
constexpr UINT VK_APPS = 0x5D;
constexpr UINT VK_MULTIPLY = 0x6A;
constexpr UINT VK_ADD = 0x6B;
constexpr UINT VK_SUBTRACT = 0x6D;
constexpr UINT VK_F6 = 0x75;
constexpr UINT VK_F10 = 0x79;

// System colours.
constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_BTNFACE = 15;

// Message boxes and pop-up menus.
constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_OKCANCEL = 0x0001;
constexpr UINT MB_ICONINFORMATION = 0x0040;
constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;
constexpr UINT TPM_NONOTIFY = 0x0080;
constexpr UINT TPM_RETURNCMD = 0x0100;

// Dialog results and styles.
constexpr int IDOK = 1;
// Also the command ID of a dialog's cancel button, just as IDOK is that of its OK button.
constexpr int IDCANCEL = 2;
constexpr DWORD DS_SETFONT = 0x0040;
constexpr DWORD DS_MODALFRAME = 0x0080;
constexpr UINT DM_GETDEFID = WM_USER + 0;
constexpr UINT DM_SETDEFID = WM_USER + 1;
// Goes in the high half of the answer to DM_GETDEFID, with the button's ID in the low half; for
// IDOK that makes 0x534B0001.
constexpr LRESULT DC_HASDEFID = 0x534B;
// Bits that a control combines in its answer to WM_GETDLGCODE to say which keys it wants for
// itself and what kind of control it is.
constexpr LRESULT DLGC_WANTARROWS = 0x0001;
constexpr LRESULT DLGC_WANTTAB = 0x0002;
constexpr LRESULT DLGC_WANTALLKEYS = 0x0004;
constexpr LRESULT DLGC_HASSETSEL = 0x0008;
constexpr LRESULT DLGC_DEFPUSHBUTTON = 0x0010;
constexpr LRESULT DLGC_UNDEFPUSHBUTTON = 0x0020;
constexpr LRESULT DLGC_RADIOBUTTON = 0x0040;
constexpr LRESULT DLGC_WANTCHARS = 0x0080;
constexpr LRESULT DLGC_STATIC = 0x0100;
constexpr LRESULT DLGC_BUTTON = 0x2000;

// Buttons.
constexpr DWORD BS_PUSHBUTTON = 0x0000;
// The button kinds are numbers in the low four bits, not flags. BS_AUTOCHECKBOX (3) contains the
// bit of BS_CHECKBOX (2), and so does BS_GROUPBOX (7), so apply BS_TYPEMASK first and then
// compare.
constexpr DWORD BS_DEFPUSHBUTTON = 0x0001;
constexpr DWORD BS_CHECKBOX = 0x0002;
constexpr DWORD BS_AUTOCHECKBOX = 0x0003;
constexpr DWORD BS_RADIOBUTTON = 0x0004;
constexpr DWORD BS_3STATE = 0x0005;
constexpr DWORD BS_AUTO3STATE = 0x0006;
constexpr DWORD BS_GROUPBOX = 0x0007;
constexpr DWORD BS_AUTORADIOBUTTON = 0x0009;
constexpr DWORD BS_TYPEMASK = 0x000F;
constexpr UINT BM_GETCHECK = 0x00F0;
constexpr UINT BM_SETCHECK = 0x00F1;
constexpr UINT BM_GETSTATE = 0x00F2;
constexpr UINT BM_SETSTATE = 0x00F3;
constexpr UINT BM_SETSTYLE = 0x00F4;
constexpr UINT BM_CLICK = 0x00F5;
// Notification codes arrive in the high half of WM_COMMAND's wParam, with the control's ID in the
// low half.
constexpr int BN_CLICKED = 0;
constexpr int BST_UNCHECKED = 0;
constexpr int BST_CHECKED = 1;

// Static.
constexpr DWORD SS_LEFT = 0x0000;
constexpr DWORD SS_ICON = 0x0003;

// Edit.
constexpr DWORD ES_LEFT = 0x0000;
constexpr DWORD ES_CENTER = 0x0001;
constexpr DWORD ES_AUTOHSCROLL = 0x0080;
constexpr DWORD ES_READONLY = 0x0800;
constexpr UINT EM_GETSEL = 0x00B0;
constexpr UINT EM_SETSEL = 0x00B1;
constexpr UINT EM_REPLACESEL = 0x00C2;
constexpr UINT EM_LIMITTEXT = 0x00C5;
constexpr UINT EM_SETREADONLY = 0x00CF;
constexpr int EN_SETFOCUS = 0x0100;
constexpr int EN_KILLFOCUS = 0x0200;
constexpr int EN_CHANGE = 0x0300;
constexpr int EN_UPDATE = 0x0400;

// List box.
constexpr DWORD LBS_NOTIFY = 0x0001;
constexpr DWORD LBS_SORT = 0x0002;
constexpr DWORD LBS_NOINTEGRALHEIGHT = 0x0100;
constexpr UINT LB_ADDSTRING = 0x0180;
constexpr UINT LB_INSERTSTRING = 0x0181;
constexpr UINT LB_DELETESTRING = 0x0182;
constexpr UINT LB_RESETCONTENT = 0x0184;
constexpr UINT LB_SETCURSEL = 0x0186;
constexpr UINT LB_GETCURSEL = 0x0188;
constexpr UINT LB_GETTEXT = 0x0189;
constexpr UINT LB_GETTEXTLEN = 0x018A;
constexpr UINT LB_GETCOUNT = 0x018B;
constexpr UINT LB_GETTOPINDEX = 0x018E;
constexpr UINT LB_GETHORIZONTALEXTENT = 0x0193;
constexpr UINT LB_SETHORIZONTALEXTENT = 0x0194;
constexpr UINT LB_SETTOPINDEX = 0x0197;
// Negative because 0 is a valid index. Keep the result signed when testing for it.
constexpr LRESULT LB_ERR = -1;
constexpr int LBN_SELCHANGE = 1;
constexpr int LBN_DBLCLK = 2;

// Combo box.
constexpr DWORD CBS_DROPDOWN = 0x0002;
// Contains the bit of CBS_DROPDOWN (3 against 2), so testing that bit alone matches both kinds.
constexpr DWORD CBS_DROPDOWNLIST = 0x0003;
constexpr UINT CB_ADDSTRING = 0x0143;
constexpr UINT CB_GETCOUNT = 0x0146;
constexpr UINT CB_GETCURSEL = 0x0147;
constexpr UINT CB_GETLBTEXT = 0x0148;
constexpr UINT CB_INSERTSTRING = 0x014A;
constexpr UINT CB_RESETCONTENT = 0x014B;
constexpr UINT CB_SETCURSEL = 0x014E;
constexpr UINT CB_SHOWDROPDOWN = 0x014F;
constexpr LRESULT CB_ERR = -1;
constexpr int CBN_SELCHANGE = 1;
constexpr int CBN_DROPDOWN = 7;
constexpr int CBN_CLOSEUP = 8;

// Common notifications.
struct NMHDR
{
    HWND hwndFrom = nullptr;
    UINT_PTR idFrom = 0;
    // Unsigned, while the notification codes are negative ints: NM_CLICK (-2) is stored as
    // 0xFFFFFFFE. Cast one side before comparing, to keep the conversion visible.
    UINT code = 0;
};
constexpr int NM_FIRST = 0;
constexpr int NM_CLICK = -2;
constexpr int NM_CUSTOMDRAW = -12;
constexpr int NM_RELEASEDCAPTURE = -16;

struct NMCUSTOMDRAW
{
    // Must stay the first member: WM_NOTIFY hands over a pointer to the NMHDR, and the receiver
    // casts it to the larger structure once it knows the code. NMTREEVIEW and NMUPDOWN rely on the
    // same layout.
    NMHDR hdr;
    DWORD dwDrawStage = 0;
    HDC hdc = nullptr;
    RECT rc;
    UINT_PTR dwItemSpec = 0;
    UINT uItemState = 0;
    LPARAM lItemlParam = 0;
};
constexpr DWORD CDDS_PREPAINT = 0x00000001;
// Being 0, this is also what DefWindowProc answers to a WM_NOTIFY that nobody handles.
constexpr LRESULT CDRF_DODEFAULT = 0x00000000;

// Tree view.
constexpr DWORD TVS_HASBUTTONS = 0x0001;
constexpr DWORD TVS_HASLINES = 0x0002;
constexpr DWORD TVS_LINESATROOT = 0x0004;
constexpr DWORD TVS_SHOWSELALWAYS = 0x0020;
constexpr UINT TVM_INSERTITEM = 0x1100;
constexpr UINT TVM_DELETEITEM = 0x1101;
constexpr UINT TVM_EXPAND = 0x1102;
constexpr UINT TVM_GETCOUNT = 0x1105;
constexpr UINT TVM_GETNEXTITEM = 0x110A;
constexpr UINT TVM_SELECTITEM = 0x110B;
constexpr UINT TVM_GETITEM = 0x110C;
constexpr UINT TVM_ENSUREVISIBLE = 0x1114;
// Selects the relation for TVM_GETNEXTITEM. TVGN_ROOT and TVGN_CARET need no starting item, while
// next, previous, parent and child are relative to one.
constexpr UINT TVGN_ROOT = 0x0000;
constexpr UINT TVGN_NEXT = 0x0001;
constexpr UINT TVGN_PREVIOUS = 0x0002;
constexpr UINT TVGN_PARENT = 0x0003;
constexpr UINT TVGN_CHILD = 0x0004;
constexpr UINT TVGN_FIRSTVISIBLE = 0x0005;
constexpr UINT TVGN_CARET = 0x0009;
// Markers in the type of an item handle, for use as parent or insertion place. They name no item
// and must not be looked up as one.
inline const HTREEITEM TVI_ROOT = HandleFromValue<HTREEITEM>(0xFFFF0000u);
inline const HTREEITEM TVI_FIRST = HandleFromValue<HTREEITEM>(0xFFFF0001u);
inline const HTREEITEM TVI_LAST = HandleFromValue<HTREEITEM>(0xFFFF0002u);
constexpr UINT TVIF_TEXT = 0x0001;
constexpr UINT TVIF_IMAGE = 0x0002;
constexpr UINT TVIF_PARAM = 0x0004;
constexpr UINT TVIF_STATE = 0x0008;
constexpr UINT TVIF_SELECTEDIMAGE = 0x0020;
constexpr UINT TVIS_SELECTED = 0x0002;
constexpr UINT TVIS_EXPANDED = 0x0020;
constexpr UINT TVE_COLLAPSE = 0x0001;
constexpr UINT TVE_EXPAND = 0x0002;
// Equal to TVE_COLLAPSE | TVE_EXPAND, so compare the whole value before testing for either.
constexpr UINT TVE_TOGGLE = 0x0003;
constexpr int TVN_SELCHANGING = -401;
constexpr int TVN_SELCHANGED = -402;
constexpr UINT TVC_UNKNOWN = 0x0000;
constexpr UINT TVC_BYMOUSE = 0x0001;
constexpr UINT TVC_BYKEYBOARD = 0x0002;

struct TVITEM
{
    // TVIF_ bits that say which of the other fields count; a field without its bit is to be
    // ignored, whatever it holds.
    UINT mask = 0;
    HTREEITEM hItem = nullptr;
    UINT state = 0;
    // The TVIS_ bits in state that are meant. It tells a bit that is off from one that is not
    // being talked about.
    UINT stateMask = 0;
    // A borrowed pointer: the structure neither copies nor frees the text, so the text has to
    // outlive the structure's use.
    const char* pszText = nullptr;
    int cchTextMax = 0;
    int iImage = 0;
    int iSelectedImage = 0;
    int cChildren = 0;
    LPARAM lParam = 0;
};

struct TVINSERTSTRUCT
{
    HTREEITEM hParent = nullptr;
    // An existing sibling to insert behind, or one of TVI_FIRST and TVI_LAST.
    HTREEITEM hInsertAfter = nullptr;
    TVITEM item;
};

struct NMTREEVIEW
{
    NMHDR hdr;
    // For a change of selection, one of the TVC_ values, telling a mouse click from a key press or
    // from a change made by the program.
    UINT action = 0;
    TVITEM itemOld;
    TVITEM itemNew;
    POINT ptDrag;
};

// Trackbar.
constexpr DWORD TBS_AUTOTICKS = 0x0001;
constexpr DWORD TBS_VERT = 0x0002;
constexpr DWORD TBS_NOTICKS = 0x0010;
constexpr UINT TBM_GETPOS = WM_USER + 0;
constexpr UINT TBM_GETRANGEMIN = WM_USER + 1;
constexpr UINT TBM_GETRANGEMAX = WM_USER + 2;
constexpr UINT TBM_SETPOS = WM_USER + 5;
constexpr UINT TBM_SETRANGE = WM_USER + 6;
constexpr UINT TBM_SETRANGEMIN = WM_USER + 7;
constexpr UINT TBM_SETRANGEMAX = WM_USER + 8;
constexpr UINT TBM_SETTICFREQ = WM_USER + 20;
// These codes share their values with the scroll bar's: 4 is also SB_THUMBPOSITION and 8 is
// SB_ENDSCROLL, so one WM_HSCROLL handler can serve both.
constexpr int TB_THUMBPOSITION = 4;
constexpr int TB_THUMBTRACK = 5;
constexpr int TB_ENDTRACK = 8;

// Up-down.
constexpr DWORD UDS_SETBUDDYINT = 0x0002;
constexpr DWORD UDS_ALIGNRIGHT = 0x0004;
constexpr DWORD UDS_ARROWKEYS = 0x0020;
constexpr DWORD UDS_HORZ = 0x0040;
constexpr DWORD UDS_NOTHOUSANDS = 0x0080;
constexpr UINT UDM_SETRANGE = WM_USER + 101;
constexpr UINT UDM_GETRANGE = WM_USER + 102;
constexpr UINT UDM_SETPOS = WM_USER + 103;
constexpr UINT UDM_GETPOS = WM_USER + 104;
constexpr int UDN_DELTAPOS = -722;
constexpr int SB_THUMBPOSITION = 4;
constexpr int SB_ENDSCROLL = 8;

struct NMUPDOWN
{
    NMHDR hdr;
    int iPos = 0;
    // The step about to be taken from iPos: position 5 with a delta of -1 is heading for 4.
    int iDelta = 0;
};

// IP address.
constexpr UINT IPM_CLEARADDRESS = WM_USER + 100;
constexpr UINT IPM_SETADDRESS = WM_USER + 101;
constexpr UINT IPM_GETADDRESS = WM_USER + 102;
constexpr UINT IPM_SETFOCUS = WM_USER + 104;
constexpr UINT IPM_ISBLANK = WM_USER + 105;
constexpr int IPN_FIELDCHANGED = -860;

// Command routing of the frame classes.
constexpr int CN_COMMAND = 0;
// Negative, which keeps it apart from control notifications such as EN_CHANGE; CN_COMMAND, at 0,
// coincides with BN_CLICKED.
constexpr int CN_UPDATE_COMMAND_UI = -1;
constexpr int CN_EVENT = -2;

// Hosted controls: dispatch of methods and properties, and the event record.
constexpr WORD DISPATCH_METHOD = 0x1;
constexpr WORD DISPATCH_PROPERTYGET = 0x2;
constexpr VARTYPE VT_EMPTY = 0;
constexpr VARTYPE VT_BSTR = 8;
// Macros, not constants, because adjacent string literals join at compile time: a parameter list
// is written as one after the other and becomes a single string with one byte for each parameter.
#define VTS_BSTR "\x0E"
#define VTS_PVARIANT "\x4C"

struct VARIANT
{
    // Only the type tag is kept; there is no field for a value.
    VARTYPE vt = VT_EMPTY;
};

struct AFX_EVENT
{
    enum EventKind
    {
        event = 0,
        propRequest = 1,
        propChanged = 2,
        propDSCNotify = 3
    };
    // An int holding one of the EventKind values; a default record describes a plain event.
    int m_eventKind = event;
    DISPID m_dispid = 0;
    void* m_pDispParams = nullptr;
    BOOL m_bPropChanged = FALSE;
};

// Declared by name only, which is enough to pass pointers to it.
struct AFX_CMDHANDLERINFO;

struct MSG
{
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

// Frame and control-bar identifiers and styles.
constexpr UINT AFX_IDW_TOOLBAR = 0xE800;
constexpr UINT AFX_IDW_STATUS_BAR = 0xE801;
constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;
constexpr UINT AFX_IDW_PANE_LAST = 0xE9FF;
// Comes to 0xF800, well outside the pane range that ends at 0xE9FF, so a range test for panes does
// not catch the MDI client.
constexpr UINT AFX_IDW_MDI_CLIENT = 0xE900 + 0x0F00;
constexpr DWORD FWS_ADDTOTITLE = 0x00008000;
// The same bit as the border part of CBRS_TOP; the two belong to different style words.
constexpr DWORD TBSTYLE_FLAT = 0x0800;
constexpr DWORD CBRS_ALIGN_LEFT = 0x1000;
constexpr DWORD CBRS_ALIGN_TOP = 0x2000;
constexpr DWORD CBRS_ALIGN_RIGHT = 0x4000;
constexpr DWORD CBRS_ALIGN_BOTTOM = 0x8000;
// The four alignment bits together: 0x1000 + 0x2000 + 0x4000 + 0x8000.
constexpr DWORD CBRS_ALIGN_ANY = 0xF000;
constexpr DWORD CBRS_TOP = CBRS_ALIGN_TOP | 0x0800; // aligned top, border below
constexpr DWORD CBRS_BOTTOM = CBRS_ALIGN_BOTTOM | 0x0200;
constexpr DWORD CBRS_TOOLTIPS = 0x0010;
constexpr DWORD CBRS_FLYBY = 0x0020;
// Has the value of WS_DLGFRAME, so it cannot be told apart from that style within one word.
constexpr DWORD CBRS_GRIPPER = 0x00400000;
constexpr DWORD CBRS_SIZE_DYNAMIC = 0x0004;
// Shares 0 with the answer of a pop-up menu in which nothing was chosen, so no real command may
// use it.
constexpr UINT ID_SEPARATOR = 0;
