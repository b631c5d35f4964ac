/*
 * Mirrors a status bar window as a row of labels: a message label, then one label for each pane
 * after the first. SyncState reads the pane count, adds or deletes labels to match, refreshes
 * their texts and ends in SyncText, which takes the message from the window's text.
 */
#include "presenter/qt/CQtStatusBarPeer.h"

#include <QHBoxLayout>

#include "platform/frames/CStatusBar.h"
#include "platform/core/WinApi.h"

namespace
{
QLabel* MakePane(QWidget* pParent)
{
    auto* pLabel = new QLabel(pParent);
    pLabel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pLabel->setTextFormat(Qt::PlainText);
    pLabel->setContentsMargins(3, 0, 3, 0);
    return pLabel;
}
} // namespace

CQtStatusBarPeer::CQtStatusBarPeer(HWND hWnd, QWidget* pParent)
    : CQtPeer(hWnd, new QWidget(pParent))
{
    auto* pLayout = new QHBoxLayout(m_pWidget);
    pLayout->setContentsMargins(2, 2, 14, 2);
    pLayout->setSpacing(2);
    m_pMessage = MakePane(m_pWidget);
    // The message pane drops the sunken frame that MakePane gives every label.
    m_pMessage->setFrameStyle(QFrame::NoFrame);
    pLayout->addWidget(m_pMessage, 1);
}

void CQtStatusBarPeer::SyncText()
{
    if (m_pMessage)
        m_pMessage->setText(QString::fromStdString(::GetWindowText(m_hWnd)));
}

void CQtStatusBarPeer::SyncState()
{
    auto* pBar = dynamic_cast<CStatusBar*>(CWnd::FromHandlePermanent(m_hWnd));
    if (!m_pWidget || !pBar)
        return;
    const int nPanes = pBar->GetCount();
    // Pane 0 is the message, so 4 panes give 3 indicators. The test keeps a count of 0 from
    // wrapping round to a huge size_t.
    const size_t nIndicators = nPanes > 1 ? static_cast<size_t>(nPanes - 1) : 0;
    auto* pLayout = static_cast<QHBoxLayout*>(m_pWidget->layout());
    while (m_indicators.size() > nIndicators)
    {
        // Deleting a label also takes it out of its layout and parent.
        delete m_indicators.back().data();
        m_indicators.pop_back();
    }
    while (m_indicators.size() < nIndicators)
    {
        QLabel* pPane = MakePane(m_pWidget);
        pLayout->addWidget(pPane);
        pPane->show();
        m_indicators.emplace_back(pPane);
    }
    for (size_t i = 0; i < nIndicators; ++i)
    {
        const QString strText = QString::fromStdString(pBar->GetPaneText(static_cast<int>(i + 1)));
        m_indicators[i]->setText(strText);
        // As wide as its indicator's text, so the panes do not move when a text changes.
        m_indicators[i]->setMinimumWidth(m_indicators[i]->fontMetrics().horizontalAdvance("SCRL") +
                                         12);
    }
    SyncText();
}

QString CQtStatusBarPeer::MessageText() const
{
    return m_pMessage ? m_pMessage->text() : QString();
}

QStringList CQtStatusBarPeer::IndicatorTexts() const
{
    // A label that is gone gives an empty string, so positions still match the panes.
    QStringList texts;
    for (const QPointer<QLabel>& pPane : m_indicators)
        texts.push_back(pPane ? pPane->text() : QString());
    return texts;
}
