#include "presenter/qt/CQtMainFramePeer.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include "platform/core/CInput.h"
#include "platform/core/WinApi.h"
#include "platform/frames/AfxRes.h"
#include "platform/frames/CFrameWnd.h"
#include "platform/frames/CMDIFrameWnd.h"
#include "platform/frames/CMenu.h"
#include "platform/frames/Resources.h"
#include "presenter/qt/CQtPresenter.h"
#include "presenter/qt/QtMenus.h"
#include "presenter/qt/QtPeerFactory.h"

namespace
{
// How often a bar whose menus changed while one was open looks whether it has closed.
constexpr int kPendingRebuildMs = 50;

constexpr Qt::WindowStates kDesktopSized =
    Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen;

CFrameWnd* FrameOf(HWND hWnd)
{
    return dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(hWnd));
}

QIcon FrameIcon(HWND hWnd)
{
    const CFrameWnd* pFrame = FrameOf(hWnd);
    const IconDef* pIcon = pFrame ? CResources::Instance().FindIcon(pFrame->GetIconId()) : nullptr;
    QIcon icon;
    if (!pIcon)
        return icon;
    const QString strFolder = QString::fromStdString(CResources::Instance().Folder()) + "/";
    for (const CString& strImage : {pIcon->strImage16, pIcon->strImage32})
    {
        if (!strImage.IsEmpty())
            icon.addFile(strFolder + QString::fromStdString(strImage));
    }
    return icon;
}

void CollectCommandActions(QMenu& menu, std::vector<QPointer<QAction>>& out)
{
    for (QAction* pAction : menu.actions())
    {
        if (QMenu* pSub = pAction->menu())
            CollectCommandActions(*pSub, out);
        else if (CommandOfAction(pAction) != 0)
            out.emplace_back(pAction);
    }
}

bool HoldsCommand(QMenu& menu, UINT nID)
{
    for (QAction* pAction : menu.actions())
    {
        if (CommandOfAction(pAction) == nID)
            return true;
    }
    return false;
}
} // namespace

CQtMainFramePeer::CQtMainFramePeer(HWND hWnd, QWidget* pParent)
    : CQtPeer(hWnd, new QMainWindow(pParent))
{
    m_pClient = new QWidget(Window());
    m_pClient->setFocusPolicy(Qt::NoFocus);
    Window()->setCentralWidget(m_pClient);
    Window()->menuBar()->setStyle(QtMenuStyle());
    Window()->setWindowIcon(FrameIcon(hWnd));
    // Only the window system's windows stand in the client area.
    Window()->setContextMenuPolicy(Qt::NoContextMenu);
    PrepareQtMainWindow(*Window());
}

QMainWindow* CQtMainFramePeer::Window() const
{
    return static_cast<QMainWindow*>(m_pWidget.data());
}

std::vector<QObject*> CQtMainFramePeer::InputObjects() const
{
    return {m_pWidget.data(), m_pClient.data()};
}

bool CQtMainFramePeer::ReportsGeometry(QObject* pWatched) const
{
    // The window moves as a whole; the client area is what the window system lays out.
    return (pWatched == m_pWidget && m_pWidget->isWindow()) || pWatched == m_pClient;
}

void CQtMainFramePeer::Connect(CQtPresenter& presenter)
{
    m_pPresenter = &presenter;
}

void CQtMainFramePeer::WireAction(QAction& action)
{
    // Each action on its own: a menu bar reports only the actions chosen through it, and a
    // person may also trigger one by its mnemonic.
    const HWND hWnd = m_hWnd;
    const UINT nID = CommandOfAction(&action);
    CQtPresenter* pPresenter = m_pPresenter;
    QObject::connect(&action, &QAction::triggered, &action,
                     [pPresenter, hWnd, nID]
                     {
                         if (pPresenter && nID != 0)
                             pPresenter->Deliver(hWnd, [hWnd, nID] { CInput::Command(hWnd, nID); });
                     });
    QObject::connect(&action, &QAction::hovered, &action, [this, nID] { SetPrompt(nID); });
}

