#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "tests/presenter/qt/PresenterFixture.h"

// The two directions of the seam with one window of each kind: what a person does to a widget
// reaches the window system as the real action's messages, and what the program does shows in
// the widget without posing as a person.
class PresenterSeam : public PresenterFixture
{
protected:
    void SetUp() override
    {
        PresenterFixture::SetUp();
        m_hButton =
            MakeChild(WC_BUTTON, "Go", BS_PUSHBUTTON | WS_TABSTOP, kButtonId, {10, 10, 90, 34});
        m_hEdit = MakeChild(WC_EDIT, "", ES_AUTOHSCROLL | WS_TABSTOP, kEditId, {10, 50, 210, 72},
                            WS_EX_CLIENTEDGE);
        m_hList = MakeChild(WC_LISTBOX, nullptr, LBS_NOTIFY | WS_TABSTOP, kListId,
                            {10, 90, 210, 190}, WS_EX_CLIENTEDGE);
        ASSERT_TRUE(m_hButton && m_hEdit && m_hList);
        for (const char* pszItem : {"red", "green", "blue"})
            SendMessage(m_hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(pszItem));
        m_pPresenter->Sync();
        QWidget* pTop = m_pPresenter->WidgetOf(m_top.m_hWnd);
        ASSERT_NE(pTop, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(pTop));
        m_top.m_notices.clear();
    }

    HWND m_hButton = nullptr;
    HWND m_hEdit = nullptr;
    HWND m_hList = nullptr;
};

TEST_F(PresenterSeam, MouseClickOnThePushButtonReachesTheParentAsBnClicked)
{
    auto* pButton = WidgetOf<QPushButton>(m_hButton);
    ASSERT_NE(pButton, nullptr);
    EXPECT_EQ(pButton->text(), "Go");
    QTest::mouseClick(pButton, Qt::LeftButton);
    EXPECT_EQ(Notifications(), (std::vector<Notification>{{kButtonId, BN_CLICKED}}));
}

TEST_F(PresenterSeam, TypingIntoTheLineEditChangesTheWindowTextAndSendsEnChange)
{
    auto* pEdit = WidgetOf<QLineEdit>(m_hEdit);
    ASSERT_NE(pEdit, nullptr);
    QTest::keyClicks(pEdit, "abc");
    EXPECT_EQ(GetWindowText(m_hEdit), "abc");
    EXPECT_EQ(m_top.CountOf(EN_CHANGE), 3);
    EXPECT_EQ(pEdit->text(), "abc");

    // Typing goes on where the cursor is: bringing the widget in line does not move it.
    QTest::keyClick(pEdit, Qt::Key_Home);
    QTest::keyClicks(pEdit, "X");
    EXPECT_EQ(GetWindowText(m_hEdit), "Xabc");
    EXPECT_EQ(pEdit->cursorPosition(), 1);

    // The text the program sets is what the widget shows.
    SetWindowText(m_hEdit, "xyz");
    m_pPresenter->Sync();
    EXPECT_EQ(pEdit->text(), "xyz");
}

TEST_F(PresenterSeam, ChoosingARowOfTheListSendsLbnSelChange)
{
    auto* pList = WidgetOf<QListWidget>(m_hList);
    ASSERT_NE(pList, nullptr);
    ASSERT_EQ(pList->count(), 3);
    const QRect row = pList->visualItemRect(pList->item(1));
    QTest::mouseClick(pList->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_EQ(SendMessage(m_hList, LB_GETCURSEL), 1);
    EXPECT_EQ(m_top.CountOf(LBN_SELCHANGE), 1);
    EXPECT_EQ(pList->currentRow(), 1);
}

TEST_F(PresenterSeam, SetCurSelByTheProgramShowsInTheWidgetAndSendsNothing)
{
    auto* pList = WidgetOf<QListWidget>(m_hList);
    ASSERT_NE(pList, nullptr);
    SendMessage(m_hList, LB_SETCURSEL, 2);
    m_pPresenter->Sync();
    EXPECT_EQ(pList->currentRow(), 2);
    ASSERT_EQ(pList->selectedItems().size(), 1);
    EXPECT_EQ(pList->selectedItems().front()->text(), "blue");
    EXPECT_TRUE(Notifications().empty());

    SendMessage(m_hList, LB_SETCURSEL, static_cast<WPARAM>(-1));
    m_pPresenter->Sync();
    EXPECT_EQ(pList->currentRow(), -1);
    EXPECT_TRUE(pList->selectedItems().empty());
    EXPECT_TRUE(Notifications().empty());
}
