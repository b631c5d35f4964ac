#include <QAbstractItemView>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <climits>
#include <cstdlib>

#include "platform/controls/CIPAddressCtrl.h"
#include "platform/controls/CSliderCtrl.h"
#include "platform/controls/CSpinButtonCtrl.h"
#include "platform/controls/CTreeCtrl.h"
#include "platform/controls/WebViewHost.h"
#include "platform/core/CDC.h"
#include "platform/core/CInput.h"
#include "presenter/qt/CQtUpDownPeer.h"
#include "tests/presenter/qt/PresenterFixture.h"
#include "tests/support/CaseName.h"

namespace
{
int NotifyCode(int nCode)
{
    return static_cast<int>(MAKELONG(static_cast<WORD>(nCode), WM_NOTIFY));
}

QStringList LineEditTexts(QWidget& parent)
{
    // Left to right, as a person reads them.
    QList<QLineEdit*> edits = parent.findChildren<QLineEdit*>();
    std::sort(edits.begin(), edits.end(),
              [](const QLineEdit* a, const QLineEdit* b) { return a->x() < b->x(); });
    QStringList texts;
    for (QLineEdit* pEdit : edits)
        texts.push_back(pEdit->text());
    return texts;
}
} // namespace

// Each control class's peer shows the window's state, and a person's action on the widget is
// the one input call that the window system turns into the real control's messages.
class ControlPeers : public PresenterFixture
{
protected:
    void SetUp() override
    {
        PresenterFixture::SetUp();
        m_pPresenter->Sync();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pPresenter->WidgetOf(m_top.m_hWnd)));
    }

    // A drop-down list of three fruits, the one at nSelected chosen, and its widget.
    QComboBox* MakeFruitCombo(int nSelected, HWND& hCombo)
    {
        hCombo =
            MakeChild(WC_COMBOBOX, nullptr, CBS_DROPDOWNLIST | WS_TABSTOP, 21, {10, 10, 160, 130});
        for (const char* pszItem : {"Apple", "Banana", "Cherry"})
            SendMessage(hCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(pszItem));
        SendMessage(hCombo, CB_SETCURSEL, static_cast<WPARAM>(nSelected));
        m_pPresenter->Sync();
        return WidgetOf<QComboBox>(hCombo);
    }
};

TEST_F(ControlPeers, ComboBoxShowsItemsAndSelectionAndReportsAPersonsPickOnly)
{
    HWND hCombo = nullptr;
    QComboBox* pCombo = MakeFruitCombo(1, hCombo);
    ASSERT_NE(pCombo, nullptr);
    EXPECT_EQ(pCombo->count(), 3);
    EXPECT_EQ(pCombo->currentText(), "Banana");
    // The window's height holds the drop-down list; the widget is the closed box.
    EXPECT_LT(pCombo->height(), 120);
    EXPECT_TRUE(Notifications().empty());

    emit pCombo->activated(2);
    EXPECT_EQ(SendMessage(hCombo, CB_GETCURSEL), 2);
    EXPECT_EQ(m_top.CountOf(CBN_SELCHANGE), 1);
    EXPECT_EQ(pCombo->currentText(), "Cherry");
}

TEST_F(ControlPeers, AComboBoxsListDropsDownBelowTheBox)
{
    HWND hCombo = nullptr;
    QComboBox* pCombo = MakeFruitCombo(2, hCombo);
    ASSERT_NE(pCombo, nullptr);
    pCombo->showPopup();
    QWidget* pPopup = pCombo->view()->window();
    ASSERT_TRUE(pPopup->isVisible());
    EXPECT_GE(pPopup->geometry().top(), pCombo->mapToGlobal(QPoint(0, pCombo->height() - 1)).y());
    pCombo->hidePopup();
}

