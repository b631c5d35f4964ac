#include "presenter/qt/CQtPresenter.h"

#include <QApplication>
#include <QChildEvent>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTimer>
#include <QVariant>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/CInput.h"
#include "platform/core/WinApi.h"
#include "presenter/qt/CQtMainFramePeer.h"
#include "presenter/qt/QtKeyTable.h"

namespace
{
// The handle of the window whose input an object's events are, on every input object.
constexpr const char* kWindowProperty = "brindlecoveWindow";

CWindowSystem& System()
{
    return CWindowSystem::Instance();
}

QtPeerMaker MakerOf(const WindowData& w)
{
    return QtPeerMakerFor(w.pClass->strName.c_str(), w.dwStyle,
                          w.hParent ? ::GetClassName(w.hParent) : nullptr);
}

struct ModifierKey
{
    Qt::KeyboardModifier modifier;
    UINT nVirtKey;
};

constexpr ModifierKey kModifierKeys[] = {
    {Qt::ShiftModifier, VK_SHIFT},
    {Qt::ControlModifier, VK_CONTROL},
    {Qt::AltModifier, VK_MENU},
};

bool IsModifierKey(UINT nVirtKey)
{
    for (const ModifierKey& key : kModifierKeys)
    {
        if (key.nVirtKey == nVirtKey)
            return true;
    }
    return false;
}

// The window system learns of Shift, Control and Alt from their own key events; a key that
// arrives with a different modifier state (pressed while another application had the keyboard)
// sets the held keys right first.
void MatchModifiers(Qt::KeyboardModifiers modifiers)
{
    for (const ModifierKey& key : kModifierKeys)
    {
        const bool bHeld = modifiers.testFlag(key.modifier);
        if (bHeld && !CInput::IsKeyDown(key.nVirtKey))
            CInput::KeyDown(key.nVirtKey);
        else if (!bHeld && CInput::IsKeyDown(key.nVirtKey))
            CInput::KeyUp(key.nVirtKey);
    }
}

// Which of the values belong to one longest strictly increasing subsequence (values distinct).
std::vector<bool> LongestIncreasingRun(const std::vector<int>& values)
{
    // tails[k]: the index of the smallest last value of an increasing run of length k + 1.
    std::vector<size_t> tails;
    std::vector<size_t> previous(values.size(), SIZE_MAX);
    for (size_t i = 0; i < values.size(); ++i)
    {
        auto it = std::lower_bound(tails.begin(), tails.end(), values[i],
                                   [&values](size_t nIndex, int nValue)
                                   { return values[nIndex] < nValue; });
        if (it != tails.begin())
            previous[i] = *std::prev(it);
        if (it == tails.end())
            tails.push_back(i);
        else
            *it = i;
    }
    std::vector<bool> keep(values.size(), false);
    for (size_t i = tails.empty() ? SIZE_MAX : tails.back(); i != SIZE_MAX; i = previous[i])
        keep[i] = true;
    return keep;
}
// A widget that a window's widget made inside itself gets that window's mouse and keys: its
// events go through the presenter as the window's.
void AdoptChildWidget(QObject& child, const QVariant& window, QObject& filter)
{
    if (!child.isWidgetType() || child.property(kWindowProperty).isValid())
        return;
    child.setProperty(kWindowProperty, window);
    child.installEventFilter(&filter);
}

// The widget that takes Qt's focus when a widget is given it: a web view hands it on to its page.
QWidget* FocusTargetOf(QWidget* pWidget)
{
    while (pWidget->focusProxy())
        pWidget = pWidget->focusProxy();
    return pWidget;
}
} // namespace

CQtPresenter::CQtPresenter()
{
    System().SetJournalEnabled(true);
    // What happened before the presenter started is in the tree, not in the journal.
    System().TakeJournal();
    const std::vector<HWND> topLevel = System().TopLevelWindows();
    for (auto it = topLevel.rbegin(); it != topLevel.rend(); ++it)
        AdoptTree(*it);
    Sync();
    QObject::connect(qApp, &QApplication::focusChanged, this,
                     [this](QWidget*, QWidget* pNow) { OnQtFocusChanged(pNow); });
}

