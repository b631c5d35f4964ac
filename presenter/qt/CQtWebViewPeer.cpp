/*
 * Shows a web view as a framed label instead of a browser. When the window has a pending request,
 * SyncNavigation puts its target in the label and sets a zero-delay timer that reports the
 * navigation finished through the presenter. The request count read from the window ties the two
 * steps together. Connect must come first: without a presenter, SyncNavigation does nothing.
 */
#include "presenter/qt/CQtWebViewPeer.h"

#include <QTimer>

#include "platform/core/CInput.h"
#include "platform/controls/WebViewHost.h"
#include "presenter/qt/CQtPresenter.h"

CQtWebViewPeer::CQtWebViewPeer(HWND hWnd, QWidget* pParent) : CQtPeer(hWnd, new QLabel(pParent))
{
    auto* pLabel = static_cast<QLabel*>(m_pWidget.data());
    // Plain text keeps markup characters in an address from being rendered as rich text.
    pLabel->setTextFormat(Qt::PlainText);
    pLabel->setAlignment(Qt::AlignCenter);
    pLabel->setWordWrap(true);
    pLabel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    pLabel->setAutoFillBackground(true);
    pLabel->setBackgroundRole(QPalette::Base);
}

void CQtWebViewPeer::Connect(CQtPresenter& presenter)
{
    m_pPresenter = &presenter;
}

void CQtWebViewPeer::SyncNavigation()
{
    WebViewInfo info;
    if (!m_pWidget || !m_pPresenter || !GetWebViewInfo(m_hWnd, info) || !info.bPending ||
        info.nRequests == m_nRequestsSeen)
        return;
    // Recorded before the timer is set, so another sync during the same request does not report it
    // twice.
    m_nRequestsSeen = info.nRequests;
    const CString strTarget = WebViewTarget(info.strPendingUrl);
    static_cast<QLabel*>(m_pWidget.data())->setText(QString::fromStdString(strTarget));
    const HWND hWnd = m_hWnd;
    const int nRequest = info.nRequests;
    CQtPresenter* pPresenter = m_pPresenter;
    // The label is the timer's context object: if it is destroyed first, the report is dropped.
    QTimer::singleShot(0, m_pWidget,
                       [pPresenter, hWnd, nRequest, strTarget]
                       {
                           // A newer request replaced this one: only the newest finishes.
                           WebViewInfo now;
                           if (!GetWebViewInfo(hWnd, now) || now.nRequests != nRequest)
                               return;
                           pPresenter->Deliver(hWnd, [hWnd, strTarget]
                                               { CInput::NavigationFinished(hWnd, strTarget); });
                       });
}
