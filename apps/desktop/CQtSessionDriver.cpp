#include "apps/desktop/CQtSessionDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionSlider>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QWindow>
#include <cstring>

#include "controls/CWebBrowser2.h"
#include "platform/controls/CIPAddressCtrl.h"
#include "platform/controls/CSpinButtonCtrl.h"
#include "platform/controls/StandardClasses.h"
#include "platform/controls/WebViewHost.h"
#include "platform/core/CWindowSystem.h"
#include "platform/frames/AfxRes.h"
#include "presenter/qt/CQtFileDialog.h"
#include "presenter/qt/CQtMessageLoop.h"
#include "presenter/qt/CQtPeer.h"
#include "presenter/qt/CQtPresenter.h"
#include "presenter/qt/CQtServices.h"
#include "presenter/qt/CQtTreePeer.h"
#include "presenter/qt/QtKeyTable.h"
#include "presenter/qt/QtMenus.h"
#include "shell/CControlHostApp.h"
#include "shell/CMainFrame.h"

namespace
{
// How often the nested loops of dialogs and menus look for something to answer.
constexpr int kAnswerPollMs = 5;
// How long a picture waits for a web view to paint its page.
constexpr int kWebPaintMs = 1500;

// A time as a person reads it: "30 s", "0.25 s".
CString Seconds(int nMs)
{
    CString strSeconds;
    strSeconds.Format("%g s", nMs / 1000.0);
    return strSeconds;
}

CString ToCString(const QString& strText)
{
    return strText.toStdString();
}

QString ToQString(const CString& strText)
{
    return QString::fromStdString(strText);
}

bool IsClass(HWND hWnd, const char* pszClass)
{
    const char* pszName = GetClassName(hWnd);
    return pszName && std::strcmp(pszName, pszClass) == 0;
}

// The middle of a slider's handle, where a person takes hold of it.
QPoint SliderHandle(QSlider* pSlider)
{
    QStyleOptionSlider option;
    option.initFrom(pSlider);
    option.orientation = pSlider->orientation();
    option.minimum = pSlider->minimum();
    option.maximum = pSlider->maximum();
    option.sliderPosition = pSlider->sliderPosition();
    option.sliderValue = pSlider->value();
    option.upsideDown = pSlider->invertedAppearance() != (option.orientation == Qt::Vertical);
    option.tickPosition = pSlider->tickPosition();
    option.tickInterval = pSlider->tickInterval();
    option.subControls = QStyle::SC_SliderHandle;
    return pSlider->style()
        ->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, pSlider)
        .center();
}

// Where a person clicks a widget to press it without changing it: a check box or radio button
// on its mark and text (the rest of its rectangle does not take the click), a slider on its
// handle (the groove would page it), a list or tree below its last row (a row would be chosen),
// anything else in its middle. The point is in the widget that takes the click.
std::pair<QWidget*, QPoint> ClickPoint(QWidget* pWidget)
{
    QStyleOptionButton option;
    option.initFrom(pWidget);
    if (auto* pCheck = qobject_cast<QCheckBox*>(pWidget))
    {
        option.text = pCheck->text();
        return {pWidget, pWidget->style()
                             ->subElementRect(QStyle::SE_CheckBoxClickRect, &option, pWidget)
                             .center()};
    }
    if (auto* pRadio = qobject_cast<QRadioButton*>(pWidget))
    {
        option.text = pRadio->text();
        return {pWidget, pWidget->style()
                             ->subElementRect(QStyle::SE_RadioButtonClickRect, &option, pWidget)
                             .center()};
    }
    if (auto* pSlider = qobject_cast<QSlider*>(pWidget))
        return {pWidget, SliderHandle(pSlider)};
    if (auto* pView = qobject_cast<QAbstractItemView*>(pWidget))
    {
        QWidget* pViewport = pView->viewport();
        const QPoint middle = pViewport->rect().center();
        const int nRows = pView->model() ? pView->model()->rowCount(pView->rootIndex()) : 0;
        const QRect last =
            nRows > 0 ? pView->visualRect(pView->model()->index(nRows - 1, 0, pView->rootIndex()))
                      : QRect();
        const int nBelow = last.isValid() ? last.bottom() + 2 : middle.y();
        return {pViewport, QPoint(middle.x(), std::min(nBelow, pViewport->height() - 2))};
    }
    return {pWidget, pWidget->rect().center()};
}