void CQtPresenter::OnQtFocusChanged(QWidget* pNow)
{
    // Qt gives the focus back by itself when a menu closes or a window is activated: to the
    // widget that had it before, while the window system's focus may have moved meanwhile (a
    // click that closed an edit's own menu went on to the tree), or to none when that widget
    // has been hidden since. The focus is set right once Qt is back in its loop; the
    // presenter's own moves, and widgets that show no window (a dialog of Qt's, the menu bar),
    // are left alone.
    if (m_bSyncing || m_bFocusCheckDue || (pNow && !pNow->property(kWindowProperty).isValid()))
        return;
    const CQtPeer* pPeer = PeerOf(::GetFocus());
    if (pPeer && pPeer->Widget() && pNow && FocusTargetOf(pPeer->Widget()) == pNow)
        return;
    m_bFocusCheckDue = true;
    QTimer::singleShot(0, this,
                       [this]
                       {
                           m_bFocusCheckDue = false;
                           if (m_bSyncing || m_nInputDepth > 0)
                               return;
                           m_bFocusDirty = true;
                           Sync();
                       });
}

CQtPresenter::~CQtPresenter()
{
    System().SetJournalEnabled(false);
    System().TakeJournal();
    // Newest first: children before their parents, so each widget is still there for its peer.
    std::vector<std::uintptr_t> handles;
    handles.reserve(m_peers.size());
    for (const auto& [value, entry] : m_peers)
        handles.push_back(value);
    std::sort(handles.begin(), handles.end(), std::greater<>());
    for (std::uintptr_t value : handles)
    {
        auto it = m_peers.find(value);
        QWidget* pWidget = it->second.pPeer->Widget();
        m_peers.erase(it);
        DisposeWidget(pWidget);
    }
    m_byWidget.clear();
}

QWidget* CQtPresenter::WidgetOf(HWND hWnd) const
{
    const CQtPeer* pPeer = PeerOf(hWnd);
    return pPeer ? pPeer->Widget() : nullptr;
}

CQtPeer* CQtPresenter::PeerOf(HWND hWnd) const
{
    auto it = m_peers.find(HandleValue(hWnd));
    return it == m_peers.end() ? nullptr : it->second.pPeer.get();
}

CQtPresenter::PeerEntry* CQtPresenter::EntryOf(HWND hWnd)
{
    auto it = m_peers.find(HandleValue(hWnd));
    return it == m_peers.end() ? nullptr : &it->second;
}

void CQtPresenter::AdoptTree(HWND hWnd)
{
    EnsurePeer(hWnd);
    if (const WindowData* w = System().Find(hWnd))
    {
        const std::vector<HWND> children = w->children;
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            AdoptTree(*it);
    }
}

CQtPeer* CQtPresenter::EnsurePeer(HWND hWnd)
{
    if (CQtPeer* pPeer = PeerOf(hWnd))
        return pPeer;
    const WindowData* w = System().Find(hWnd);
    if (!w)
        return nullptr;
    QWidget* pParent = nullptr;
    if (w->hParent)
    {
        CQtPeer* pParentPeer = EnsurePeer(w->hParent);
        pParent = pParentPeer ? pParentPeer->ClientWidget() : nullptr;
        if (!pParent)
            return nullptr;
    }
    const QtPeerMaker pfnMaker = MakerOf(*w);
    PeerEntry& entry = m_peers[HandleValue(hWnd)];
    entry.pPeer = MakePeer(hWnd, pfnMaker, pParent);
    entry.pfnMaker = pfnMaker;
    MarkDirty(hWnd, kAll);
    m_bFocusDirty = true;
    return entry.pPeer.get();
}

std::unique_ptr<CQtPeer> CQtPresenter::MakePeer(HWND hWnd, QtPeerMaker pfnMaker, QWidget* pParent)
{
    std::unique_ptr<CQtPeer> pPeer = pfnMaker(hWnd, pParent);
    pPeer->Connect(*this);
    if (pPeer->HasCommands())
        m_commandPeers.insert(HandleValue(hWnd));
    else
        m_commandPeers.erase(HandleValue(hWnd));
    for (QObject* pObject : pPeer->InputObjects())
    {
        pObject->setProperty(kWindowProperty, QVariant::fromValue<qulonglong>(HandleValue(hWnd)));
        pObject->installEventFilter(this);
    }
    if (pPeer->AdoptsChildWidgets())
    {
        for (QObject* pChild : pPeer->Widget()->children())
            AdoptChildWidget(*pChild, pPeer->Widget()->property(kWindowProperty), *this);
    }
    m_byWidget[pPeer->Widget()] = HandleValue(hWnd);
    return pPeer;
}