TEST_F(ControlPeers, TreeShowsItemsCaretAndOpenItemsAndReportsPressesAndExpansion)
{
    CTreeCtrl tree;
    ASSERT_TRUE(
        tree.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(10, 10, 200, 200), &m_top, 22));
    const HWND hTree = tree.m_hWnd;
    const HTREEITEM hA = tree.InsertItem("A");
    const HTREEITEM hA1 = tree.InsertItem("A1", hA);
    const HTREEITEM hB = tree.InsertItem("B");
    tree.SelectItem(hA1);
    m_pPresenter->Sync();
    auto* pTree = WidgetOf<QTreeWidget>(hTree);
    ASSERT_NE(pTree, nullptr);
    ASSERT_EQ(pTree->topLevelItemCount(), 2);
    EXPECT_EQ(pTree->topLevelItem(0)->text(0), "A");
    ASSERT_EQ(pTree->topLevelItem(0)->childCount(), 1);
    EXPECT_EQ(pTree->topLevelItem(0)->child(0)->text(0), "A1");
    // Selecting A1 opened A, as a real tree does.
    EXPECT_TRUE(pTree->topLevelItem(0)->isExpanded());
    EXPECT_EQ(pTree->currentItem(), pTree->topLevelItem(0)->child(0));

    m_top.m_notices.clear();
    QTreeWidgetItem* pB = pTree->topLevelItem(1);
    QTest::mouseClick(pTree->viewport(), Qt::LeftButton, {}, pTree->visualItemRect(pB).center());
    EXPECT_EQ(tree.GetSelectedItem(), hB);
    EXPECT_EQ(m_top.CountOf(NotifyCode(TVN_SELCHANGED)), 1);
    EXPECT_EQ(pTree->currentItem(), pB);

    // Closing A by its arrow closes it in the window system too.
    pTree->collapseItem(pTree->topLevelItem(0));
    EXPECT_EQ(tree.GetItemState(hA, TVIS_EXPANDED), 0u);

    // The keypad's plus and minus open and close the selected item; the main keyboard's do not.
    QTest::keyClick(pTree, Qt::Key_Up);
    ASSERT_EQ(tree.GetSelectedItem(), hA);
    QTest::keyClick(pTree, Qt::Key_Plus, Qt::ShiftModifier);
    EXPECT_EQ(tree.GetItemState(hA, TVIS_EXPANDED), 0u);
    QTest::keyClick(pTree, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(tree.GetItemState(hA, TVIS_EXPANDED), TVIS_EXPANDED);
    EXPECT_TRUE(pTree->topLevelItem(0)->isExpanded());
    QTest::keyClick(pTree, Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(tree.GetItemState(hA, TVIS_EXPANDED), 0u);
    EXPECT_FALSE(pTree->topLevelItem(0)->isExpanded());
    tree.DestroyWindow();
}

// The platform's tree changes nothing on a press below its last item: the selected item stays
// selected and highlighted.
TEST_F(ControlPeers, APressBelowATreesItemsKeepsTheSelectedItemHighlighted)
{
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | TVS_SHOWSELALWAYS,
                            CRect(10, 10, 200, 200), &m_top, 22));
    tree.InsertItem("A");
    const HTREEITEM hB = tree.InsertItem("B");
    tree.SelectItem(hB);
    m_pPresenter->Sync();
    auto* pTree = WidgetOf<QTreeWidget>(tree.m_hWnd);
    ASSERT_NE(pTree, nullptr);
    QTreeWidgetItem* pB = pTree->topLevelItem(1);
    ASSERT_TRUE(pB->isSelected());
    m_top.m_notices.clear();

    const QPoint below(pTree->visualItemRect(pB).center().x(),
                       pTree->visualItemRect(pB).bottom() + 20);
    ASSERT_EQ(pTree->itemAt(below), nullptr);
    QTest::mouseClick(pTree->viewport(), Qt::LeftButton, {}, below);
    EXPECT_EQ(tree.GetSelectedItem(), hB);
    EXPECT_EQ(m_top.CountOf(NotifyCode(TVN_SELCHANGED)), 0);
    EXPECT_EQ(pTree->currentItem(), pB);
    EXPECT_EQ(pTree->selectedItems(), QList<QTreeWidgetItem*>{pB});
    tree.DestroyWindow();
}

namespace
{
// The pixels of one row of an image, from x0 up to (not including) x1, that differ from the
// background colour.
int MarkedPixels(const QImage& image, int y, int x0, int x1, const QColor& background)
{
    int nMarked = 0;
    for (int x = std::max(x0, 0); x < std::min(x1, image.width()); ++x)
        nMarked += image.pixelColor(x, y) != background ? 1 : 0;
    return nMarked;
}
} // namespace

