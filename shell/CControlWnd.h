#pragma once

#include "framework/CControlGroup.h"
#include "framework/CControlModel.h"
#include "framework/IControlListener.h"
#include "platform/core/CString.h"
#include "platform/core/CWnd.h"

class CControlEvent;
class CControlSurface;
class CListWnd;
class CTreeWnd;

// Everything of one opened definition file: its groups and models (owned), the group tree and
// event list on the left and the control surface on the right. It logs every event of the
// file's models and shows the controls of the group selected in the tree. The object deletes
// itself when its window is destroyed.
class CControlWnd : public CWnd, public IControlListener
{
public:
    CControlWnd();
    ~CControlWnd() override;

    // Loads the file, fills the tree, listens to every model and shows the first group. A file
    // that cannot be read or parsed leaves everything empty, silently.
    void LoadDefinition(const CString& strPath);
    void ClearEventList();
    // Shows the members of the group selected in the tree instead of those shown so far,
    // keeping the keyboard focus where it was.
    void SwitchGroup();

    // Appends "number, source, event" to the event list; the number is the line count + 1.
    void OnControlEvent(CControlEvent* pEvent) override;

    CTreeWnd* GetTreeWnd() const { return m_pTreeWnd; }
    CListWnd* GetListWnd() const { return m_pListWnd; }
    // The surface while its window exists, else null.
    CControlSurface* GetSurface() const;
    const CControlGroupList& GetGroups() const { return m_groups; }
    const CControlModelList& GetControls() const { return m_controls; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message) override;
    void OnSetFocus(CWnd* pOldWnd) override;
    void OnSize(UINT nType, int cx, int cy) override;
    void PostNcDestroy() override;

private:
    LRESULT OnGroupChanged(WPARAM wParam, LPARAM lParam);
    void SaveFocus();
    void RestoreFocus();

    HWND m_hWndSavedFocus;
    CControlGroupList m_groups;   // owned
    CControlModelList m_controls; // owned
    CTreeWnd* m_pTreeWnd;         // owned
    int m_nTreeMinSize;
    CListWnd* m_pListWnd; // owned
    int m_nListMinHeight;
    // Not owned: the surface deletes itself with its window, whose handle is kept beside it.
    CControlSurface* m_pSurfaceWnd;
    HWND m_hSurfaceWnd = nullptr;
};
