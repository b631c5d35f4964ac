#pragma once

#include "presenter/qt/CQtPeer.h"

class QWebEngineView;

// A web view shown by Qt WebEngine. The window's navigation request is loaded (the home page is
// the page that ships in the resources folder, so it needs no network); each finished load is
// reported to the window system with the address the engine reached.
class CQtWebEnginePeer : public CQtPeer
{
public:
    CQtWebEnginePeer(HWND hWnd, QWidget* pParent);

    void Connect(CQtPresenter& presenter) override;
    void SyncNavigation() override;
    // The page has keys of its own (scrolling, links, forms).
    bool KeepsKey(UINT nVirtKey) const override;
    // The engine makes the widget that draws the page and takes the mouse, keys and focus; a
    // right click on it shows the engine's menu.
    bool AdoptsChildWidgets() const override { return true; }
    bool WidgetSeesRightPresses() const override { return true; }

private:
    QWebEngineView* View() const;
    int m_nRequestsSeen = 0;
};

// Makes web views use Qt WebEngine from now on, and main windows ready for them.
void UseQtWebEngine();