TEST_F(ControlPeers, ATreeDrawsConnectingLinesOnlyWhenItsStyleAsksForThem)
{
    for (const DWORD dwLines : {DWORD{0}, TVS_HASLINES | TVS_LINESATROOT | TVS_HASBUTTONS})
    {
        SCOPED_TRACE(dwLines ? "with lines" : "without lines");
        CTreeCtrl tree;
        ASSERT_TRUE(
            tree.Create(WS_CHILD | WS_VISIBLE | dwLines, CRect(10, 10, 200, 200), &m_top, 29));
        const HTREEITEM hA = tree.InsertItem("A");
        tree.InsertItem("A1", hA);
        tree.InsertItem("B");
        tree.Expand(hA, TVE_EXPAND);
        m_pPresenter->Sync();
        auto* pTree = WidgetOf<QTreeWidget>(tree.m_hWnd);
        ASSERT_NE(pTree, nullptr);
        ASSERT_TRUE(pTree->topLevelItem(0)->isExpanded());
        const QImage image = pTree->viewport()->grab().toImage();
        const QRect child = pTree->visualItemRect(pTree->topLevelItem(0)->child(0));
        const QColor background = image.pixelColor(image.width() - 2, image.height() - 2);
        // Beside the child: A's line down to B, and the child's own line across to its text.
        int nMarked = 0;
        for (int y = child.top(); y <= child.bottom(); ++y)
            nMarked = std::max(nMarked, MarkedPixels(image, y, 0, child.left(), background));
        int nDown = 0;
        for (int y = child.top(); y <= child.bottom(); ++y)
            nDown += MarkedPixels(image, y, 0, pTree->indentation(), background);
        if (dwLines)
        {
            // Dotted: every other pixel across half a column, in the row the line runs along.
            EXPECT_GE(nMarked, pTree->indentation() / 4);
            EXPECT_GE(nDown, child.height() / 2);
        }
        else
        {
            EXPECT_EQ(nMarked, 0);
            EXPECT_EQ(nDown, 0);
        }
        tree.DestroyWindow();
    }
}

TEST_F(ControlPeers, AGroupBoxCaptionSitsOnTheFramesTopLineOverTheWholeWindow)
{
    const HWND hGroup = MakeChild(WC_BUTTON, "Caption", BS_GROUPBOX, 30, {10, 10, 210, 110});
    m_pPresenter->Sync();
    QWidget* pBox = m_pPresenter->WidgetOf(hGroup);
    ASSERT_NE(pBox, nullptr);
    EXPECT_EQ(pBox->geometry(), QRect(10, 10, 200, 100));
    const QImage image = pBox->grab().toImage();
    const QColor background = image.pixelColor(100, 60);
    // The frame's top line, far right of the caption.
    int nFrameY = -1;
    for (int y = 0; y < image.height() && nFrameY < 0; ++y)
        if (image.pixelColor(190, y) != background)
            nFrameY = y;
    // The caption's text band, where the caption's first letters stand.
    int nTextTop = -1;
    int nTextBottom = -1;
    for (int y = 0; y < image.height() / 2; ++y)
    {
        if (MarkedPixels(image, y, 12, 40, background) > 0 &&
            MarkedPixels(image, y, 12, 40, background) < 28)
        {
            nTextTop = nTextTop < 0 ? y : nTextTop;
            nTextBottom = y;
        }
    }
    ASSERT_GE(nFrameY, 0);
    ASSERT_GE(nTextTop, 0);
    EXPECT_LE(nTextTop, nFrameY);
    EXPECT_GE(nTextBottom, nFrameY);
    // The line starts at the window's left edge and the caption breaks it.
    EXPECT_NE(image.pixelColor(2, nFrameY), background);
    EXPECT_NE(image.pixelColor(0, image.height() / 2), background);
    EXPECT_LT(MarkedPixels(image, nFrameY, 12, 40, background), 28);
}

TEST_F(ControlPeers, TrackbarShowsRangePositionAndTicksAndReportsAPersonsMove)
{
    const struct
    {
        DWORD dwStyle;
        QSlider::TickPosition ticks;
        int nInterval;
    } cases[] = {
        {TBS_AUTOTICKS, QSlider::TicksBelow, 5},
        {0, QSlider::TicksBelow, 20}, // the two ends only
        {TBS_NOTICKS, QSlider::NoTicks, 0},
        {TBS_VERT | TBS_AUTOTICKS, QSlider::TicksRight, 5},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.dwStyle);
        CSliderCtrl slider;
        ASSERT_TRUE(slider.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | c.dwStyle,
                                  CRect(10, 10, 210, 40), &m_top, 23));
        const HWND hTrack = slider.m_hWnd;
        slider.SetRange(0, 20);
        slider.SetTicFreq(5);
        slider.SetPos(5);
        m_pPresenter->Sync();
        auto* pSlider = WidgetOf<QSlider>(hTrack);
        ASSERT_NE(pSlider, nullptr);
        EXPECT_EQ(pSlider->minimum(), 0);
        EXPECT_EQ(pSlider->maximum(), 20);
        EXPECT_EQ(pSlider->value(), 5);
        EXPECT_EQ(pSlider->orientation(), (c.dwStyle & TBS_VERT) ? Qt::Vertical : Qt::Horizontal);
        EXPECT_EQ(pSlider->tickPosition(), c.ticks);
        if (c.ticks != QSlider::NoTicks)
        {
            EXPECT_EQ(pSlider->tickInterval(), c.nInterval);
        }

        pSlider->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        EXPECT_EQ(slider.GetPos(), 6);
        EXPECT_EQ(pSlider->value(), 6);
        slider.DestroyWindow();
    }
}