void CQtPresenter::RemovePeer(HWND hWnd)
{
    auto it = m_peers.find(HandleValue(hWnd));
    if (it == m_peers.end())
        return;
    // A child window is destroyed before its parent, so normally no child peer is left; one
    // that is (its window was never seen) goes first, while its parent widget still exists.
    if (it->second.pPeer->Widget())
    {
        for (HWND hOrphan : ChildPeersOf(*it->second.pPeer))
            RemovePeer(hOrphan);
    }
    it = m_peers.find(HandleValue(hWnd));
    QWidget* pWidget = it->second.pPeer->Widget();
    m_peers.erase(it);
    if (auto found = m_byWidget.find(pWidget);
        found != m_byWidget.end() && found->second == HandleValue(hWnd))
        m_byWidget.erase(found);
    m_commandPeers.erase(HandleValue(hWnd));
    DisposeWidget(pWidget);
}

std::vector<HWND> CQtPresenter::ChildPeersOf(const CQtPeer& peer) const
{
    std::vector<std::uintptr_t> values;
    if (QWidget* pClient = peer.ClientWidget())
    {
        for (QObject* pObject : pClient->children())
        {
            auto it = pObject->isWidgetType() ? m_byWidget.find(static_cast<QWidget*>(pObject))
                                              : m_byWidget.end();
            if (it != m_byWidget.end() && WidgetOf(HandleFromValue<HWND>(it->second)) == pObject &&
                it->second != HandleValue(peer.Handle()))
                values.push_back(it->second);
        }
    }
    std::sort(values.begin(), values.end());
    std::vector<HWND> handles;
    handles.reserve(values.size());
    for (std::uintptr_t value : values)
        handles.push_back(HandleFromValue<HWND>(value));
    return handles;
}

void CQtPresenter::ReplacePeer(HWND hWnd, QtPeerMaker pfnMaker)
{
    PeerEntry& entry = m_peers[HandleValue(hWnd)];
    QWidget* pOld = entry.pPeer->Widget();
    if (!pOld)
        return;
    const std::vector<HWND> children = ChildPeersOf(*entry.pPeer);
    m_byWidget.erase(pOld);
    std::unique_ptr<CQtPeer> pPeer = MakePeer(hWnd, pfnMaker, pOld->parentWidget());
    // The children's widgets move over before the old widget goes, or they would go with it.
    for (HWND hChild : children)
    {
        WidgetOf(hChild)->setParent(pPeer->ClientWidget());
        MarkDirty(hChild, kAll);
    }
    entry.pPeer = std::move(pPeer);
    entry.pfnMaker = pfnMaker;
    DisposeWidget(pOld);
    MarkDirty(hWnd, kAll);
    m_bFocusDirty = true;
}

void CQtPresenter::DisposeWidget(QWidget* pWidget)
{
    if (!pWidget)
        return;
    pWidget->hide();
    QObject::disconnect(pWidget, nullptr, nullptr, nullptr);
    pWidget->setProperty(kWindowProperty, QVariant());
    for (QObject* pChild : pWidget->findChildren<QObject*>())
        pChild->setProperty(kWindowProperty, QVariant());
    // During an input call the widget may be the one whose signal or event is running; it goes
    // when Qt is back in its event loop.
    if (m_nInputDepth > 0)
        pWidget->deleteLater();
    else
        delete pWidget;
}

void CQtPresenter::Deliver(HWND hWnd, const std::function<void()>& fnInput)
{
    ++m_nInputDepth;
    CInput::AsOneAction(fnInput);
    MarkDirty(hWnd, kAll);
    m_bFocusDirty = true;
    m_bCommandsDirty = true;
    Sync();
    --m_nInputDepth;
}

