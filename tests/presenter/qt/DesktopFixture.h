#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>

#include "platform/core/CInput.h"
#include "platform/core/CWindowSystem.h"
#include "presenter/qt/CQtFileDialog.h"
#include "presenter/qt/CQtMessageLoop.h"
#include "presenter/qt/CQtPresenter.h"
#include "presenter/qt/CQtServices.h"
#include "presenter/qt/QtMenus.h"
#include "shell/CControlHostApp.h"

// The desktop program as main() puts it together: the application on the presenter, with the
// Qt services and the message loop on Qt's event loop; a file dialog is answered by a script that
// fills it in as a person would.
class DesktopFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pPresenter = std::make_unique<CQtPresenter>();
        m_pServices = std::make_unique<CQtServices>(*m_pPresenter);
        m_pApp = std::make_unique<CControlHostApp>();
        ASSERT_TRUE(m_pApp->InitApplication());
        ASSERT_TRUE(m_pApp->InitInstance());
        m_pLoop = std::make_unique<CQtMessageLoop>(*m_pPresenter, *m_pApp);
        m_pLoop->Start();
        m_hMain = m_pApp->m_pMainWnd->GetSafeHwnd();
        m_pWindow = qobject_cast<QMainWindow*>(m_pPresenter->WidgetOf(m_hMain));
        ASSERT_NE(m_pWindow, nullptr);
    }

    void TearDown() override
    {
        m_pLoop.reset();
        m_pApp.reset();
        m_pPresenter->Sync();
        m_pServices.reset();
        m_pPresenter.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The next file dialog gets the path typed in and accepted.
    static void AnswerNextFileDialog(const QString& strPath)
    {
        // The name is typed as a person types it: selectFile is passed over while the dialog
        // still reads its folder. Answered again on every tick while the dialog stays.
        auto* pTimer = new QTimer;
        pTimer->setInterval(10);
        auto pHooked = std::make_shared<bool>(false);
        QObject::connect(pTimer, &QTimer::timeout, pTimer,
                         [pTimer, strPath, pHooked]
                         {
                             auto* pDialog =
                                 qobject_cast<CQtFileDialog*>(QApplication::activeModalWidget());
                             if (!pDialog)
                                 return;
                             // Ends with the dialog, so that it answers no later one.
                             if (!*pHooked)
                                 QObject::connect(pDialog, &QDialog::finished, pTimer,
                                                  [pTimer]
                                                  {
                                                      pTimer->stop();
                                                      pTimer->deleteLater();
                                                  });
                             *pHooked = true;
                             if (auto* pEdit = pDialog->findChild<QLineEdit*>("fileNameEdit"))
                                 pEdit->setText(strPath);
                             else
                                 pDialog->selectFile(strPath);
                             QMetaObject::invokeMethod(pDialog, "accept");
                         });
        pTimer->start();
    }

    // The action of a command in the menu bar's pop-ups, null when none shows it.
    QAction* MenuAction(UINT nID) const
    {
        for (QAction* pTop : m_pWindow->menuBar()->actions())
        {
            if (!pTop->menu())
                continue;
            for (QAction* pAction : pTop->menu()->actions())
            {
                if (CommandOfAction(pAction) == nID)
                    return pAction;
            }
        }
        return nullptr;
    }

    // The shown window below hRoot that has the text, searched depth first.
    static HWND WindowWithText(HWND hRoot, const char* pszText)
    {
        for (HWND h = ::GetWindow(hRoot, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT))
        {
            if (::GetWindowText(h) == pszText && ::IsWindowVisible(h))
                return h;
            if (const HWND hFound = WindowWithText(h, pszText))
                return hFound;
        }
        return nullptr;
    }

    // A person's click on the tree's item of that text (searched through the whole tree).
    static void ClickTreeItem(QTreeWidget& tree, const QString& strText)
    {
        const QList<QTreeWidgetItem*> found =
            tree.findItems(strText, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_FALSE(found.isEmpty()) << strText.toStdString();
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {},
                          tree.visualItemRect(found.front()).center());
    }

    QStringList MenuTitles() const
    {
        QStringList titles;
        for (QAction* pTop : m_pWindow->menuBar()->actions())
            titles.push_back(pTop->text());
        return titles;
    }

    std::unique_ptr<CQtPresenter> m_pPresenter;
    std::unique_ptr<CQtServices> m_pServices;
    std::unique_ptr<CControlHostApp> m_pApp;
    std::unique_ptr<CQtMessageLoop> m_pLoop;
    HWND m_hMain = nullptr;
    QMainWindow* m_pWindow = nullptr;
};
