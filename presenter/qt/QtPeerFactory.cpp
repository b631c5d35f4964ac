/*
 * Chooses which Qt peer, and so which widget, represents a window. QtPeerMakerFor walks a constant
 * table of parent class, class and style bits and returns a function pointer, so nothing is
 * created until the caller uses it. Two static pointers, for web views and for preparing the main
 * window, let a program plug in its own code. Both start null, and setting null again brings back
 * the default behaviour.
 */
#include "presenter/qt/QtPeerFactory.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <cstring>

#include "platform/controls/StandardClasses.h"
#include "platform/frames/CFrameWnd.h"
#include "presenter/qt/CQtButtonPeer.h"
#include "presenter/qt/CQtChildFramePeer.h"
#include "presenter/qt/CQtComboBoxPeer.h"
#include "presenter/qt/CQtEditPeer.h"
#include "presenter/qt/CQtGroupBoxPeer.h"
#include "presenter/qt/CQtIpAddressPeer.h"
#include "presenter/qt/CQtListBoxPeer.h"
#include "presenter/qt/CQtMainFramePeer.h"
#include "presenter/qt/CQtMdiClientPeer.h"
#include "presenter/qt/CQtPlainPeer.h"
#include "presenter/qt/CQtStaticPeer.h"
#include "presenter/qt/CQtStatusBarPeer.h"
#include "presenter/qt/CQtToolBarPeer.h"
#include "presenter/qt/CQtTrackbarPeer.h"
#include "presenter/qt/CQtTreePeer.h"
#include "presenter/qt/CQtUpDownPeer.h"
#include "presenter/qt/CQtWebViewPeer.h"

namespace
{
// Each TButton gives one maker. Push and default push buttons both use QPushButton, so a style
// change between them yields the same maker, while a change to a check box does not.
template <typename TButton>
std::unique_ptr<CQtPeer> MakeButton(HWND hWnd, QWidget* pParent)
{
    return std::make_unique<CQtButtonPeer>(hWnd, new TButton(pParent));
}

template <typename TPeer>
std::unique_ptr<CQtPeer> MakePeer(HWND hWnd, QWidget* pParent)
{
    return std::make_unique<TPeer>(hWnd, pParent);
}

QtPeerMaker s_pfnWebViewMaker = nullptr;
QtMainWindowPreparer s_pfnMainWindowPreparer = nullptr;

// The table points here rather than at the set maker, so the choice is made at each creation. A
// maker set later applies to the web views made from then on.
std::unique_ptr<CQtPeer> MakeWebView(HWND hWnd, QWidget* pParent)
{
    if (s_pfnWebViewMaker)
        return s_pfnWebViewMaker(hWnd, pParent);
    return std::make_unique<CQtWebViewPeer>(hWnd, pParent);
}

// A row matches when parent, class and masked style all agree. The order of rows matters: the MDI
// row stands first to win over any class row, and the button row with mask 0 stands after the
// specific ones to catch the remaining types.
struct PeerRow
{
    const char* pszParentClass; // null: any parent
    const char* pszClass;       // null: any class
    // Mask 0 with type 0 accepts any style. The frame row uses mask WS_CHILD with type 0, so it
    // takes frames without that bit; a frame that has it, outside an MDI client, falls through to
    // the plain peer.
    DWORD dwTypeMask;           // the style bits that choose the widget within the class
    DWORD dwType;
    QtPeerMaker pfnMake;
};

// First match wins.
constexpr PeerRow kPeerTable[] = {
    {WC_MDICLIENT, nullptr, 0, 0, &MakePeer<CQtChildFramePeer>},
    {nullptr, WC_BUTTON, BS_TYPEMASK, BS_PUSHBUTTON, &MakeButton<QPushButton>},
    {nullptr, WC_BUTTON, BS_TYPEMASK, BS_DEFPUSHBUTTON, &MakeButton<QPushButton>},
    {nullptr, WC_BUTTON, BS_TYPEMASK, BS_CHECKBOX, &MakeButton<QCheckBox>},
    {nullptr, WC_BUTTON, BS_TYPEMASK, BS_AUTOCHECKBOX, &MakeButton<QCheckBox>},
    {nullptr, WC_BUTTON, BS_TYPEMASK, BS_3STATE, &MakeButton<QCheckBox>},
    {nullptr, WC_BUTTON, BS_TYPEMASK, BS_AUTO3STATE, &MakeButton<QCheckBox>},
    {nullptr, WC_BUTTON, BS_TYPEMASK, BS_RADIOBUTTON, &MakeButton<QRadioButton>},
    {nullptr, WC_BUTTON, BS_TYPEMASK, BS_AUTORADIOBUTTON, &MakeButton<QRadioButton>},
    {nullptr, WC_BUTTON, BS_TYPEMASK, BS_GROUPBOX, &MakePeer<CQtGroupBoxPeer>},
    {nullptr, WC_BUTTON, 0, 0, &MakeButton<QPushButton>},
    {nullptr, WC_STATIC, 0, 0, &MakePeer<CQtStaticPeer>},
    {nullptr, WC_EDIT, 0, 0, &MakePeer<CQtEditPeer>},
    {nullptr, WC_LISTBOX, 0, 0, &MakePeer<CQtListBoxPeer>},
    {nullptr, WC_COMBOBOX, 0, 0, &MakePeer<CQtComboBoxPeer>},
    {nullptr, WC_TREEVIEW, 0, 0, &MakePeer<CQtTreePeer>},
    {nullptr, WC_TRACKBAR, 0, 0, &MakePeer<CQtTrackbarPeer>},
    {nullptr, WC_UPDOWN, 0, 0, &MakePeer<CQtUpDownPeer>},
    {nullptr, WC_IPADDRESS, 0, 0, &MakePeer<CQtIpAddressPeer>},
    {nullptr, WC_WEBVIEW, 0, 0, &MakeWebView},
    {nullptr, kFrameWndClass, WS_CHILD, 0, &MakePeer<CQtMainFramePeer>},
    {nullptr, WC_MDICLIENT, 0, 0, &MakePeer<CQtMdiClientPeer>},
    {nullptr, WC_TOOLBAR, 0, 0, &MakePeer<CQtToolBarPeer>},
    {nullptr, WC_STATUSBAR, 0, 0, &MakePeer<CQtStatusBarPeer>},
};
} // namespace

// pszClass must not be null, as it goes straight to strcmp. A null pszParentClass is allowed and
// skips the rows that name a parent.
QtPeerMaker QtPeerMakerFor(const char* pszClass, DWORD dwStyle, const char* pszParentClass)
{
    for (const PeerRow& row : kPeerTable)
    {
        if (row.pszParentClass &&
            (!pszParentClass || std::strcmp(row.pszParentClass, pszParentClass) != 0))
            continue;
        if (row.pszClass && std::strcmp(row.pszClass, pszClass) != 0)
            continue;
        if ((dwStyle & row.dwTypeMask) == row.dwType)
            return row.pfnMake;
    }
    return &MakePeer<CQtPlainPeer>;
}

void SetQtWebViewMaker(QtPeerMaker pfnMaker)
{
    s_pfnWebViewMaker = pfnMaker;
}

void SetQtMainWindowPreparer(QtMainWindowPreparer pfnPreparer)
{
    s_pfnMainWindowPreparer = pfnPreparer;
}

void PrepareQtMainWindow(QWidget& window)
{
    if (s_pfnMainWindowPreparer)
        s_pfnMainWindowPreparer(window);
}
