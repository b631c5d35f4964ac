#include "presenter/qt/QtKeyTable.h"

#include <Qt>

namespace
{
struct KeyRange
{
    int nFirstQtKey;
    int nLastQtKey;
    UINT nFirstVirtKey;
};

constexpr KeyRange kKeyTable[] = {
    {Qt::Key_A, Qt::Key_Z, 'A'},
    {Qt::Key_0, Qt::Key_9, '0'},
    {Qt::Key_Backspace, Qt::Key_Backspace, VK_BACK},
    {Qt::Key_Tab, Qt::Key_Tab, VK_TAB},
    // Shift+Tab: Qt names the key apart, the window system reads the held Shift.
    {Qt::Key_Backtab, Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Return, Qt::Key_Return, VK_RETURN},
    {Qt::Key_Enter, Qt::Key_Enter, VK_RETURN},
    {Qt::Key_Shift, Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, Qt::Key_Control, VK_CONTROL},
    {Qt::Key_Alt, Qt::Key_Alt, VK_MENU},
    {Qt::Key_Escape, Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Space, Qt::Key_Space, VK_SPACE},
    {Qt::Key_PageUp, Qt::Key_PageUp, VK_PRIOR},
    {Qt::Key_PageDown, Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_End, Qt::Key_End, VK_END},
    {Qt::Key_Home, Qt::Key_Home, VK_HOME},
    {Qt::Key_Left, Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, Qt::Key_Up, VK_UP},
    {Qt::Key_Right, Qt::Key_Right, VK_RIGHT},
    {Qt::Key_Down, Qt::Key_Down, VK_DOWN},
    {Qt::Key_Insert, Qt::Key_Insert, VK_INSERT},
    {Qt::Key_Delete, Qt::Key_Delete, VK_DELETE},
    {Qt::Key_Menu, Qt::Key_Menu, VK_APPS},
    {Qt::Key_F6, Qt::Key_F6, VK_F6},
    {Qt::Key_F10, Qt::Key_F10, VK_F10},
};

// The keypad's keys that have codes of their own; Qt names them as the main keyboard's keys,
// with the keypad modifier.
constexpr KeyRange kKeypadTable[] = {
    {Qt::Key_Asterisk, Qt::Key_Plus, VK_MULTIPLY},
    {Qt::Key_Minus, Qt::Key_Minus, VK_SUBTRACT},
};

UINT LookUp(const auto& table, int nQtKey)
{
    for (const KeyRange& range : table)
    {
        if (nQtKey >= range.nFirstQtKey && nQtKey <= range.nLastQtKey)
            return range.nFirstVirtKey + static_cast<UINT>(nQtKey - range.nFirstQtKey);
    }
    return 0;
}
} // namespace

UINT VirtualKeyOfQtKey(int nQtKey, EKeyboardPart part)
{
    if (part == EKeyboardPart::Keypad)
    {
        if (const UINT nVirtKey = LookUp(kKeypadTable, nQtKey))
            return nVirtKey;
    }
    return LookUp(kKeyTable, nQtKey);
}

int QtKeyOfVirtualKey(UINT nVirtKey)
{
    // The first row that names the key: Tab is Qt's Key_Tab, Enter its Key_Return.
    for (const KeyRange& range : kKeyTable)
    {
        const UINT nLast =
            range.nFirstVirtKey + static_cast<UINT>(range.nLastQtKey - range.nFirstQtKey);
        if (nVirtKey >= range.nFirstVirtKey && nVirtKey <= nLast)
            return range.nFirstQtKey + static_cast<int>(nVirtKey - range.nFirstVirtKey);
    }
    return 0;
}
