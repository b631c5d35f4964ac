/*
 * Checks that the presenter's Qt widgets mirror the window system's windows in kind, place,
 * stacking, state and lifetime. A test changes windows through the platform's calls and then runs
 * Sync, which carries the changes over to the widgets. Input travels the other way: QTest clicks
 * or types on a widget, and the test reads the outcome from the window itself and from the notices
 * and key presses that m_top records. After such input the widget is checked without another Sync,
 * because handling the input must itself leave widget and window in agreement.
 */
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "platform/core/CWindowSystem.h"
#include "tests/presenter/qt/PresenterFixture.h"

namespace
{
// The sibling widgets of a parent, bottom first, as Qt stacks them.
std::vector<QWidget*> StackOf(QWidget* pParent)
{
    std::vector<QWidget*> stack;
    // Qt's raise and lower move a widget within its parent's child list, so the order of that list
    // is the stacking order. Children that are not widgets fail the cast and are left out.
    for (QObject* pChild : pParent->children())
    {
        if (auto* pWidget = qobject_cast<QWidget*>(pChild))
            stack.push_back(pWidget);
    }
    return stack;
}

// The first test registers this class with the default window procedure. No widget kind belongs to
// it, so its windows must get the fallback, a plain QWidget.
constexpr const char* kUnknownClass = "BrindlecoveTestUnknown";

// Counts the events of one type that reach an object.
class CEventCounter : public QObject
{
public:
    // The filter sees an event before the watched object does. The counter has no Qt parent, so
    // its creator owns it, and Qt drops the filter when either object is destroyed.
    CEventCounter(QObject* pWatched, QEvent::Type type) : m_type(type)
    {
        pWatched->installEventFilter(this);
    }

    int Count() const { return m_nCount; }

protected:
    bool eventFilter(QObject*, QEvent* pEvent) override
    {
        m_nCount += pEvent->type() == m_type ? 1 : 0;
        // False lets the event go on to the widget, so counting does not change what the widget
        // does.
        return false;
    }

private:
    QEvent::Type m_type;
    int m_nCount = 0;
};
} // namespace

using PresenterMirror = PresenterFixture;

// Goes through the button types and window classes in a table, making one window at a time and
// comparing the class name of the widget that Sync gives it.
TEST_F(PresenterMirror, EachWindowClassAndButtonTypeGetsItsWidget)
{
    // The class must be registered before the loop below makes a window of it.
    WindowClass unknown;
    unknown.strName = kUnknownClass;
    unknown.pfnProc = &::DefWindowProc;
    CWindowSystem::Instance().RegisterClass(unknown);
    const struct
    {
        const char* pszClass;
        DWORD dwStyle;
        const char* pszWidget;
    } cases[] = {
        {WC_BUTTON, BS_PUSHBUTTON, "QPushButton"},
        {WC_BUTTON, BS_DEFPUSHBUTTON, "QPushButton"},
        {WC_BUTTON, BS_CHECKBOX, "QCheckBox"},
        {WC_BUTTON, BS_AUTOCHECKBOX, "QCheckBox"},
        {WC_BUTTON, BS_3STATE, "QCheckBox"},
        {WC_BUTTON, BS_AUTO3STATE, "QCheckBox"},
        {WC_BUTTON, BS_RADIOBUTTON, "QRadioButton"},
        {WC_BUTTON, BS_AUTORADIOBUTTON, "QRadioButton"},
        {WC_BUTTON, BS_GROUPBOX, "QGroupBox"},
        {WC_STATIC, SS_LEFT, "QLabel"},
        {WC_EDIT, ES_AUTOHSCROLL, "QLineEdit"},
        {WC_LISTBOX, LBS_NOTIFY, "QListWidget"},
        {kDefaultWndClass, 0, "QWidget"},
        {kUnknownClass, 0, "QWidget"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.pszClass) + " -> " + c.pszWidget);
        const HWND hWnd = MakeChild(c.pszClass, "Text", c.dwStyle, 1);
        ASSERT_TRUE(hWnd);
        m_pPresenter->Sync();
        QWidget* pWidget = m_pPresenter->WidgetOf(hWnd);
        ASSERT_NE(pWidget, nullptr);
        // The name is compared, since a cast to QWidget would succeed for all of these widgets and
        // prove nothing about the plain panes. A subclass without Q_OBJECT reports the name of its
        // Qt base class, so it would still match.
        EXPECT_STREQ(pWidget->metaObject()->className(), c.pszWidget);
        EXPECT_EQ(pWidget->parentWidget(), m_pPresenter->WidgetOf(m_top.m_hWnd));
        // The mark of a radio button is the window system's, never that of its siblings.
        if (auto* pRadio = qobject_cast<QRadioButton*>(pWidget))
        {
            EXPECT_FALSE(pRadio->autoExclusive());
        }
        // The next round uses the same id and the same default rectangle, so this window has to go
        // first.
        DestroyWindow(hWnd);
    }
}