void CQtPresenter::Sync()
{
    // Bringing widgets in line asks the window system for texts and items, and a window object
    // may change something while it answers: that waits for the next round of this pass.
    if (m_bSyncing)
        return;
    m_bSyncing = true;
    for (int round = 0; round < 8; ++round)
    {
        const std::vector<JournalEntry> journal = System().TakeJournal();
        if (!journal.empty())
            m_bCommandsDirty = true;
        for (const JournalEntry& entry : journal)
            Note(entry);
        ApplyDirty();
        if (System().Journal().empty())
            break;
    }
    // Whether a command can run depends on the whole route (the active child, its view), so
    // menus and toolbar buttons ask again after anything changed.
    if (m_bCommandsDirty)
    {
        m_bCommandsDirty = false;
        const std::vector<std::uintptr_t> handles(m_commandPeers.begin(), m_commandPeers.end());
        for (std::uintptr_t value : handles)
        {
            if (CQtPeer* pPeer = PeerOf(HandleFromValue<HWND>(value)); pPeer && pPeer->Widget())
                pPeer->SyncCommands();
        }
    }
    m_bSyncing = false;
}

void CQtPresenter::Note(const JournalEntry& entry)
{
    const HWND hWnd = entry.hWnd;
    switch (entry.kind)
    {
    case EChange::Created:
        EnsurePeer(hWnd);
        break;
    case EChange::Destroyed:
        RemovePeer(hWnd);
        break;
    case EChange::Geometry:
        MarkDirty(hWnd, kGeometry);
        break;
    case EChange::Visibility:
        MarkDirty(hWnd, kVisibility);
        m_bFocusDirty = true;
        break;
    case EChange::Enabled:
        MarkDirty(hWnd, kEnabled);
        m_bFocusDirty = true;
        break;
    case EChange::Text:
        MarkDirty(hWnd, kText);
        break;
    case EChange::State:
        MarkDirty(hWnd, kState);
        break;
    case EChange::ZOrder:
        MarkDirty(hWnd, kZOrder);
        break;
    case EChange::Focus:
        m_bFocusDirty = true;
        break;
    case EChange::Redraw:
        if (const WindowData* w = System().Find(hWnd); w && w->bRedraw)
            MarkDirty(hWnd, kAll);
        break;
    case EChange::Style:
    {
        // The non-client edges may have changed, and the children stand inside them.
        MarkDirty(hWnd, kStyle | kGeometry);
        if (const WindowData* w = System().Find(hWnd))
        {
            for (HWND hChild : w->children)
                MarkDirty(hChild, kGeometry);
        }
        break;
    }
    case EChange::Font:
        MarkDirty(hWnd, kFont);
        break;
    case EChange::Navigation:
        MarkDirty(hWnd, kNavigation);
        break;
    case EChange::Painted:
        MarkDirty(hWnd, kPaint);
        break;
    }
}

void CQtPresenter::MarkDirty(HWND hWnd, unsigned nAspects)
{
    PeerEntry* pEntry = EntryOf(hWnd);
    if (!pEntry || nAspects == 0)
        return;
    if (pEntry->nDirty == 0)
        m_dirty.push_back(HandleValue(hWnd));
    pEntry->nDirty |= nAspects;
}

void CQtPresenter::ApplyDirty()
{
    // Replacing a peer marks its children again; the bound ends a window that keeps doing so.
    for (int pass = 0; pass < 4 && !m_dirty.empty(); ++pass)
    {
        std::vector<std::uintptr_t> marked = std::exchange(m_dirty, {});
        std::sort(marked.begin(), marked.end());
        std::vector<std::pair<std::uintptr_t, unsigned>> due;
        due.reserve(marked.size());
        for (std::uintptr_t value : marked)
        {
            const HWND hWnd = HandleFromValue<HWND>(value);
            PeerEntry* pEntry = EntryOf(hWnd);
            if (!pEntry)
                continue;
            const WindowData* w = System().Find(hWnd);
            if (!w)
                pEntry->nDirty = 0;
            else if (!w->bRedraw)
                m_dirty.push_back(value); // brought in line when its redraw is switched on again
            else
                due.emplace_back(value, std::exchange(pEntry->nDirty, 0));
        }
        if (due.empty())
            break;
        for (const auto& [value, nAspects] : due)
            Apply(HandleFromValue<HWND>(value), nAspects);
    }
    for (std::uintptr_t value : std::exchange(m_restack, {}))
        Restack(HandleFromValue<HWND>(value));
    if (m_bFocusDirty)
    {
        m_bFocusDirty = false;
        SyncFocus();
    }
}

