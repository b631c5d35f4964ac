#include "presenter/qt/CQtStaticPeer.h"

#include "platform/WinApi.h"

CQtStaticPeer::CQtStaticPeer(HWND hWnd, QWidget* pParent) : CQtPeer(hWnd, new QLabel(pParent))
{
    // A definition file's text is shown as it is, never read as markup.
    auto* pLabel = static_cast<QLabel*>(m_pWidget.data());
    pLabel->setTextFormat(Qt::PlainText);
    // A static control writes its text from the top-left corner down.
    pLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    pLabel->setWordWrap(true);
}

void CQtStaticPeer::SyncText()
{
    if (m_pWidget)
        static_cast<QLabel*>(m_pWidget.data())
            ->setText(QString::fromStdString(::GetWindowText(m_hWnd)));
}