TEST_F(ControlPeers, TrackbarOverTheWidestRangeShowsItsEndsAndStopsAtThem)
{
    CSliderCtrl slider;
    ASSERT_TRUE(
        slider.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(10, 10, 210, 40), &m_top, 23));
    slider.SendMessage(TBM_SETRANGEMIN, FALSE, INT_MIN);
    slider.SendMessage(TBM_SETRANGEMAX, FALSE, INT_MAX);
    slider.SetPos(INT_MAX);
    m_pPresenter->Sync();
    auto* pSlider = WidgetOf<QSlider>(slider.m_hWnd);
    ASSERT_NE(pSlider, nullptr);
    EXPECT_EQ(pSlider->minimum(), INT_MIN);
    EXPECT_EQ(pSlider->maximum(), INT_MAX);
    EXPECT_EQ(pSlider->tickInterval(), INT_MAX) << "a tick at each end only";
    pSlider->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(slider.GetPos(), INT_MAX);
    EXPECT_EQ(pSlider->value(), INT_MAX);
    slider.DestroyWindow();
}

TEST_F(ControlPeers, UpDownArrowsAreSpinsWithTheirDeltaNotification)
{
    const struct
    {
        DWORD dwStyle;
        Qt::ArrowType up;
    } cases[] = {{0, Qt::UpArrow}, {UDS_HORZ, Qt::RightArrow}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.dwStyle);
        CSpinButtonCtrl spin;
        ASSERT_TRUE(
            spin.Create(WS_CHILD | WS_VISIBLE | c.dwStyle, CRect(10, 10, 30, 40), &m_top, 24));
        const HWND hSpin = spin.m_hWnd;
        spin.SetRange(0, 10);
        spin.SetPos(3);
        m_pPresenter->Sync();
        QWidget* pWidget = m_pPresenter->WidgetOf(hSpin);
        ASSERT_NE(pWidget, nullptr);
        QList<QToolButton*> arrows = pWidget->findChildren<QToolButton*>();
        ASSERT_EQ(arrows.size(), 2);
        QToolButton* pUp = arrows[0]->arrowType() == c.up ? arrows[0] : arrows[1];
        QToolButton* pDown = pUp == arrows[0] ? arrows[1] : arrows[0];
        EXPECT_EQ(pUp->arrowType(), c.up);

        m_top.m_notices.clear();
        QTest::mouseClick(pUp, Qt::LeftButton);
        EXPECT_EQ(LOWORD(spin.GetPos()), 4);
        QTest::mouseClick(pDown, Qt::LeftButton);
        QTest::mouseClick(pDown, Qt::LeftButton);
        EXPECT_EQ(LOWORD(spin.GetPos()), 2);
        EXPECT_EQ(m_top.CountOf(NotifyCode(UDN_DELTAPOS)), 3);
        spin.DestroyWindow();
    }
}

// The selected item is highlighted while the tree has the focus; without it, it is shown in the
// face colour when the style asks to show the selection always, else not at all.
TEST_F(ControlPeers, ATreesSelectionShowsInTheFaceColourWhileTheTreeHasNoFocus)
{
    const HWND hEdit = MakeChild(WC_EDIT, "", WS_TABSTOP, kEditId, {250, 10, 350, 34});
    for (const DWORD dwShowAlways : {TVS_SHOWSELALWAYS, DWORD{0}})
    {
        SCOPED_TRACE(dwShowAlways);
        CTreeCtrl tree;
        ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | dwShowAlways,
                                CRect(10, 10, 200, 200), &m_top, 22));
        tree.InsertItem("A");
        tree.SelectItem(tree.InsertItem("B"));
        ::SetFocus(tree.m_hWnd);
        m_pPresenter->Sync();
        auto* pTree = WidgetOf<QTreeWidget>(tree.m_hWnd);
        ASSERT_NE(pTree, nullptr);
        const QRect row = pTree->visualItemRect(pTree->topLevelItem(1));
        // Right of the item's text, where only the row's background shows.
        const QPoint inRow(row.right() - 3, row.center().y());
        const auto Background = [pTree, inRow]
        { return pTree->viewport()->grab().toImage().pixelColor(inRow); };
        // The style shades its highlight a little.
        const auto Near = [](const QColor& a, const QColor& b)
        {
            return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                       std::abs(a.blue() - b.blue()) <
                   16;
        };
        ASSERT_TRUE(pTree->hasFocus());
        EXPECT_TRUE(Near(Background(), pTree->palette().color(QPalette::Highlight)));

        ::SetFocus(hEdit);
        m_pPresenter->Sync();
        ASSERT_FALSE(pTree->hasFocus());
        EXPECT_TRUE(Near(Background(),
                         pTree->palette().color(dwShowAlways ? QPalette::Button : QPalette::Base)));
        tree.DestroyWindow();
    }
}

