#pragma once

#include <functional>

#include "platform/core/CString.h"
#include "platform/core/WinDefs.h"

enum class EArrow
{
    Up,
    Down
};

enum class EMouseButton
{
    Left,
    Right
};

// What a person does, the same for the presenter and the headless driver. Each call runs the
// message sequence that the action runs on a real window system, then drains the posted queue
// (and paints). Calls made inside another call (a gesture, an action of several steps) leave
// the draining to the outermost one, which drains once at its end. A call on a handle that is
// not a window, or on a window that is hidden or disabled, does nothing and answers false.
class CInput
{
public:
    // Mouse, at a point in the window's client coordinates: every press activates
    // (WM_MOUSEACTIVATE up the parent chain first); a left press also focuses a control that
    // takes the focus on a click, and its release completes a click. A right release asks for
    // the context menu at that point, which passes up to the parents that have none of their own.
    static bool Press(HWND hWnd, EMouseButton button = EMouseButton::Left, POINT ptClient = {});
    static bool Release(HWND hWnd, EMouseButton button = EMouseButton::Left, POINT ptClient = {});
    static bool Click(HWND hWnd, EMouseButton button = EMouseButton::Left, POINT ptClient = {});
    // A press, what the pressed window changes while the button is down (a list picks its
    // row, a trackbar moves), and the release, as one action.
    static bool PressChangeRelease(HWND hWnd, const std::function<void()>& fnWhileDown);
    // Several calls as one action of a person, drained once when it ends.
    static void AsOneAction(const std::function<void()>& fnCalls);

    // Keyboard, to the window that has the focus. Key() is a press and a release, with the
    // character the key types in between. Shift and Control are held between their KeyDown and
    // KeyUp. KeyDown answers true when a window on the way took the key (an accelerator, a
    // dialog key), so a presenter can leave an untaken key to its widget.
    static bool KeyDown(UINT nVirtKey);
    static void KeyUp(UINT nVirtKey);
    static void Key(UINT nVirtKey);
    static void TypeChar(char ch);
    // Replaces the text of an edit as a person does: select all, then one key per character.
    static bool TypeText(HWND hEdit, const CString& strText);
    // An edit's whole text changed by the person at once (pasted, or edited in a widget).
    static bool EditText(HWND hEdit, const CString& strText);

    // Lists, combo boxes, trees, trackbars, up-downs, IP fields.
    static bool Choose(HWND hList, int nIndex);
    static bool SelectTreeItem(HWND hTree, HTREEITEM hItem);
    static bool Slide(HWND hTrackbar, int nPos);
    static bool Spin(HWND hUpDown, EArrow arrow);
    static bool EditIpField(HWND hIpAddress, int nField, const CString& strText);
    // Backspace in an edit whose cursor is at its start with nothing selected, where a widget
    // keeps its own cursor: the edit's parent hears of it as from the edit's own key.
    static bool BackspaceAtStart(HWND hEdit);

    // A context menu asked for at a point in screen coordinates; (-1, -1) for the keyboard.
    static bool ContextMenu(HWND hWnd, int x, int y);
    // A menu or toolbar command chosen on a frame; refused when the command is disabled.
    static bool Command(HWND hFrame, UINT nID);
    // The web engine finished a navigation of the web view at the address.
    static bool NavigationFinished(HWND hWebView, const CString& strUrl);

    static bool IsKeyDown(UINT nVirtKey);
    static void Pump();

    // A message loop of its own (a modal dialog) that runs inside an input call: what a person
    // does while it runs is drained as that loop drains, not when the outer call ends.
    class CNestedLoop
    {
    public:
        CNestedLoop();
        ~CNestedLoop();
        CNestedLoop(const CNestedLoop&) = delete;
        CNestedLoop& operator=(const CNestedLoop&) = delete;

    private:
        int m_nOuterDepth;
    };

private:
    // True when a window on the way took the message (PreTranslateMessage).
    static bool DispatchKey(UINT message, WPARAM wParam);
};