void CQtPresenter::Apply(HWND hWnd, unsigned nAspects)
{
    auto it = m_peers.find(HandleValue(hWnd));
    const WindowData* w = System().Find(hWnd);
    if (it == m_peers.end() || !w)
        return;
    if (nAspects & kStyle)
    {
        const QtPeerMaker pfnMaker = MakerOf(*w);
        if (pfnMaker != it->second.pfnMaker)
        {
            ReplacePeer(hWnd, pfnMaker);
            return; // marked dirty in every aspect for the next pass
        }
    }
    CQtPeer& peer = *it->second.pPeer;
    if (!peer.Widget())
        return;
    // Contents first and visibility last, so a widget appears in its final state.
    if (nAspects & kStyle)
        peer.SyncStyle();
    if (nAspects & kGeometry)
    {
        const bool bPlaces = PlacesChildrenInSight(peer);
        const QSize before = bPlaces ? peer.Widget()->size() : QSize();
        peer.SyncGeometry();
        const CQtPeer* pParent = PeerOf(w->hParent);
        FollowSight(peer.Widget(), pParent && PlacesChildrenInSight(*pParent));
        if (bPlaces && peer.Widget() && peer.Widget()->size() != before)
        {
            for (HWND hChild : ChildPeersOf(peer))
                FollowSight(WidgetOf(hChild), true);
        }
    }
    if (nAspects & kFont)
        peer.SyncFont();
    if (nAspects & kText)
        peer.SyncText();
    if (nAspects & kState)
        peer.SyncState();
    if (nAspects & kEnabled)
        peer.SyncEnabled();
    if (nAspects & kPaint)
        peer.SyncPaint();
    if (nAspects & kVisibility)
        peer.SyncVisibility();
    // The engine is asked once the widget stands where it belongs.
    if (nAspects & kNavigation)
        peer.SyncNavigation();
    // The stacking of top-level windows is the desktop's.
    if ((nAspects & kZOrder) && w->hParent)
        m_restack.insert(HandleValue(w->hParent));
}

bool CQtPresenter::PlacesChildrenInSight(const CQtPeer& peer)
{
    // Only a child window's own widget, which the window system alone sizes: a widget that Qt
    // lays out or the desktop sizes could grow over a child without the presenter seeing it.
    const WindowData* w = System().Find(peer.Handle());
    return w && w->hParent && peer.Widget() && peer.ClientWidget() == peer.Widget();
}

void CQtPresenter::FollowSight(QWidget* pWidget, bool bParentPlaces)
{
    if (!pWidget || pWidget->isWindow() || !pWidget->parentWidget())
        return;
    // A widget wholly outside its parent cannot be seen, yet Qt repaints it after each change
    // and searches all its siblings for each such repaint; it is not repainted until it can be
    // seen again, which repaints it.
    const bool bSeen =
        !bParentPlaces || pWidget->geometry().intersects(pWidget->parentWidget()->rect());
    if (pWidget->testAttribute(Qt::WA_ForceUpdatesDisabled) == bSeen)
        pWidget->setUpdatesEnabled(bSeen);
}

void CQtPresenter::ScheduleGeometryReport(HWND hWnd)
{
    if (m_bSyncing)
        return;
    if (m_geometryReports.empty())
        QTimer::singleShot(0, this, &CQtPresenter::ReportGeometries);
    m_geometryReports.insert(HandleValue(hWnd));
}

void CQtPresenter::ReportGeometries()
{
    for (std::uintptr_t value : std::exchange(m_geometryReports, {}))
    {
        const HWND hWnd = HandleFromValue<HWND>(value);
        CQtPeer* pPeer = PeerOf(hWnd);
        if (!pPeer || !pPeer->Widget() || !pPeer->Widget()->isVisible())
            continue;
        RECT rcWindow;
        if (pPeer->WindowRectOfWidget(rcWindow))
        {
            RECT rcNow;
            ::GetWindowRect(hWnd, &rcNow);
            if (const WindowData* w = System().Find(hWnd); w && w->hParent)
                rcNow = w->rect;
            if (rcNow.left == rcWindow.left && rcNow.top == rcWindow.top &&
                rcNow.right == rcWindow.right && rcNow.bottom == rcWindow.bottom)
                continue;
            Deliver(hWnd,
                    [hWnd, rcWindow]
                    {
                        ::SetWindowPos(hWnd, nullptr, rcWindow.left, rcWindow.top,
                                       rcWindow.right - rcWindow.left,
                                       rcWindow.bottom - rcWindow.top,
                                       SWP_NOZORDER | SWP_NOACTIVATE);
                    });
        }
    }
}