TEST_F(PresenterMirror, WindowsThatExistBeforeThePresenterGetTheirWidgets)
{
    const HWND hLabel = MakeChild(WC_STATIC, "Before", SS_LEFT, 1);
    // The new presenter is built while the fixture's first one still exists, and the assignment
    // then destroys the first. The test calls no Sync afterwards: the label's widget must be there
    // without one.
    m_pPresenter = std::make_unique<CQtPresenter>();
    auto* pLabel = WidgetOf<QLabel>(hLabel);
    ASSERT_NE(pLabel, nullptr);
    EXPECT_EQ(pLabel->text(), "Before");
    EXPECT_EQ(pLabel->parentWidget(), m_pPresenter->WidgetOf(m_top.m_hWnd));
}

// Window rectangles are given as left, top, right, bottom and relative to the parent's client
// area, while widget geometry is x, y, width, height from the parent widget's corner. The
// presenter has to convert one to the other.
TEST_F(PresenterMirror, WidgetsStandAtTheWindowSystemsRectangles)
{
    // A pane with a border and a client edge: its children stand 3 pixels further in.
    const HWND hPane =
        MakeChild(kDefaultWndClass, "", WS_BORDER, 1, {5, 6, 205, 156}, WS_EX_CLIENTEDGE);
    // The label is 80 - 30 = 50 wide and 60 - 40 = 20 high. With the pane's 3 pixels of edge
    // added, its corner (30, 40) becomes (33, 43) in the pane's widget.
    const HWND hLabel = MakeChild(WC_STATIC, "In", SS_LEFT, 2, {30, 40, 80, 60}, 0, hPane);
    m_pPresenter->Sync();
    QWidget* pTop = m_pPresenter->WidgetOf(m_top.m_hWnd);
    QWidget* pPane = m_pPresenter->WidgetOf(hPane);
    QWidget* pLabel = m_pPresenter->WidgetOf(hLabel);
    ASSERT_TRUE(pTop && pPane && pLabel);
    EXPECT_EQ(pTop->geometry(), QRect(100, 80, 400, 300));
    EXPECT_EQ(pPane->geometry(), QRect(5, 6, 200, 150));
    EXPECT_EQ(pLabel->parentWidget(), pPane);
    EXPECT_EQ(pLabel->geometry(), QRect(33, 43, 50, 20));

    // SWP_NOZORDER makes the null insert-after handle count for nothing. The new corner (1, 2)
    // shows at (4, 5), again 3 pixels further in.
    SetWindowPos(hLabel, nullptr, 1, 2, 60, 30, SWP_NOZORDER);
    m_pPresenter->Sync();
    EXPECT_EQ(pLabel->geometry(), QRect(4, 5, 60, 30));
    // Without its edges the pane's client area starts at its corner.
    SetWindowStyle(hPane, GetWindowStyle(hPane) & ~WS_BORDER);
    SetWindowExStyle(hPane, 0);
    m_pPresenter->Sync();
    // The label itself was not moved: it is still at (1, 2) in the client area. A change of the
    // parent's edges alone must therefore reposition the children's widgets.
    EXPECT_EQ(pLabel->geometry(), QRect(1, 2, 60, 30));
}

TEST_F(PresenterMirror, VisibilityEnabledStateAndTextFollowTheWindow)
{
    const HWND hButton = MakeChild(WC_BUTTON, "One", BS_PUSHBUTTON, 1);
    m_pPresenter->Sync();
    auto* pButton = WidgetOf<QPushButton>(hButton);
    ASSERT_NE(pButton, nullptr);
    // isHidden tells the widget's own state, whereas isVisible would also be false whenever an
    // ancestor is not shown.
    EXPECT_FALSE(pButton->isHidden());
    EXPECT_TRUE(pButton->isEnabled());

    ShowWindow(hButton, SW_HIDE);
    EnableWindow(hButton, FALSE);
    SetWindowText(hButton, "Two");
    // Three different changes reach the widget in this one Sync.
    m_pPresenter->Sync();
    EXPECT_TRUE(pButton->isHidden());
    EXPECT_FALSE(pButton->isEnabled());
    EXPECT_EQ(pButton->text(), "Two");

    ShowWindow(hButton, SW_SHOW);
    EnableWindow(hButton, TRUE);
    m_pPresenter->Sync();
    EXPECT_FALSE(pButton->isHidden());
    EXPECT_TRUE(pButton->isEnabled());
}