TEST_F(ControlPeers, IpAddressFieldsShowTheAddressAndAFieldEditIsAnEditOfThatField)
{
    CIPAddressCtrl ip;
    ASSERT_TRUE(ip.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(10, 10, 210, 32), &m_top, 25));
    const HWND hIp = ip.m_hWnd;
    ip.SetAddress(192, 168, 0, 1);
    m_pPresenter->Sync();
    QWidget* pWidget = m_pPresenter->WidgetOf(hIp);
    ASSERT_NE(pWidget, nullptr);
    EXPECT_EQ(LineEditTexts(*pWidget), (QStringList{"192", "168", "0", "1"}));

    m_top.m_notices.clear();
    auto* pLast = qobject_cast<QLineEdit*>(m_pPresenter->WidgetOf(ip.GetFieldWindow(3)));
    ASSERT_NE(pLast, nullptr);
    EXPECT_EQ(pLast->parentWidget(), pWidget);
    pLast->selectAll();
    QTest::keyClicks(pLast, "42");
    BYTE b[4] = {};
    ip.GetAddress(b[0], b[1], b[2], b[3]);
    EXPECT_EQ(b[3], 42);
    EXPECT_GE(m_top.CountOf(EN_CHANGE), 1);
    EXPECT_EQ(LineEditTexts(*pWidget), (QStringList{"192", "168", "0", "42"}));
    ip.DestroyWindow();
}

namespace
{
struct IpTypingCase
{
    const char* pszName;
    const char* pszTyped;
    BYTE address[4];
};

class IpAddressTyping : public ControlPeers, public ::testing::WithParamInterface<IpTypingCase>
{
};

const IpTypingCase kIpTyping[] = {
    {"DotsMoveToTheNextField", "10.20.30.40", {10, 20, 30, 40}},
    {"ThreeDigitsMoveOnByThemselves", "192168100200", {192, 168, 100, 200}},
    {"AValueAbove255Becomes255", "300.1.2.3", {255, 1, 2, 3}},
    {"ADotInTheLastFieldIsDropped", "1.2.3.4.5", {1, 2, 3, 45}},
    {"ADotInAnEmptyFieldIsDropped", "1..2.3.4", {1, 2, 3, 4}},
};
} // namespace

// Typed key by key as a person types: each key goes to the field that has the focus then.
TEST_P(IpAddressTyping, FillsTheFieldsAsThePlatformControlDoes)
{
    CIPAddressCtrl ip;
    ASSERT_TRUE(ip.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(10, 10, 210, 32), &m_top, 25));
    // The fields hold an address already: a field entered by typing is replaced, not added to.
    ip.SetAddress(192, 168, 0, 1);
    m_pPresenter->Sync();
    auto* pFirst = qobject_cast<QLineEdit*>(m_pPresenter->WidgetOf(ip.GetFieldWindow(0)));
    ASSERT_NE(pFirst, nullptr);
    QTest::mouseClick(pFirst, Qt::LeftButton);
    pFirst->selectAll();
    for (const char* p = GetParam().pszTyped; *p; ++p)
    {
        auto* pField = qobject_cast<QLineEdit*>(m_pPresenter->WidgetOf(GetFocus()));
        ASSERT_NE(pField, nullptr) << "at " << p;
        QTest::keyClicks(pField, QString(QChar(*p)));
    }
    BYTE b[4] = {};
    ip.GetAddress(b[0], b[1], b[2], b[3]);
    EXPECT_EQ(std::vector<int>(b, b + 4),
              std::vector<int>(GetParam().address, GetParam().address + 4));
    ip.DestroyWindow();
}

// An IP address control that holds 192.168.0.1, with the line edits of its fields.
class IpAddressFields : public ControlPeers
{
protected:
    void SetUp() override
    {
        ControlPeers::SetUp();
        ASSERT_TRUE(
            m_ip.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(10, 10, 210, 32), &m_top, 25));
        m_ip.SetAddress(192, 168, 0, 1);
        m_pPresenter->Sync();
        for (int i = 0; i < kIpAddressFieldCount; ++i)
            ASSERT_NE(Field(i), nullptr);
    }

    void TearDown() override
    {
        if (IsWindow(m_ip))
            m_ip.DestroyWindow();
        ControlPeers::TearDown();
    }

    QLineEdit* Field(int nField) const
    {
        return qobject_cast<QLineEdit*>(m_pPresenter->WidgetOf(m_ip.GetFieldWindow(nField)));
    }

    QStringList Texts() const { return LineEditTexts(*m_pPresenter->WidgetOf(m_ip.m_hWnd)); }

    CIPAddressCtrl m_ip;
};

