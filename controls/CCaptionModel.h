#pragma once

#include <string_view>

#include "framework/CControlModel.h"

// What the captioned types share (push button, group box, label, and through CCheckableModel the
// check box and the radio button): a caption, given to a new window after its font and written
// again only when the window shows another one. Such a control handles no notification unless its
// type says otherwise.
class CCaptionModel : public CControlModel
{
public:
    ~CCaptionModel() override;
    bool CreateWnd(CWnd* pParent, UINT nId) override;
    void ApplyToWnd() override;
    BOOL HandleCmdMsg(UINT nId, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    void SetText(std::string_view strText);
    const CString& GetText() const { return m_strText; }

protected:
    // The caption default is the type name; the loader always replaces it.
    CCaptionModel(const CControlTypeName& type, DWORD dwStyle);

    // Makes the platform window on the attached object: a button of the type's style, unless the
    // type makes another kind.
    virtual bool CreateCaptionWnd(CWnd* pParent, const RECT& rect, UINT nId);
    // The type's own state, written after the caption at creation and at every apply.
    virtual void ApplyMark() {}

    CString m_strText;
    const DWORD m_dwStyle;
};