void CQtPresenter::Restack(HWND hParent)
{
    const WindowData* w = System().Find(hParent);
    if (!w)
        return;
    // The children's widgets from the bottom up, as the window system stacks them.
    std::vector<QWidget*> order;
    order.reserve(w->children.size());
    QWidget* pParent = nullptr;
    bool bOneParent = true;
    for (auto it = w->children.rbegin(); it != w->children.rend(); ++it)
    {
        QWidget* pWidget = WidgetOf(*it);
        if (!pWidget)
            continue;
        if (!pParent)
            pParent = pWidget->parentWidget();
        bOneParent = bOneParent && pParent && pWidget->parentWidget() == pParent;
        order.push_back(pWidget);
    }
    if (!bOneParent)
    {
        // Raising each child from the bottom up leaves the top child on top.
        for (QWidget* pWidget : order)
            pWidget->raise();
        return;
    }
    if (order.size() < 2)
        return;
    // Each raise or restack costs Qt a search of the siblings, so only the widgets out of the
    // longest run already in order are moved: a switch that keeps the order moves none.
    using Place = std::pair<const QObject*, int>;
    const auto byObject = [](const Place& a, const Place& b)
    { return std::less<const QObject*>()(a.first, b.first); };
    const QObjectList& siblings = pParent->children();
    std::vector<Place> places;
    places.reserve(static_cast<size_t>(siblings.size()));
    for (int i = 0; i < siblings.size(); ++i)
        places.emplace_back(siblings[i], i);
    std::sort(places.begin(), places.end(), byObject);
    std::vector<int> positions;
    positions.reserve(order.size());
    for (QWidget* pWidget : order)
        positions.push_back(
            std::lower_bound(places.begin(), places.end(), Place(pWidget, 0), byObject)->second);
    const std::vector<bool> keep = LongestIncreasingRun(positions);
    // From the top down, each moved widget goes right under the one above it, which already
    // stands where it belongs.
    for (size_t i = order.size(); i-- > 0;)
    {
        if (keep[i])
            continue;
        if (i + 1 == order.size())
            order[i]->raise();
        else
            order[i]->stackUnder(order[i + 1]);
    }
}

void CQtPresenter::SyncFocus()
{
    // A menu the person is in keeps the keyboard; the focus comes back when it closes.
    if (QApplication::activePopupWidget() || qobject_cast<QMenuBar*>(QApplication::focusWidget()))
    {
        m_bFocusDirty = true;
        return;
    }
    if (CQtPeer* pPeer = PeerOf(::GetFocus()); pPeer && pPeer->Widget())
    {
        QWidget* pWidget = pPeer->Widget();
        // The window's focus widget, active or not: Qt gives it the focus on activation.
        if (pWidget->window()->focusWidget() != FocusTargetOf(pWidget))
        {
            // Focus that a key moved is drawn as keyboard focus (a focus frame), as on the
            // platform; focus that a click moved is not.
            pWidget->setFocus(m_focusReason);
            if (m_focusReason == Qt::MouseFocusReason)
                pWidget->window()->setAttribute(Qt::WA_KeyboardFocusChange, false);
            // A widget may change itself when it gains the focus (a list picks a current row).
            pPeer->SyncState();
        }
        return;
    }
    QWidget* pFocus = QApplication::focusWidget();
    if (pFocus && pFocus->property(kWindowProperty).isValid())
        pFocus->clearFocus();
}