TEST_F(IpAddressFields, BackspaceAtAFieldsStartGoesToTheEndOfThePreviousField)
{
    QTest::mouseClick(Field(2), Qt::LeftButton);
    QTest::keyClick(Field(2), Qt::Key_Home);
    QTest::keyClick(Field(2), Qt::Key_Backspace);
    EXPECT_EQ(GetFocus(), m_ip.GetFieldWindow(1));
    EXPECT_EQ(Field(1)->cursorPosition(), 3);
    EXPECT_EQ(Texts(), (QStringList{"192", "168", "0", "1"}));
    // Typing goes on at the end of that field.
    QTest::keyClick(Field(1), Qt::Key_Backspace);
    EXPECT_EQ(Texts(), (QStringList{"192", "16", "0", "1"}));
}

// A click right of "192" leaves the caret at the end of a full field: the digits typed there are
// refused, the dot moves on to the next field, entered selected, and so on: 192.20.30.40.
TEST_F(IpAddressFields, AClickIntoAFullFieldThenAnAddressTypedKeepsTheFieldAndGoesOnAtTheDot)
{
    QTest::mouseClick(Field(0), Qt::LeftButton, {},
                      QPoint(Field(0)->width() - 3, Field(0)->height() / 2));
    ASSERT_EQ(GetFocus(), m_ip.GetFieldWindow(0));
    ASSERT_EQ(Field(0)->cursorPosition(), 3);
    ASSERT_FALSE(Field(0)->hasSelectedText());
    for (const char ch : CString("10.20.30.40"))
    {
        auto* pField = qobject_cast<QLineEdit*>(m_pPresenter->WidgetOf(GetFocus()));
        ASSERT_NE(pField, nullptr) << ch;
        QTest::keyClicks(pField, QString(QChar(ch)));
    }
    EXPECT_EQ(Texts(), (QStringList{"192", "20", "30", "40"}));
    BYTE b[4] = {};
    m_ip.GetAddress(b[0], b[1], b[2], b[3]);
    EXPECT_EQ(std::vector<int>(b, b + 4), (std::vector<int>{192, 20, 30, 40}));
}

// A refused key leaves the caret where it was, as the platform's edit does: in a full field, and
// for a letter, which a field never takes.
TEST_F(IpAddressFields, AKeyAFieldRefusesLeavesTheCaretWhereItWas)
{
    QTest::mouseClick(Field(0), Qt::LeftButton);
    QTest::keyClick(Field(0), Qt::Key_Home);
    QTest::keyClick(Field(0), Qt::Key_Right);
    ASSERT_EQ(Field(0)->cursorPosition(), 1);
    QTest::keyClicks(Field(0), "5");
    EXPECT_EQ(Texts(), (QStringList{"192", "168", "0", "1"}));
    EXPECT_EQ(GetFocus(), m_ip.GetFieldWindow(0));
    EXPECT_EQ(Field(0)->cursorPosition(), 1);

    QTest::mouseClick(Field(1), Qt::LeftButton);
    QTest::keyClick(Field(1), Qt::Key_Home);
    QTest::keyClick(Field(1), Qt::Key_Delete);
    ASSERT_EQ(Texts(), (QStringList{"192", "68", "0", "1"}));
    QTest::keyClicks(Field(1), "x");
    EXPECT_EQ(Texts(), (QStringList{"192", "68", "0", "1"}));
    EXPECT_EQ(Field(1)->cursorPosition(), 0);
    // A digit the field takes goes in where the caret is.
    QTest::keyClicks(Field(1), "1");
    EXPECT_EQ(Texts(), (QStringList{"192", "168", "0", "1"}));
}

TEST_F(IpAddressFields, AValueAbove255ShowsAsTypedUntilItsFieldIsLeft)
{
    QTest::mouseClick(Field(3), Qt::LeftButton);
    Field(3)->selectAll();
    QTest::keyClicks(Field(3), "300");
    EXPECT_EQ(Texts(), (QStringList{"192", "168", "0", "300"}));
    m_top.m_notices.clear();
    QTest::mouseClick(Field(0), Qt::LeftButton);
    EXPECT_EQ(Texts(), (QStringList{"192", "168", "0", "255"}));
    EXPECT_EQ(m_top.CountOf(EN_CHANGE), 1);
}

INSTANTIATE_TEST_SUITE_P(Typed, IpAddressTyping, ::testing::ValuesIn(kIpTyping),
                         [](const ::testing::TestParamInfo<IpTypingCase>& info)
                         { return std::string(info.param.pszName); });

