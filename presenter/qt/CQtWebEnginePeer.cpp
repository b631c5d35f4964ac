#include "presenter/qt/CQtWebEnginePeer.h"

#include <QQuickWidget>
#include <QUrl>
#include <QWebEngineView>

#include "platform/controls/WebViewHost.h"
#include "platform/core/CInput.h"
#include "platform/frames/Resources.h"
#include "presenter/qt/CQtPresenter.h"
#include "presenter/qt/QtPeerFactory.h"
#include "presenter/qt/QtWebEngineGuard.h"

namespace
{
QUrl UrlOfTarget(const CString& strTarget)
{
    if (strTarget == kWebViewHomeUrl)
    {
        // A folder of ":/..." is among the program's compiled-in resources.
        const QString strPage =
            QString::fromStdString(CResources::Instance().Folder()) + "/home.html";
        return strPage.startsWith(':') ? QUrl("qrc" + strPage) : QUrl::fromLocalFile(strPage);
    }
    return QUrl::fromUserInput(QString::fromStdString(strTarget));
}

std::unique_ptr<CQtPeer> MakeWebEnginePeer(HWND hWnd, QWidget* pParent)
{
    return std::make_unique<CQtWebEnginePeer>(hWnd, pParent);
}

// A web view draws its page through a child that renders to a texture (a Quick widget). A
// window made without such a child gets a raster surface, and Qt destroys and recreates its
// native window when the first view appears in it. A hidden child of the same kind makes the
// window with the engine's surface from the start.
void PrepareForWebViews(QWidget& window)
{
    auto* pSurface = new QQuickWidget(&window);
    pSurface->setObjectName("webEngineSurface");
    pSurface->hide();
}
} // namespace

CQtWebEnginePeer::CQtWebEnginePeer(HWND hWnd, QWidget* pParent)
    : CQtPeer(hWnd, new QWebEngineView(pParent))
{
    View()->setPage(NewGuardedWebEnginePage(View()));
    UseGuardedContextMenu(*View());
}

QWebEngineView* CQtWebEnginePeer::View() const
{
    return static_cast<QWebEngineView*>(m_pWidget.data());
}

void CQtWebEnginePeer::Connect(CQtPresenter& presenter)
{
    const HWND hWnd = m_hWnd;
    QWebEngineView* pView = View();
    QObject::connect(pView, &QWebEngineView::loadFinished, pView,
                     [&presenter, hWnd, pView](bool)
                     {
                         // The page that ships with the program is the home page wherever the
                         // program is installed.
                         const QUrl url = pView->url();
                         const CString strUrl = url == UrlOfTarget(kWebViewHomeUrl)
                                                    ? CString(kWebViewHomeUrl)
                                                    : url.toString().toStdString();
                         presenter.Deliver(hWnd, [hWnd, strUrl]
                                           { CInput::NavigationFinished(hWnd, strUrl); });
                     });
}

bool CQtWebEnginePeer::KeepsKey(UINT nVirtKey) const
{
    return nVirtKey != VK_TAB;
}

void CQtWebEnginePeer::SyncNavigation()
{
    WebViewInfo info;
    if (!m_pWidget || !GetWebViewInfo(m_hWnd, info) || !info.bPending ||
        info.nRequests == m_nRequestsSeen)
        return;
    m_nRequestsSeen = info.nRequests;
    View()->load(UrlOfTarget(WebViewTarget(info.strPendingUrl)));
}

void UseQtWebEngine()
{
    SetQtWebViewMaker(&MakeWebEnginePeer);
    SetQtMainWindowPreparer(&PrepareForWebViews);
}
