#include "presenter/qt/CQtGroupBoxPeer.h"

#include <QPainter>
#include <QRegion>

#include "platform/core/WinApi.h"

namespace
{
// The caption's distance from the frame's left edge, and the gap kept clear either side of it.
constexpr int kCaptionIndent = 8;
constexpr int kCaptionGap = 2;

// A group box drawn as the platform draws one: an etched frame over the whole window whose top
// line runs through the middle of the caption, broken where the caption stands.
class CCaptionedGroupBox : public QGroupBox
{
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QFontMetrics metrics(font());
        const QString strTitle = title();
        const int nTop = strTitle.isEmpty() ? 0 : metrics.height() / 2;
        const QRect captionRect(kCaptionIndent, 0, metrics.horizontalAdvance(strTitle),
                                metrics.height());
        if (!strTitle.isEmpty())
        {
            painter.setClipRegion(
                QRegion(rect()).subtracted(captionRect.adjusted(-kCaptionGap, 0, kCaptionGap, 0)));
        }
        const QRect frame(0, nTop, width() - 2, height() - nTop - 2);
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawRect(frame);
        painter.setPen(palette().color(QPalette::Light));
        painter.drawRect(frame.translated(1, 1));
        painter.setClipping(false);
        if (!strTitle.isEmpty())
        {
            painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                           QPalette::WindowText));
            painter.drawText(captionRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                             strTitle);
        }
    }
};
} // namespace

CQtGroupBoxPeer::CQtGroupBoxPeer(HWND hWnd, QWidget* pParent)
    : CQtPeer(hWnd, new CCaptionedGroupBox(pParent))
{
    m_pWidget->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void CQtGroupBoxPeer::SyncText()
{
    if (m_pWidget)
        static_cast<QGroupBox*>(m_pWidget.data())
            ->setTitle(QString::fromStdString(::GetWindowText(m_hWnd)));
}
