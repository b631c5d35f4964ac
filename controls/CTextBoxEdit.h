#pragma once

#include "platform/controls/CEdit.h"

// The command code with which a TextBox's edit reports a released Enter key to its parent.
constexpr int EN_ENTERKEYPRESS = 0x0310;

// The edit of a TextBox: a sunken edge, and a released Enter key posted to the parent as a
// command, so the parent hears it after the key handling has finished.
class CTextBoxEdit : public CEdit
{
public:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

protected:
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) override;
};