bool CQtPresenter::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    const QVariant window = pWatched->property(kWindowProperty);
    if (!window.isValid())
        return false;
    const HWND hWnd = HandleFromValue<HWND>(window.value<qulonglong>());
    CQtPeer* pPeer = PeerOf(hWnd);
    if (!pPeer)
        return false;
    switch (pEvent->type())
    {
    case QEvent::ShortcutOverride:
    {
        // Alt with a menu's mnemonic is the menu bar's: it comes as a key press, which opens the
        // menu as the platform does, not as Qt's own shortcut.
        auto* pKey = static_cast<QKeyEvent*>(pEvent);
        if (IsMenuMnemonicKey(*pKey))
        {
            pKey->accept();
            return true;
        }
        return pPeer->HandleEvent(pWatched, pEvent);
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return HandleKey(*pPeer, static_cast<const QKeyEvent&>(*pEvent));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    {
        const auto* pMouse = static_cast<const QMouseEvent*>(pEvent);
        // A press on a window ends the keyboard's stay in the menu bar (left there by Escape
        // out of a menu), which would otherwise keep Qt's focus from the window clicked.
        if (pEvent->type() != QEvent::MouseButtonRelease)
        {
            if (auto* pBar = qobject_cast<QMenuBar*>(QApplication::focusWidget()))
                pBar->clearFocus();
        }
        // The right button presses as the left one does (activation first), and its release
        // asks for the context menu; the middle button would let the widget change itself.
        if (pMouse->button() == Qt::RightButton)
        {
            POINT pt{pMouse->globalPosition().toPoint().x(),
                     pMouse->globalPosition().toPoint().y()};
            ::ScreenToClient(hWnd, &pt);
            if (pEvent->type() == QEvent::MouseButtonRelease)
                Deliver(hWnd, [hWnd, pt] { CInput::Release(hWnd, EMouseButton::Right, pt); });
            else
                Deliver(hWnd, [hWnd, pt] { CInput::Press(hWnd, EMouseButton::Right, pt); });
            return !pPeer->WidgetSeesRightPresses();
        }
        if (pMouse->button() != Qt::LeftButton)
            return true;
        if (!pPeer->TakesMousePresses())
            return false;
        // The widget still gets the press after the window system: it places its cursor or
        // picks its row once the window has been activated and focused. The release is told
        // where it happened: a button released off itself does not click.
        POINT pt{pMouse->globalPosition().toPoint().x(), pMouse->globalPosition().toPoint().y()};
        ::ScreenToClient(hWnd, &pt);
        if (pEvent->type() == QEvent::MouseButtonRelease)
            Deliver(hWnd, [hWnd, pt] { CInput::Release(hWnd, EMouseButton::Left, pt); });
        else
        {
            const CFocusReason reason(*this, Qt::MouseFocusReason);
            Deliver(hWnd, [hWnd, pt] { CInput::Press(hWnd, EMouseButton::Left, pt); });
        }
        return !pPeer->WidgetSeesMousePresses();
    }
    case QEvent::ChildAdded:
    {
        // A widget that the widget makes itself (the page a web view draws into) gets the mouse
        // and keys meant for the window, so they go the window's way as well.
        if (pWatched == pPeer->Widget() && pPeer->AdoptsChildWidgets())
            AdoptChildWidget(*static_cast<QChildEvent*>(pEvent)->child(), window, *this);
        return pPeer->HandleEvent(pWatched, pEvent);
    }
    case QEvent::ContextMenu:
        // The window system asks for the context menu itself, on the right button's release and
        // on the keys that ask for it; a control with a menu of its own (an edit) shows it.
        return !pPeer->HasOwnContextMenu();
    case QEvent::Move:
    case QEvent::Resize:
        if (pPeer->ReportsGeometry(pWatched))
            ScheduleGeometryReport(hWnd);
        return false;
    case QEvent::Close:
        // The window system closes its window (or refuses to); the widget follows on Sync.
        if (pWatched == pPeer->Widget() &&
            (pPeer->Widget()->isWindow() || qobject_cast<QMdiSubWindow*>(pPeer->Widget())))
        {
            pEvent->ignore();
            Deliver(hWnd, [hWnd] { ::PostMessage(hWnd, WM_CLOSE); });
            return true;
        }
        return false;
    default:
        return pPeer->HandleEvent(pWatched, pEvent);
    }
}

