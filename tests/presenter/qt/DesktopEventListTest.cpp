#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>
#include <functional>

#include "platform/frames/AfxRes.h"
#include "tests/presenter/qt/DesktopFixture.h"

namespace
{
QPushButton* ShownButton(QWidget* pRoot, const QString& strText)
{
    for (QPushButton* pButton : pRoot->findChildren<QPushButton*>())
    {
        if (pButton->isVisibleTo(pRoot) && pButton->text() == strText)
            return pButton;
    }
    return nullptr;
}
} // namespace

// The showcase opened, with enough lines in its event list to scroll.
class DesktopEventList : public DesktopFixture
{
protected:
    void SetUp() override
    {
        DesktopFixture::SetUp();
        AnswerNextFileDialog(BC_SOURCE_DIR "/examples/showcase.xml");
        MenuAction(ID_FILE_OPEN)->trigger();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pWindow));
        m_pSub = m_pWindow->findChild<QMdiArea*>()->activeSubWindow();
        ASSERT_NE(m_pSub, nullptr);
        m_pTree = m_pSub->findChild<QTreeWidget*>();
        m_pEvents = m_pSub->findChild<QListWidget*>();
        m_pHello = ShownButton(m_pSub, "Hello");
        ASSERT_TRUE(m_pTree && m_pEvents && m_pHello);
    }

    QMdiSubWindow* m_pSub = nullptr;
    QTreeWidget* m_pTree = nullptr;
    QListWidget* m_pEvents = nullptr;
    QPushButton* m_pHello = nullptr;
};

// The list scrolled away from its selected line stays where the person left it while the
// program goes on: a line is logged, a file dialog opens, the first web view appears. Only a
// move of the selection scrolls it, as on the platform.
TEST_F(DesktopEventList, StaysWhereItWasScrolledWhileTheProgramGoesOn)
{
    for (int i = 0; i < 30; ++i)
        QTest::mouseClick(m_pHello, Qt::LeftButton);
    ASSERT_EQ(m_pEvents->count(), 30);
    QTest::mouseClick(m_pEvents->viewport(), Qt::LeftButton, {},
                      m_pEvents->visualItemRect(m_pEvents->item(1)).center());
    ASSERT_EQ(m_pEvents->currentRow(), 1);
    QScrollBar* pVertical = m_pEvents->verticalScrollBar();
    QScrollBar* pHorizontal = m_pEvents->horizontalScrollBar();
    ASSERT_GT(pVertical->maximum(), 5);
    ASSERT_GT(pHorizontal->maximum(), 20);
    pVertical->setValue(pVertical->maximum());
    pHorizontal->setValue(20);
    const int nTop = pVertical->value();

    const struct
    {
        const char* pszWhat;
        std::function<void()> fnDo;
    } steps[] = {
        {"a line is logged", [this] { QTest::mouseClick(m_pHello, Qt::LeftButton); }},
        {"the file dialog opens",
         [this]
         {
             QTimer::singleShot(50,
                                []
                                {
                                    if (QWidget* pDialog = QApplication::activeModalWidget())
                                        pDialog->close();
                                });
             MenuAction(ID_FILE_OPEN)->trigger();
         }},
        {"the first web view appears", [this] { ClickTreeItem(*m_pTree, "Web"); }},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.pszWhat);
        // Each step from the same place, so that each is seen on its own.
        pVertical->setValue(nTop);
        pHorizontal->setValue(20);
        step.fnDo();
        QCoreApplication::processEvents();
        EXPECT_EQ(pVertical->value(), nTop);
        EXPECT_EQ(pHorizontal->value(), 20);
        EXPECT_EQ(m_pEvents->currentRow(), 1);
    }
}
