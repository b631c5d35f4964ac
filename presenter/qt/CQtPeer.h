#pragma once

#include <QPointer>
#include <QWidget>
#include <vector>

#include "platform/core/WinDefs.h"

class CQtPresenter;
struct FontInfo;

// The widget that shows one window of the window system. Each Sync function reads one aspect of
// the window from the window system and brings the widget in line with it; the peer keeps nothing
// that the window system reads, so whatever the widget did on its own is overwritten.
class CQtPeer
{
public:
    CQtPeer(HWND hWnd, QWidget* pWidget);
    virtual ~CQtPeer() = default;
    CQtPeer(const CQtPeer&) = delete;
    CQtPeer& operator=(const CQtPeer&) = delete;

    HWND Handle() const { return m_hWnd; }
    // Null once Qt has deleted the widget (with a parent widget that went first).
    QWidget* Widget() const { return m_pWidget; }
    // The widget that the peers of the window's children are placed in.
    virtual QWidget* ClientWidget() const { return m_pWidget; }
    // The objects whose mouse and key events are this window's (a list's viewport as well).
    virtual std::vector<QObject*> InputObjects() const;

    // Wires the widget's signals, each to one call of the input API.
    virtual void Connect(CQtPresenter& presenter);
    // Whether the widget keeps a key for its own handling instead of the window system getting
    // it; nVirtKey is 0 for a key the window system has no code for.
    virtual bool KeepsKey(UINT nVirtKey) const;
    // An event of one of the input objects that the peer handles itself (hover, leave); true
    // when it is used up.
    virtual bool HandleEvent(QObject* pWatched, QEvent* pEvent);
    // Whether a left press on the widget is a press on the window; buttons report whole clicks.
    virtual bool TakesMousePresses() const { return true; }
    // Whether the widget gets the left presses and releases too, after the window system (a
    // line edit places its cursor, a list picks its row). A widget that would change itself on
    // them, where the window's class decides instead (a button clicking and checking itself),
    // does not.
    virtual bool WidgetSeesMousePresses() const { return true; }
    // Whether the right presses and releases reach the widget too, after the window system (a
    // web page shows its own menu on them).
    virtual bool WidgetSeesRightPresses() const { return false; }
    // Whether the widgets the widget makes inside itself are the window's own: their mouse and
    // keys are the window's (a web view's page, which takes the focus given to the view).
    virtual bool AdoptsChildWidgets() const { return false; }
    // Whether the widget shows a context menu of its own (an edit's undo, cut, copy, paste).
    virtual bool HasOwnContextMenu() const { return false; }

    virtual void SyncGeometry();
    virtual void SyncVisibility();
    virtual void SyncEnabled();
    void SyncFont();
    virtual void SyncText();
    virtual void SyncState() {}
    virtual void SyncStyle() {}
    // A web view's navigation request, a plain window's recorded painting.
    virtual void SyncNavigation() {}
    virtual void SyncPaint() {}
    // After each input: what the command-update rule decides (menus, toolbar buttons); asked
    // only of the peers that have commands.
    virtual bool HasCommands() const { return false; }
    virtual void SyncCommands() {}

    // Whether a move or resize of the object is a person's (a top-level window dragged by its
    // frame); the window system then hears of it through WindowRectOfWidget.
    virtual bool ReportsGeometry(QObject* pWatched) const;
    // The window rectangle (screen coordinates for a top-level window, the parent's client
    // coordinates for a child) that the widget stands at now; false when it cannot tell.
    virtual bool WindowRectOfWidget(RECT& rcWindow) const;

    // Where a window's widget has its origin, in the window system's screen coordinates: the
    // client origin for a top-level window (the desktop draws its frame) and a child frame (its
    // sub-window does), the window's own corner for any other child (the widget draws the
    // child's edges itself).
    static POINT WidgetOriginOnScreen(HWND hWnd);

protected:
    HWND m_hWnd;
    QPointer<QWidget> m_pWidget;
};

// The Qt font that shows a window system's font: its face at its size, the rest as the desktop
// has it.
QFont QtFontOf(const FontInfo& font);
