/*
 * Builds a QToolBar from a CToolBar's button list and turns clicks and hovers into work for the
 * docking frame. SyncState remakes the actions when the list changes, then SyncCommands copies
 * enabled and checked states onto them by command ID. Connect has to run before prompts can show,
 * because it stores the presenter that SetPrompt needs.
 */
#include "presenter/qt/CQtToolBarPeer.h"

#include <QAction>
#include <QEvent>
#include <QPixmap>

#include "platform/frames/AfxRes.h"
#include "platform/core/CInput.h"
#include "platform/frames/CToolBar.h"
#include "platform/frames/Resources.h"
#include "presenter/qt/CQtPresenter.h"
#include "presenter/qt/QtMenus.h"

namespace
{
CToolBar* ToolBarOf(HWND hWnd)
{
    return dynamic_cast<CToolBar*>(CWnd::FromHandlePermanent(hWnd));
}
} // namespace

CQtToolBarPeer::CQtToolBarPeer(HWND hWnd, QWidget* pParent) : CQtPeer(hWnd, new QToolBar(pParent))
{
    Bar()->setMovable(false);
    Bar()->setFloatable(false);
    Bar()->setContextMenuPolicy(Qt::NoContextMenu);
}

QToolBar* CQtToolBarPeer::Bar() const
{
    return static_cast<QToolBar*>(m_pWidget.data());
}

HWND CQtToolBarPeer::FrameWindow() const
{
    CToolBar* pBar = ToolBarOf(m_hWnd);
    CFrameWnd* pFrame = pBar ? pBar->GetDockingFrame() : nullptr;
    return pFrame ? pFrame->GetSafeHwnd() : nullptr;
}

void CQtToolBarPeer::Connect(CQtPresenter& presenter)
{
    m_pPresenter = &presenter;
    // The frame is looked up at each click, not once here. The presenter is captured by reference,
    // so it must outlive this connection.
    QObject::connect(Bar(), &QToolBar::actionTriggered, Bar(),
                     [this, &presenter](QAction* pAction)
                     {
                         const UINT nID = CommandOfAction(pAction);
                         const HWND hFrame = FrameWindow();
                         if (nID != 0 && hFrame)
                             presenter.Deliver(hFrame,
                                               [hFrame, nID] { CInput::Command(hFrame, nID); });
                     });
}

// An nID of 0 brings back the idle message. The delivered call holds only the handle and looks the
// frame up again, so a frame no longer found is skipped.
void CQtToolBarPeer::SetPrompt(UINT nID)
{
    const HWND hFrame = FrameWindow();
    if (!m_pPresenter || !hFrame)
        return;
    m_pPresenter->Deliver(hFrame,
                          [hFrame, nID]
                          {
                              if (auto* pFrame =
                                      dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(hFrame)))
                                  pFrame->SetMessageText(nID != 0 ? nID : AFX_IDS_IDLEMESSAGE);
                          });
}

bool CQtToolBarPeer::HandleEvent(QObject* pWatched, QEvent* pEvent)
{
    if (pWatched == m_pWidget && pEvent->type() == QEvent::Leave)
        SetPrompt(0);
    return false;
}

void CQtToolBarPeer::SyncState()
{
    CToolBar* pToolBar = ToolBarOf(m_hWnd);
    // An unchanged list keeps its actions; changes of state alone go through SyncCommands.
    if (!m_pWidget || !pToolBar || pToolBar->GetButtons() == m_buttons)
        return;
    m_buttons = pToolBar->GetButtons();
    Bar()->clear();
    const SIZE image = pToolBar->GetImageSize();
    Bar()->setIconSize(QSize(image.cx, image.cy));
    const QPixmap strip(
        QString::fromStdString(CResources::Instance().Folder() + "/" + pToolBar->GetBitmap()));
    // Counts pictures, not list entries, as separators have none in the strip. With images 16
    // wide, the list button, separator, button cuts its second picture at x = 16.
    int nImage = 0;
    for (UINT nID : m_buttons)
    {
        if (nID == ID_SEPARATOR)
        {
            Bar()->addSeparator();
            continue;
        }
        QAction* pAction = Bar()->addAction(CommandTip(nID));
        // The click handler and SyncCommands read the ID back from the action.
        SetActionCommand(*pAction, nID);
        if (!strip.isNull())
            pAction->setIcon(QIcon(strip.copy(nImage * image.cx, 0, image.cx, image.cy)));
        pAction->setToolTip(CommandTip(nID));
        QObject::connect(pAction, &QAction::hovered, Bar(), [this, nID] { SetPrompt(nID); });
        ++nImage;
    }
    // New actions start enabled and unchecked, so the states must be copied again.
    SyncCommands();
}

void CQtToolBarPeer::SyncCommands()
{
    CToolBar* pToolBar = ToolBarOf(m_hWnd);
    if (!m_pWidget || !pToolBar)
        return;
    for (const CommandState& state : pToolBar->GetButtonStates())
    {
        for (QAction* pAction : Bar()->actions())
        {
            if (state.nID == ID_SEPARATOR || CommandOfAction(pAction) != state.nID)
                continue;
            pAction->setEnabled(state.bEnabled);
            // Checkable comes first, as an action has to be checkable to show a check. Any nonzero
            // nCheck shows as checked, so 2 looks the same as 1.
            pAction->setCheckable(state.nCheck != 0);
            pAction->setChecked(state.nCheck != 0);
        }
    }
}