void CQtMainFramePeer::SetPrompt(UINT nID)
{
    if (!m_pPresenter)
        return;
    const HWND hWnd = m_hWnd;
    m_pPresenter->Deliver(hWnd,
                          [hWnd, nID]
                          {
                              if (CFrameWnd* pFrame = FrameOf(hWnd))
                                  pFrame->SetMessageText(nID != 0 ? nID : AFX_IDS_IDLEMESSAGE);
                          });
}

void CQtMainFramePeer::SyncGeometry()
{
    if (!m_pWidget)
        return;
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    const POINT origin = WidgetOriginOnScreen(m_hWnd);
    // The window system counts the menu bar as part of the frame; Qt shows it inside.
    QMenuBar* pBar = Window()->menuBar();
    const int nMenu = pBar->isHidden() ? 0 : pBar->sizeHint().height();
    const QRect wanted(origin.x, origin.y - nMenu, client.right, client.bottom + nMenu);
    // A maximized or minimized window has the size the desktop gives it; the window system
    // hears of it from the client area's resize.
    if (Window()->geometry() != wanted && !(Window()->windowState() & kDesktopSized))
        Window()->setGeometry(wanted);
}

void CQtMainFramePeer::SyncText()
{
    if (m_pWidget)
        Window()->setWindowTitle(QString::fromStdString(::GetWindowText(m_hWnd)));
}

void CQtMainFramePeer::SyncStyle()
{
    // SetMenu and DrawMenuBar say so as a style change of the frame.
    RebuildMenus();
}

void CQtMainFramePeer::RebuildMenus()
{
    if (!m_pWidget)
        return;
    // A menu the person is in stays as it is; the bar is rebuilt once it has closed.
    if (IsMenuOpen())
    {
        if (!m_bRebuildPending)
        {
            m_bRebuildPending = true;
            QTimer::singleShot(kPendingRebuildMs, &m_timers, [this] { RebuildWhenClosed(); });
        }
        return;
    }
    m_bRebuildPending = false;
    QMenuBar* pBar = Window()->menuBar();
    const HMENU hMenu = ::GetMenu(m_hWnd);
    m_hShownMenu = hMenu;
    m_nMenuRevision = GetMenuRevision();
    m_bMenusBuilt = true;
    pBar->clear();
    // An action may be the one whose signal runs now: its menu goes when Qt is back in its loop.
    for (const QPointer<QMenu>& pMenu : m_menus)
    {
        if (pMenu)
            pMenu->deleteLater();
    }
    m_menus.clear();
    m_commandActions.clear();
    m_windowListActions.clear();
    m_pWindowMenu = nullptr;
    for (const MenuItemInfo& item : GetMenuItems(hMenu))
    {
        const QString strText = QString::fromStdString(item.strText);
        if (item.hSubMenu)
        {
            auto* pMenu = new QMenu(strText, pBar);
            FillQtMenu(*pMenu, item.hSubMenu);
            pMenu->setEnabled(item.bEnabled);
            // Once the arrows have opened the next menu, if they did: the prompt is then that of
            // the item they highlighted there, else the idle one, and the focus is brought in
            // line while the person is still in the bar otherwise.
            QObject::connect(
                pMenu, &QMenu::aboutToHide, pMenu,
                [this]
                { QTimer::singleShot(0, &m_timers, [this] { SetPrompt(HighlightedCommand()); }); });
            pBar->addMenu(pMenu);
            m_menus.emplace_back(pMenu);
            const size_t nFirst = m_commandActions.size();
            CollectCommandActions(*pMenu, m_commandActions);
            for (size_t i = nFirst; i < m_commandActions.size(); ++i)
                WireAction(*m_commandActions[i]);
            if (!m_pWindowMenu && HoldsCommand(*pMenu, ID_WINDOW_CASCADE))
                m_pWindowMenu = pMenu;
        }
        else if (!item.bSeparator)
        {
            QAction* pAction = pBar->addAction(strText);
            SetActionCommand(*pAction, item.nId);
            WireAction(*pAction);
            m_commandActions.emplace_back(pAction);
        }
    }
    const bool bHadBar = !pBar->isHidden();
    pBar->setVisible(hMenu != nullptr);
    if (bHadBar != !pBar->isHidden())
        SyncGeometry();
    SyncCommands();
}

