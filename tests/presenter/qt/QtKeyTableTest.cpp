/*
 * Runs VirtualKeyOfQtKey over two tables of Qt keys with their expected codes, first without
 * naming a part of the keyboard, then once for each part. The tests are plain loops over constant
 * rows, with no fixture or window.
 */
#include <Qt>
#include <gtest/gtest.h>

#include "presenter/qt/QtKeyTable.h"

// Several Qt keys may share one code, so the mapping cannot be turned round: Return and Enter both
// give VK_RETURN, Tab and Backtab both VK_TAB.
TEST(PresenterKeyTable, QtKeysMapToTheWindowSystemsVirtualKeys)
{
    const struct
    {
        int nQtKey;
        UINT nVirtKey;
    } cases[] = {
        {Qt::Key_A, 'A'},
        {Qt::Key_Z, 'Z'},
        {Qt::Key_0, '0'},
        {Qt::Key_9, '9'},
        {Qt::Key_Return, VK_RETURN},
        {Qt::Key_Enter, VK_RETURN},
        {Qt::Key_Tab, VK_TAB},
        {Qt::Key_Backtab, VK_TAB},
        {Qt::Key_Escape, VK_ESCAPE},
        {Qt::Key_Space, VK_SPACE},
        {Qt::Key_Backspace, VK_BACK},
        {Qt::Key_Shift, VK_SHIFT},
        {Qt::Key_Control, VK_CONTROL},
        {Qt::Key_Alt, VK_MENU},
        {Qt::Key_PageUp, VK_PRIOR},
        {Qt::Key_PageDown, VK_NEXT},
        {Qt::Key_Down, VK_DOWN},
        {Qt::Key_Delete, VK_DELETE},
        {Qt::Key_Menu, VK_APPS},
        {Qt::Key_F6, VK_F6},
        {Qt::Key_F10, VK_F10},
        // Keys the window system has no code for.
        {Qt::Key_F1, 0},
        {Qt::Key_Comma, 0},
        {Qt::Key_unknown, 0},
    };
    // EXPECT lets the loop go on after a wrong row; the key in the message tells which row failed.
    for (const auto& c : cases)
        EXPECT_EQ(VirtualKeyOfQtKey(c.nQtKey), c.nVirtKey) << "Qt key 0x" << std::hex << c.nQtKey;
}

// Qt uses the same key value for both plus keys, so the part must tell them apart: Key_Plus gives
// 0 for Main and VK_ADD for Keypad.
TEST(PresenterKeyTable, TheKeypadsPlusMinusAndStarHaveCodesOfTheirOwn)
{
    const struct
    {
        int nQtKey;
        UINT nMain;
        UINT nKeypad;
    } cases[] = {
        {Qt::Key_Plus, 0, VK_ADD},
        {Qt::Key_Minus, 0, VK_SUBTRACT},
        {Qt::Key_Asterisk, 0, VK_MULTIPLY},
        // The keypad's other keys are the main keyboard's.
        {Qt::Key_5, '5', '5'},
        {Qt::Key_Enter, VK_RETURN, VK_RETURN},
        {Qt::Key_Down, VK_DOWN, VK_DOWN},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(VirtualKeyOfQtKey(c.nQtKey, EKeyboardPart::Main), c.nMain)
            << "Qt key 0x" << std::hex << c.nQtKey;
        EXPECT_EQ(VirtualKeyOfQtKey(c.nQtKey, EKeyboardPart::Keypad), c.nKeypad)
            << "Qt key 0x" << std::hex << c.nQtKey;
    }
}
