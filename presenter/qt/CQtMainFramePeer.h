#pragma once

#include <QMainWindow>
#include <QPointer>
#include <vector>

#include "presenter/qt/CQtPeer.h"

class QAction;
class QMenu;

// A top-level frame: a QMainWindow whose menu bar shows the frame's current menu and whose
// central widget is the frame's client area, where the bars and the MDI client stand at their
// rectangles. Menu items are enabled and checked as the command-update rule decides on the
// frame; the Window menu lists the open child frames.
class CQtMainFramePeer : public CQtPeer
{
public:
    CQtMainFramePeer(HWND hWnd, QWidget* pParent);

    QWidget* ClientWidget() const override { return m_pClient; }
    std::vector<QObject*> InputObjects() const override;
    void Connect(CQtPresenter& presenter) override;
    bool ReportsGeometry(QObject* pWatched) const override;

    void SyncGeometry() override;
    void SyncText() override;
    void SyncStyle() override;
    bool HasCommands() const override { return true; }
    void SyncCommands() override;

    // The menu keys: a menu of the bar opened by its mnemonic, or the bar entered at its first
    // menu (F10, Alt alone); false when the frame shows no such menu.
    bool OpenMenuByMnemonic(QChar chMnemonic);
    bool EnterMenuBar();

private:
    QMainWindow* Window() const;
    void RebuildMenus();
    bool IsMenuOpen() const;
    // The command of the item highlighted in an open menu, 0 for none.
    UINT HighlightedCommand() const;
    void OpenFromKeyboard(QAction* pTop);
    void RebuildWhenClosed();
    void SyncWindowList();
    void SetPrompt(UINT nID);
    void WireAction(QAction& action);

    QPointer<QWidget> m_pClient;
    // The context of the peer's own timers: they end with the peer, even while its widget
    // waits to be deleted.
    QObject m_timers;
    CQtPresenter* m_pPresenter = nullptr;
    HMENU m_hShownMenu = nullptr;
    unsigned long m_nMenuRevision = 0;
    bool m_bMenusBuilt = false;
    bool m_bRebuildPending = false;
    std::vector<QPointer<QMenu>> m_menus;
    std::vector<QPointer<QAction>> m_commandActions;
    QPointer<QMenu> m_pWindowMenu;
    std::vector<QPointer<QAction>> m_windowListActions;
};
