#include "presenter/qt/CQtGroupBoxPeer.h"

#include "platform/core/WinApi.h"

CQtGroupBoxPeer::CQtGroupBoxPeer(HWND hWnd, QWidget* pParent)
    : CQtPeer(hWnd, new QGroupBox(pParent))
{
    m_pWidget->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void CQtGroupBoxPeer::SyncText()
{
    if (m_pWidget)
        static_cast<QGroupBox*>(m_pWidget.data())
            ->setTitle(QString::fromStdString(::GetWindowText(m_hWnd)));
}
