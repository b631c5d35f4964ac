#include "presenter/qt/CQtEditPeer.h"

#include <QApplication>
#include <QPalette>
#include <QSignalBlocker>

#include "platform/core/CInput.h"
#include "platform/core/WinApi.h"
#include "presenter/qt/CQtIpAddressPeer.h"
#include "presenter/qt/CQtPresenter.h"

CQtEditPeer::CQtEditPeer(HWND hWnd, QWidget* pParent) : CQtPeer(hWnd, new QLineEdit(pParent)) {}

QLineEdit* CQtEditPeer::LineEdit() const
{
    return static_cast<QLineEdit*>(m_pWidget.data());
}

void CQtEditPeer::Connect(CQtPresenter& presenter)
{
    const HWND hWnd = m_hWnd;
    QObject::connect(LineEdit(), &QLineEdit::textEdited, LineEdit(),
                     [&presenter, hWnd](const QString& strText)
                     {
                         // A field of an IP address control is edited as that field of the
                         // address, which decides what the field holds.
                         const HWND hParent = ::GetParent(hWnd);
                         const int nField = CQtIpAddressPeer::FieldOf(hParent, hWnd);
                         const CString strNew = strText.toStdString();
                         if (nField >= 0)
                             presenter.Deliver(hWnd, [hParent, nField, strNew]
                                               { CInput::EditIpField(hParent, nField, strNew); });
                         else
                             presenter.Deliver(hWnd,
                                               [hWnd, strNew] { CInput::EditText(hWnd, strNew); });
                     });
}

bool CQtEditPeer::KeepsKey(UINT nVirtKey) const
{
    // The keys that move the focus, close a dialog or press its default button are the window
    // system's; the line edit keeps the keys that edit a line.
    switch (nVirtKey)
    {
    case VK_TAB:
    case VK_RETURN:
    case VK_ESCAPE:
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_APPS:
    case VK_F6:
    case VK_F10:
        return false;
    default:
        return true;
    }
}

void CQtEditPeer::SyncText()
{
    if (!m_pWidget)
        return;
    const QString strText = QString::fromStdString(::GetWindowText(m_hWnd));
    // Setting the same text again would move the cursor to the end while the person types.
    if (LineEdit()->text() == strText)
        return;
    const QSignalBlocker blocker(m_pWidget);
    LineEdit()->setText(strText);
}

void CQtEditPeer::SyncState()
{
    SyncStyle();
    if (!m_pWidget)
        return;
    // A selection the window system made (a field entered, all selected) is shown; the
    // person's own selection while typing is the line edit's.
    DWORD dwStart = 0;
    DWORD dwEnd = 0;
    ::SendMessage(m_hWnd, EM_GETSEL, reinterpret_cast<WPARAM>(&dwStart),
                  reinterpret_cast<LPARAM>(&dwEnd));
    if (dwEnd > dwStart && LineEdit()->selectedText().size() != static_cast<int>(dwEnd - dwStart))
        LineEdit()->setSelection(static_cast<int>(dwStart), static_cast<int>(dwEnd - dwStart));
}

void CQtEditPeer::SyncStyle()
{
    if (!m_pWidget)
        return;
    const DWORD dwStyle = ::GetWindowStyle(m_hWnd);
    const bool bReadOnly = (dwStyle & ES_READONLY) != 0;
    LineEdit()->setReadOnly(bReadOnly);
    // A read-only edit is greyed as the platform shows it: the face colour behind its text.
    QPalette palette = LineEdit()->parentWidget() ? LineEdit()->parentWidget()->palette()
                                                  : QApplication::palette();
    if (bReadOnly)
        palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    LineEdit()->setPalette(palette);
    LineEdit()->setFrame((dwStyle & WS_BORDER) || (::GetWindowExStyle(m_hWnd) & WS_EX_CLIENTEDGE));
}