TEST_F(ControlPeers, WebViewWithoutAnEngineFinishesEachRequestAtItsAddress)
{
    const HWND hWeb = MakeChild(WC_WEBVIEW, nullptr, 0, 26, {10, 10, 210, 110});
    InvokeArgs goHome;
    goHome.dispid = 102;
    goHome.wFlags = DISPATCH_METHOD;
    SendMessage(hWeb, BCM_INVOKE, 0, reinterpret_cast<LPARAM>(&goHome));
    m_pPresenter->Sync();
    auto* pLabel = WidgetOf<QLabel>(hWeb);
    ASSERT_NE(pLabel, nullptr);
    EXPECT_EQ(pLabel->text(), kWebViewHomeUrl);
    WebViewInfo info;
    ASSERT_TRUE(GetWebViewInfo(hWeb, info));
    EXPECT_TRUE(info.bPending);
    // The engine reports when Qt is back in its loop, as a real one does.
    QCoreApplication::processEvents();
    ASSERT_TRUE(GetWebViewInfo(hWeb, info));
    EXPECT_FALSE(info.bPending);
    EXPECT_EQ(info.nCompleted, 1);
    EXPECT_EQ(info.strLocation, kWebViewHomeUrl);
}

namespace
{
// A pane that paints a red frame around a white middle, as the shell's panes paint theirs.
class CFramedPane : public CWnd
{
protected:
    void OnPaint() override
    {
        CPaintDC dc(this);
        const RECT inner{10, 10, 30, 30};
        dc.ExcludeClipRect(&inner);
        dc.FillSolidRect(0, 0, 40, 40, RGB(255, 0, 0));
    }
};
} // namespace

namespace
{
struct ExtentCase
{
    const char* pszName;
    DWORD dwStyle;
    int nExtent;
    const char* pszLine;
    bool bBarShown;
    int nReach; // how far the list scrolls sideways past the width it shows
};

// The list is 150 pixels wide: its rows show a little less, inside the client edge and beside
// the vertical bar.
const ExtentCase kExtents[] = {
    {"short lines scroll over the extent", WS_HSCROLL, 400, "short", true, -1},
    {"long lines are cut at the extent", WS_HSCROLL, 400, nullptr, true, -1},
    {"an extent narrower than the list", WS_HSCROLL, 100, nullptr, false, 0},
    {"no extent does not scroll", WS_HSCROLL, 0, nullptr, false, 0},
    {"without the style there is no bar", 0, 400, nullptr, false, -1},
};

class ListBoxExtent : public ControlPeers, public ::testing::WithParamInterface<ExtentCase>
{
};
} // namespace

// The horizontal scroll range is the window's extent, as the platform's list box has it, not
// the widest line's width: a bar for short lines too, and no scrolling past the extent.
TEST_P(ListBoxExtent, ScrollsSidewaysOverItsHorizontalExtent)
{
    const ExtentCase& c = GetParam();
    const HWND hList = MakeChild(WC_LISTBOX, nullptr, WS_VSCROLL | c.dwStyle, 27,
                                 {10, 10, 160, 110}, WS_EX_CLIENTEDGE);
    const CString strLong(200, 'W');
    SendMessage(hList, LB_ADDSTRING, 0,
                reinterpret_cast<LPARAM>(c.pszLine ? c.pszLine : strLong.c_str()));
    SendMessage(hList, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(c.nExtent));
    m_pPresenter->Sync();
    auto* pList = qobject_cast<QListWidget*>(m_pPresenter->WidgetOf(hList));
    ASSERT_NE(pList, nullptr);
    // Qt shows or hides a bar once it is back in its loop.
    QCoreApplication::processEvents();
    QScrollBar* pBar = pList->horizontalScrollBar();
    EXPECT_EQ(pBar->isVisible(), c.bBarShown);
    const int nReach = c.nReach >= 0 ? c.nReach : c.nExtent - pList->viewport()->width();
    if (c.dwStyle & WS_HSCROLL)
    {
        EXPECT_EQ(pBar->minimum(), 0);
        EXPECT_EQ(pBar->maximum(), nReach);
        // Dragged as far as it goes, it stops where the extent ends.
        pBar->setValue(10000);
        EXPECT_EQ(pBar->value(), nReach);
    }
    else
    {
        EXPECT_EQ(pList->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    }

    // A line added later keeps the range and the place scrolled to.
    const int nValue = pBar->value();
    SendMessage(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(strLong.c_str()));
    m_pPresenter->Sync();
    QCoreApplication::processEvents();
    EXPECT_EQ(pBar->isVisible(), c.bBarShown);
    if (c.dwStyle & WS_HSCROLL)
    {
        EXPECT_EQ(pBar->maximum(), nReach);
    }
    EXPECT_EQ(pBar->value(), nValue);
    DestroyWindow(hList);
}

INSTANTIATE_TEST_SUITE_P(Extents, ListBoxExtent, ::testing::ValuesIn(kExtents),
                         bctest::NamedBy(&ExtentCase::pszName));

TEST_F(ControlPeers, APlainWindowReplaysItsRecordedPainting)
{
    CFramedPane pane;
    ASSERT_TRUE(
        pane.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(10, 10, 50, 50), &m_top, 27));
    CInput::Pump(); // the paint pass
    m_pPresenter->Sync();
    QWidget* pWidget = m_pPresenter->WidgetOf(pane.m_hWnd);
    ASSERT_NE(pWidget, nullptr);
    const QImage image = pWidget->grab().toImage();
    EXPECT_EQ(image.pixelColor(2, 2), QColor(255, 0, 0));
    EXPECT_NE(image.pixelColor(20, 20), QColor(255, 0, 0));
    pane.DestroyWindow();
}