bool CQtPresenter::IsMenuMnemonicKey(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers modifiers =
        event.modifiers() &
        (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const int nKey = event.key();
    return modifiers == Qt::AltModifier &&
           ((nKey >= Qt::Key_A && nKey <= Qt::Key_Z) || (nKey >= Qt::Key_0 && nKey <= Qt::Key_9));
}

bool CQtPresenter::HandleMenuKey(const CQtPeer& peer, const QKeyEvent& event)
{
    const bool bDown = event.type() == QEvent::KeyPress;
    auto* pFrame = dynamic_cast<CQtMainFramePeer*>(PeerOf(::GetTopLevelParent(peer.Handle())));
    if (event.key() == Qt::Key_Alt)
    {
        if (bDown)
            m_bAltAlone = !event.isAutoRepeat() || m_bAltAlone;
        else if (std::exchange(m_bAltAlone, false) && pFrame)
        {
            // Once the release has gone its way, which would close a menu opened during it.
            const HWND hFrame = pFrame->Handle();
            QTimer::singleShot(0, this,
                               [this, hFrame]
                               {
                                   if (auto* pNow = dynamic_cast<CQtMainFramePeer*>(PeerOf(hFrame)))
                                       pNow->EnterMenuBar();
                               });
        }
        return false;
    }
    if (!bDown)
        return false;
    m_bAltAlone = false;
    if (!pFrame)
        return false;
    if (IsMenuMnemonicKey(event))
        return pFrame->OpenMenuByMnemonic(QChar(event.key()));
    const Qt::KeyboardModifiers modifiers =
        event.modifiers() &
        (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (modifiers == Qt::NoModifier && event.key() == Qt::Key_F10)
        return pFrame->EnterMenuBar();
    return false;
}

bool CQtPresenter::HandleKey(CQtPeer& peer, const QKeyEvent& event)
{
    if (HandleMenuKey(peer, event))
        return true;
    const CFocusReason reason(*this, event.modifiers().testFlag(Qt::ShiftModifier)
                                         ? Qt::BacktabFocusReason
                                         : Qt::TabFocusReason);
    const UINT nVirtKey = VirtualKeyOfQtKey(
        event.key(), event.modifiers().testFlag(Qt::KeypadModifier) ? EKeyboardPart::Keypad
                                                                    : EKeyboardPart::Main);
    const bool bDown = event.type() == QEvent::KeyPress;
    const HWND hWnd = peer.Handle();
    if (peer.HasOwnContextMenu() &&
        (nVirtKey == VK_APPS ||
         (nVirtKey == VK_F10 && event.modifiers().testFlag(Qt::ShiftModifier))))
    {
        // The control's own menu, asked for from the keyboard, at the control.
        if (bDown && peer.Widget())
        {
            QContextMenuEvent menuEvent(QContextMenuEvent::Keyboard, peer.Widget()->rect().center(),
                                        peer.Widget()->mapToGlobal(peer.Widget()->rect().center()));
            QCoreApplication::sendEvent(peer.Widget(), &menuEvent);
        }
        return true;
    }
    if (IsModifierKey(nVirtKey))
    {
        // Held for the window system (Shift+Tab, accelerators), and seen by the widget too.
        Deliver(hWnd,
                [nVirtKey, bDown]
                {
                    if (bDown)
                        CInput::KeyDown(nVirtKey);
                    else
                        CInput::KeyUp(nVirtKey);
                });
        return false;
    }
    if (peer.KeepsKey(nVirtKey))
    {
        // A widget keeps its editing keys, but a shortcut (Control or Alt with a key) is
        // offered to the window system's key path first, where an accelerator may take it;
        // what nobody took stays with the widget (Ctrl+C copies in a line edit).
        const bool bShortcut = event.modifiers() & (Qt::ControlModifier | Qt::AltModifier);
        if (nVirtKey == 0 || (!bShortcut && !m_offeredKeys.count(nVirtKey)))
            return false;
        bool bTaken = false;
        const Qt::KeyboardModifiers modifiers = event.modifiers();
        if (bDown)
        {
            m_offeredKeys.insert(nVirtKey);
            Deliver(hWnd,
                    [nVirtKey, modifiers, &bTaken]
                    {
                        MatchModifiers(modifiers);
                        bTaken = CInput::KeyDown(nVirtKey);
                    });
        }
        else
        {
            m_offeredKeys.erase(nVirtKey);
            Deliver(hWnd, [nVirtKey] { CInput::KeyUp(nVirtKey); });
        }
        return bTaken;
    }
    // Keys go to the window that has the window system's focus, which the widgets follow.
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    const QString strText = event.text();
    Deliver(hWnd,
            [nVirtKey, bDown, modifiers, strText]
            {
                MatchModifiers(modifiers);
                if (nVirtKey != 0)
                {
                    if (bDown)
                        CInput::KeyDown(nVirtKey);
                    else
                        CInput::KeyUp(nVirtKey);
                }
                else if (bDown && strText.size() == 1 && strText[0].unicode() >= 0x20 &&
                         strText[0].unicode() < 0x7F)
                    CInput::TypeChar(static_cast<char>(strText[0].unicode()));
            });
    return true;
}