TEST_F(PresenterMirror, SiblingsAreStackedInTheWindowSystemsZOrder)
{
    const HWND a = MakeChild(kDefaultWndClass, "", 0, 1);
    const HWND b = MakeChild(kDefaultWndClass, "", 0, 2);
    const HWND c = MakeChild(kDefaultWndClass, "", 0, 3);
    ASSERT_TRUE(a && b && c);
    m_pPresenter->Sync();
    QWidget* pTop = m_pPresenter->WidgetOf(m_top.m_hWnd);
    QWidget* pA = m_pPresenter->WidgetOf(a);
    QWidget* pB = m_pPresenter->WidgetOf(b);
    QWidget* pC = m_pPresenter->WidgetOf(c);
    // The newest window is on top, and Qt stacks bottom first.
    EXPECT_EQ(StackOf(pTop), (std::vector<QWidget*>{pA, pB, pC}));

    // c goes from the top to the bottom, while a and b keep their order relative to each other.
    SetWindowPos(c, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    m_pPresenter->Sync();
    EXPECT_EQ(StackOf(pTop), (std::vector<QWidget*>{pC, pA, pB}));

    // a leaves the middle of C, A, B for the top, which gives C, B, A.
    SetWindowPos(a, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    m_pPresenter->Sync();
    EXPECT_EQ(StackOf(pTop), (std::vector<QWidget*>{pC, pB, pA}));
}

// Compares the stacking with the window system's own order after batches of pseudo-random moves.
// The seed is fixed, so a failing round fails again on the next run.
TEST_F(PresenterMirror, SiblingsFollowManyMovesBetweenTwoSyncs)
{
    constexpr int kCount = 9;
    std::vector<HWND> windows;
    for (int i = 0; i < kCount; ++i)
        windows.push_back(MakeChild(kDefaultWndClass, "", 0, static_cast<UINT>(i + 1)));
    m_pPresenter->Sync();
    QWidget* pTop = m_pPresenter->WidgetOf(m_top.m_hWnd);
    // The window system's order, bottom first, in widgets.
    const auto expected = [this]
    {
        std::vector<QWidget*> order;
        // GW_CHILD gives the topmost child and GW_HWNDNEXT the one below it. Inserting at the
        // front turns this round into bottom first, the order StackOf returns.
        for (HWND h = GetWindow(m_top.m_hWnd, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
            order.insert(order.begin(), m_pPresenter->WidgetOf(h));
        return order;
    };
    // Moves to the top, to the bottom and behind another sibling, a few at a time: each batch
    // reaches Qt in one Sync.
    unsigned nSeed = 7;
    for (int round = 0; round < 40; ++round)
    {
        // A batch has one to four moves: round 6, for example, has 6 % 4 = 2 and so makes three.
        for (int move = 0; move <= round % 4; ++move)
        {
            // Unsigned arithmetic wraps on overflow, which is defined and intended here. The
            // factor and the addend both leave 1 when divided by 4, so the two lowest bits count
            // 0, 1, 2, 3 in turn: from 7, whose low bits are 3, the first move gets 0.
            nSeed = nSeed * 1103515245u + 12345u;
            const HWND hMoved = windows[(nSeed >> 8) % kCount];
            const HWND hAfter = windows[(nSeed >> 16) % kCount];
            // Bits 0 pick the top, 1 the bottom, and both 2 and 3 a place behind another window,
            // so half of the draws are of that last kind.
            const HWND hInsertAfter = (nSeed & 3) == 0   ? HWND_TOP
                                      : (nSeed & 3) == 1 ? HWND_BOTTOM
                                                         : hAfter;
            // Both draws can name the same window, and a window cannot be placed behind itself.
            // Such a draw is skipped, so a batch may hold fewer moves than its count.
            if (hInsertAfter != hMoved)
                SetWindowPos(hMoved, hInsertAfter, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        }
        m_pPresenter->Sync();
        // An assertion ends the test here, as later rounds build on this order and would only
        // repeat the failure.
        ASSERT_EQ(StackOf(pTop), expected()) << "round " << round;
    }
}

// Starting from 1 2 3 4 5, bottom first, the windows go to the bottom beginning with the last: 5 1
// 2 3 4, then 4 5 1 2 3, and so on back to 1 2 3 4 5. Sync must see that nothing changed in the
// end.
TEST_F(PresenterMirror, SiblingsPutBackInTheSameOrderAreNotRestacked)
{
    std::vector<HWND> windows;
    for (UINT i = 1; i <= 5; ++i)
        windows.push_back(MakeChild(kDefaultWndClass, "", 0, i));
    m_pPresenter->Sync();
    QWidget* pTop = m_pPresenter->WidgetOf(m_top.m_hWnd);
    const std::vector<QWidget*> before = StackOf(pTop);
    // As a group is shown again: each window in turn goes to the bottom, which ends in the order
    // they had.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        SetWindowPos(*it, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    int nRestacked = 0;
    // The counters are installed after the moves and before Sync, so they count what Sync does to
    // the widgets. They are held by pointer because a QObject can be neither copied nor moved.
    std::vector<std::unique_ptr<CEventCounter>> counters;
    for (QWidget* pWidget : before)
        counters.push_back(std::make_unique<CEventCounter>(pWidget, QEvent::ZOrderChange));
    m_pPresenter->Sync();
    for (const auto& pCounter : counters)
        nRestacked += pCounter->Count();
    EXPECT_EQ(StackOf(pTop), before);
    // The order alone would not tell a Sync that left the widgets alone from one that raised them
    // all in turn. The number of ZOrderChange events does.
    EXPECT_EQ(nRestacked, 0);
}

// Updates are switched off for a widget that lies wholly outside its parent and switched on again
// when either the widget or the parent changes so that they overlap.
TEST_F(PresenterMirror, AWidgetWhollyOutsideItsParentIsRepaintedOnlyOnceItCanBeSeen)
{
    // The top window's client area is 400 by 300.
    const HWND hPanel = MakeChild(kDefaultWndClass, "", 0, 1, {0, 0, 200, 100});
    const HWND hInside = MakeChild(WC_BUTTON, "in", BS_PUSHBUTTON, 2, {10, 10, 60, 30}, 0, hPanel);
    // Its top of 400 is far below the panel's height of 100, so no part of it can be seen.
    const HWND hOutside =
        MakeChild(WC_BUTTON, "out", BS_PUSHBUTTON, 3, {10, 400, 60, 420}, 0, hPanel);
    // The panel ends at (200, 100), so a corner of 10 by 10 pixels of this button lies inside.
    const HWND hEdge =
        MakeChild(WC_BUTTON, "edge", BS_PUSHBUTTON, 4, {190, 90, 260, 130}, 0, hPanel);
    // The desktop sizes a top-level window: what lies outside it now may be inside it later.
    const HWND hBelowTop = MakeChild(WC_BUTTON, "far", BS_PUSHBUTTON, 5, {10, 900, 60, 920});
    m_pPresenter->Sync();
    QWidget* pInside = m_pPresenter->WidgetOf(hInside);
    QWidget* pOutside = m_pPresenter->WidgetOf(hOutside);
    QWidget* pEdge = m_pPresenter->WidgetOf(hEdge);
    ASSERT_TRUE(pInside && pOutside && pEdge);
    EXPECT_TRUE(pInside->updatesEnabled());
    EXPECT_FALSE(pOutside->updatesEnabled());
    EXPECT_TRUE(pEdge->updatesEnabled()) << "a corner inside is seen";
    EXPECT_TRUE(m_pPresenter->WidgetOf(hBelowTop)->updatesEnabled());
    // Changed while it cannot be seen, and shown as it is once it can.
    SetWindowText(hOutside, "later");
    m_pPresenter->Sync();
    // Disabled updates hold back painting, not state: the widget takes the new text while it is
    // out of view.
    EXPECT_EQ(WidgetOf<QPushButton>(hOutside)->text(), "later");

    // The two buttons change roles. At (10, 40) the 50 by 20 button fits into the panel, while the
    // other, at x = 300, lies beyond the panel's width of 200.
    SetWindowPos(hOutside, nullptr, 10, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    SetWindowPos(hInside, nullptr, 300, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    m_pPresenter->Sync();
    EXPECT_TRUE(pOutside->updatesEnabled());
    EXPECT_FALSE(pInside->updatesEnabled());

    // A parent that grows takes in what now lies inside it.
    SetWindowPos(hPanel, nullptr, 0, 0, 380, 100, SWP_NOMOVE | SWP_NOZORDER);
    m_pPresenter->Sync();
    // This button was not moved. It spans 300 to 350, which the panel's new width of 380 now
    // covers, so the parent's change alone must switch its updates on.
    EXPECT_TRUE(pInside->updatesEnabled());
    EXPECT_TRUE(pOutside->updatesEnabled());
}

TEST_F(PresenterMirror, AWindowWithRedrawOffIsBroughtInLineWhenItIsSwitchedOn)
{
    const HWND hList = MakeChild(WC_LISTBOX, nullptr, LBS_NOTIFY, 1, {10, 10, 110, 110});
    m_pPresenter->Sync();
    auto* pList = WidgetOf<QListWidget>(hList);
    ASSERT_NE(pList, nullptr);

    SendMessage(hList, WM_SETREDRAW, FALSE);
    for (const char* pszItem : {"one", "two"})
        SendMessage(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(pszItem));
    SetWindowPos(hList, nullptr, 20, 20, 100, 100, SWP_NOZORDER);
    // With redraw off, this Sync must leave both contents and position as they were, although the
    // window already has two items and a new place.
    m_pPresenter->Sync();
    EXPECT_EQ(pList->count(), 0);
    EXPECT_EQ(pList->pos(), QPoint(10, 10));

    SendMessage(hList, WM_SETREDRAW, TRUE);
    // Nothing but the redraw flag has changed since the last Sync, yet the items and the move made
    // in the meantime must all arrive now.
    m_pPresenter->Sync();
    ASSERT_EQ(pList->count(), 2);
    EXPECT_EQ(pList->item(1)->text(), "two");
    EXPECT_EQ(pList->pos(), QPoint(20, 20));
}

TEST_F(PresenterMirror, DestroyedWindowsLoseTheirWidgets)
{
    const HWND hPane = MakeChild(kDefaultWndClass, "", 0, 1, {0, 0, 200, 200});
    const HWND hEdit = MakeChild(WC_EDIT, "", 0, 2, {10, 10, 110, 30}, 0, hPane);
    const HWND hLabel = MakeChild(WC_STATIC, "", 0, 3, {10, 40, 110, 60}, 0, hPane);
    m_pPresenter->Sync();
    // A QPointer turns null when its widget is deleted, where a plain pointer would dangle and
    // could not be tested.
    QPointer<QWidget> pPane = m_pPresenter->WidgetOf(hPane);
    QPointer<QWidget> pEdit = m_pPresenter->WidgetOf(hEdit);
    QPointer<QWidget> pLabel = m_pPresenter->WidgetOf(hLabel);
    ASSERT_TRUE(pPane && pEdit && pLabel);

    DestroyWindow(hEdit);
    m_pPresenter->Sync();
    EXPECT_TRUE(pEdit.isNull());
    EXPECT_FALSE(pLabel.isNull());

    // Destroying a window destroys its children too, so the label goes without a call of its own.
    DestroyWindow(hPane);
    m_pPresenter->Sync();
    EXPECT_TRUE(pPane.isNull());
    EXPECT_TRUE(pLabel.isNull());
    // The old handle must no longer lead to a widget, or a later lookup would return a deleted
    // one.
    EXPECT_EQ(m_pPresenter->WidgetOf(hLabel), nullptr);
}

// A click on a row selects it, the selection notifies the parent, and the parent's handler
// destroys the list, all while the list widget is still handling the mouse press.
TEST_F(PresenterMirror, AChoiceWhoseHandlerDestroysTheListLeavesNoWidgetBehind)
{
    const HWND hList = MakeChild(WC_LISTBOX, nullptr, LBS_NOTIFY, 7, {10, 10, 110, 110});
    ASSERT_TRUE(hList);
    for (const char* pszItem : {"one", "two"})
        SendMessage(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(pszItem));
    m_pPresenter->Sync();
    QPointer<QListWidget> pList = WidgetOf<QListWidget>(hList);
    ASSERT_FALSE(pList.isNull());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pPresenter->WidgetOf(m_top.m_hWnd)));
    // The handler runs inside the click below. It captures the handle by value and acts on the
    // selection notice alone.
    m_top.m_pfnAct = [hList](const bctest::Notice& notice)
    {
        if (notice.nRoutedCode == LBN_SELCHANGE)
            DestroyWindow(hList);
    };
    const QRect row = pList->visualItemRect(pList->item(1));
    QTest::mouseClick(pList->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_EQ(m_top.CountOf(LBN_SELCHANGE), 1);
    EXPECT_FALSE(IsWindow(hList));
    // The handle is parted from its widget at once, without a Sync, though the widget object has
    // to outlive the press it is in.
    EXPECT_EQ(m_pPresenter->WidgetOf(hList), nullptr);
    // The widget was inside its own mouse press: it goes once Qt is back in its loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(pList.isNull());
}

TEST_F(PresenterMirror, TheMarkOfACheckOrRadioButtonIsTheWindowSystems)
{
    // The automatic styles change their mark on a click. The plain ones just notify the parent and
    // leave the mark to the program.
    const struct
    {
        DWORD dwStyle;
        bool bCheckedAfterClick;
    } cases[] = {
        {BS_AUTOCHECKBOX, true},
        {BS_CHECKBOX, false}, // the program checks it, or not
        {BS_AUTORADIOBUTTON, true},
        {BS_RADIOBUTTON, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.dwStyle);
        const HWND hButton = MakeChild(WC_BUTTON, "Mark", c.dwStyle, 5);
        m_pPresenter->Sync();
        auto* pButton = qobject_cast<QAbstractButton*>(m_pPresenter->WidgetOf(hButton));
        ASSERT_NE(pButton, nullptr);
        // Focused already, so that only the click can bring the widget in line again.
        SetFocus(hButton);
        m_pPresenter->Sync();
        m_top.m_notices.clear();
        // Four pixels from the left edge, at half height, the click lands on the mark.
        QTest::mouseClick(pButton, Qt::LeftButton, {}, QPoint(4, pButton->height() / 2));
        EXPECT_EQ(m_top.CountOf(BN_CLICKED), 1);
        EXPECT_EQ(SendMessage(hButton, BM_GETCHECK) == BST_CHECKED, c.bCheckedAfterClick);
        // Qt's own check box would toggle on any click. For BS_CHECKBOX the window's mark stays
        // off, so the widget must not keep such a toggle.
        EXPECT_EQ(pButton->isChecked(), c.bCheckedAfterClick);

        // The program's mark shows and notifies nobody.
        m_top.m_notices.clear();
        // Sets the opposite of what the click left, so that the widget has to change in all four
        // cases.
        SendMessage(hButton, BM_SETCHECK, c.bCheckedAfterClick ? BST_UNCHECKED : BST_CHECKED);
        m_pPresenter->Sync();
        EXPECT_EQ(pButton->isChecked(), !c.bCheckedAfterClick);
        EXPECT_TRUE(Notifications().empty());
        DestroyWindow(hButton);
    }
}

// A press anywhere on a button's window is the window system's, as on the platform: it takes
// the focus at once (away from the push button that had it) and pushes the button; the release
// over the button clicks it, one released off it does not. Qt would take a check box's click
// only on its mark and text.
TEST_F(PresenterMirror, APressAnywhereOnAButtonFocusesAndPushesItAndItsReleaseClicks)
{
    const HWND hPush =
        MakeChild(WC_BUTTON, "Push", BS_PUSHBUTTON | WS_TABSTOP, 4, {10, 10, 90, 34});
    const HWND hCheck =
        MakeChild(WC_BUTTON, "Box", BS_AUTOCHECKBOX | WS_TABSTOP, 5, {10, 40, 210, 60});
    // The focus starts on the push button, so the press on the check box has to take it away.
    SetFocus(hPush);
    m_pPresenter->Sync();
    auto* pCheck = WidgetOf<QCheckBox>(hCheck);
    auto* pPush = WidgetOf<QPushButton>(hPush);
    ASSERT_TRUE(pCheck && pPush);
    QWidget* pTop = m_pPresenter->WidgetOf(m_top.m_hWnd);
    // Qt reports a focus widget only while its window is active, so the checks of focusWidget
    // below depend on this.
    pTop->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(pTop));
    m_top.m_notices.clear();

    // Far right of the text, where the window still is.
    const QPoint blank(pCheck->width() - 5, pCheck->height() / 2);
    QTest::mousePress(pCheck, Qt::LeftButton, {}, blank);
    EXPECT_EQ(GetFocus(), hCheck);
    EXPECT_EQ(QApplication::focusWidget(), pCheck);
    EXPECT_TRUE(pCheck->isDown());
    // The press alone must not click; the notice comes with the release.
    EXPECT_EQ(m_top.CountOf(BN_CLICKED), 0);
    QTest::mouseRelease(pCheck, Qt::LeftButton, {}, blank);
    EXPECT_FALSE(pCheck->isDown());
    EXPECT_EQ(m_top.CountOf(BN_CLICKED), 1);
    EXPECT_EQ(SendMessage(hCheck, BM_GETCHECK), BST_CHECKED);
    EXPECT_TRUE(pCheck->isChecked());

    // Pressed, dragged off and released there: the push button takes the focus, no click.
    m_top.m_notices.clear();
    QTest::mousePress(pPush, Qt::LeftButton, {}, pPush->rect().center());
    EXPECT_EQ(GetFocus(), hPush);
    EXPECT_TRUE(pPush->isDown());
    // The release lies 20 pixels beyond the button's right edge, so it ends the press without a
    // click.
    QTest::mouseRelease(pPush, Qt::LeftButton, {}, QPoint(pPush->width() + 20, 2));
    EXPECT_FALSE(pPush->isDown());
    EXPECT_EQ(m_top.CountOf(BN_CLICKED), 0);
    DestroyWindow(hCheck);
    DestroyWindow(hPush);
}

TEST_F(PresenterMirror, AStyleThatChangesTheButtonsKindReplacesItsWidget)
{
    const HWND hButton = MakeChild(WC_BUTTON, "Kind", BS_PUSHBUTTON, 5);
    m_pPresenter->Sync();
    QPointer<QPushButton> pPush = WidgetOf<QPushButton>(hButton);
    ASSERT_FALSE(pPush.isNull());

    // The default look is the same widget.
    SetWindowStyle(hButton, (GetWindowStyle(hButton) & ~BS_TYPEMASK) | BS_DEFPUSHBUTTON);
    m_pPresenter->Sync();
    // BS_PUSHBUTTON and BS_DEFPUSHBUTTON share one kind of widget, so the object stays and just
    // its default flag changes.
    EXPECT_EQ(WidgetOf<QPushButton>(hButton), pPush.data());
    EXPECT_TRUE(pPush->isDefault());

    SetWindowStyle(hButton, (GetWindowStyle(hButton) & ~BS_TYPEMASK) | BS_AUTOCHECKBOX);
    m_pPresenter->Sync();
    auto* pCheck = WidgetOf<QCheckBox>(hButton);
    ASSERT_NE(pCheck, nullptr);
    // The old widget is already gone when Sync returns, so pointers to a widget do not survive a
    // change of kind.
    EXPECT_TRUE(pPush.isNull());
    EXPECT_EQ(pCheck->text(), "Kind");
    // The replacement starts out empty and must be given the text, rectangle and visibility of the
    // window.
    EXPECT_EQ(pCheck->geometry(), QRect(10, 10, 100, 24));
    // A child widget made under a parent that is already shown stays hidden until it is shown
    // itself.
    EXPECT_FALSE(pCheck->isHidden());
}

// What is typed into the line edit goes through the window, and the widget shows what the window
// accepted: with a limit of 3, the "d" of "abcd" is refused in both.
TEST_F(PresenterMirror, TheLineEditShowsTheTextTheWindowSystemKept)
{
    const HWND hEdit = MakeChild(WC_EDIT, "", ES_AUTOHSCROLL, 1, {10, 10, 110, 30});
    ASSERT_TRUE(hEdit);
    SendMessage(hEdit, EM_LIMITTEXT, 3);
    m_pPresenter->Sync();
    auto* pEdit = WidgetOf<QLineEdit>(hEdit);
    ASSERT_NE(pEdit, nullptr);
    QTest::keyClicks(pEdit, "abcd");
    EXPECT_EQ(GetWindowText(hEdit), "abc");
    EXPECT_EQ(pEdit->text(), "abc");

    SendMessage(hEdit, EM_SETREADONLY, TRUE);
    m_pPresenter->Sync();
    EXPECT_TRUE(pEdit->isReadOnly());
    SendMessage(hEdit, EM_SETREADONLY, FALSE);
    m_pPresenter->Sync();
    EXPECT_FALSE(pEdit->isReadOnly());
}

TEST_F(PresenterMirror, AReadOnlyEditIsGreyedAndAnEditableOneIsNot)
{
    const HWND hEdit = MakeChild(WC_EDIT, "text", ES_AUTOHSCROLL, 1, {10, 10, 110, 30});
    ASSERT_TRUE(hEdit);
    m_pPresenter->Sync();
    auto* pEdit = WidgetOf<QLineEdit>(hEdit);
    ASSERT_NE(pEdit, nullptr);
    // Kept for the end of the test, where the editable colour must come back exactly.
    const QColor editable = pEdit->palette().color(QPalette::Base);
    SendMessage(hEdit, EM_SETREADONLY, TRUE);
    m_pPresenter->Sync();
    EXPECT_EQ(pEdit->palette().color(QPalette::Base), pEdit->palette().color(QPalette::Window));
    EXPECT_NE(pEdit->palette().color(QPalette::Base), editable);
    SendMessage(hEdit, EM_SETREADONLY, FALSE);
    m_pPresenter->Sync();
    EXPECT_EQ(pEdit->palette().color(QPalette::Base), editable);
}

TEST_F(PresenterMirror, FocusFollowsTheWindowSystem)
{
    const HWND hEdit = MakeChild(WC_EDIT, "", WS_TABSTOP, 1, {10, 10, 110, 30});
    const HWND hList = MakeChild(WC_LISTBOX, nullptr, WS_TABSTOP, 2, {10, 40, 110, 140});
    ASSERT_TRUE(hEdit && hList);
    for (const char* pszItem : {"one", "two"})
        SendMessage(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(pszItem));
    m_pPresenter->Sync();
    QWidget* pTop = m_pPresenter->WidgetOf(m_top.m_hWnd);
    auto* pList = WidgetOf<QListWidget>(hList);
    ASSERT_TRUE(pTop && pList);
    pTop->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(pTop));

    SetFocus(hEdit);
    m_pPresenter->Sync();
    EXPECT_EQ(QApplication::focusWidget(), m_pPresenter->WidgetOf(hEdit));
    SetFocus(hList);
    m_pPresenter->Sync();
    EXPECT_EQ(QApplication::focusWidget(), pList);
    // Gaining the focus, a list widget makes its first row current; the window has none.
    EXPECT_EQ(pList->currentRow(), -1);
    EXPECT_EQ(m_top.CountOf(LBN_SELCHANGE), 0);
    // No window has the focus now, so Qt's focus must be cleared too instead of staying on the
    // list.
    SetFocus(nullptr);
    m_pPresenter->Sync();
    EXPECT_EQ(QApplication::focusWidget(), nullptr);
}

// A character is the line edit's own business and never appears among the parent's recorded keys,
// while Return does. For the list, even the arrow keys go to the window system.
TEST_F(PresenterMirror, KeysThatEditALineStayWithTheLineEditAndTheOthersGoToTheWindowSystem)
{
    const HWND hEdit = MakeChild(WC_EDIT, "", WS_TABSTOP, 1, {10, 10, 110, 30});
    const HWND hList = MakeChild(WC_LISTBOX, nullptr, WS_TABSTOP, 2, {10, 40, 110, 140});
    for (const char* pszItem : {"one", "two", "three"})
        SendMessage(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(pszItem));
    SendMessage(hList, LB_SETCURSEL, 0);
    SetFocus(hEdit);
    m_pPresenter->Sync();
    auto* pEdit = WidgetOf<QLineEdit>(hEdit);
    auto* pList = WidgetOf<QListWidget>(hList);
    ASSERT_TRUE(pEdit && pList);

    QTest::keyClicks(pEdit, "x");
    EXPECT_EQ(GetWindowText(hEdit), "x");
    EXPECT_TRUE(m_top.m_keysDown.empty());
    QTest::keyClick(pEdit, Qt::Key_Return);
    EXPECT_EQ(m_top.m_keysDown, std::vector<UINT>{VK_RETURN});

    // A list moves its selection as its window class says; the widget only shows it.
    SetFocus(hList);
    m_pPresenter->Sync();
    // Drops the recorded Return, so that the comparison below sees the Down key alone.
    m_top.m_keysDown.clear();
    QTest::keyClick(pList, Qt::Key_Down);
    EXPECT_EQ(m_top.m_keysDown, std::vector<UINT>{VK_DOWN});
    // If the widget also moved by itself, it would end up a row beyond the window's selection; the
    // third item leaves room for that to show.
    EXPECT_EQ(pList->currentRow(), static_cast<int>(SendMessage(hList, LB_GETCURSEL)));
}
