#include <gtest/gtest.h>

#include <vector>

#include "platform/dialogs/CDialog.h"
#include "platform/controls/CEdit.h"
#include "platform/core/CInput.h"
#include "platform/frames/Resources.h"

namespace
{
constexpr UINT kKeyPathDialog = 7301;
constexpr UINT kEditId = 40;

// Stands for a frame with an accelerator table: it takes every Control key it is offered.
class CAcceleratorWnd : public CWnd
{
public:
    std::vector<WPARAM> offered;
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message != WM_KEYDOWN || !CInput::IsKeyDown(VK_CONTROL))
            return FALSE;
        offered.push_back(pMsg->wParam);
        return TRUE;
    }
};

class CWatchedEdit : public CEdit
{
public:
    std::vector<UINT> downs;

protected:
    void OnKeyDown(UINT nChar, UINT nRep, UINT nFlags) override
    {
        downs.push_back(nChar);
        CEdit::OnKeyDown(nChar, nRep, nFlags);
    }
};
} // namespace

// A key inside a dialog that the dialog does not take is the focused control's: the windows
// above the dialog (a frame's accelerators) never see it. Outside a dialog they do.
TEST(KeyPath, KeysInsideADialogNeverReachTheAcceleratorsAbove)
{
    DialogTemplateDef def;
    def.nId = kKeyPathDialog;
    def.dwStyle = WS_CHILD | WS_VISIBLE | DS_SETFONT;
    def.cx = 100;
    def.cy = 50;
    CResources::Instance().AddDialog(def);

    CAcceleratorWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, nullptr, "frame", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 400, 300,
                               nullptr, 0));
    CDialog dialog;
    ASSERT_TRUE(dialog.Create(kKeyPathDialog, &frame));
    CWatchedEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE | WS_TABSTOP, CRect(0, 0, 80, 20), &dialog, kEditId));
    CWnd outside;
    ASSERT_TRUE(outside.Create(nullptr, "", WS_VISIBLE, CRect(0, 200, 50, 220), &frame, 2));

    edit.SetFocus();
    CInput::KeyDown(VK_CONTROL);
    CInput::Key('C');
    EXPECT_TRUE(frame.offered.empty());
    EXPECT_EQ(edit.downs, (std::vector<UINT>{VK_CONTROL, 'C'}));

    outside.SetFocus();
    CInput::Key('C');
    CInput::KeyUp(VK_CONTROL);
    EXPECT_EQ(frame.offered, (std::vector<WPARAM>{'C'}));
    frame.DestroyWindow();
}