namespace
{
// Takes Ctrl+K on its way to the focus window, as a frame takes its accelerators.
class CShortcutWnd : public bctest::CRecordingParent
{
public:
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        CRecordingParent::PreTranslateMessage(pMsg);
        return pMsg->message == WM_KEYDOWN && pMsg->wParam == 'K' && CInput::IsKeyDown(VK_CONTROL);
    }
};
} // namespace

TEST_F(ControlPeers, AShortcutInALineEditGoesToTheKeyPathFirstAndStaysWithTheEditWhenUntaken)
{
    CShortcutWnd top;
    ASSERT_TRUE(top.CreateEx(0, nullptr, "Keys", WS_OVERLAPPED | WS_VISIBLE, 100, 80, 300, 200,
                             nullptr, 0));
    const HWND hEdit =
        MakeChild(WC_EDIT, "hello", WS_TABSTOP, 28, {10, 10, 150, 32}, 0, top.m_hWnd);
    SetFocus(hEdit);
    m_pPresenter->Sync();
    auto* pEdit = WidgetOf<QLineEdit>(hEdit);
    ASSERT_NE(pEdit, nullptr);
    pEdit->deselect();

    QTest::keyClick(pEdit, Qt::Key_K, Qt::ControlModifier);
    EXPECT_NE(std::find(top.m_keysDown.begin(), top.m_keysDown.end(), UINT('K')),
              top.m_keysDown.end());
    EXPECT_EQ(pEdit->text(), "hello");

    // Nobody on the way takes Ctrl+A: the line edit selects its text.
    top.m_keysDown.clear();
    QTest::keyClick(pEdit, Qt::Key_A, Qt::ControlModifier);
    EXPECT_NE(std::find(top.m_keysDown.begin(), top.m_keysDown.end(), UINT('A')),
              top.m_keysDown.end());
    EXPECT_EQ(pEdit->selectedText(), "hello");
    EXPECT_EQ(GetWindowText(hEdit), "hello");
    EXPECT_FALSE(CInput::IsKeyDown('A'));
    top.DestroyWindow();
}
TEST_F(IpAddressFields, LookLikeOneEditBoxWithADotBetweenEachTwoFields)
{
    QWidget* pWidget = m_pPresenter->WidgetOf(m_ip.m_hWnd);
    const QImage image = pWidget->grab().toImage();
    const QColor base = pWidget->palette().color(QPalette::Base);
    // A sunken frame: darker at the top left than at the bottom right, all round.
    const QColor topLeft = image.pixelColor(0, 0);
    const QColor bottomRight = image.pixelColor(image.width() - 1, image.height() - 1);
    EXPECT_LT(topLeft.lightness(), bottomRight.lightness());
    EXPECT_NE(image.pixelColor(image.width() / 2, 0), base);
    EXPECT_NE(image.pixelColor(0, image.height() / 2), base);
    for (int i = 0; i < kIpAddressFieldCount; ++i)
    {
        EXPECT_FALSE(Field(i)->hasFrame());
        EXPECT_EQ(Field(i)->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    }
    for (int i = 0; i + 1 < kIpAddressFieldCount; ++i)
    {
        // In the gap between two fields: a dot in the middle rows, nothing above or below it.
        const int nFrom = Field(i)->geometry().right() + 1;
        const int nTo = Field(i + 1)->geometry().left();
        ASSERT_LT(nFrom, nTo);
        int nMarksInMiddle = 0;
        int nStrayMarks = 0;
        for (int x = nFrom; x < nTo; ++x)
        {
            for (int y = 2; y < image.height() - 2; ++y)
            {
                if (image.pixelColor(x, y) == base)
                    continue;
                const bool bMiddle = y > image.height() / 4 && y < image.height() * 3 / 4;
                (bMiddle ? nMarksInMiddle : nStrayMarks) += 1;
            }
        }
        EXPECT_GT(nMarksInMiddle, 0) << "gap " << i;
        EXPECT_EQ(nStrayMarks, 0) << "gap " << i;
    }
}
