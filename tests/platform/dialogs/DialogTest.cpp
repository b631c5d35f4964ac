/*
 * Tests dialogs built from templates: their size, font, placement, keyboard handling, commands and
 * modal loop. A test registers a template in the shared CResources, creates a dialog from it under
 * the fixture's top-level window, and drives it with keys or messages. The recording dialog and
 * controls count what reached them. Modal tests also queue answers or scripts with a
 * CHeadlessServices object before DoModal, because DoModal returns only when the dialog has ended.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/controls/CEdit.h"
#include "platform/controls/StandardClasses.h"
#include "platform/core/CFont.h"
#include "platform/core/CInput.h"
#include "platform/core/CWindowSystem.h"
#include "platform/dialogs/CDialog.h"
#include "platform/dialogs/DialogApi.h"
#include "platform/frames/CWinApp.h"
#include "platform/frames/Resources.h"
#include "platform/headless/CHeadlessServices.h"
#include "tests/support/WindowGeometry.h"

using bctest::RectInParent;

namespace
{
constexpr UINT kChildTemplate = 61001;
constexpr UINT kPopupTemplate = 61002;
constexpr UINT kModalTemplate = 61003;
constexpr DWORD kChildDialogStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | DS_SETFONT;
// Unlike the child style this has no WS_VISIBLE. Tests of modeless popups that need to be seen add
// it.
constexpr DWORD kPopupDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;

// Makes a template item of the default window class with no text. Position and size are in dialog
// units, not pixels.
DialogItemDef Item(UINT nId, DWORD dwStyle, int x, int y, int cx, int cy)
{
    return DialogItemDef{kDefaultWndClass, "", nId, dwStyle, 0, x, y, cx, cy};
}

// Registering an ID again replaces the earlier template. Tests rely on this when they reuse the
// same few IDs, some of them within one loop.
void AddTemplate(UINT nId, DWORD dwStyle, int x, int y, int cx, int cy,
                 std::vector<DialogItemDef> items = {}, int nPointSize = 8)
{
    DialogTemplateDef def;
    def.nId = nId;
    def.dwStyle = dwStyle;
    def.x = x;
    def.y = y;
    def.cx = cx;
    def.cy = cy;
    def.strCaption = "Test dialog";
    def.nPointSize = nPointSize;
    def.items = std::move(items);
    CResources::Instance().AddDialog(std::move(def));
}

// A control that records the keys it hears and answers WM_GETDLGCODE as told.
class CKeyRecorder : public CWnd
{
public:
    struct Key
    {
        UINT message;
        WPARAM key;
        bool operator==(const Key&) const = default;
    };
    std::vector<Key> keys;
    // What the control claims for itself. With 0 it claims nothing, and the dialog takes Tab,
    // Enter and Escape before the control sees them.
    LRESULT nDlgCode = 0;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_KEYDOWN || message == WM_KEYUP || message == WM_CHAR)
            keys.push_back(Key{message, wParam});
        if (message == WM_GETDLGCODE)
            return nDlgCode;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// A dialog that counts what its handlers are asked to do.
class CRecordingDialog : public CDialog
{
public:
    using CDialog::CDialog;
    // Counts calls, so a test can tell a handler that ran twice from one that ran once.
    int nInit = 0;
    int nOk = 0;
    int nCancel = 0;
    // Starts true so that a test expecting false also proves that OnInitDialog ran and set it.
    bool bVisibleAtInit = true;
    // When false, OnOK is counted but the base class is not called, so the dialog stays open.
    bool bCloseOnOk = true;
    std::vector<UINT> commands; // other commands that reached OnCmdMsg
    std::function<void()> pfnOnInit;

    BOOL OnInitDialog() override
    {
        ++nInit;
        bVisibleAtInit = IsWindowVisible() != FALSE;
        // Runs ahead of the base class, while the dialog is still being set up. Tests move or end
        // the dialog from here.
        if (pfnOnInit)
            pfnOnInit();
        return CDialog::OnInitDialog();
    }
    void OnOK() override
    {
        ++nOk;
        if (bCloseOnOk)
            CDialog::OnOK();
    }
    void OnCancel() override
    {
        ++nCancel;
        CDialog::OnCancel();
    }
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        // A call with handler info only asks who would handle the command, so it is not recorded.
        // OK and Cancel are left out because they have counters of their own.
        if (!pHandlerInfo && nCode == CN_COMMAND && nID != IDOK && nID != IDCANCEL)
            commands.push_back(nID);
        return CDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
};

class DialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_hTop = CreateWindowEx(0, kDefaultWndClass, "top", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 900,
                                700, nullptr, 0);
        // A place for the focus outside the dialogs, to show when a dialog takes the focus and
        // when it leaves it alone.
        m_hOutside = CreateWindowEx(0, kDefaultWndClass, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0,
                                    0, 10, 10, m_hTop, 5);
    }
    void TearDown() override
    {
        m_controls.clear();
        DestroyWindow(m_hTop);
        // Keys that a test held must not carry over into the next one.
        CInput::KeyUp(VK_SHIFT);
    }

    CWnd* Top() { return CWnd::FromHandle(m_hTop); }

    // A recording control at the bottom of the dialog's Z-order, as a template item would be.
    CKeyRecorder* AddControl(CDialog& dlg, UINT nId, DWORD dwStyle = WS_VISIBLE | WS_TABSTOP)
    {
        auto pCtl = std::make_unique<CKeyRecorder>();
        EXPECT_TRUE(pCtl->Create(nullptr, "", dwStyle, CRect(0, 0, 20, 20), &dlg, nId));
        // A new window starts on top of its siblings. Moving it to the bottom makes the order of
        // the AddControl calls the Z-order, and so the Tab order.
        pCtl->SetWindowPos(&CWnd::wndBottom, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        m_controls.push_back(std::move(pCtl));
        // Stays valid when more controls are added, since the vector moves the owning pointers and
        // not the controls.
        return m_controls.back().get();
    }

    HWND m_hTop = nullptr;
    HWND m_hOutside = nullptr;
    // Held by the fixture so that the recorders outlast the dialogs, which are locals of the test
    // bodies.
    std::vector<std::unique_ptr<CKeyRecorder>> m_controls;
};
} // namespace

TEST_F(DialogTest, TemplateUnitsBecomePixelsWithTheMetricsOfTheDialogFont)
{
    struct Case
    {
        int nPointSize;
        RECT expectedDialog; // in the parent's client area
        // In pixels, measured in the dialog's client area. For 8 points the item 10, 20, 50, 14
        // gives 10 * 6 / 4 = 15, 20 * 13 / 8 = 32.5 -> 33, 75, and 14 * 13 / 8 = 22.75 -> 23.
        RECT expectedControl;
    } cases[] = {
        // 6 x 13 for 8 points: x * 6 / 4, y * 13 / 8, rounded as MulDiv rounds (266.5 -> 267).
        {8, {6, 13, 6 + 432, 13 + 267}, {15, 33, 15 + 75, 33 + 23}},
        // 8 x 16 for 10 points.
        {10, {8, 16, 8 + 576, 16 + 328}, {20, 40, 20 + 100, 40 + 28}},
    };
    for (const Case& c : cases)
    {
        // Replaces the template of the previous round, so only the point size differs between the
        // two cases.
        AddTemplate(kChildTemplate, kChildDialogStyle, 4, 8, 288, 164,
                    {Item(7, WS_VISIBLE, 10, 20, 50, 14)}, c.nPointSize);
        CDialog dlg;
        ASSERT_TRUE(dlg.Create(kChildTemplate, Top()));
        EXPECT_EQ(RectInParent(dlg.m_hWnd), c.expectedDialog) << c.nPointSize;
        const HWND hCtl = GetDlgItem(dlg.m_hWnd, 7);
        ASSERT_NE(hCtl, nullptr);
        EXPECT_EQ(RectInParent(hCtl), c.expectedControl) << c.nPointSize;

        // The control has to hold the very same font handle as the dialog, not just an equal font.
        const HFONT hFont = reinterpret_cast<HFONT>(dlg.SendMessage(WM_GETFONT));
        EXPECT_EQ(reinterpret_cast<HFONT>(SendMessage(hCtl, WM_GETFONT)), hFont);
        const FontInfo* info = CFont::Info(hFont);
        ASSERT_NE(info, nullptr);
        // AddTemplate sets no face name, so this is the one a template has by default.
        EXPECT_EQ(info->strFace, "MS Sans Serif");
        EXPECT_EQ(info->nPointSizeTenths, c.nPointSize * 10);

        // Four units across are one average character width and eight units down are one font
        // height, so this rectangle maps to the bare font metrics.
        RECT units{0, 0, 4, 8};
        ASSERT_TRUE(MapDialogRect(dlg.m_hWnd, &units));
        EXPECT_EQ(units.right, info->nAveCharWidth);
        EXPECT_EQ(units.bottom, info->nHeight);
    }
}

// Where the services draw the font wider and taller than its fixed metrics (a desktop's real
// font), the dialog and its controls grow with it, so text sized in dialog units still fits.
TEST_F(DialogTest, TemplateUnitsFollowTheFontAsTheServicesMeasureIt)
{
    CHeadlessServices services;
    // Has to come before Create, because the template is turned into pixels while the dialog is
    // being made.
    services.SetFontMetrics(FontMetrics{7, 15});
    AddTemplate(kChildTemplate, kChildDialogStyle, 4, 8, 288, 164,
                {Item(7, WS_VISIBLE, 10, 20, 50, 14)});
    CDialog dlg;
    ASSERT_TRUE(dlg.Create(kChildTemplate, Top()));
    // x * 7 / 4 and y * 15 / 8, rounded as MulDiv rounds (17.5 -> 18, 26.25 -> 26).
    EXPECT_EQ(RectInParent(dlg.m_hWnd), (RECT{7, 15, 7 + 504, 15 + 308}));
    // The control's left edge is 10 * 7 / 4 = 17.5 -> 18 and its top 20 * 15 / 8 = 37.5 -> 38. Its
    // width is 50 * 7 / 4 = 87.5 -> 88.
    EXPECT_EQ(RectInParent(GetDlgItem(dlg.m_hWnd, 7)), (RECT{18, 38, 18 + 88, 38 + 26}));
    RECT units{0, 0, 4, 8};
    ASSERT_TRUE(MapDialogRect(dlg.m_hWnd, &units));
    EXPECT_EQ(units, (RECT{0, 0, 7, 15}));
}

TEST_F(DialogTest, TheTemplateSizeIsTheClientAreaOfAFramedDialog)
{
    AddTemplate(kPopupTemplate, kPopupDialogStyle, 0, 0, 235, 55);
    CDialog dlg;
    ASSERT_TRUE(dlg.Create(kPopupTemplate, Top()));
    CRect client;
    dlg.GetClientRect(&client);
    // The width is 235 * 6 / 4 = 352.5 and the height 55 * 13 / 8 = 89.375, which rounds down to
    // 89. The frame is added outside this area.
    EXPECT_EQ(client.Width(), 353); // 352.5 rounds up
    EXPECT_EQ(client.Height(), 89);
    CRect window;
    dlg.GetWindowRect(&window);
    EXPECT_GT(window.Width(), client.Width());
    EXPECT_GT(window.Height(), client.Height());
    EXPECT_EQ(GetWindow(dlg.m_hWnd, GW_OWNER), m_hTop);
    // The template gives no extended style, so this one follows from DS_MODALFRAME.
    EXPECT_TRUE(GetWindowExStyle(dlg.m_hWnd) & WS_EX_DLGMODALFRAME);
}

// A top-level dialog stands centred on its owner, unless its initialisation placed it.
TEST_F(DialogTest, APopupDialogStandsCentredOnItsOwnerUnlessItsInitialisationMovedIt)
{
    AddTemplate(kPopupTemplate, kPopupDialogStyle, 0, 0, 235, 55);
    CRecordingDialog centred;
    ASSERT_TRUE(centred.Create(kPopupTemplate, Top()));
    CRect owner;
    ::GetWindowRect(m_hTop, &owner);
    CRect window;
    centred.GetWindowRect(&window);
    // Uses whole-number division like the code under test, so an odd difference in width does not
    // make the two disagree by a pixel.
    EXPECT_EQ(window.left, owner.left + (owner.Width() - window.Width()) / 2);
    EXPECT_EQ(window.top, owner.top + (owner.Height() - window.Height()) / 2);

    CRecordingDialog placed;
    // The position is set during OnInitDialog. Centring that took no notice of the move would
    // overwrite 30, 40 afterwards.
    placed.pfnOnInit = [&placed]
    { placed.SetWindowPos(nullptr, 30, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE); };
    ASSERT_TRUE(placed.Create(kPopupTemplate, Top()));
    placed.GetWindowRect(&window);
    EXPECT_EQ(window.TopLeft(), CPoint(30, 40));
}

TEST_F(DialogTest, TemplateOrderIsZOrderWithTheFirstControlOnTop)
{
    AddTemplate(kChildTemplate, kChildDialogStyle, 0, 0, 100, 100,
                {Item(1, WS_VISIBLE, 0, 0, 5, 5), Item(2, WS_VISIBLE, 0, 0, 5, 5),
                 Item(3, WS_VISIBLE, 0, 0, 5, 5)});
    CDialog dlg;
    ASSERT_TRUE(dlg.Create(kChildTemplate, Top()));
    std::vector<int> ids;
    // Windows simply created one after another would come out as 3, 2, 1, since a new one goes on
    // top. The dialog has to arrange them so that the first item is the topmost.
    for (HWND h = GetWindow(dlg.m_hWnd, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
        ids.push_back(GetDlgCtrlID(h));
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3}));
}

TEST_F(DialogTest, InitDialogRunsOnceBeforeTheDialogIsShown)
{
    AddTemplate(kChildTemplate, kChildDialogStyle, 0, 0, 100, 100);
    CRecordingDialog dlg;
    ASSERT_TRUE(dlg.Create(kChildTemplate, Top()));
    EXPECT_EQ(dlg.nInit, 1);
    // The template has WS_VISIBLE, yet the dialog stays hidden until OnInitDialog has run, so its
    // changes are made before it is shown.
    EXPECT_FALSE(dlg.bVisibleAtInit);
    EXPECT_TRUE(dlg.IsWindowVisible());
}

TEST_F(DialogTest, MissingTemplateOrParentFailsWithoutAWindow)
{
    CDialog dlg;
    EXPECT_FALSE(dlg.Create(60999, Top()));
    AddTemplate(kChildTemplate, kChildDialogStyle, 0, 0, 100, 100);
    // The template exists this time, but a child dialog cannot be made without a parent. Like the
    // missing template, this gives FALSE and leaves no window.
    EXPECT_FALSE(dlg.Create(kChildTemplate, nullptr));
    EXPECT_EQ(dlg.m_hWnd, nullptr);
}

TEST_F(DialogTest, OnlyATopLevelDialogTakesTheFocusAtStart)
{
    // The first item is visible but no tab stop, so the starting focus has to skip it and go to
    // item 2.
    const std::vector<DialogItemDef> items = {Item(1, WS_VISIBLE, 0, 0, 5, 5),
                                              Item(2, WS_VISIBLE | WS_TABSTOP, 0, 0, 5, 5)};
    AddTemplate(kChildTemplate, kChildDialogStyle, 0, 0, 100, 100, items);
    AddTemplate(kPopupTemplate, kPopupDialogStyle | WS_VISIBLE, 0, 0, 100, 100, items);

    SetFocus(m_hOutside);
    CDialog child;
    ASSERT_TRUE(child.Create(kChildTemplate, Top()));
    // A child dialog appearing inside a window must not pull the focus away from where the person
    // is working.
    EXPECT_EQ(GetFocus(), m_hOutside);

    CDialog popup;
    ASSERT_TRUE(popup.Create(kPopupTemplate, Top()));
    EXPECT_EQ(GetFocus(), GetDlgItem(popup.m_hWnd, 2));
}

TEST_F(DialogTest, FocusComesBackToTheLastFocusedChildWhileAPersonCanReachIt)
{
    enum class EExpect
    {
        Remembered,
        FirstTabStop,
        Dialog
    };
    struct Case
    {
        const char* name;
        // Makes one or both controls unusable between the dialog losing the focus and getting it
        // back.
        std::function<void(HWND hRemembered, HWND hFirst)> spoil;
        EExpect expect;
    } cases[] = {
        {"still usable", [](HWND, HWND) {}, EExpect::Remembered},
        {"hidden", [](HWND h, HWND) { ShowWindow(h, SW_HIDE); }, EExpect::FirstTabStop},
        {"disabled", [](HWND h, HWND) { EnableWindow(h, FALSE); }, EExpect::FirstTabStop},
        {"destroyed", [](HWND h, HWND) { DestroyWindow(h); }, EExpect::FirstTabStop},
        {"nothing left",
         [](HWND h, HWND hFirst)
         {
             // Item 1 is still visible and enabled, but it is no tab stop, so no control is left
             // to take the focus and the dialog keeps it.
             DestroyWindow(h);
             EnableWindow(hFirst, FALSE);
         },
         EExpect::Dialog},
    };
    AddTemplate(kChildTemplate, kChildDialogStyle, 0, 0, 100, 100,
                {Item(1, WS_VISIBLE, 0, 0, 5, 5), Item(2, WS_VISIBLE | WS_TABSTOP, 0, 0, 5, 5),
                 Item(3, WS_VISIBLE | WS_TABSTOP, 0, 0, 5, 5)});
    for (const Case& c : cases)
    {
        CDialog dlg;
        ASSERT_TRUE(dlg.Create(kChildTemplate, Top()));
        const HWND hFirst = GetDlgItem(dlg.m_hWnd, 2);
        const HWND hRemembered = GetDlgItem(dlg.m_hWnd, 3);
        // Focusing the control and then a window outside is what gives the dialog a child to
        // remember.
        SetFocus(hRemembered);
        SetFocus(m_hOutside);
        // The focus is outside at this point, so hiding, disabling or destroying the control does
        // not itself move it.
        c.spoil(hRemembered, hFirst);
        // The focus is given to the dialog itself, which should pass it on to one of its controls.
        SetFocus(dlg.m_hWnd);
        const HWND expected = c.expect == EExpect::Remembered     ? hRemembered
                              : c.expect == EExpect::FirstTabStop ? hFirst
                                                                  : dlg.m_hWnd;
        EXPECT_EQ(GetFocus(), expected) << c.name;
    }
}

TEST_F(DialogTest, EnterAndEscapeRunOkAndCancelAndTheirCharactersTypeNothing)
{
    AddTemplate(kChildTemplate, kChildDialogStyle, 0, 0, 100, 100);
    struct Case
    {
        UINT nKey;
        int nOk;
        int nCancel;
    } cases[] = {{VK_RETURN, 1, 0}, {VK_ESCAPE, 0, 1}};
    for (const Case& c : cases)
    {
        CRecordingDialog dlg;
        // Keeps the dialog open after Enter, so the focused control is still there for the key-up.
        // Escape needs no such switch, as this flag affects only OnOK.
        dlg.bCloseOnOk = false;
        ASSERT_TRUE(dlg.Create(kChildTemplate, Top()));
        CKeyRecorder* pEdit = AddControl(dlg, 10);
        pEdit->SetFocus();
        // Presses and releases the key. The dialog uses up the key-down and its character, so only
        // the key-up is left for the control.
        CInput::Key(c.nKey);
        EXPECT_EQ(dlg.nOk, c.nOk);
        EXPECT_EQ(dlg.nCancel, c.nCancel);
        // The key-up still reaches the focused control: a text box reports Enter on it.
        EXPECT_EQ(pEdit->keys, (std::vector<CKeyRecorder::Key>{{WM_KEYUP, c.nKey}}));
    }
}

TEST_F(DialogTest, KeysThatAreNoDialogKeysReachTheFocusedControl)
{
    AddTemplate(kChildTemplate, kChildDialogStyle, 0, 0, 100, 100);
    CRecordingDialog dlg;
    ASSERT_TRUE(dlg.Create(kChildTemplate, Top()));
    CKeyRecorder* pEdit = AddControl(dlg, 10);
    pEdit->SetFocus();
    // Shift is not held, so the key code 'A' yields the character 'a'. The control hears key-down,
    // character and key-up in that order.
    CInput::Key('A');
    CInput::Key(VK_SPACE);
    const std::vector<CKeyRecorder::Key> expected = {{WM_KEYDOWN, 'A'},   {WM_CHAR, 'a'},
                                                     {WM_KEYUP, 'A'},     {WM_KEYDOWN, VK_SPACE},
                                                     {WM_CHAR, VK_SPACE}, {WM_KEYUP, VK_SPACE}};
    EXPECT_EQ(pEdit->keys, expected);
    EXPECT_EQ(dlg.nOk + dlg.nCancel, 0);
}

TEST_F(DialogTest, AControlThatWantsTheKeysKeepsThem)
{
    AddTemplate(kChildTemplate, kChildDialogStyle, 0, 0, 100, 100);
    struct Case
    {
        LRESULT nDlgCode;
        UINT nKey;
    } cases[] = {
        {DLGC_WANTALLKEYS, VK_RETURN}, {DLGC_WANTALLKEYS, VK_ESCAPE}, {DLGC_WANTTAB, VK_TAB}};
    for (const Case& c : cases)
    {
        CRecordingDialog dlg;
        ASSERT_TRUE(dlg.Create(kChildTemplate, Top()));
        CKeyRecorder* pCtl = AddControl(dlg, 10);
        // A second tab stop, so that Tab would have somewhere to move the focus if the dialog took
        // the key.
        AddControl(dlg, 11);
        pCtl->nDlgCode = c.nDlgCode;
        pCtl->SetFocus();
        CInput::Key(c.nKey);
        EXPECT_EQ(pCtl->keys.size(), 3u) << c.nKey; // down, character, up
        EXPECT_EQ(GetFocus(), pCtl->m_hWnd);
        EXPECT_EQ(dlg.nOk + dlg.nCancel, 0);
    }
}

TEST_F(DialogTest, TabAndShiftTabVisitTheReachableTabStopsInZOrderAndWrap)
{
    AddTemplate(kChildTemplate, kChildDialogStyle, 0, 0, 100, 100);
    CRecordingDialog dlg;
    ASSERT_TRUE(dlg.Create(kChildTemplate, Top()));
    CKeyRecorder* a = AddControl(dlg, 1);
    AddControl(dlg, 2, WS_VISIBLE);                            // no tab stop
    AddControl(dlg, 3, WS_VISIBLE | WS_TABSTOP | WS_DISABLED); // disabled
    AddControl(dlg, 4, WS_TABSTOP);                            // hidden
    CKeyRecorder* e = AddControl(dlg, 5);
    CKeyRecorder* f = AddControl(dlg, 6);

    a->SetFocus();
    std::vector<HWND> forward;
    for (int i = 0; i < 3; ++i)
    {
        CInput::Key(VK_TAB);
        forward.push_back(GetFocus());
    }
    // Starting from a, Tab passes over 2, 3 and 4, and the third press wraps from the last control
    // to the first.
    EXPECT_EQ(forward, (std::vector<HWND>{e->m_hWnd, f->m_hWnd, a->m_hWnd}));

    std::vector<HWND> backward;
    // Held down over all three Tab presses and released afterwards; a Shift left down would turn
    // later Tabs backwards.
    CInput::KeyDown(VK_SHIFT);
    for (int i = 0; i < 3; ++i)
    {
        CInput::Key(VK_TAB);
        backward.push_back(GetFocus());
    }
    CInput::KeyUp(VK_SHIFT);
    // The first step back from a wraps to the bottom control f.
    EXPECT_EQ(backward, (std::vector<HWND>{f->m_hWnd, e->m_hWnd, a->m_hWnd}));
    // The Tab character never reaches a control.
    for (const CKeyRecorder::Key& key : a->keys)
        EXPECT_NE(key.message, static_cast<UINT>(WM_CHAR));
}

TEST_F(DialogTest, EnterSendsTheDefaultCommandUnlessItsButtonIsDisabled)
{
    AddTemplate(kChildTemplate, kChildDialogStyle, 0, 0, 100, 100);
    CRecordingDialog dlg;
    ASSERT_TRUE(dlg.Create(kChildTemplate, Top()));
    // The default ID is in the low word and DC_HASDEFID in the high word. A dialog that was told
    // nothing answers with IDOK.
    EXPECT_EQ(dlg.GetDefID(), static_cast<DWORD>(MAKELONG(IDOK, DC_HASDEFID)));
    CKeyRecorder* pEdit = AddControl(dlg, 10);
    CKeyRecorder* pDefault = AddControl(dlg, 77);
    dlg.SetDefID(77);
    pEdit->SetFocus();
    CInput::Key(VK_RETURN);
    // The command comes through OnCmdMsg with the new default ID, in place of OK.
    EXPECT_EQ(dlg.commands, (std::vector<UINT>{77}));

    pDefault->EnableWindow(FALSE);
    CInput::Key(VK_RETURN);
    // The count stays at 1: with its button disabled the default does nothing, and Enter does not
    // fall back to OK.
    EXPECT_EQ(dlg.commands.size(), 1u);
    EXPECT_EQ(dlg.nOk, 0);
}

TEST_F(DialogTest, ClosingADialogIsCancellingIt)
{
    AddTemplate(kPopupTemplate, kPopupDialogStyle | WS_VISIBLE, 0, 0, 100, 100);
    CRecordingDialog dlg;
    ASSERT_TRUE(dlg.Create(kPopupTemplate, Top()));
    // WM_CLOSE goes through OnCancel, so a dialog that overrides OnCancel also decides what
    // closing does.
    dlg.SendMessage(WM_CLOSE);
    EXPECT_EQ(dlg.nCancel, 1);
    // Ending a modeless dialog hides it; it is not destroyed.
    EXPECT_TRUE(IsWindow(dlg.m_hWnd));
    EXPECT_FALSE(dlg.IsWindowVisible());
}

TEST_F(DialogTest, OkAndCancelHaveHandlersThatTheQueryDoesNotRun)
{
    AddTemplate(kChildTemplate, kChildDialogStyle, 0, 0, 100, 100);
    CRecordingDialog dlg;
    ASSERT_TRUE(dlg.Create(kChildTemplate, Top()));
    AFX_CMDHANDLERINFO info;
    // Passing handler info turns the call into a question: it names the dialog as target and
    // returns TRUE, but runs nothing. The zero counts at the end confirm this.
    EXPECT_TRUE(dlg.OnCmdMsg(IDOK, CN_COMMAND, nullptr, &info));
    EXPECT_EQ(info.pTarget, &dlg);
    EXPECT_TRUE(dlg.OnCmdMsg(IDCANCEL, CN_COMMAND, nullptr, &info));
    EXPECT_FALSE(dlg.OnCmdMsg(1234, CN_COMMAND, nullptr, &info));
    // OK has a handler for the command itself but none for updating its state, so this is not
    // handled.
    EXPECT_FALSE(dlg.OnCmdMsg(IDOK, CN_UPDATE_COMMAND_UI, nullptr, nullptr));
    EXPECT_EQ(dlg.nOk + dlg.nCancel, 0);
}

TEST_F(DialogTest, EnterClicksTheFocusedPushButtonElseItIsOk)
{
    constexpr UINT kApply = 20;
    AddTemplate(
        kChildTemplate, kChildDialogStyle, 0, 0, 200, 100,
        {DialogItemDef{WC_EDIT, "hello", 10, WS_VISIBLE | WS_TABSTOP | WS_BORDER, 0, 5, 5, 80, 12},
         DialogItemDef{WC_BUTTON, "Apply", kApply, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 5,
                       30, 50, 14},
         DialogItemDef{WC_BUTTON, "OK", IDOK, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 60, 30,
                       50, 14}});
    CRecordingDialog dlg;
    // OK has to leave the dialog open here, as more keys follow the first Enter.
    dlg.bCloseOnOk = false;
    ASSERT_TRUE(dlg.Create(kChildTemplate, Top()));
    const HWND hEdit = GetDlgItem(dlg.m_hWnd, 10);
    const HWND hApply = GetDlgItem(dlg.m_hWnd, kApply);
    SetFocus(hEdit);
    CInput::Key(VK_RETURN);
    // The edit has the focus, so Enter goes to the dialog's default button, OK. That shows in nOk
    // and not in commands, which leaves IDOK out.
    EXPECT_EQ(dlg.nOk, 1);
    EXPECT_TRUE(dlg.commands.empty());
    EXPECT_EQ(GetWindowText(hEdit), "hello") << "Enter types nothing into the edit";

    CInput::Key(VK_TAB);
    ASSERT_EQ(GetFocus(), hApply);
    // A focused push button takes over the default style from OK, so it is the one that Enter
    // clicks.
    EXPECT_EQ(GetWindowStyle(hApply) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
    CInput::Key(VK_RETURN);
    EXPECT_EQ(dlg.commands, (std::vector<UINT>{kApply}));
    EXPECT_EQ(dlg.nOk, 1);
    // Space is the button's own key: it clicks on the key-up.
    CInput::Key(VK_SPACE);
    EXPECT_EQ(dlg.commands, (std::vector<UINT>{kApply, kApply}));

    // Coming back to the edit by Shift+Tab selects its text, so typing replaces it.
    CInput::KeyDown(VK_SHIFT);
    CInput::Key(VK_TAB);
    CInput::KeyUp(VK_SHIFT);
    ASSERT_EQ(GetFocus(), hEdit);
    // Once the focus is on the edit, Apply is an ordinary push button again and Enter would mean
    // OK.
    EXPECT_EQ(GetWindowStyle(hApply) & BS_TYPEMASK, BS_PUSHBUTTON);
    // The answer holds the start of the selection in the low word and the end in the high word: 0
    // and 5 cover all of "hello".
    const LRESULT sel = SendMessage(hEdit, EM_GETSEL);
    EXPECT_EQ(LOWORD(static_cast<std::uintptr_t>(sel)), 0);
    EXPECT_EQ(HIWORD(static_cast<std::uintptr_t>(sel)), 5);
}

namespace
{
class ModalDialogTest : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        // Registered before each test, since a test may replace it with a template of its own
        // under the same ID. Item 2 is the only tab stop, so it gets the starting focus.
        AddTemplate(
            kModalTemplate, kPopupDialogStyle, 0, 0, 100, 60,
            {Item(1, WS_VISIBLE, 0, 0, 5, 5), Item(2, WS_VISIBLE | WS_TABSTOP, 0, 0, 5, 5)});
    }
};
} // namespace

TEST_F(ModalDialogTest, AnswersEndTheLoopThroughTheDialogsOwnHandlers)
{
    struct Case
    {
        EModalAnswer answer;
        INT_PTR nResult;
        int nOk;
        int nCancel;
    } cases[] = {{EModalAnswer::Ok, IDOK, 1, 0}, {EModalAnswer::Cancel, IDCANCEL, 0, 1}};
    for (const Case& c : cases)
    {
        CHeadlessServices services;
        // Queued in advance, because the code after DoModal runs only once the dialog has been
        // answered.
        services.QueueModalAnswer(c.answer);
        CRecordingDialog dlg(kModalTemplate, Top());
        EXPECT_EQ(dlg.DoModal(), c.nResult);
        EXPECT_EQ(dlg.nInit, 1);
        EXPECT_EQ(dlg.nOk, c.nOk);
        EXPECT_EQ(dlg.nCancel, c.nCancel);
        // The window is gone when DoModal returns, but the dialog object and its counters remain
        // to be read.
        EXPECT_EQ(dlg.m_hWnd, nullptr);
        ASSERT_EQ(services.ModalDialogs().size(), 1u);
        EXPECT_EQ(services.ModalDialogs()[0].strCaption, "Test dialog");
        EXPECT_EQ(services.ModalDialogs()[0].nResult, c.nResult);
    }
}

TEST_F(ModalDialogTest, TheOwnerIsDisabledWhileTheDialogRunsAndGetsItsFocusBack)
{
    CHeadlessServices services;
    SetFocus(m_hOutside);
    // These variables start with values that the checks below would reject, so the test cannot
    // pass unless the script ran.
    bool bOwnerEnabled = true;
    bool bDialogVisible = false;
    HWND hFocusInside = nullptr;
    HWND hOwner = nullptr;
    services.QueueModalScript(
        [&](HWND hDlg)
        {
            bOwnerEnabled = IsWindowEnabled(m_hTop) != FALSE;
            bDialogVisible = IsWindowVisible(hDlg) != FALSE;
            // Not nullptr means that the focus was on item 2, the dialog's only tab stop.
            hFocusInside = GetFocus() == GetDlgItem(hDlg, 2) ? hDlg : nullptr;
            hOwner = GetWindow(hDlg, GW_OWNER);
            // Enter runs OnOK, which ends the dialog. Without a closing step the script would
            // leave it open.
            CInput::Key(VK_RETURN);
        });
    // Given a control of the frame as parent, the dialog is owned by the frame itself.
    CRecordingDialog dlg(kModalTemplate, CWnd::FromHandle(m_hOutside));
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_FALSE(bOwnerEnabled);
    EXPECT_TRUE(bDialogVisible);
    EXPECT_NE(hFocusInside, nullptr);
    EXPECT_EQ(hOwner, m_hTop);
    EXPECT_TRUE(IsWindowEnabled(m_hTop));
    // The focus returns to the control that had it before, not just to the owner window.
    EXPECT_EQ(GetFocus(), m_hOutside);
}

TEST_F(ModalDialogTest, ADialogThatRefusesToCloseIsClosedAsAPersonClosesIt)
{
    CHeadlessServices services;
    CRecordingDialog dlg(kModalTemplate, Top());
    dlg.bCloseOnOk = false;
    // Nothing is queued, so the services press OK by default. OnOK counts but does not close, and
    // the dialog is then cancelled, which is why both counters reach 1.
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.nOk, 1);
    EXPECT_EQ(dlg.nCancel, 1);
}

TEST_F(ModalDialogTest, ADialogEndedDuringInitNeverRunsTheLoop)
{
    CHeadlessServices services;
    CRecordingDialog dlg(kModalTemplate, Top());
    // The dialog already has its result before the loop would start, so DoModal returns 42 and the
    // services never get to see the dialog.
    dlg.pfnOnInit = [&dlg] { dlg.EndDialog(42); };
    EXPECT_EQ(dlg.DoModal(), 42);
    EXPECT_TRUE(services.ModalDialogs().empty());
}

TEST_F(ModalDialogTest, WithoutServicesTheDialogEndsAtOnceCancelled)
{
    // Checks the starting condition: services still installed from elsewhere would answer the
    // dialog and hide what is tested here.
    ASSERT_EQ(CWindowSystem::Instance().Services(), nullptr);
    CRecordingDialog dlg(kModalTemplate, Top());
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.nInit, 1);
    EXPECT_TRUE(IsWindowEnabled(m_hTop));
}

TEST_F(ModalDialogTest, AMissingTemplateLeavesTheOwnerAlone)
{
    CHeadlessServices services;
    CRecordingDialog dlg(60999, Top());
    // -1 tells a dialog that could not be made from one that was cancelled. The owner has to be
    // enabled still.
    EXPECT_EQ(dlg.DoModal(), -1);
    EXPECT_TRUE(IsWindowEnabled(m_hTop));
    EXPECT_TRUE(services.ModalDialogs().empty());
}

TEST_F(ModalDialogTest, WithoutAParentTheMainWindowOwnsTheDialog)
{
    CHeadlessServices services;
    CWinApp app("test");
    CWnd mainWnd;
    ASSERT_TRUE(mainWnd.CreateEx(0, nullptr, "main", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 300, 200,
                                 nullptr, 0));
    // DoModal looks here for an owner when the dialog was given no parent.
    app.m_pMainWnd = &mainWnd;
    HWND hOwner = nullptr;
    bool bMainEnabled = true;
    services.QueueModalScript(
        [&](HWND hDlg)
        {
            hOwner = GetWindow(hDlg, GW_OWNER);
            bMainEnabled = mainWnd.IsWindowEnabled() != FALSE;
            // Goes through the dialog's OK button handling, so OnOK ends the loop and DoModal
            // returns IDOK.
            EXPECT_TRUE(PressDialogButton(hDlg, IDOK));
        });
    CRecordingDialog dlg(kModalTemplate);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(hOwner, mainWnd.m_hWnd);
    EXPECT_FALSE(bMainEnabled);
    EXPECT_TRUE(mainWnd.IsWindowEnabled());
    // mainWnd is declared after app and so is destroyed first. Clearing the pointer keeps app from
    // holding the address of a window object that is gone.
    app.m_pMainWnd = nullptr;
}

TEST_F(ModalDialogTest, AnOkButtonThatCannotBePressedLeavesTheDialogOpen)
{
    // Replaces the fixture's template with one whose OK button is disabled.
    AddTemplate(
        kModalTemplate, kPopupDialogStyle, 0, 0, 100, 60,
        {DialogItemDef{WC_BUTTON, "OK", IDOK,
                       WS_VISIBLE | WS_TABSTOP | WS_DISABLED | BS_DEFPUSHBUTTON, 0, 5, 5, 50, 14}});
    CHeadlessServices services;
    CRecordingDialog dlg(kModalTemplate, Top());
    // The default answer presses OK; a disabled OK cannot be pressed, so the dialog is closed.
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // OnOK must not run at all: a disabled button sends no command, so the dialog ends through
    // OnCancel alone.
    EXPECT_EQ(dlg.nOk, 0);
    EXPECT_EQ(dlg.nCancel, 1);
}