void ForEachWindow(HWND hWnd, const std::function<void(HWND)>& fn)
{
    fn(hWnd);
    for (HWND hChild = GetWindow(hWnd, GW_CHILD); hChild; hChild = GetWindow(hChild, GW_HWNDNEXT))
        ForEachWindow(hChild, fn);
}
} // namespace

CQtSessionDriver::CQtSessionDriver()
{
    m_answerer.setInterval(kAnswerPollMs);
    QObject::connect(&m_answerer, &QTimer::timeout, this, [this] { AnswerModal(); });
}

CQtSessionDriver::~CQtSessionDriver()
{
    Stop();
}

CMainFrame* CQtSessionDriver::Start()
{
    m_pPresenter = std::make_unique<CQtPresenter>();
    m_pServices = std::make_unique<CQtServices>(*m_pPresenter);
    m_pApp = std::make_unique<CControlHostApp>();
    CMainFrame* pMainFrame = StartApplication(*m_pApp);
    if (!pMainFrame)
        return nullptr;
    m_hMainFrame = pMainFrame->GetSafeHwnd();
    // The program's own message loop, hooked into Qt's as when a person runs it.
    m_pLoop = std::make_unique<CQtMessageLoop>(*m_pPresenter, *m_pApp);
    m_pLoop->Start();
    m_pWindow = qobject_cast<QMainWindow*>(m_pPresenter->WidgetOf(m_hMainFrame));
    if (!m_pWindow)
        return nullptr;
    m_answerer.start();
    Drain();
    return pMainFrame;
}

void CQtSessionDriver::Stop()
{
    if (m_bTakePicture && m_pWindow)
    {
        // A web engine paints its page in its own time after the load has finished.
        bool bWebView = false;
        ForEachWindow(
            m_hMainFrame, [&bWebView](HWND hWnd)
            { bWebView = bWebView || (IsClass(hWnd, WC_WEBVIEW) && IsWindowVisible(hWnd)); });
        QElapsedTimer timer;
        timer.start();
        while (bWebView && timer.elapsed() < kWebPaintMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        // The child frame as it stands on the screen, its caption and edges with it.
        if (auto* pArea = m_pWindow->findChild<QMdiArea*>())
            if (QMdiSubWindow* pSub = pArea->activeSubWindow())
                m_picture = pSub->grab().toImage();
        m_bTakePicture = false;
    }
    m_answerer.stop();
    m_pLoop.reset();
    if (m_pApp)
    {
        m_pApp->ExitInstance();
        m_pApp.reset();
    }
    if (m_pPresenter)
        m_pPresenter->Sync();
    m_pServices.reset();
    m_pPresenter.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_hMainFrame = nullptr;
}

void CQtSessionDriver::Drain()
{
    const CWindowSystem& system = CWindowSystem::Instance();
    for (int round = 0; round < 64; ++round)
    {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!m_pLoop || (!system.HasPostedMessages() && system.Journal().empty()))
            return;
        m_pLoop->Drain();
    }
}

bool CQtSessionDriver::NavigationPending() const
{
    bool bPending = false;
    if (!IsWindow(m_hMainFrame))
        return false;
    ForEachWindow(m_hMainFrame,
                  [&bPending](HWND hWnd)
                  {
                      WebViewInfo info;
                      if (IsClass(hWnd, WC_WEBVIEW) && GetWebViewInfo(hWnd, info) && info.bPending)
                          bPending = true;
                  });
    return bPending;
}

