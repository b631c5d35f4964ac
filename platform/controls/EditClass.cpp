#include <algorithm>
#include <string>

#include "platform/controls/CEdit.h"
#include "platform/controls/ControlNotifications.h"
#include "platform/controls/StandardClasses.h"
#include "platform/core/CWindowSystem.h"

// The single-line edit class. The text is the window text; the selection runs from a fixed
// anchor to the caret, both byte offsets that never split a character of the narrow (UTF-8)
// text. Every change of the text, by the person or by the program, is followed by EN_UPDATE
// and EN_CHANGE to the parent, in that order, after the new text is in place.

namespace
{
constexpr int kDefaultLimit = 32767;
constexpr int kLargestLimit = 0x7FFFFFFE;

class CEditState : public CClassState
{
public:
    int m_nAnchor = 0;
    int m_nCaret = 0;
    // Not shown, so kept as the class's own bookkeeping.
    mutable int m_nLimit = kDefaultLimit;
    // The first bytes of a character typed byte by byte, kept until its last byte arrives so
    // that the text never holds half a character.
    mutable std::string m_strPending;
    mutable size_t m_nPendingLength = 0;
};

bool IsContinuationByte(unsigned char ch)
{
    return (ch & 0xC0) == 0x80;
}

// The length of the character that a lead byte starts; 0 for a byte that starts none.
size_t SequenceLength(unsigned char ch)
{
    if (ch >= 0xC2 && ch <= 0xDF)
        return 2;
    if (ch >= 0xE0 && ch <= 0xEF)
        return 3;
    if (ch >= 0xF0 && ch <= 0xF4)
        return 4;
    return 0;
}

int Length(const CString& strText)
{
    return static_cast<int>(strText.size());
}

// An offset clamped to the text and moved back to the start of the character it falls in.
int Snap(const CString& strText, int nPos)
{
    nPos = std::clamp(nPos, 0, Length(strText));
    while (nPos > 0 && nPos < Length(strText) &&
           IsContinuationByte(static_cast<unsigned char>(strText[static_cast<size_t>(nPos)])))
        --nPos;
    return nPos;
}

int PreviousCharacter(const CString& strText, int nPos)
{
    return nPos <= 0 ? 0 : Snap(strText, nPos - 1);
}

int NextCharacter(const CString& strText, int nPos)
{
    if (nPos >= Length(strText))
        return Length(strText);
    ++nPos;
    while (nPos < Length(strText) &&
           IsContinuationByte(static_cast<unsigned char>(strText[static_cast<size_t>(nPos)])))
        ++nPos;
    return nPos;
}

// The longest start of the text that fits the limit without splitting a character.
CString Truncated(const CString& strText, int nLimit)
{
    if (Length(strText) <= nLimit)
        return strText;
    return strText.substr(0, static_cast<size_t>(Snap(strText, nLimit)));
}

bool IsReadOnly(const WindowData& w)
{
    return (w.dwStyle & ES_READONLY) != 0;
}

void NotifyChange(HWND hWnd)
{
    CommandParent(hWnd, EN_UPDATE);
    if (IsWindow(hWnd))
        CommandParent(hWnd, EN_CHANGE);
}

void SetSelection(const WindowData& w, int nAnchor, int nCaret)
{
    const CEditState& state = ClassStateOf<CEditState>(w.hWnd);
    nAnchor = Snap(w.strText, nAnchor);
    nCaret = Snap(w.strText, nCaret);
    if (state.m_nAnchor == nAnchor && state.m_nCaret == nCaret)
        return;
    CEditState* pState = ChangeClassState<CEditState>(w.hWnd);
    pState->m_nAnchor = nAnchor;
    pState->m_nCaret = nCaret;
}

int SelectionStart(const WindowData& w)
{
    const CEditState& state = ClassStateOf<CEditState>(w.hWnd);
    return std::min(state.m_nAnchor, state.m_nCaret);
}

int SelectionEnd(const WindowData& w)
{
    const CEditState& state = ClassStateOf<CEditState>(w.hWnd);
    return std::max(state.m_nAnchor, state.m_nCaret);
}

// The whole text replaced; the caret goes where the caller says. Returns whether the text
// changed.
bool StoreText(const WindowData& w, const CString& strText, int nCaret)
{
    const bool bChanged = CWindowSystem::Instance().SetText(w.hWnd, strText);
    SetSelection(w, nCaret, nCaret);
    return bChanged;
}

// Replaces the bytes [nStart, nEnd) and puts the caret after the inserted text.
bool ReplaceRange(const WindowData& w, int nStart, int nEnd, const std::string& strInsert)
{
    CString strNew = w.strText.substr(0, static_cast<size_t>(nStart));
    strNew += strInsert;
    strNew += w.strText.substr(static_cast<size_t>(nEnd));
    return StoreText(w, strNew, nStart + static_cast<int>(strInsert.size()));
}

void ReplaceSelection(HWND hWnd, const std::string& strInsert)
{
    const WindowData* w = CWindowSystem::Instance().Find(hWnd);
    if (w && ReplaceRange(*w, SelectionStart(*w), SelectionEnd(*w), strInsert))
        NotifyChange(hWnd);
}

// A person's typing: it replaces the selection, unless that would pass the limit.
void Type(HWND hWnd, const std::string& strChars)
{
    const WindowData* w = CWindowSystem::Instance().Find(hWnd);
    if (!w)
        return;
    const int nKept = Length(w->strText) - (SelectionEnd(*w) - SelectionStart(*w));
    if (nKept + static_cast<int>(strChars.size()) > ClassStateOf<CEditState>(hWnd).m_nLimit)
    {
        CommandParent(hWnd, EN_MAXTEXT);
        return;
    }
    ReplaceSelection(hWnd, strChars);
}

// Backspace and Delete remove the selection, or else one character before or after the caret.
void Erase(HWND hWnd, bool bForward)
{
    const WindowData* w = CWindowSystem::Instance().Find(hWnd);
    if (!w)
        return;
    int nStart = SelectionStart(*w);
    int nEnd = SelectionEnd(*w);
    if (nStart == nEnd)
    {
        if (bForward)
            nEnd = NextCharacter(w->strText, nEnd);
        else
            nStart = PreviousCharacter(w->strText, nStart);
    }
    if (ReplaceRange(*w, nStart, nEnd, ""))
        NotifyChange(hWnd);
}

void OnChar(HWND hWnd, unsigned char ch)
{
    const WindowData* w = CWindowSystem::Instance().Find(hWnd);
    if (!w)
        return;
    const CEditState& state = ClassStateOf<CEditState>(hWnd);
    if (IsReadOnly(*w))
    {
        state.m_strPending.clear();
        return;
    }
    if (ch == VK_BACK)
    {
        state.m_strPending.clear();
        if (SelectionStart(*w) == 0 && SelectionEnd(*w) == 0)
        {
            if (const HWND hParent = GetParent(hWnd))
                SendMessage(hParent, BCM_BACKSPACE_AT_START, 0, reinterpret_cast<LPARAM>(hWnd));
            return;
        }
        Erase(hWnd, false);
        return;
    }
    // Tab, Enter, Escape and the other control characters type nothing in a single line.
    if (ch < 0x20 || ch == 0x7F)
    {
        state.m_strPending.clear();
        return;
    }
    if (ch < 0x80)
    {
        state.m_strPending.clear();
        Type(hWnd, std::string(1, static_cast<char>(ch)));
        return;
    }
    if (IsContinuationByte(ch))
    {
        // A continuation without its lead byte is not a character.
        if (state.m_strPending.empty())
            return;
        state.m_strPending += static_cast<char>(ch);
        if (state.m_strPending.size() < state.m_nPendingLength)
            return;
        const std::string strChar = std::move(state.m_strPending);
        state.m_strPending.clear();
        Type(hWnd, strChar);
        return;
    }
    state.m_strPending.clear();
    state.m_nPendingLength = SequenceLength(ch);
    if (state.m_nPendingLength)
        state.m_strPending += static_cast<char>(ch);
}

void OnKeyDown(HWND hWnd, UINT nKey)
{
    const WindowData* w = CWindowSystem::Instance().Find(hWnd);
    if (!w)
        return;
    const CEditState& state = ClassStateOf<CEditState>(hWnd);
    const bool bExtend = GetKeyState(VK_SHIFT) < 0;
    const bool bHasSelection = state.m_nAnchor != state.m_nCaret;
    int nCaret = state.m_nCaret;
    switch (nKey)
    {
    case VK_LEFT:
        if (bHasSelection && !bExtend)
            nCaret = SelectionStart(*w);
        else
            nCaret = PreviousCharacter(w->strText, nCaret);
        break;
    case VK_RIGHT:
        if (bHasSelection && !bExtend)
            nCaret = SelectionEnd(*w);
        else
            nCaret = NextCharacter(w->strText, nCaret);
        break;
    case VK_HOME:
        nCaret = 0;
        break;
    case VK_END:
        nCaret = Length(w->strText);
        break;
    case VK_DELETE:
        if (!IsReadOnly(*w))
            Erase(hWnd, true);
        return;
    default:
        return;
    }
    SetSelection(*w, bExtend ? state.m_nAnchor : nCaret, nCaret);
}

// EM_SETSEL: a start of -1 removes the selection and leaves the caret; an end of -1 means the
// end of the text. The start is the anchor, the end the caret, in whichever order they come.
void SetSelectionMessage(const WindowData& w, int nStart, int nEnd)
{
    const CEditState& state = ClassStateOf<CEditState>(w.hWnd);
    if (nStart < 0)
    {
        SetSelection(w, state.m_nCaret, state.m_nCaret);
        return;
    }
    if (nEnd < 0)
        nEnd = Length(w.strText);
    SetSelection(w, nStart, nEnd);
}

LRESULT GetSelectionMessage(const WindowData& w, WPARAM wParam, LPARAM lParam)
{
    const int nStart = SelectionStart(w);
    const int nEnd = SelectionEnd(w);
    if (DWORD* pStart = reinterpret_cast<DWORD*>(wParam))
        *pStart = static_cast<DWORD>(nStart);
    if (DWORD* pEnd = reinterpret_cast<DWORD*>(lParam))
        *pEnd = static_cast<DWORD>(nEnd);
    // The packed answer has 16 bits for each end; longer texts read the pointers.
    if (nEnd > 0xFFFF)
        return -1;
    return MAKELONG(static_cast<UINT>(nStart), static_cast<UINT>(nEnd));
}

LRESULT EditProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const WindowData* w = CWindowSystem::Instance().Find(hWnd);
    if (!w)
        return 0;
    switch (message)
    {
    case WM_GETDLGCODE:
        return DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL;
    case WM_SETTEXT:
        ::DefWindowProc(hWnd, message, wParam, lParam);
        if ((w = CWindowSystem::Instance().Find(hWnd)) == nullptr)
            return FALSE;
        ClassStateOf<CEditState>(hWnd).m_strPending.clear();
        StoreText(*w, w->strText, 0);
        NotifyChange(hWnd);
        return TRUE;
    case WM_CHAR:
        OnChar(hWnd, static_cast<unsigned char>(wParam));
        return 0;
    case WM_KEYDOWN:
        OnKeyDown(hWnd, static_cast<UINT>(wParam));
        return ::DefWindowProc(hWnd, message, wParam, lParam);
    case WM_CONTEXTMENU:
        // An edit has its own menu (undo, cut, copy, paste, delete, select all), which the
        // presenter's line edit shows; the parents never see the request.
        return 0;
    case WM_SETFOCUS:
        CommandParent(hWnd, EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        ClassStateOf<CEditState>(hWnd).m_strPending.clear();
        CommandParent(hWnd, EN_KILLFOCUS);
        return 0;
    case EM_SETSEL:
        SetSelectionMessage(*w, static_cast<int>(static_cast<LPARAM>(wParam)),
                            static_cast<int>(lParam));
        return 0;
    case EM_GETSEL:
        return GetSelectionMessage(*w, wParam, lParam);
    case EM_REPLACESEL:
    {
        const char* pszText = reinterpret_cast<const char*>(lParam);
        ReplaceSelection(hWnd, pszText ? pszText : "");
        return 0;
    }
    case EM_LIMITTEXT:
    {
        const WPARAM nMax = wParam;
        ClassStateOf<CEditState>(hWnd).m_nLimit =
            (nMax == 0 || nMax > static_cast<WPARAM>(kLargestLimit)) ? kLargestLimit
                                                                     : static_cast<int>(nMax);
        return 0;
    }
    case EM_GETLIMITTEXT:
        return ClassStateOf<CEditState>(hWnd).m_nLimit;
    case EM_SETREADONLY:
        ClassStateOf<CEditState>(hWnd).m_strPending.clear();
        SetWindowStyle(hWnd, wParam ? (w->dwStyle | ES_READONLY) : (w->dwStyle & ~ES_READONLY));
        return TRUE;
    case BCM_INPUT_EDIT_TEXT:
    {
        // The person replaced the whole text at once (pasted it, or edited it in a widget).
        if (IsReadOnly(*w))
            return FALSE;
        const char* pszText = reinterpret_cast<const char*>(lParam);
        const CString strNew =
            Truncated(pszText ? pszText : "", ClassStateOf<CEditState>(hWnd).m_nLimit);
        ClassStateOf<CEditState>(hWnd).m_strPending.clear();
        if (StoreText(*w, strNew, Length(strNew)))
            NotifyChange(hWnd);
        return TRUE;
    }
    default:
        return ::DefWindowProc(hWnd, message, wParam, lParam);
    }
}
} // namespace

void RegisterEditClass()
{
    WindowClass wc;
    wc.strName = WC_EDIT;
    wc.pfnProc = &EditProc;
    wc.bTakesFocusOnClick = true;
    CWindowSystem::Instance().RegisterClass(wc);
}
