#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <functional>

#include "platform/frames/AfxRes.h"
#include "tests/presenter/qt/DesktopFixture.h"
#include "tests/presenter/qt/display/XSession.h"

namespace
{
// Long enough for a loaded machine; a passing test waits only as long as the desktop takes.
constexpr int kWaitMs = 15000;

// Answers the next pop-up menu or modal window once it shows: its OK button, else Escape.
void AnswerNextModal()
{
    auto* pTimer = new QTimer;
    pTimer->setInterval(10);
    QObject::connect(pTimer, &QTimer::timeout, pTimer,
                     [pTimer]
                     {
                         QWidget* pModal = QApplication::activePopupWidget();
                         for (QWidget* pTop : QApplication::topLevelWidgets())
                         {
                             if (!pModal && pTop->isVisible() && pTop->isModal())
                                 pModal = pTop;
                         }
                         if (!pModal)
                             return;
                         pTimer->deleteLater();
                         for (QPushButton* pButton : pModal->findChildren<QPushButton*>())
                         {
                             if (pButton->isVisible() && pButton->text() == "OK")
                             {
                                 QTest::mouseClick(pButton, Qt::LeftButton);
                                 return;
                             }
                         }
                         QTest::keyClick(pModal, Qt::Key_Escape);
                     });
    pTimer->start();
}
} // namespace

// On a desktop, where windows are activated and pop-ups take the keyboard, the widget that has
// Qt's focus (and shows it, as a line edit's frame) is always the window system's focus window:
// no control keeps a focus frame once the focus went elsewhere.
class FocusOnDisplay : public DesktopFixture
{
protected:
    void SetUp() override
    {
        DesktopFixture::SetUp();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pWindow, kWaitMs));
        AnswerNextFileDialog(BC_SOURCE_DIR "/examples/showcase.xml");
        MenuAction(ID_FILE_OPEN)->trigger();
        m_pWindow->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_pWindow, kWaitMs));
        m_pSub = m_pWindow->findChild<QMdiArea*>()->activeSubWindow();
        ASSERT_NE(m_pSub, nullptr);
        m_pTree = m_pSub->findChild<QTreeWidget*>();
        m_pEvents = m_pSub->findChild<QListWidget*>();
        ASSERT_TRUE(m_pTree && m_pEvents);
    }

    // Whose focus Qt's is: null when no window of the program has one.
    QWidget* ExpectedFocus() const { return m_pPresenter->WidgetOf(::GetFocus()); }

    QMdiSubWindow* m_pSub = nullptr;
    QTreeWidget* m_pTree = nullptr;
    QListWidget* m_pEvents = nullptr;
};

TEST_F(FocusOnDisplay, QtsFocusIsTheWindowSystemsAfterEachThingAPersonDoes)
{
    ClickTreeItem(*m_pTree, "Text");
    auto* pName = qobject_cast<QLineEdit*>(m_pPresenter->WidgetOf(WindowWithText(m_hMain, "Ada")));
    ASSERT_NE(pName, nullptr);
    auto* pHost = qobject_cast<QLineEdit*>(m_pPresenter->WidgetOf(WindowWithText(m_hMain, "168")));
    ASSERT_NE(pHost, nullptr);
    const auto focused = [] { return QApplication::focusWidget(); };
    const struct
    {
        const char* pszWhat;
        std::function<void()> fnDo;
    } steps[] = {
        {"a click into Name", [&] { QTest::mouseClick(pName, Qt::LeftButton); }},
        {"Tab", [&] { QTest::keyClick(focused(), Qt::Key_Tab); }},
        {"Shift+Tab", [&] { QTest::keyClick(focused(), Qt::Key_Backtab); }},
        {"a right click on the event list",
         [&]
         {
             AnswerNextModal();
             QTest::mouseClick(m_pEvents->viewport(), Qt::RightButton, {}, QPoint(5, 5));
         }},
        {"the About box",
         [&]
         {
             AnswerNextModal();
             MenuAction(ID_APP_ABOUT)->trigger();
         }},
        {"a cancelled file dialog",
         [&]
         {
             AnswerNextModal();
             MenuAction(ID_FILE_OPEN)->trigger();
         }},
        {"a click into a host field", [&] { QTest::mouseClick(pHost, Qt::LeftButton); }},
        {"a click on the event list",
         [&] { QTest::mouseClick(m_pEvents->viewport(), Qt::LeftButton, {}, QPoint(5, 5)); }},
        // The edit's own menu is open, and the person clicks the event list: the click closes
        // the menu and reaches the list, which takes the focus.
        {"a click on the event list that closes an edit's menu",
         [&]
         {
             QTest::mouseClick(pName, Qt::LeftButton);
             QTest::keyClick(pName, Qt::Key_F10, Qt::ShiftModifier);
             ASSERT_TRUE(
                 QTest::qWaitFor([] { return QApplication::activePopupWidget(); }, kWaitMs));
             const QPoint at = m_pEvents->viewport()->mapToGlobal(QPoint(5, 5));
             ASSERT_TRUE(CXSession::XDoTool(
                 {"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"}));
             ASSERT_TRUE(
                 QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }, kWaitMs));
             if (::GetFocus() == WindowWithText(m_hMain, "Ada"))
             {
                 // The desktop kept the click for closing the menu: the list is clicked again.
                 ASSERT_TRUE(CXSession::XDoTool({"click", "1"}));
                 ASSERT_TRUE(QTest::qWaitFor(
                     [&] { return m_pPresenter->WidgetOf(::GetFocus()) == m_pEvents; }, kWaitMs));
             }
         }},
        {"a click beside a check box's text",
         [&]
         {
             ClickTreeItem(*m_pTree, "Buttons");
             QCheckBox* pItalic = nullptr;
             for (QCheckBox* pBox : m_pSub->findChildren<QCheckBox*>())
                 pItalic = pBox->isVisible() && pBox->text() == "Italic" ? pBox : pItalic;
             ASSERT_NE(pItalic, nullptr);
             QTest::mouseClick(pItalic, Qt::LeftButton, {},
                               QPoint(pItalic->width() - 4, pItalic->height() / 2));
         }},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.pszWhat);
        step.fnDo();
        // The desktop activates windows and hands the keyboard back in its own time.
        // A pop-up or dialog is answered once it shows; the step is over when it has gone.
        EXPECT_TRUE(QTest::qWaitFor(
            [&]
            {
                return !QApplication::activePopupWidget() && !QApplication::activeModalWidget() &&
                       focused() && focused() == ExpectedFocus();
            },
            kWaitMs))
            << ::GetClassName(::GetFocus());
        EXPECT_EQ(pName->hasFocus(), ::GetFocus() == WindowWithText(m_hMain, "Ada"));
    }
}
