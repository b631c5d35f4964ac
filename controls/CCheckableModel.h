#pragma once

#include "framework/CControlModel.h"

// What the check box and the radio button share: a caption and a check mark, written into a
// button window at creation and at every apply. Each type handles its own clicks.
class CCheckableModel : public CControlModel
{
public:
    ~CCheckableModel() override;
    bool CreateWnd(CWnd* pParent, UINT nId) override;
    void ApplyToWnd() override;

    void SetText(const CString& strText);
    void SetChecked(bool bChecked);
    const CString& GetText() const { return m_strText; }
    bool IsChecked() const { return m_bChecked; }

protected:
    CCheckableModel(const char* pszType, DWORD dwStyle);

    CString m_strText;
    bool m_bChecked;

private:
    const DWORD m_dwStyle;
};
