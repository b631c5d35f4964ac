#pragma once

#include <memory>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "framework/CControlTypeName.h"
#include "framework/IControlListener.h"
#include "platform/core/CString.h"
#include "platform/core/CWnd.h"
#include "platform/core/WinDefs.h"

class CFont;
class CControlModel;

using CControlModelList = std::vector<CControlModel*>;
using CControlListenerList = std::vector<IControlListener*>;

// The properties of one control, kept whether or not a window exists for it. While its group is
// shown, the control manager attaches a window object, lets the model create the platform window
// when the object has none, and asks the model to bring the window in line with its properties.
// The model never owns its window, its font, its listeners or the models it is linked to.
class CControlModel : public IControlListener
{
public:
    CControlModel();

    // Models hear the events of the models they are linked to; the base ignores them.
    void OnControlEvent(CControlEvent* pEvent) override;
    virtual ~CControlModel();
    // Creates the platform window on the attached window object as a child of pParent with the
    // control ID nId; false without a window object or when creation fails.
    virtual bool CreateWnd(CWnd* pParent, UINT nId) = 0;
    // Geometry, enabled state, the type's own state and visibility, in this order; nothing
    // without a live window.
    virtual void ApplyToWnd() = 0;
    // The four values the command routing gave the control surface; nonzero when handled.
    virtual BOOL HandleCmdMsg(UINT nId, int nCode, void* pExtra,
                              AFX_CMDHANDLERINFO* pHandlerInfo) = 0;

    CControlModel(const CControlModel&) = delete;
    CControlModel& operator=(const CControlModel&) = delete;

    const CString& GetType() const { return m_strType.Get(); }
    const CString& GetName() const { return m_strName; }
    UINT GetCtrlId() const { return m_nCtrlId; }
    CWnd* GetWnd() const { return m_pWnd; }
    CFont* GetFont() const { return m_pFont; }
    bool IsVisible() const { return m_bVisible; }
    bool IsEnabled() const { return m_bEnabled; }
    bool IsReadOnly() const { return m_bReadOnly; }
    bool AreEventsEnabled() const { return m_bEventsEnabled; }
    const CControlListenerList& GetListeners() const;
    const CControlModelList& GetLinked() const;

    // Each setter stores its value and then applies the model to its window (a no-op while the
    // model has no live window); SetName only stores.
    void SetName(std::string_view strName);
    void SetVisible(bool bVisible);
    void SetEnabled(bool bEnabled);
    void SetReadOnly(bool bReadOnly);
    void SetLocation(const POINT& location);
    void SetSize(const SIZE& size);

    // The model's rectangle in the client coordinates of the control surface.
    RECT GetModelRect() const;
    // Whether the attached window's size, or (when it has a parent) its position, differs from
    // the model. Needs a live window.
    bool WndGeometryDiffers() const;

    // Called by the control manager when it shows and hides the model's group.
    void AttachWnd(CWnd* pWnd);
    void DetachWnd();
    void AttachFont(CFont* pFont);

    // At most once each, in order of registration. LinkControl makes this model hear pOther's
    // events and reach it through its links; pOther knows this model only as a listener.
    void AddListener(IControlListener* pListener);
    void LinkControl(CControlModel* pOther);
    // Synchronous delivery to every listener, first registered first.
    void FireEvent(CControlEvent* pEvent);

protected:
    // A model of the type's name; the default constructor's model is a "Control".
    explicit CControlModel(const CControlTypeName& type);

    // The attached window object has a platform window. Every setter asks, and while a file is
    // read there is never a window object, so that answer costs no call.
    bool HasLiveWnd() const { return m_pWnd && IsLiveWnd(); }
    // The geometry step of ApplyToWnd: moves and sizes the window only when it differs.
    void ApplyGeometry();
    void ApplyEnabled();
    void ApplyVisibility();
    // WM_SETFONT with the model's font (null when it has none), without redraw.
    void SendFont();
    // Raises an event named strName from this model: the record lives on this stack frame.
    void RaiseEvent(const CString& strName);

    CControlTypeName m_strType;
    CString m_strName;
    bool m_bVisible;
    bool m_bEnabled;
    bool m_bReadOnly;
    bool m_bEventsEnabled;
    LONG m_nLocationX;
    LONG m_nLocationY;
    LONG m_nSizeWidth;
    LONG m_nSizeHeight;
    UINT m_nCtrlId;
    CWnd* m_pWnd;   // not owned
    CFont* m_pFont; // not owned: the control manager's font

private:
    struct Links
    {
        CControlListenerList listeners; // not owned
        CControlModelList linked;       // not owned
        // The same models as linked, for the duplicate check: a manager of many radio buttons
        // would otherwise search its whole list at every link.
        std::unordered_set<const CControlModel*> linkedIndex;
    };
    // Made with the first listener or link: most models of a file are linked to nothing until
    // they are shown, and a file may hold a million of them.
    Links& TheLinks();
    bool IsLiveWnd() const;

    std::unique_ptr<Links> m_pLinks;
};

// Shared with the control manager, which puts the windows of a hidden group away the same way.
void ShowIfHidden(CWnd* pWnd);
void HideIfVisible(CWnd* pWnd);
// Moves a visible window out of sight (-100, -100, 10 x 10) without hiding it; a hidden window
// stays where it is. A web view is put away like this, since it is never hidden.
void ParkOffScreen(CWnd* pWnd);