bool CQtSessionDriver::Settle(CString& strError)
{
    QElapsedTimer timer;
    timer.start();
    Drain();
    if (m_strStuck)
    {
        strError.Format("a window that waits for a person (\"%s\") was left open for %s and "
                        "closed",
                        m_strStuck->c_str(), Seconds(m_nWaitingWindowTimeoutMs).c_str());
        m_strStuck.reset();
        return false;
    }
    // The web engine loads in its own processes: the session waits until every web view has
    // finished what it was asked to show.
    while (NavigationPending())
    {
        if (timer.elapsed() > m_nNavigationTimeoutMs)
        {
            strError.Format("a web view did not finish its navigation within %s",
                            Seconds(m_nNavigationTimeoutMs).c_str());
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        Drain();
    }
    return true;
}

void CQtSessionDriver::AnswerModal()
{
    if (auto* pMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
    {
        QAction* pAction = FindCommandAction(pMenu->actions(), m_nPendingMenuCommand);
        m_nPendingMenuCommand = 0;
        if (pAction && pAction->isEnabled())
            MouseClick(pMenu, pMenu->actionGeometry(pAction).center());
        else
            pMenu->close();
        return;
    }
    QWidget* pModal = QApplication::activeModalWidget();
    if (auto* pDialog = qobject_cast<CQtFileDialog*>(pModal))
    {
        if (m_strPendingFile.isEmpty())
        {
            pDialog->reject();
            return;
        }
        pDialog->selectFile(m_strPendingFile);
        m_strPendingFile.clear();
        QMetaObject::invokeMethod(pDialog, "accept");
        return;
    }
    if (auto* pBox = qobject_cast<QMessageBox*>(pModal))
    {
        m_messageBoxes.push_back(ToCString(pBox->text()));
        QAbstractButton* pButton = pBox->defaultButton();
        if (!pButton && !pBox->buttons().isEmpty())
            pButton = pBox->buttons().front();
        // Its default button, as Enter presses it.
        if (pButton)
            pButton->click();
        else
            pBox->close();
        return;
    }
    if (m_bCloseNextDialog && pModal)
    {
        m_bCloseNextDialog = false;
        for (QPushButton* pButton : pModal->findChildren<QPushButton*>())
            if (pButton->isDefault() && pButton->isVisible() && pButton->isEnabled())
            {
                MouseClick(pButton, pButton->rect().center());
                return;
            }
        pModal->close();
        return;
    }
    // Anything else that waits for a person (a dialog of the program's own, a list left
    // dropped down) is closed once it has waited too long, so the session never hangs on it.
    QWidget* pWaiting = QApplication::activePopupWidget();
    if (!pWaiting)
        pWaiting = pModal;
    if (pWaiting != m_pWaiting)
    {
        m_pWaiting = pWaiting;
        m_waiting.start();
    }
    else if (pWaiting && m_waiting.elapsed() > m_nWaitingWindowTimeoutMs)
    {
        m_strStuck = ToCString(pWaiting->windowTitle());
        pWaiting->close();
    }
}

QWidget* CQtSessionDriver::Reachable(HWND hWnd) const
{
    QWidget* pWidget = m_pPresenter ? m_pPresenter->WidgetOf(hWnd) : nullptr;
    if (!pWidget || !pWidget->isVisible() || !pWidget->isEnabled())
        return nullptr;
    return pWidget;
}

void CQtSessionDriver::MousePress(QWidget* pWidget, QPoint point, Qt::MouseButton button)
{
    QWidget* pTop = pWidget->window();
    QTest::mousePress(pTop->windowHandle(), button, {}, pWidget->mapTo(pTop, point));
}

void CQtSessionDriver::MouseRelease(QWidget* pWidget, QPoint point, Qt::MouseButton button)
{
    QWidget* pTop = pWidget->window();
    QTest::mouseRelease(pTop->windowHandle(), button, {}, pWidget->mapTo(pTop, point));
}

void CQtSessionDriver::MouseClick(QWidget* pWidget, QPoint point, Qt::MouseButton button)
{
    QWidget* pTop = pWidget->window();
    QTest::mouseClick(pTop->windowHandle(), button, {}, pWidget->mapTo(pTop, point));
}

QWindow* CQtSessionDriver::KeyWindow() const
{
    if (QWidget* pPopup = QApplication::activePopupWidget())
        return pPopup->windowHandle();
    if (QWidget* pModal = QApplication::activeModalWidget())
        return pModal->windowHandle();
    return m_pWindow ? m_pWindow->windowHandle() : nullptr;
}

void CQtSessionDriver::KeyClick(int nQtKey, const QString& strText, Qt::KeyboardModifiers modifiers)
{
    if (QWindow* pWindow = KeyWindow())
        QTest::sendKeyEvent(QTest::Click, pWindow, static_cast<Qt::Key>(nQtKey), strText,
                            modifiers);
}

void CQtSessionDriver::SelectAll()
{
    KeyClick(Qt::Key_A, QString(QChar(1)), Qt::ControlModifier);
}

bool CQtSessionDriver::OpenFile(const CString& strPath)
{
    // The dialog reads a relative name against its own folder, not the session's.
    m_strPendingFile = QFileInfo(ToQString(strPath)).absoluteFilePath();
    const bool bDone = Command(ID_FILE_OPEN);
    m_strPendingFile.clear();
    return bDone;
}

bool CQtSessionDriver::Command(UINT nID)
{
    if (!m_pWindow)
        return false;
    QAction* pAction = FindCommandAction(m_pWindow->menuBar()->actions(), nID);
    if (!pAction || !pAction->isEnabled())
        return false;
    // The About box asks nothing: it is closed with its OK button once it shows.
    m_bCloseNextDialog = nID == ID_APP_ABOUT;
    pAction->trigger();
    m_bCloseNextDialog = false;
    Drain();
    return true;
}

bool CQtSessionDriver::ContextCommand(HWND hWnd, UINT nID)
{
    QWidget* pWidget = Reachable(hWnd);
    if (!pWidget)
        return false;
    // A list's rows stand in its viewport, which takes the mouse.
    if (auto* pView = qobject_cast<QAbstractScrollArea*>(pWidget))
        pWidget = pView->viewport();
    m_nPendingMenuCommand = nID;
    MouseClick(pWidget, pWidget->rect().center(), Qt::RightButton);
    const bool bChosen = m_nPendingMenuCommand == 0;
    m_nPendingMenuCommand = 0;
    Drain();
    return bChosen;
}

bool CQtSessionDriver::Click(HWND hWnd)
{
    QWidget* pWidget = Reachable(hWnd);
    if (!pWidget)
        return false;
    // The up-down as a whole, not one of its arrows (spinning is "spin NAME up|down").
    if (m_pPresenter->WidgetOf(hWnd) && IsClass(hWnd, WC_UPDOWN))
    {
        QTest::mouseClick(pWidget, Qt::LeftButton, {}, pWidget->rect().center());
        Drain();
        return true;
    }
    const auto [pTarget, point] = ClickPoint(pWidget);
    MouseClick(pTarget, point);
    // A drop-down list opened by the click is closed again without a choice, as a person
    // closes it with Escape.
    if (qobject_cast<QComboBox*>(pWidget))
        if (QWidget* pPopup = QApplication::activePopupWidget())
            QTest::keyClick(pPopup->windowHandle(), Qt::Key_Escape);
    Drain();
    return true;
}

void CQtSessionDriver::Type(HWND hEdit, const CString& strText)
{
    if (!Click(hEdit))
        return;
    SelectAll();
    const QString strTyped = ToQString(strText);
    if (strTyped.isEmpty())
        KeyClick(Qt::Key_Backspace, QString(), Qt::NoModifier);
    // One key a character: a character beyond the first plane is one key with two UTF-16 units.
    for (qsizetype i = 0; i < strTyped.size(); ++i)
    {
        const qsizetype nUnits = strTyped[i].isHighSurrogate() && i + 1 < strTyped.size() ? 2 : 1;
        KeyClick(Qt::Key_unknown, strTyped.mid(i, nUnits), Qt::NoModifier);
        i += nUnits - 1;
    }
    Drain();
}

void CQtSessionDriver::Key(const ScriptKey& key)
{
    if (key.chAlone)
    {
        // A character without a key of its own arrives as its text alone.
        KeyClick(Qt::Key_unknown, QString(QChar::fromLatin1(key.chAlone)), Qt::NoModifier);
        Drain();
        return;
    }
    const int nQtKey = QtKeyOfVirtualKey(key.nVirtKey);
    QString strText;
    if (key.nVirtKey >= 'A' && key.nVirtKey <= 'Z')
        strText =
            QChar(static_cast<char16_t>(key.bShift ? key.nVirtKey : key.nVirtKey - 'A' + 'a'));
    else if ((key.nVirtKey >= '0' && key.nVirtKey <= '9') || key.nVirtKey == VK_SPACE)
        strText = QChar(static_cast<char16_t>(key.nVirtKey));
    KeyClick(nQtKey, strText, key.bShift ? Qt::ShiftModifier : Qt::NoModifier);
    Drain();
}

void CQtSessionDriver::Choose(HWND hList, int nIndex)
{
    QWidget* pWidget = Reachable(hList);
    if (auto* pList = qobject_cast<QListWidget*>(pWidget))
    {
        QListWidgetItem* pItem = pList->item(nIndex);
        if (!pItem)
            return;
        pList->scrollToItem(pItem);
        MouseClick(pList->viewport(), pList->visualItemRect(pItem).center());
    }
    else if (auto* pCombo = qobject_cast<QComboBox*>(pWidget))
    {
        // The press opens the drop-down list; the row is clicked there.
        MousePress(pCombo, pCombo->rect().center());
        QAbstractItemView* pView = pCombo->view();
        const QModelIndex index = pView->model()->index(nIndex, pCombo->modelColumn());
        if (pView->isVisible() && index.isValid())
        {
            pView->scrollTo(index);
            MouseClick(pView->viewport(), pView->visualRect(index).center());
        }
        else
            MouseRelease(pCombo, pCombo->rect().center());
    }
    Drain();
}

void CQtSessionDriver::SelectTreeItem(HWND hTree, HTREEITEM hItem)
{
    auto* pTree = qobject_cast<QTreeWidget*>(Reachable(hTree));
    if (!pTree)
        return;
    for (QTreeWidgetItemIterator it(pTree); *it; ++it)
    {
        if (CQtTreePeer::HandleOf(*it) != hItem)
            continue;
        pTree->scrollToItem(*it);
        MouseClick(pTree->viewport(), pTree->visualItemRect(*it).center());
        break;
    }
    Drain();
}

void CQtSessionDriver::Slide(HWND hTrackbar, int nPos)
{
    auto* pSlider = qobject_cast<QSlider*>(Reachable(hTrackbar));
    if (!pSlider)
        return;
    const QPoint handle = SliderHandle(pSlider);
    // The handle is pressed and dragged: the slider moves its own position as a drag does.
    MousePress(pSlider, handle);
    pSlider->setSliderPosition(nPos);
    MouseRelease(pSlider, handle);
    Drain();
}

void CQtSessionDriver::Spin(HWND hUpDown, EArrow arrow)
{
    QWidget* pWidget = Reachable(hUpDown);
    if (!pWidget)
        return;
    for (QToolButton* pButton : pWidget->findChildren<QToolButton*>())
    {
        const bool bUp =
            pButton->arrowType() == Qt::UpArrow || pButton->arrowType() == Qt::RightArrow;
        if (bUp == (arrow == EArrow::Up))
        {
            MouseClick(pButton, pButton->rect().center());
            break;
        }
    }
    Drain();
}

void CQtSessionDriver::EditIpField(HWND hIpAddress, int nField, const CString& strText)
{
    const HWND hField = reinterpret_cast<HWND>(
        ::SendMessage(hIpAddress, IPM_BC_GETFIELDWINDOW, static_cast<WPARAM>(nField)));
    auto* pEdit = qobject_cast<QLineEdit*>(Reachable(hField));
    if (!pEdit)
        return;
    MouseClick(pEdit, pEdit->rect().center());
    SelectAll();
    // The field's text arrives at once, as an input method commits it.
    QInputMethodEvent commit;
    commit.setCommitString(ToQString(strText));
    QCoreApplication::sendEvent(pEdit, &commit);
    Drain();
}

void CQtSessionDriver::Follow(HWND hWebView, const CString& strUrl)
{
    if (!Click(hWebView))
        return;
    // Where the link leads is the engine's to load; the web view asks for it as a link does.
    if (CWebBrowser2* pBrowser = dynamic_cast<CWebBrowser2*>(CWnd::FromHandlePermanent(hWebView)))
        pBrowser->Navigate(strUrl.c_str(), nullptr, nullptr, nullptr, nullptr);
    Drain();
}

CStringList CQtSessionDriver::ListLines(HWND hList)
{
    CStringList lines;
    if (auto* pList = qobject_cast<QListWidget*>(m_pPresenter->WidgetOf(hList)))
        for (int i = 0; i < pList->count(); ++i)
            lines.push_back(ToCString(pList->item(i)->text()));
    return lines;
}

CString CQtSessionDriver::Caption(HWND hFrame)
{
    QWidget* pWidget = m_pPresenter->WidgetOf(hFrame);
    if (!pWidget)
        return CString();
    // A child frame's caption is its sub-window's title.
    if (auto* pSub = qobject_cast<QMdiSubWindow*>(pWidget))
        return ToCString(pSub->windowTitle());
    return ToCString(pWidget->window()->windowTitle());
}

ShownWindow CQtSessionDriver::Read(HWND hWnd)
{
    ShownWindow shown;
    QWidget* pWidget = m_pPresenter->WidgetOf(hWnd);
    if (!IsWindow(hWnd) || !pWidget)
        return shown;
    // No widget shows a control's ID.
    shown.nId = GetDlgCtrlID(hWnd);
    shown.bVisible = pWidget->isVisible();
    shown.bEnabled = pWidget->isEnabledTo(pWidget->parentWidget());
    // The widget stands in its parent widget, whose origin is the parent window's corner or its
    // client area's; the rectangle is told in the parent's client coordinates.
    const HWND hParent = GetParent(hWnd);
    const POINT origin = CQtPeer::WidgetOriginOnScreen(hParent);
    POINT client{0, 0};
    ClientToScreen(hParent, &client);
    const QRect geometry = pWidget->geometry().translated(origin.x - client.x, origin.y - client.y);
    shown.rect = {geometry.left(), geometry.top(), geometry.left() + geometry.width(),
                  geometry.top() + geometry.height()};

    if (auto* pButton = qobject_cast<QAbstractButton*>(pWidget))
    {
        shown.strText = ToCString(pButton->text());
        shown.bChecked = pButton->isChecked();
    }
    else if (auto* pLabel = qobject_cast<QLabel*>(pWidget))
        shown.strText = ToCString(pLabel->text());
    else if (auto* pGroup = qobject_cast<QGroupBox*>(pWidget))
        shown.strText = ToCString(pGroup->title());
    else if (auto* pEdit = qobject_cast<QLineEdit*>(pWidget))
        shown.strText = ToCString(pEdit->text());
    else if (auto* pList = qobject_cast<QListWidget*>(pWidget))
    {
        shown.nItems = pList->count();
        shown.nSel =
            pList->currentItem() && pList->currentItem()->isSelected() ? pList->currentRow() : -1;
    }
    else if (auto* pCombo = qobject_cast<QComboBox*>(pWidget))
    {
        shown.nItems = pCombo->count();
        shown.nSel = pCombo->currentIndex();
        // The window's rectangle holds the drop-down list, which Qt shows only while it is open.
        RECT rect;
        GetWindowRect(hWnd, &rect);
        shown.rect.bottom = shown.rect.top + (rect.bottom - rect.top);
    }
    else if (auto* pSlider = qobject_cast<QSlider*>(pWidget))
    {
        shown.nMin = pSlider->minimum();
        shown.nMax = pSlider->maximum();
        shown.nPos = pSlider->value();
    }
    else if (auto* pSpin = dynamic_cast<CSpinButtonCtrl*>(CWnd::FromHandlePermanent(hWnd)))
    {
        // The arrows show no number: the position is the window's.
        pSpin->GetRange(shown.nMin, shown.nMax);
        shown.nPos = static_cast<short>(pSpin->GetPos() & 0xFFFF);
    }
    if (IsClass(hWnd, WC_IPADDRESS))
    {
        for (int i = 0; i < 4; ++i)
        {
            const HWND hField = reinterpret_cast<HWND>(
                ::SendMessage(hWnd, IPM_BC_GETFIELDWINDOW, static_cast<WPARAM>(i)));
            if (auto* pField = qobject_cast<QLineEdit*>(m_pPresenter->WidgetOf(hField)))
                shown.address[i] = pField->text().toInt();
        }
    }
    // The engine's address is what it reported to the window at the end of its navigation.
    if (auto* pBrowser = dynamic_cast<CWebBrowser2*>(CWnd::FromHandlePermanent(hWnd)))
        shown.strUrl = pBrowser->GetLocationURL();
    return shown;
}
