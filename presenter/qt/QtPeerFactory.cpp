#include "presenter/qt/QtPeerFactory.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <cstring>

#include "platform/StandardClasses.h"
#include "presenter/qt/CQtButtonPeer.h"
#include "presenter/qt/CQtEditPeer.h"
#include "presenter/qt/CQtGroupBoxPeer.h"
#include "presenter/qt/CQtListBoxPeer.h"
#include "presenter/qt/CQtStaticPeer.h"

namespace
{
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

std::unique_ptr<CQtPeer> MakePlainWidget(HWND hWnd, QWidget* pParent)
{
    return std::make_unique<CQtPeer>(hWnd, new QWidget(pParent));
}

struct PeerRow
{
    const char* pszClass;
    DWORD dwTypeMask; // the style bits that choose the widget within the class
    DWORD dwType;
    QtPeerMaker pfnMake;
};

// First match wins. Still to come, each with its peer: combo box -> QComboBox, tree view ->
// QTreeWidget, trackbar -> QSlider, up-down -> a two-arrow widget, IP address -> four
// QLineEdits, web view -> QWebEngineView, frames -> QMainWindow, QMdiArea and QMdiSubWindow.
constexpr PeerRow kPeerTable[] = {
    {WC_BUTTON, BS_TYPEMASK, BS_PUSHBUTTON, &MakeButton<QPushButton>},
    {WC_BUTTON, BS_TYPEMASK, BS_DEFPUSHBUTTON, &MakeButton<QPushButton>},
    {WC_BUTTON, BS_TYPEMASK, BS_CHECKBOX, &MakeButton<QCheckBox>},
    {WC_BUTTON, BS_TYPEMASK, BS_AUTOCHECKBOX, &MakeButton<QCheckBox>},
    {WC_BUTTON, BS_TYPEMASK, BS_3STATE, &MakeButton<QCheckBox>},
    {WC_BUTTON, BS_TYPEMASK, BS_AUTO3STATE, &MakeButton<QCheckBox>},
    {WC_BUTTON, BS_TYPEMASK, BS_RADIOBUTTON, &MakeButton<QRadioButton>},
    {WC_BUTTON, BS_TYPEMASK, BS_AUTORADIOBUTTON, &MakeButton<QRadioButton>},
    {WC_BUTTON, BS_TYPEMASK, BS_GROUPBOX, &MakePeer<CQtGroupBoxPeer>},
    {WC_BUTTON, 0, 0, &MakeButton<QPushButton>},
    {WC_STATIC, 0, 0, &MakePeer<CQtStaticPeer>},
    {WC_EDIT, 0, 0, &MakePeer<CQtEditPeer>},
    {WC_LISTBOX, 0, 0, &MakePeer<CQtListBoxPeer>},
};
} // namespace

QtPeerMaker QtPeerMakerFor(const char* pszClass, DWORD dwStyle)
{
    for (const PeerRow& row : kPeerTable)
    {
        if (std::strcmp(row.pszClass, pszClass) == 0 && (dwStyle & row.dwTypeMask) == row.dwType)
            return row.pfnMake;
    }
    return &MakePlainWidget;
}
