#pragma once

#include <QObject>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/CWindowSystem.h"
#include "presenter/qt/CQtPeer.h"
#include "presenter/qt/QtPeerFactory.h"

class QKeyEvent;

// Mirrors the window system's windows into Qt widgets and turns what a person does to the
// widgets into calls of the input API. The window system stays the single source of truth:
// the change journal says which window changed in which aspect, and the peer reads that aspect
// from the window system again.
class CQtPresenter : public QObject
{
    Q_OBJECT

public:
    // Switches the journal on and gives every window that exists already its widget.
    CQtPresenter();
    ~CQtPresenter() override;
    CQtPresenter(const CQtPresenter&) = delete;
    CQtPresenter& operator=(const CQtPresenter&) = delete;

    // Reads the journal and brings the widgets in line with it.
    void Sync();

    // Runs one action of a person (one call of the input API) for the window, then brings the
    // widgets in line, the acted-on one in every aspect, as the widget may have changed itself.
    void Deliver(HWND hWnd, const std::function<void()>& fnInput);

    // Whether the widgets are being brought in line now: what a widget does meanwhile is Qt's
    // answer to the presenter, not a person's action.
    bool IsSyncing() const { return m_bSyncing; }

    // The widget that shows the window, null when there is none.
    QWidget* WidgetOf(HWND hWnd) const;

    // A person moved or resized a widget that the window system places (a top-level window, a
    // child frame): once Qt is back in its loop, the peer tells the window system.
    void ScheduleGeometryReport(HWND hWnd);

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    enum EAspect : unsigned
    {
        kGeometry = 1u << 0,
        kVisibility = 1u << 1,
        kEnabled = 1u << 2,
        kText = 1u << 3,
        kState = 1u << 4,
        kStyle = 1u << 5,
        kFont = 1u << 6,
        kZOrder = 1u << 7,
        kNavigation = 1u << 8,
        kPaint = 1u << 9,
        kAll = (1u << 10) - 1,
    };

    struct PeerEntry
    {
        std::unique_ptr<CQtPeer> pPeer;
        QtPeerMaker pfnMaker = nullptr;
        // The aspects still to bring in line; the handle is in m_dirty while any is.
        unsigned nDirty = 0;
    };

    CQtPeer* PeerOf(HWND hWnd) const;
    PeerEntry* EntryOf(HWND hWnd);
    CQtPeer* EnsurePeer(HWND hWnd);
    void AdoptTree(HWND hWnd);
    std::unique_ptr<CQtPeer> MakePeer(HWND hWnd, QtPeerMaker pfnMaker, QWidget* pParent);
    void RemovePeer(HWND hWnd);
    void ReplacePeer(HWND hWnd, QtPeerMaker pfnMaker);
    // The windows whose peers' widgets stand right in the peer's client widget, oldest first.
    std::vector<HWND> ChildPeersOf(const CQtPeer& peer) const;
    void DisposeWidget(QWidget* pWidget);

    void Note(const JournalEntry& entry);
    void MarkDirty(HWND hWnd, unsigned nAspects);
    void ApplyDirty();
    void Apply(HWND hWnd, unsigned nAspects);
    void Restack(HWND hParent);
    // Whether the peer's widget is a child window's own, sized by the window system alone, so
    // that its children can be told whether they lie inside it.
    static bool PlacesChildrenInSight(const CQtPeer& peer);
    // Whether the widget is repainted follows whether any of it lies inside its parent, when the
    // parent is one whose size the presenter follows; else it is always repainted.
    static void FollowSight(QWidget* pWidget, bool bParentPlaces);
    void SyncFocus();
    void OnQtFocusChanged(QWidget* pNow);

    bool HandleKey(CQtPeer& peer, const QKeyEvent& event);
    // The keys the platform gives the menu bar wherever the focus is: Alt with a menu's
    // mnemonic, F10, and Alt pressed and released alone. True when the menu bar took the key.
    bool HandleMenuKey(const CQtPeer& peer, const QKeyEvent& event);
    static bool IsMenuMnemonicKey(const QKeyEvent& event);
    void ReportGeometries();

    // Why the focus moves while a person's key or click is delivered.
    class CFocusReason
    {
    public:
        CFocusReason(CQtPresenter& presenter, Qt::FocusReason reason)
            : m_presenter(presenter), m_outer(std::exchange(presenter.m_focusReason, reason))
        {
        }
        ~CFocusReason() { m_presenter.m_focusReason = m_outer; }
        CFocusReason(const CFocusReason&) = delete;
        CFocusReason& operator=(const CFocusReason&) = delete;

    private:
        CQtPresenter& m_presenter;
        Qt::FocusReason m_outer;
    };

    // Keyed by handle value; a higher value is a newer window.
    std::unordered_map<std::uintptr_t, PeerEntry> m_peers;
    // The handle of each peer's widget.
    std::unordered_map<const QWidget*, std::uintptr_t> m_byWidget;
    // The handles with aspects to bring in line, each once; applied in handle order, that is in
    // creation order, so parents come before their children.
    std::vector<std::uintptr_t> m_dirty;
    std::set<std::uintptr_t> m_restack;
    // The peers that have commands (menus, toolbar buttons), asked again after each change.
    std::set<std::uintptr_t> m_commandPeers;
    std::set<std::uintptr_t> m_geometryReports;
    // Keys a widget keeps that were offered to the window system's key path first: their
    // release goes there too.
    std::set<UINT> m_offeredKeys;
    // Alt is down and no other key was pressed since.
    bool m_bAltAlone = false;
    Qt::FocusReason m_focusReason = Qt::OtherFocusReason;
    bool m_bFocusDirty = true;
    // A check of Qt's focus against the window system's is queued.
    bool m_bFocusCheckDue = false;
    bool m_bCommandsDirty = true;
    bool m_bSyncing = false;
    // Input calls running now; while one runs, a widget may be inside its own signal.
    int m_nInputDepth = 0;
};
