#include "presenter/qt/CQtStaticPeer.h"

#include <QPixmap>
#include <cstdlib>

#include "platform/frames/Resources.h"
#include "platform/core/WinApi.h"

namespace
{
constexpr DWORD kStaticTypeMask = 0x001F;
} // namespace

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
    if (!m_pWidget)
        return;
    auto* pLabel = static_cast<QLabel*>(m_pWidget.data());
    const CString strText = ::GetWindowText(m_hWnd);
    if ((::GetWindowStyle(m_hWnd) & kStaticTypeMask) != SS_ICON)
    {
        pLabel->setText(QString::fromStdString(strText));
        return;
    }
    // An icon static names its icon resource by number ("#128").
    const IconDef* pIcon = CResources::Instance().FindIcon(
        static_cast<UINT>(std::atoi(strText.c_str() + (strText.starts_with('#') ? 1 : 0))));
    if (!pIcon)
    {
        pLabel->clear();
        return;
    }
    const QString strFile =
        QString::fromStdString(CResources::Instance().Folder() + "/" + pIcon->strImage32);
    pLabel->setPixmap(QPixmap(strFile));
}

void CQtStaticPeer::SyncStyle()
{
    SyncText();
}
