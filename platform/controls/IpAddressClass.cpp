#include <algorithm>
#include <array>
#include <cstring>

#include "platform/controls/CIPAddressCtrl.h"
#include "platform/controls/ControlNotifications.h"
#include "platform/controls/StandardClasses.h"
#include "platform/core/CWindowSystem.h"

namespace
{
constexpr int kBlank = -1;
constexpr int kDotWidth = 4;
// The sunken frame around the four fields, which look like one edit box.
constexpr int kFrameWidth = 2;
constexpr UINT kFirstFieldId = 1;

using Fields = std::array<int, kIpAddressFieldCount>;

// The four fields, each 0 to 255 or blank, and the edit windows that show them. The values are
// kept here as well as in the edits, so that the control answers the same whether or not its
// edits could be made.
class CIpAddressState : public CClassState
{
public:
    Fields m_fields{kBlank, kBlank, kBlank, kBlank};
    // The inner edits and the writing count are the control's own bookkeeping.
    mutable std::array<HWND, kIpAddressFieldCount> m_hFields{};
    // Set while the control writes its own edits: their change reports are not a person's.
    mutable int m_nWriting = 0;

    int FieldOf(HWND hField) const
    {
        for (int i = 0; i < kIpAddressFieldCount; ++i)
        {
            if (hField && m_hFields[static_cast<size_t>(i)] == hField)
                return i;
        }
        return -1;
    }
};

CString FieldText(int nValue)
{
    CString str;
    if (nValue != kBlank)
        str.Format("%d", nValue);
    return str;
}

constexpr int kMaxValue = 255;
// What a field shows at most while a person types into it: three digits.
constexpr int kMaxTyped = 999;

// What a field makes of the text put into it: its digits as a number, blank when it has none.
// Anything but digits is dropped. A typed value may be above 255 until the field is left.
int ParseTyped(const char* pszText)
{
    int nValue = kBlank;
    for (const char* p = pszText; p && *p; ++p)
    {
        if (*p < '0' || *p > '9')
            continue;
        nValue = std::min((nValue == kBlank ? 0 : nValue) * 10 + (*p - '0'), kMaxTyped);
    }
    return nValue;
}

// A field's value as the address holds it: 0 to 255, or blank.
int AddressValue(int nValue)
{
    return nValue == kBlank ? kBlank : std::min(nValue, kMaxValue);
}

int ParseField(const char* pszText)
{
    return AddressValue(ParseTyped(pszText));
}

// The window text: the four fields in dotted form, a blank field read as 0.
CString DottedText(const Fields& fields)
{
    CString str;
    str.Format("%d.%d.%d.%d", std::max(AddressValue(fields[0]), 0),
               std::max(AddressValue(fields[1]), 0), std::max(AddressValue(fields[2]), 0),
               std::max(AddressValue(fields[3]), 0));
    return str;
}

// Writes one field into its edit without taking the edit's report for a person's change.
void ShowField(HWND hWnd, int nField)
{
    const CIpAddressState* pState = ClassState<CIpAddressState>(hWnd);
    if (!pState)
        return;
    const HWND hField = pState->m_hFields[static_cast<size_t>(nField)];
    if (!IsWindow(hField))
        return;
    const CString strText = FieldText(pState->m_fields[static_cast<size_t>(nField)]);
    if (GetWindowText(hField) == strText)
        return;
    ++pState->m_nWriting;
    SetWindowText(hField, strText.c_str());
    if ((pState = ClassState<CIpAddressState>(hWnd)))
        --pState->m_nWriting;
}

// The window text follows the fields.
void FieldsChanged(HWND hWnd)
{
    if (const CIpAddressState* pState = ClassState<CIpAddressState>(hWnd))
        CWindowSystem::Instance().SetText(hWnd, DottedText(pState->m_fields));
}

// The program sets every field. All four are written before the parent hears of it, and it
// hears once; a real control reports a program's change as well as a person's.
void SetFields(HWND hWnd, const Fields& fields)
{
    CIpAddressState* pState = ChangeClassState<CIpAddressState>(hWnd);
    if (!pState)
        return;
    pState->m_fields = fields;
    for (int i = 0; i < kIpAddressFieldCount && IsWindow(hWnd); ++i)
        ShowField(hWnd, i);
    if (!IsWindow(hWnd))
        return;
    FieldsChanged(hWnd);
    CommandParent(hWnd, EN_CHANGE);
}

Fields FieldsOfAddress(LPARAM lParam)
{
    const auto dwAddress = static_cast<DWORD>(lParam);
    return Fields{static_cast<int>((dwAddress >> 24) & 0xFF),
                  static_cast<int>((dwAddress >> 16) & 0xFF),
                  static_cast<int>((dwAddress >> 8) & 0xFF), static_cast<int>(dwAddress & 0xFF)};
}

Fields FieldsOfText(const char* pszText)
{
    Fields fields{kBlank, kBlank, kBlank, kBlank};
    CString strPiece;
    size_t nField = 0;
    for (const char* p = pszText ? pszText : "";; ++p)
    {
        if (*p == '.' || *p == '\0')
        {
            if (nField < fields.size())
                fields[nField++] = ParseField(strPiece.c_str());
            strPiece.clear();
            if (*p == '\0')
                break;
        }
        else
            strPiece += *p;
    }
    return fields;
}

void FocusField(HWND hWnd, size_t nField);

// How many digits a field holds at most.
constexpr size_t kFieldDigits = 3;

size_t DigitsIn(const char* pszText)
{
    size_t n = 0;
    for (const char* p = pszText; p && *p; ++p)
        n += (*p >= '0' && *p <= '9') ? 1 : 0;
    return n;
}

void OnFieldValue(HWND hWnd, int nField, const char* pszText);

// Whether the text is the field's text with more put in at one place, nothing taken out: what
// typing into a field without a selection makes.
bool IsInsertionInto(const CString& strOld, const CString& strNew)
{
    if (strNew.size() <= strOld.size())
        return false;
    size_t nPrefix = 0;
    while (nPrefix < strOld.size() && strOld[nPrefix] == strNew[nPrefix])
        ++nPrefix;
    size_t nSuffix = 0;
    while (nSuffix < strOld.size() - nPrefix &&
           strOld[strOld.size() - 1 - nSuffix] == strNew[strNew.size() - 1 - nSuffix])
        ++nSuffix;
    return nPrefix + nSuffix == strOld.size();
}

// A field that holds its three digits takes no more: a digit typed into it without a
// selection is refused, as an edit at its length limit refuses it, and the caret stays where
// the digit would have gone. True when the text was refused.
bool RefusedByFullField(HWND hWnd, int nField, const char* pszText)
{
    const CIpAddressState* pState = ClassState<CIpAddressState>(hWnd);
    if (!pState || DigitsIn(pszText) <= kFieldDigits)
        return false;
    const CString strField = FieldText(pState->m_fields[static_cast<size_t>(nField)]);
    if (DigitsIn(strField.c_str()) < kFieldDigits || !IsInsertionInto(strField, pszText))
        return false;
    const HWND hField = pState->m_hFields[static_cast<size_t>(nField)];
    if (!IsWindow(hField) || GetWindowText(hField) == strField)
        return true;
    // The edit took the digit already (the window system's own edit): it shows the field again.
    DWORD dwCaret = 0;
    SendMessage(hField, EM_GETSEL, 0, reinterpret_cast<LPARAM>(&dwCaret));
    const size_t nExtra = std::strlen(pszText) - strField.size();
    ShowField(hWnd, nField);
    const auto nCaret = static_cast<WPARAM>(dwCaret >= nExtra ? dwCaret - nExtra : 0);
    if (IsWindow(hField))
        SendMessage(hField, EM_SETSEL, nCaret, static_cast<LPARAM>(nCaret));
    return true;
}

// A person puts text into a field, as typing does: a dot ends the field and goes on in the
// next one with what follows it, and a field that has its three digits hands the focus on.
void OnFieldInput(HWND hWnd, int nField, const char* pszText)
{
    const char* pszDot = pszText ? std::strchr(pszText, '.') : nullptr;
    if (!pszDot)
    {
        if (RefusedByFullField(hWnd, nField, pszText))
            return;
        OnFieldValue(hWnd, nField, pszText);
        if (IsWindow(hWnd) && DigitsIn(pszText) >= kFieldDigits &&
            nField + 1 < kIpAddressFieldCount)
            FocusField(hWnd, static_cast<size_t>(nField + 1));
        return;
    }
    const CString strHere(pszText, static_cast<size_t>(pszDot - pszText));
    // A dot in an empty field, or in the last one, ends no field: it is dropped.
    if (DigitsIn(strHere.c_str()) == 0 || nField + 1 >= kIpAddressFieldCount)
    {
        OnFieldInput(hWnd, nField, (strHere + (pszDot + 1)).c_str());
        return;
    }
    OnFieldValue(hWnd, nField, strHere.c_str());
    if (!IsWindow(hWnd))
        return;
    FocusField(hWnd, static_cast<size_t>(nField + 1));
    if (*(pszDot + 1) && IsWindow(hWnd))
        OnFieldInput(hWnd, nField + 1, pszDot + 1);
}

// The value a field takes. Only a change of the field's value is reported: first as
// IPN_FIELDCHANGED, then as EN_CHANGE.
void OnFieldValue(HWND hWnd, int nField, const char* pszText)
{
    const CIpAddressState* pState = ClassState<CIpAddressState>(hWnd);
    if (!pState)
        return;
    const auto index = static_cast<size_t>(nField);
    const int nValue = ParseTyped(pszText);
    if (nValue == pState->m_fields[index])
    {
        // The edit may hold the same value in another form ("007"); it shows the field's form.
        ShowField(hWnd, nField);
        return;
    }
    ChangeClassState<CIpAddressState>(hWnd)->m_fields[index] = nValue;
    ShowField(hWnd, nField);
    FieldsChanged(hWnd);

    // The parent hears of the value the address holds, never one above 255.
    const int nReported = AddressValue(nValue);
    NMIPADDRESS nm;
    nm.iField = nField;
    nm.iValue = nReported;
    NotifyParent(hWnd, nm.hdr, IPN_FIELDCHANGED);
    pState = ClassState<CIpAddressState>(hWnd);
    if (!pState)
        return;
    if (nm.iValue != nReported && nm.iValue >= 0 && nm.iValue <= kMaxValue)
    {
        ChangeClassState<CIpAddressState>(hWnd)->m_fields[index] = nm.iValue;
        ShowField(hWnd, nField);
        FieldsChanged(hWnd);
    }
    if (IsWindow(hWnd))
        CommandParent(hWnd, EN_CHANGE);
}

// A field that is left with a value above 255 is corrected to 255, as a change of the field.
void OnFieldLeft(HWND hWnd, int nField)
{
    const CIpAddressState* pState = ClassState<CIpAddressState>(hWnd);
    if (pState && pState->m_fields[static_cast<size_t>(nField)] > kMaxValue)
        OnFieldValue(hWnd, nField, FieldText(kMaxValue).c_str());
}

// Backspace at the start of a field goes back to the end of the field before it.
void OnBackspaceAtStart(HWND hWnd, int nField)
{
    const CIpAddressState* pState = ClassState<CIpAddressState>(hWnd);
    if (!pState || nField <= 0)
        return;
    const HWND hPrevious = pState->m_hFields[static_cast<size_t>(nField - 1)];
    if (!IsWindow(hPrevious))
        return;
    SetFocus(hPrevious);
    if (!IsWindow(hPrevious))
        return;
    const auto nEnd = static_cast<WPARAM>(GetWindowText(hPrevious).size());
    SendMessage(hPrevious, EM_SETSEL, nEnd, static_cast<LPARAM>(nEnd));
}

void CreateFields(HWND hWnd)
{
    const CIpAddressState* pState = ClassState<CIpAddressState>(hWnd);
    if (!pState)
        return;
    // Made last to first, so that the first field is on top and the Z-order reads left to
    // right. Without an edit class the fields live on in the control's own state.
    for (int i = kIpAddressFieldCount - 1; i >= 0; --i)
    {
        const HWND hField = CreateWindowEx(0, WC_EDIT, "", WS_CHILD | WS_VISIBLE | ES_CENTER, 0, 0,
                                           0, 0, hWnd, kFirstFieldId + static_cast<UINT>(i));
        if (!(pState = ClassState<CIpAddressState>(hWnd)))
            return;
        pState->m_hFields[static_cast<size_t>(i)] = hField;
    }
    CWindowSystem::Instance().SetText(hWnd, DottedText(pState->m_fields));
}

// The fields share the client area, with room for a dot after each of the first three.
void LayOutFields(HWND hWnd)
{
    const CIpAddressState* pState = ClassState<CIpAddressState>(hWnd);
    if (!pState)
        return;
    RECT client;
    GetClientRect(hWnd, &client);
    const int nInner = std::max(static_cast<int>(client.right) - 2 * kFrameWidth, 0);
    const int nHeight = std::max(static_cast<int>(client.bottom) - 2 * kFrameWidth, 0);
    const int nSlot = nInner / kIpAddressFieldCount;
    const std::array<HWND, kIpAddressFieldCount> hFields = pState->m_hFields;
    for (int i = 0; i < kIpAddressFieldCount; ++i)
    {
        const int nWidth = i + 1 < kIpAddressFieldCount ? nSlot - kDotWidth : nInner - 3 * nSlot;
        MoveWindow(hFields[static_cast<size_t>(i)], kFrameWidth + i * nSlot, kFrameWidth,
                   std::max(nWidth, 0), nHeight, TRUE);
    }
}

void FocusField(HWND hWnd, size_t nField)
{
    const CIpAddressState* pState = ClassState<CIpAddressState>(hWnd);
    if (!pState)
        return;
    if (nField >= pState->m_fields.size())
    {
        // Past the last field: the first blank one, else the first.
        auto blank = std::find(pState->m_fields.begin(), pState->m_fields.end(), kBlank);
        nField = blank == pState->m_fields.end()
                     ? 0
                     : static_cast<size_t>(blank - pState->m_fields.begin());
    }
    const HWND hField = pState->m_hFields[nField];
    if (IsWindow(hField))
    {
        SetFocus(hField);
        // A field that gains the focus is selected whole, so typing replaces it.
        if (IsWindow(hField))
            SendMessage(hField, EM_SETSEL, 0, -1);
    }
    else
        SetFocus(hWnd);
}

LRESULT IpAddressProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const CIpAddressState* pState = ClassState<CIpAddressState>(hWnd);
    if (!pState)
        return 0;
    switch (message)
    {
    case WM_CREATE:
        CreateFields(hWnd);
        return 0;
    case WM_SIZE:
        LayOutFields(hWnd);
        return 0;
    case IPM_SETADDRESS:
        SetFields(hWnd, FieldsOfAddress(lParam));
        return TRUE;
    case IPM_CLEARADDRESS:
        SetFields(hWnd, Fields{kBlank, kBlank, kBlank, kBlank});
        return 0;
    case IPM_GETADDRESS:
    {
        DWORD dwAddress = 0;
        int nFilled = 0;
        for (int nValue : pState->m_fields)
        {
            dwAddress = (dwAddress << 8) | static_cast<DWORD>(std::max(AddressValue(nValue), 0));
            nFilled += nValue == kBlank ? 0 : 1;
        }
        if (DWORD* pOut = reinterpret_cast<DWORD*>(lParam))
            *pOut = dwAddress;
        return nFilled;
    }
    case IPM_ISBLANK:
        return std::all_of(pState->m_fields.begin(), pState->m_fields.end(),
                           [](int nValue) { return nValue == kBlank; })
                   ? TRUE
                   : FALSE;
    case IPM_SETFOCUS:
        FocusField(hWnd, static_cast<size_t>(wParam));
        return 0;
    case IPM_BC_GETFIELDWINDOW:
        return wParam < pState->m_hFields.size()
                   ? reinterpret_cast<LRESULT>(pState->m_hFields[static_cast<size_t>(wParam)])
                   : 0;
    case BCM_INPUT_FIELD:
        if (wParam >= pState->m_fields.size())
            return FALSE;
        OnFieldInput(hWnd, static_cast<int>(wParam), reinterpret_cast<const char*>(lParam));
        return TRUE;
    case WM_COMMAND:
    {
        // A field's edit changed by other means than the control's own writing: a person
        // typed into it.
        const int nField = pState->FieldOf(reinterpret_cast<HWND>(lParam));
        if (nField >= 0 && HIWORD(wParam) == EN_CHANGE && pState->m_nWriting == 0)
        {
            const CString strText = GetWindowText(reinterpret_cast<HWND>(lParam));
            OnFieldInput(hWnd, nField, strText.c_str());
        }
        else if (nField >= 0 && HIWORD(wParam) == EN_KILLFOCUS)
            OnFieldLeft(hWnd, nField);
        return 0;
    }
    case BCM_BACKSPACE_AT_START:
        OnBackspaceAtStart(hWnd, pState->FieldOf(reinterpret_cast<HWND>(lParam)));
        return 0;
    case WM_SETTEXT:
        SetFields(hWnd, FieldsOfText(reinterpret_cast<const char*>(lParam)));
        return TRUE;
    case WM_SETFOCUS:
        // The control itself takes no keys: the focus goes on to the first field.
        FocusField(hWnd, 0);
        return 0;
    case WM_SETFONT:
    case WM_ENABLE:
    {
        const LRESULT result = DefWindowProc(hWnd, message, wParam, lParam);
        const std::array<HWND, kIpAddressFieldCount> hFields = pState->m_hFields;
        for (HWND hField : hFields)
        {
            if (message == WM_SETFONT)
                SendMessage(hField, WM_SETFONT, wParam, lParam);
            else
                EnableWindow(hField, static_cast<BOOL>(wParam));
        }
        return result;
    }
    default:
        return DefWindowProc(hWnd, message, wParam, lParam);
    }
}
} // namespace

void RegisterIpAddressClass()
{
    WindowClass wc;
    wc.strName = WC_IPADDRESS;
    wc.pfnProc = &IpAddressProc;
    wc.bTakesFocusOnClick = true;
    CWindowSystem::Instance().RegisterClass(wc);
}