bool CQtMainFramePeer::IsMenuOpen() const
{
    for (const QPointer<QMenu>& pMenu : m_menus)
    {
        if (pMenu && pMenu->isVisible())
            return true;
    }
    return false;
}

UINT CQtMainFramePeer::HighlightedCommand() const
{
    for (const QPointer<QMenu>& pMenu : m_menus)
    {
        if (pMenu && pMenu->isVisible() && pMenu->activeAction())
            return CommandOfAction(pMenu->activeAction());
    }
    return 0;
}

void CQtMainFramePeer::RebuildWhenClosed()
{
    if (!m_bRebuildPending)
        return;
    if (IsMenuOpen())
    {
        QTimer::singleShot(kPendingRebuildMs, &m_timers, [this] { RebuildWhenClosed(); });
        return;
    }
    RebuildMenus();
}

void CQtMainFramePeer::OpenFromKeyboard(QAction* pTop)
{
    Window()->menuBar()->setActiveAction(pTop);
    // A menu opened from the keyboard starts on its first item, so Enter chooses it.
    QMenu* pMenu = pTop->menu();
    if (!pMenu || pMenu->activeAction())
        return;
    for (QAction* pItem : pMenu->actions())
    {
        if (!pItem->isSeparator() && pItem->isVisible() && pItem->isEnabled())
        {
            pMenu->setActiveAction(pItem);
            return;
        }
    }
}

bool CQtMainFramePeer::OpenMenuByMnemonic(QChar chMnemonic)
{
    if (!m_pWidget || !Window()->menuBar()->isVisible())
        return false;
    for (QAction* pAction : Window()->menuBar()->actions())
    {
        if (pAction->isEnabled() && pAction->isVisible() &&
            MnemonicOf(pAction->text()) == chMnemonic)
        {
            OpenFromKeyboard(pAction);
            return true;
        }
    }
    return false;
}

bool CQtMainFramePeer::EnterMenuBar()
{
    if (!m_pWidget || !Window()->menuBar()->isVisible())
        return false;
    for (QAction* pAction : Window()->menuBar()->actions())
    {
        if (pAction->isEnabled() && pAction->isVisible())
        {
            OpenFromKeyboard(pAction);
            return true;
        }
    }
    return false;
}

void CQtMainFramePeer::SyncWindowList()
{
    auto* pFrame = dynamic_cast<CMDIFrameWnd*>(FrameOf(m_hWnd));
    for (const QPointer<QAction>& pAction : m_windowListActions)
    {
        if (pAction)
        {
            if (m_pWindowMenu)
                m_pWindowMenu->removeAction(pAction);
            pAction->deleteLater();
        }
    }
    m_windowListActions.clear();
    if (!pFrame || !m_pWindowMenu)
        return;
    const std::vector<MDIWindowItem> items = pFrame->GetWindowMenuItems();
    if (items.empty())
        return;
    m_windowListActions.emplace_back(m_pWindowMenu->addSeparator());
    for (const MDIWindowItem& item : items)
    {
        QAction* pAction = m_pWindowMenu->addAction(QString::fromStdString(item.strText));
        SetActionCommand(*pAction, item.nID);
        // Only the active child carries a check mark.
        pAction->setCheckable(item.bActive);
        pAction->setChecked(item.bActive);
        WireAction(*pAction);
        m_windowListActions.emplace_back(pAction);
    }
}

void CQtMainFramePeer::SyncCommands()
{
    if (!m_pWidget)
        return;
    if (!m_bMenusBuilt || ::GetMenu(m_hWnd) != m_hShownMenu || GetMenuRevision() != m_nMenuRevision)
    {
        RebuildMenus();
        return;
    }
    CFrameWnd* pFrame = FrameOf(m_hWnd);
    if (!pFrame)
        return;
    for (const QPointer<QAction>& pAction : m_commandActions)
    {
        if (!pAction)
            continue;
        const CommandState state = pFrame->QueryCommandState(CommandOfAction(pAction));
        pAction->setEnabled(state.bEnabled);
        pAction->setCheckable(state.nCheck != 0 || pAction->isCheckable());
        pAction->setChecked(state.nCheck != 0);
    }
    SyncWindowList();
}
