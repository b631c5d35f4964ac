#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <memory>
#include <optional>

#include "apps/session/ISessionDriver.h"

class CControlHostApp;
class CQtMessageLoop;
class CQtPresenter;
class CQtServices;
class QMainWindow;
class QWidget;
class QWindow;

// The desktop program under a session: the application on the Qt presenter, each action given
// as Qt input events to the widgets that show the windows (a click is a press and a release at
// the widget's place, keys are key events to the window that has Qt's focus, a choice is the
// list's own row pressed), so what is tested is the presenter's mirroring. Dialogs that the
// program runs are answered as a person answers them: the file dialog gets its path, a message
// box is read and closed with its default button, a pop-up menu has its item clicked. What a
// person reads is taken from the widgets.
class CQtSessionDriver : public QObject, public ISessionDriver
{
public:
    // How long a navigation may take before the session gives up on it, and how long a window
    // that waits for a person and that no action answers may stand before it is closed.
    static constexpr int kNavigationTimeoutMs = 30000;
    static constexpr int kWaitingWindowTimeoutMs = 10000;

    CQtSessionDriver();
    ~CQtSessionDriver() override;
    CQtSessionDriver(const CQtSessionDriver&) = delete;
    CQtSessionDriver& operator=(const CQtSessionDriver&) = delete;

    CMainFrame* Start() override;
    void Stop() override;
    bool Settle(CString& strError) override;

    bool OpenFile(const CString& strPath) override;
    bool Command(UINT nID) override;
    bool ContextCommand(HWND hWnd, UINT nID) override;
    const std::vector<CString>& MessageBoxes() const override { return m_messageBoxes; }

    bool Click(HWND hWnd) override;
    void Type(HWND hEdit, const CString& strText) override;
    void Key(const ScriptKey& key) override;
    void Choose(HWND hList, int nIndex) override;
    void SelectTreeItem(HWND hTree, HTREEITEM hItem) override;
    void Slide(HWND hTrackbar, int nPos) override;
    void Spin(HWND hUpDown, EArrow arrow) override;
    void EditIpField(HWND hIpAddress, int nField, const CString& strText) override;
    void Follow(HWND hWebView, const CString& strUrl) override;

    // Other limits than the defaults (the tests' short ones), before the session starts.
    void SetTimeouts(int nNavigationMs, int nWaitingWindowMs)
    {
        m_nNavigationTimeoutMs = nNavigationMs;
        m_nWaitingWindowTimeoutMs = nWaitingWindowMs;
    }

    // A picture of the active child window, taken when the session stops (before the program
    // ends); null when none was open.
    void TakePictureAtStop() { m_bTakePicture = true; }
    const QImage& Picture() const { return m_picture; }

    CStringList ListLines(HWND hList) override;
    CString Caption(HWND hFrame) override;
    ShownWindow Read(HWND hWnd) override;

private:
    // The widget of a window that a person can reach: shown and enabled; null otherwise.
    QWidget* Reachable(HWND hWnd) const;
    // Mouse events at a point of a widget, through the window that holds it, as the display
    // delivers them.
    static void MousePress(QWidget* pWidget, QPoint point, Qt::MouseButton button = Qt::LeftButton);
    static void MouseRelease(QWidget* pWidget, QPoint point,
                             Qt::MouseButton button = Qt::LeftButton);
    static void MouseClick(QWidget* pWidget, QPoint point, Qt::MouseButton button = Qt::LeftButton);
    // A key pressed and released in the window that has Qt's focus.
    void KeyClick(int nQtKey, const QString& strText, Qt::KeyboardModifiers modifiers);
    QWindow* KeyWindow() const;
    // Selects all of a line edit's text as a person does, with Ctrl+A.
    void SelectAll();
    // Answers the dialogs and menus that the program runs in its nested loops.
    void AnswerModal();
    bool NavigationPending() const;
    // Lets Qt and the window system run until neither has anything left to do.
    void Drain();

    std::unique_ptr<CQtPresenter> m_pPresenter;
    std::unique_ptr<CQtServices> m_pServices;
    std::unique_ptr<CControlHostApp> m_pApp;
    std::unique_ptr<CQtMessageLoop> m_pLoop;
    HWND m_hMainFrame = nullptr;
    QPointer<QMainWindow> m_pWindow;
    QTimer m_answerer;
    // What the next file dialog and pop-up menu are answered with.
    QString m_strPendingFile;
    UINT m_nPendingMenuCommand = 0;
    bool m_bCloseNextDialog = false;
    std::vector<CString> m_messageBoxes;
    // A window that waits for a person and that the session does not answer, since when, and
    // the caption of the one that had to be closed.
    QPointer<QWidget> m_pWaiting;
    QElapsedTimer m_waiting;
    std::optional<CString> m_strStuck;
    int m_nNavigationTimeoutMs = kNavigationTimeoutMs;
    int m_nWaitingWindowTimeoutMs = kWaitingWindowTimeoutMs;
    bool m_bTakePicture = false;
    QImage m_picture;
};
