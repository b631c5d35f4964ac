#include "presenter/qt/CQtMessageLoop.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QTimer>

#include "platform/core/CInput.h"
#include "platform/core/CWindowSystem.h"
#include "platform/frames/CWinApp.h"
#include "presenter/qt/CQtPresenter.h"

CQtMessageLoop::CQtMessageLoop(CQtPresenter& presenter, const CWinApp& app)
    : m_presenter(presenter), m_app(app)
{
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                     this, &CQtMessageLoop::OnAboutToBlock);
}

void CQtMessageLoop::Start()
{
    CInput::Pump();
    m_presenter.Sync();
}

int CQtMessageLoop::Run()
{
    Start();
    return m_app.IsRunning() ? QApplication::exec() : 0;
}

void CQtMessageLoop::OnAboutToBlock()
{
    // Drained on a zero timer, so nothing runs inside the dispatcher's own bookkeeping.
    const CWindowSystem& system = CWindowSystem::Instance();
    if (system.HasPostedMessages() || !system.Journal().empty() || !m_app.IsRunning())
        QTimer::singleShot(0, this, &CQtMessageLoop::Drain);
}

void CQtMessageLoop::Drain()
{
    // A window may run a nested loop (a modal dialog) while it handles what is drained.
    if (m_bDraining)
        return;
    m_bDraining = true;
    CWindowSystem& system = CWindowSystem::Instance();
    if (system.HasPostedMessages())
        CInput::Pump();
    if (!system.Journal().empty())
        m_presenter.Sync();
    if (!m_app.IsRunning())
        QApplication::quit();
    m_bDraining = false;
}
