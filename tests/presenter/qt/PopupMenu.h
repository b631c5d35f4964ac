#pragma once

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QStringList>
#include <QTest>
#include <QTimer>

// Chooses the item of the next pop-up menu that shows, or closes it when there is none (or no
// item is named); keeps the texts of the menu's items.
inline void AnswerNextPopupMenu(const QString& strItem, QStringList* pSeen)
{
    auto* pTimer = new QTimer;
    pTimer->setInterval(10);
    QObject::connect(pTimer, &QTimer::timeout, pTimer,
                     [pTimer, strItem, pSeen]
                     {
                         auto* pMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                         if (!pMenu)
                             return;
                         pTimer->deleteLater();
                         QAction* pChosen = nullptr;
                         for (QAction* pAction : pMenu->actions())
                         {
                             const QString strText =
                                 pAction->text().remove('&').section('\t', 0, 0);
                             if (pSeen && !pAction->isSeparator())
                                 pSeen->push_back(strText);
                             if (!pAction->isSeparator() && strText == strItem)
                                 pChosen = pAction;
                         }
                         if (pChosen)
                             pMenu->setActiveAction(pChosen);
                         QTest::keyClick(pMenu, pChosen ? Qt::Key_Return : Qt::Key_Escape);
                     });
    pTimer->start();
}
