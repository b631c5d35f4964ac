#include "presenter/qt/CQtEditPeer.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPalette>
#include <QPointer>
#include <QSignalBlocker>

#include "platform/core/CInput.h"
#include "platform/core/WinApi.h"
#include "presenter/qt/CQtIpAddressPeer.h"
#include "presenter/qt/CQtPresenter.h"

namespace
{
// Backspace with the cursor at the start and nothing selected erases nothing in the line edit;
// the window system hears of it, as the edit's own key would tell it, so that an IP address
// field goes back to the field before it.
class CBackspaceAtStart : public QObject
{
public:
    CBackspaceAtStart(QLineEdit* pEdit, CQtPresenter& presenter, HWND hWnd)
        : QObject(pEdit), m_presenter(presenter), m_hWnd(hWnd)
    {
        pEdit->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* pObject, QEvent* pEvent) override
    {
        auto* pEdit = qobject_cast<QLineEdit*>(pObject);
        if (!pEdit || pEvent->type() != QEvent::KeyPress)
            return false;
        const auto* pKey = static_cast<QKeyEvent*>(pEvent);
        if (pKey->key() != Qt::Key_Backspace || pKey->modifiers() != Qt::NoModifier ||
            pEdit->cursorPosition() != 0 || pEdit->hasSelectedText() ||
            CQtIpAddressPeer::FieldOf(::GetParent(m_hWnd), m_hWnd) < 0)
            return false;
        const HWND hWnd = m_hWnd;
        m_presenter.Deliver(hWnd, [hWnd] { CInput::BackspaceAtStart(hWnd); });
        // The field the focus went to goes on at its end.
        if (auto* pNow = qobject_cast<QLineEdit*>(m_presenter.WidgetOf(::GetFocus()));
            pNow && pNow != pEdit)
            pNow->end(false);
        return true;
    }

private:
    CQtPresenter& m_presenter;
    HWND m_hWnd;
};
} // namespace

CQtEditPeer::CQtEditPeer(HWND hWnd, QWidget* pParent) : CQtPeer(hWnd, new QLineEdit(pParent)) {}

QLineEdit* CQtEditPeer::LineEdit() const
{
    return static_cast<QLineEdit*>(m_pWidget.data());
}

void CQtEditPeer::Connect(CQtPresenter& presenter)
{
    const HWND hWnd = m_hWnd;
    new CBackspaceAtStart(LineEdit(), presenter, hWnd);
    QLineEdit* pLineEdit = LineEdit();
    QObject::connect(
        pLineEdit, &QLineEdit::textEdited, pLineEdit,
        [&presenter, hWnd, pEdit = QPointer<QLineEdit>(pLineEdit)](const QString& strText)
        {
            const QString strBefore = QString::fromStdString(::GetWindowText(hWnd));
            const int nCaret = pEdit->cursorPosition();
            // A field of an IP address control is edited as that field of the address, which
            // decides what the field holds.
            const HWND hParent = ::GetParent(hWnd);
            const int nField = CQtIpAddressPeer::FieldOf(hParent, hWnd);
            const CString strNew = strText.toStdString();
            if (nField >= 0)
                presenter.Deliver(hWnd, [hParent, nField, strNew]
                                  { CInput::EditIpField(hParent, nField, strNew); });
            else
                presenter.Deliver(hWnd, [hWnd, strNew] { CInput::EditText(hWnd, strNew); });
            // Text typed in that the window refused (a full field, a letter in a field of
            // digits) leaves the caret where it was, as the platform's edit does; showing the
            // text again would have put it at the end.
            const qsizetype nTyped = strText.size() - strBefore.size();
            if (pEdit && pEdit->text() == strBefore && nTyped > 0 && nCaret >= nTyped &&
                strText.left(nCaret - nTyped) + strText.mid(nCaret) == strBefore)
                pEdit->setCursorPosition(static_cast<int>(nCaret - nTyped));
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
    LineEdit()->setAlignment(((dwStyle & ES_CENTER) ? Qt::AlignHCenter : Qt::AlignLeft) |
                             Qt::AlignVCenter);
    LineEdit()->setFrame((dwStyle & WS_BORDER) || (::GetWindowExStyle(m_hWnd) & WS_EX_CLIENTEDGE));
}
