#pragma once

#include <QObject>

class CQtPresenter;
class CWinApp;

// The window system's message loop on Qt's event loop. Each person's action is one input call,
// which drains the posted queue itself; what other paths post (a timer, the web engine, a
// window that posts to itself) is drained and shown when Qt is about to wait. The loop ends
// when the application has ended.
class CQtMessageLoop : public QObject
{
    Q_OBJECT

public:
    // Hooks into Qt's event loop for as long as it lives.
    CQtMessageLoop(CQtPresenter& presenter, const CWinApp& app);

    // What the loop does before it first waits: drains the start-up's queue and shows the
    // windows.
    void Start();
    // Starts, then runs Qt's event loop until the application has ended; answers Qt's exit
    // code.
    int Run();

    // Drains what was posted and brings the widgets in line now.
    void Drain();

private:
    void OnAboutToBlock();

    CQtPresenter& m_presenter;
    const CWinApp& m_app;
    bool m_bDraining = false;
};
