#include "platform/core/CWindowSystem.h"

#include <algorithm>

#include "platform/core/CWnd.h"

CWindowSystem::CWindowSystem()
{
    WindowClass wc;
    wc.strName = kDefaultWndClass;
    wc.pfnProc = &::DefWindowProc;
    RegisterClass(wc);
    RegisterPlainObjectType<CWnd>();
}

// Made before the program's other static objects, which may use it (an application object
// registers its window classes, for one): the priority runs this initializer ahead of every
// one that has none, in whichever file it stands.
CNeverDestroyed<CWindowSystem> CWindowSystem::s_system __attribute__((init_priority(101)));

bool CWindowSystem::RegisterClass(const WindowClass& wc)
{
    return m_classes.emplace(wc.strName, wc).second;
}

const WindowClass* CWindowSystem::FindClass(const CString& strName) const
{
    auto it = m_classes.find(strName);
    return it == m_classes.end() ? nullptr : &it->second;
}

void CWindowSystem::RegisterHostedClass(const CString& strClassId, const CString& strWindowClass)
{
    m_hostedClasses[strClassId] = strWindowClass;
}

const char* CWindowSystem::HostedClass(const char* pszClassId) const
{
    auto it = m_hostedClasses.find(pszClassId ? pszClassId : "");
    return it == m_hostedClasses.end() ? nullptr : it->second.c_str();
}

HWND CWindowSystem::CreateWindowEx(DWORD dwExStyle, const char* pszClass, const char* pszName,
                                   DWORD dwStyle, int x, int y, int cx, int cy, HWND hParent,
                                   UINT nIdOrMenu, LPVOID lpParam, CWnd* pObject,
                                   bool* pbObjectAttached)
{
    if (pbObjectAttached)
        *pbObjectAttached = false;
    const WindowClass* pClass = FindClass(pszClass ? pszClass : "");
    if (!pClass)
        return nullptr;
    const bool bChild = (dwStyle & WS_CHILD) != 0;
    if (bChild && !IsWindow(hParent))
        return nullptr;
    if (hParent && !IsWindow(hParent))
        return nullptr;
    if (m_windows.Full())
        return nullptr;

    WindowData& created = m_windows.Add();
    const HWND hWnd = created.hWnd;
    created.pClass = pClass;
    created.dwStyle = dwStyle;
    created.dwExStyle = dwExStyle;
    created.rect =
        RECT{x, y, AddCoordinates(x, std::max(cx, 0)), AddCoordinates(y, std::max(cy, 0))};
    created.strText = pszName ? pszName : "";
    if (bChild)
    {
        created.hParent = hParent;
        WindowData* pParent = Mutable(hParent);
        created.pParentData = pParent;
        created.pDialogAbove = pParent->pClass->bIsDialog ? pParent : pParent->pDialogAbove;
        created.nId = nIdOrMenu;
    }
    else
    {
        created.hOwner = hParent;
        created.hMenu = HandleFromValue<HMENU>(nIdOrMenu);
    }
    created.pObject = pObject;
    // A new window starts on top of its siblings.
    SiblingsOf(created).PushFront(created);
    // A new window has never been painted.
    QueuePaint(created);
    if (pObject)
        pObject->m_hWnd = hWnd;
    if (pbObjectAttached)
        *pbObjectAttached = pObject != nullptr;
    Record(EChange::Created, hWnd);

    CREATESTRUCT cs;
    cs.lpCreateParams = lpParam;
    cs.hMenu = HandleFromValue<HMENU>(nIdOrMenu);
    cs.hwndParent = hParent;
    cs.x = x;
    cs.y = y;
    cs.cx = cx;
    cs.cy = cy;
    cs.style = static_cast<LONG>(dwStyle);
    cs.lpszName = pszName;
    cs.lpszClass = pClass->strName.c_str();
    cs.dwExStyle = dwExStyle;
    if (!SendMessage(hWnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)) ||
        SendMessage(hWnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1)
    {
        DestroyWindow(hWnd);
        return nullptr;
    }
    if (!IsWindow(hWnd))
        return nullptr;

    RECT client;
    ::GetClientRect(hWnd, &client);
    SendMessage(hWnd, WM_SIZE, 0, MAKELPARAM(client.right, client.bottom));
    if (IsWindow(hWnd))
        SendMessage(hWnd, WM_MOVE, 0, MAKELPARAM(x, y));
    return IsWindow(hWnd) ? hWnd : nullptr;
}

// A child's parent outlives it (children are destroyed first), so the parent is always there.
SiblingList& CWindowSystem::SiblingsOf(const WindowData& w)
{
    if (!w.hParent)
        return m_topLevel;
    WindowData* pParent = Mutable(w.hParent);
    assert(pParent && "a child window's parent exists");
    return pParent->children;
}

void CWindowSystem::RemoveFromParent(WindowData& w)
{
    SiblingsOf(w).Remove(w);
}

BOOL CWindowSystem::DestroyWindow(HWND hWnd)
{
    WindowData* w = Mutable(hWnd);
    if (!w || w->bDestroying)
        return FALSE;

    // The focus leaves the subtree while everything in it still exists.
    if (m_hFocus && (m_hFocus == hWnd || ::IsChild(hWnd, m_hFocus)))
    {
        const HWND hOld = m_hFocus;
        m_hFocus = nullptr;
        Record(EChange::Focus, nullptr);
        SendMessage(hOld, WM_KILLFOCUS, 0, 0);
        w = Mutable(hWnd);
        if (!w || w->bDestroying)
            return TRUE;
    }
    if (w->dwStyle & WS_VISIBLE)
    {
        NoteVisibilityChange(*w);
        w->dwStyle &= ~WS_VISIBLE;
        Record(EChange::Visibility, hWnd);
    }
    DestroyTree(hWnd);
    return TRUE;
}

void CWindowSystem::DestroyTree(HWND hWnd)
{
    WindowData* w = Mutable(hWnd);
    if (!w || w->bDestroying)
        return;
    ++m_nOrderChanges;
    w->bDestroying = true;
    SendMessage(hWnd, WM_DESTROY, 0, 0);

    // Children go before their parent is gone; each child is finished (its object told)
    // before the next one starts.
    DestroyChildren(hWnd);

    SendMessage(hWnd, WM_NCDESTROY, 0, 0);
    w = Mutable(hWnd);
    if (!w)
        return;
    // A child whose own destruction, further up the stack, destroyed this window is still
    // there: this window ends after it, as a parent outlives its children.
    if (!w->children.empty())
    {
        w->bEndsWithLastChild = true;
        return;
    }
    EndWindow(*w);
}

// Top first, skipping those whose destruction has begun further up the stack, and also those
// made meanwhile.
void CWindowSystem::DestroyChildren(HWND hWnd)
{
    for (;;)
    {
        const WindowData* w = Find(hWnd);
        const WindowData* pChild = w ? w->children.First() : nullptr;
        while (pChild && pChild->bDestroying)
            pChild = pChild->pNextSibling;
        if (!pChild)
            return;
        DestroyTree(pChild->hWnd);
    }
}

void CWindowSystem::EndWindow(WindowData& w)
{
    const HWND hWnd = w.hWnd;
    const HWND hParent = w.hParent;
    if (m_hFocus == hWnd)
        m_hFocus = nullptr;
    CWnd* pObject = w.pObject;
    w.pObject = nullptr;
    RemoveFromParent(w);
    m_childIds.erase(HandleValue(hWnd));
    auto temp = m_temporary.find(HandleValue(hWnd));
    if (temp != m_temporary.end())
        temp->second->m_hWnd = nullptr;
    Record(EChange::Destroyed, hWnd);
    m_windows.Remove(w);
    if (pObject)
    {
        pObject->m_hWnd = nullptr;
        pObject->PostNcDestroy();
    }
    WindowData* pParent = Mutable(hParent);
    if (pParent && pParent->bEndsWithLastChild && pParent->children.empty())
        EndWindow(*pParent);
}

void CWindowSystem::AttachObject(HWND hWnd, CWnd* pObject)
{
    if (WindowData* w = Mutable(hWnd))
        w->pObject = pObject;
}

CWnd* CWindowSystem::ObjectOf(HWND hWnd) const
{
    const WindowData* w = Find(hWnd);
    return w ? w->pObject : nullptr;
}

LRESULT CWindowSystem::SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    WindowData* w = Mutable(hWnd);
    if (!w)
        return 0;
    assert(w->pClass && "every window has its class");
    // Taken off again however the receiver returns.
    class CScope
    {
    public:
        CScope(const Dispatch*& pTop, const Dispatch& dispatch) : m_pTop(pTop)
        {
            m_pTop = &dispatch;
        }
        ~CScope() { m_pTop = m_pTop->pOuter; }
        CScope(const CScope&) = delete;
        CScope& operator=(const CScope&) = delete;

    private:
        const Dispatch*& m_pTop;
    };
    const Dispatch dispatch{MSG{hWnd, message, wParam, lParam}, m_pDispatching};
    const CScope scope(m_pDispatching, dispatch);
    if (CWnd* pObject = w->pObject)
    {
        // An object that adds nothing to any message (a control wrapper) would only pass it
        // on to the class through its handlers.
        if (!HasPlainObject(*w, *pObject))
            return pObject->WindowProc(message, wParam, lParam);
        return CWnd::AnswerOfPlainObject(message,
                                         w->pClass->pfnProc(hWnd, message, wParam, lParam));
    }
    return w->pClass->pfnProc(hWnd, message, wParam, lParam);
}

void CWindowSystem::RegisterPlainObjectType(const std::type_info& type)
{
    if (std::find(m_plainObjectTypes.begin(), m_plainObjectTypes.end(), &type) ==
        m_plainObjectTypes.end())
        m_plainObjectTypes.push_back(&type);
}

bool CWindowSystem::NotePlainObjectType(WindowData& w, const std::type_info& type)
{
    w.pObjectType = &type;
    w.bObjectPlain = std::any_of(m_plainObjectTypes.begin(), m_plainObjectTypes.end(),
                                 [&type](const std::type_info* p) { return *p == type; });
    return w.bObjectPlain;
}

BOOL CWindowSystem::PostMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!IsWindow(hWnd))
        return FALSE;
    m_queue.push_back(MSG{hWnd, message, wParam, lParam});
    return TRUE;
}

void CWindowSystem::PostQuitMessage(int nExitCode)
{
    m_bQuit = true;
    m_nQuitCode = nExitCode;
}

void CWindowSystem::Pump()
{
    // Handling a message or painting may post or invalidate again; the bound keeps a window
    // that invalidates itself in every paint from spinning for ever.
    for (int round = 0; round < 64; ++round)
    {
        while (!m_queue.empty())
        {
            const MSG msg = m_queue.front();
            m_queue.pop_front();
            // A destroyed window's messages are dropped: its handle is never valid again.
            if (IsWindow(msg.hwnd))
                SendMessage(msg.hwnd, msg.message, msg.wParam, msg.lParam);
        }
        PaintPending();
        if (m_queue.empty())
            break;
    }
    Idle();
}

int CWindowSystem::RunMessageLoop(const std::function<bool()>& pfnStop)
{
    m_bQuit = false;
    while (!m_bQuit && !(pfnStop && pfnStop()) && !m_queue.empty())
        Pump();
    return m_nQuitCode;
}

HWND CWindowSystem::SetFocus(HWND hWnd)
{
    if (hWnd && !IsWindow(hWnd))
        return nullptr;
    const HWND hOld = m_hFocus;
    if (hOld == hWnd)
        return hOld;
    m_hFocus = hWnd;
    Record(EChange::Focus, hWnd);
    if (hWnd)
        RememberDialogFocus(hWnd);
    if (hOld && IsWindow(hOld))
        SendMessage(hOld, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hWnd), 0);
    // A kill-focus handler may have moved the focus on; then that move stands.
    if (hWnd && m_hFocus == hWnd && IsWindow(hWnd))
        SendMessage(hWnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(hOld), 0);
    return hOld;
}

void CWindowSystem::RememberDialogFocus(HWND hFocus)
{
    const WindowData* w = Find(hFocus);
    for (WindowData* a = w ? w->pDialogAbove : nullptr; a; a = a->pDialogAbove)
        a->hDialogFocus = hFocus;
}

HWND CWindowSystem::DialogFocusMemory(HWND hDialog) const
{
    const WindowData* w = Find(hDialog);
    return w ? w->hDialogFocus : nullptr;
}

void CWindowSystem::Invalidate(HWND hWnd, bool bChildren)
{
    WindowData* w = Mutable(hWnd);
    if (!w)
        return;
    w->bInvalid = true;
    QueuePaint(*w);
    if (bChildren)
    {
        for (HWND hChild : w->children)
            Invalidate(hChild, true);
    }
}

std::vector<PaintOp>* CWindowSystem::PaintRecord(HDC hDC)
{
    for (const auto& [dc, hPainted] : m_paintingDC)
    {
        if (dc == HandleValue(hDC))
        {
            WindowData* w = Mutable(hPainted);
            assert(w && "a window being painted exists");
            return w ? &w->lastPaint : nullptr;
        }
    }
    return nullptr;
}

HDC CWindowSystem::PaintingDC(HWND hWnd) const
{
    for (const auto& [dc, hPainted] : m_paintingDC)
    {
        if (hPainted == hWnd)
            return HandleFromValue<HDC>(dc);
    }
    return nullptr;
}

void CWindowSystem::PaintWindow(HWND hWnd)
{
    WindowData* w = Mutable(hWnd);
    if (!w || PaintingDC(hWnd))
        return;
    w->bInvalid = false;
    w->lastPaint.clear();
    const std::uintptr_t dc = m_nNextDC++;
    // Nothing would hear of the two messages but the default procedure (the buttons of a
    // click, the event list's new line), so the window is painted as it is.
    if (w->pClass->bDrawsNothing && (!w->pObject || HasPlainObject(*w, *w->pObject)))
    {
        Record(EChange::Painted, hWnd);
        return;
    }
    m_paintingDC.emplace_back(dc, hWnd);
    SendMessage(hWnd, WM_ERASEBKGND, dc, 0);
    SendMessage(hWnd, WM_PAINT, 0, 0);
    // A paint run inside this one has ended before it, so this one's entry is the last.
    assert(m_paintingDC.back() == (std::pair<std::uintptr_t, HWND>(dc, hWnd)));
    m_paintingDC.pop_back();
    if (IsWindow(hWnd))
        Record(EChange::Painted, hWnd);
}

void CWindowSystem::QueuePaint(WindowData& w)
{
    if (w.bPaintQueued)
        return;
    w.bPaintQueued = true;
    m_paintQueue.push_back(w.hWnd);
}

void CWindowSystem::QueueInvalidBelow(WindowData& w)
{
    std::vector<const WindowData*> stack{&w};
    while (!stack.empty())
    {
        const WindowData* p = stack.back();
        stack.pop_back();
        for (const WindowData* c = p->children.First(); c; c = c->pNextSibling)
        {
            if (c->bInvalid)
                QueuePaint(*Mutable(c->hWnd));
            stack.push_back(c);
        }
    }
}

void CWindowSystem::NoteVisibilityChange(const WindowData& w)
{
    ++m_nVisibilityChanges;
    if (m_nPaintPasses > 0)
        m_visibleAtPassStart.emplace(HandleValue(w.hWnd), (w.dwStyle & WS_VISIBLE) != 0);
}

bool CWindowSystem::VisibleAtPassStart(const WindowData& w) const
{
    for (const WindowData* p = &w; p; p = p->pParentData)
    {
        const auto it = m_visibleAtPassStart.find(HandleValue(p->hWnd));
        if (!(it != m_visibleAtPassStart.end() ? it->second : (p->dwStyle & WS_VISIBLE) != 0))
            return false;
    }
    return true;
}

namespace
{
// A window's place in a paint pass: the order numbers from its top-level window down to its
// parent (the prefix, kept once for all the children of one parent in a buffer of the pass, in
// the order a walk up the tree finds them: the parent's first, the top-level window's last),
// then its own.
struct PaintPlace
{
    const WindowData* pParent = nullptr;
    size_t nPrefixAt = 0;
    size_t nPrefixLength = 0;
    int64_t nOrder = 0;
    // Which look at the queue found it: places found in one look agree on every prefix.
    unsigned nTake = 0;
};

struct PendingPaint
{
    PaintPlace place;
    HWND hWnd = nullptr;
    // The count of visibility changes when the window was found shown with its ancestors:
    // while it stands, the window still is.
    uint64_t nShownAt = 0;
};

// Whether a comes before b in the walk: children of one parent found in one look compare by
// their own order numbers, anything else by the whole sequence of numbers.
bool Before(const std::vector<int64_t>& prefixes, const PaintPlace& a, const PaintPlace& b)
{
    if (a.pParent == b.pParent && a.nTake == b.nTake)
        return a.nOrder < b.nOrder;
    // The numbers at depth i below the top-level window, read from the end of each prefix.
    const int64_t* pEndA = prefixes.data() + a.nPrefixAt + a.nPrefixLength;
    const int64_t* pEndB = prefixes.data() + b.nPrefixAt + b.nPrefixLength;
    const auto at = [](const int64_t* pEnd, size_t i)
    { return *(pEnd - 1 - static_cast<std::ptrdiff_t>(i)); };
    const size_t n = std::min(a.nPrefixLength, b.nPrefixLength);
    for (size_t i = 0; i < n; ++i)
    {
        if (at(pEndA, i) != at(pEndB, i))
            return at(pEndA, i) < at(pEndB, i);
    }
    // One prefix ends first: there the window's own number stands against the other's next.
    if (a.nPrefixLength == b.nPrefixLength)
        return a.nOrder < b.nOrder;
    if (a.nPrefixLength < b.nPrefixLength)
        return a.nOrder <= at(pEndB, n);
    return at(pEndA, n) < b.nOrder;
}

// Whether the window and all its ancestors have WS_VISIBLE, as IsWindowVisible answers, from
// a record at hand.
bool ShownWithAncestors(const WindowData* w)
{
    for (; w; w = w->pParentData)
    {
        if (!(w->dwStyle & WS_VISIBLE))
            return false;
    }
    return true;
}

// Sorts what consists of a few runs already in order in a few passes: the runs are merged in
// pairs until one is left.
template <class T, class TLess>
void SortByRuns(std::vector<T>& items, const TLess& less)
{
    // Most passes find one run (a few windows of one click, a group shown top to bottom).
    if (std::is_sorted(items.begin(), items.end(), less))
        return;
    // A few windows (those of one click) are put in place one by one, without the buffers
    // that merging takes.
    constexpr size_t kFewItems = 16;
    if (items.size() <= kFewItems)
    {
        for (size_t i = 1; i < items.size(); ++i)
        {
            T item = items[i];
            size_t j = i;
            for (; j > 0 && less(item, items[j - 1]); --j)
                items[j] = items[j - 1];
            items[j] = item;
        }
        return;
    }
    std::vector<size_t> starts{0};
    for (size_t i = 1; i < items.size(); ++i)
    {
        if (less(items[i], items[i - 1]))
            starts.push_back(i);
    }
    starts.push_back(items.size());
    const auto at = [&items](size_t i) { return items.begin() + static_cast<std::ptrdiff_t>(i); };
    while (starts.size() > 2)
    {
        std::vector<size_t> merged{0};
        for (size_t r = 0; r + 1 < starts.size(); r += 2)
        {
            if (r + 2 < starts.size())
                std::inplace_merge(at(starts[r]), at(starts[r + 1]), at(starts[r + 2]), less);
            merged.push_back(starts[std::min(r + 2, starts.size() - 1)]);
        }
        starts.swap(merged);
    }
}
} // namespace

struct CWindowSystem::ParentPlace
{
    const WindowData* pParent = nullptr;
    HWND hParent = nullptr;
    uint64_t nOrderChangesAt = 0;
    uint64_t nVisibilityChangesAt = 0;
    bool bShown = false;
    std::vector<int64_t> orders; // the parent's first, its top-level window's last
};

const CWindowSystem::ParentPlace& CWindowSystem::PlaceOfParent(const WindowData& parent)
{
    // A click repaints windows of the same two or three parents pass after pass; their places
    // hold while no window moved, went, showed or hid. The handle tells a record that a new
    // window took over from the one kept.
    constexpr size_t kPlacesKept = 4;
    for (const std::unique_ptr<ParentPlace>& pPlace : m_parentPlaces)
    {
        if (pPlace->pParent == &parent && pPlace->hParent == parent.hWnd &&
            pPlace->nOrderChangesAt == m_nOrderChanges &&
            pPlace->nVisibilityChangesAt == m_nVisibilityChanges)
            return *pPlace;
    }
    if (m_parentPlaces.size() < kPlacesKept)
        m_parentPlaces.push_back(std::make_unique<ParentPlace>());
    ParentPlace& place = *m_parentPlaces[m_nNextParentPlace++ % m_parentPlaces.size()];
    place.pParent = &parent;
    place.hParent = parent.hWnd;
    place.nOrderChangesAt = m_nOrderChanges;
    place.nVisibilityChangesAt = m_nVisibilityChanges;
    place.bShown = true;
    place.orders.clear();
    for (const WindowData* p = &parent; p; p = p->pParentData)
    {
        place.bShown = place.bShown && (p->dwStyle & WS_VISIBLE) != 0;
        place.orders.push_back(p->nSiblingOrder);
    }
    return place;
}

struct CWindowSystem::PaintScratch
{
    std::vector<int64_t> prefixes;
    std::vector<PendingPaint> ordered;
    std::vector<PendingPaint> late;
    std::vector<PendingPaint> found;
    std::vector<HWND> deferred;
    std::vector<HWND> queued;
};

CWindowSystem::~CWindowSystem() = default;

// A pass paints, in the order of a walk of the windows visible when it begins (top-level
// windows first to last, each window before its children, children top first), every window
// that is invalid, drawn and visible when the walk reaches it; a window that a paint
// invalidates is painted in the same pass when the walk has not reached it yet. Only the
// windows invalidated since the last pass are looked at: a window that is hidden or not drawn
// is shown, or drawn again, only through a change that invalidates it anew.
//
// The windows found at the start mostly stand in walk order already (a group is shown top to
// bottom), so they are put in order by merging the runs they form, and taken in turn; those
// that paints invalidate later wait on a heap beside them.
void CWindowSystem::PaintPending()
{
    if (m_paintQueue.empty())
        return;
    // The records of the windows are asked for a few windows ahead, so that a pass over a large
    // group does not wait for memory at each one.
    constexpr size_t kPaintAhead = 8;
    // The pass works in buffers kept from the last pass at its depth (a paint may run a pass
    // of its own), so that a pass after each click allocates nothing.
    const size_t nDepth = static_cast<size_t>(m_nPaintPasses);
    if (nDepth == m_paintScratch.size())
        m_paintScratch.push_back(std::make_unique<PaintScratch>());
    PaintScratch& scratch = *m_paintScratch[nDepth];
    std::vector<int64_t>& prefixes = scratch.prefixes;
    std::vector<PendingPaint>& ordered = scratch.ordered;
    std::vector<PendingPaint>& late = scratch.late;
    std::vector<PendingPaint>& found = scratch.found;
    std::vector<HWND>& deferred = scratch.deferred;
    std::vector<HWND>& queued = scratch.queued;
    prefixes.clear();
    ordered.clear();
    late.clear();
    found.clear();
    deferred.clear();
    size_t nNext = 0;
    const auto before = [&prefixes](const PendingPaint& a, const PendingPaint& b)
    { return Before(prefixes, a.place, b.place); };
    const auto after = [&before](const PendingPaint& a, const PendingPaint& b)
    { return before(b, a); };
    // What waits for the next pass: windows the walk has passed, made during the pass or
    // hidden when it began. They stay queued (in deferred).
    const std::uintptr_t nFirstNewHandle = m_windows.NextHandleValue();
    PaintPlace reached;
    bool bReachedAny = false;
    unsigned nTake = 0;
    ++m_nPaintPasses;
    const auto take = [&]()
    {
        queued.clear();
        queued.swap(m_paintQueue);
        ++nTake;
        // Nothing runs while the queue is looked at, so what is found about one parent holds
        // for all its children in this look.
        bool bKnowsParent = false;
        const WindowData* pLastParent = nullptr;
        bool bLastParentShown = false;
        size_t nLastPrefixAt = 0;
        size_t nLastPrefixLength = 0;
        // The first look puts what it finds in walk order at once; later ones on the heap.
        std::vector<PendingPaint>& out = nTake == 1 ? ordered : found;
        for (size_t i = 0; i < queued.size(); ++i)
        {
            if (i + kPaintAhead < queued.size())
                m_windows.Prefetch(queued[i + kPaintAhead]);
            const HWND h = queued[i];
            WindowData* w = Mutable(h);
            if (!w)
                continue;
            const WindowData* pParent = w->pParentData;
            if (!bKnowsParent || pParent != pLastParent)
            {
                bKnowsParent = true;
                pLastParent = pParent;
                bLastParentShown = true;
                nLastPrefixAt = prefixes.size();
                if (pParent)
                {
                    const ParentPlace& place = PlaceOfParent(*pParent);
                    bLastParentShown = place.bShown;
                    prefixes.insert(prefixes.end(), place.orders.begin(), place.orders.end());
                }
                nLastPrefixLength = prefixes.size() - nLastPrefixAt;
            }
            if (!w->bInvalid || !w->bRedraw || !(w->dwStyle & WS_VISIBLE) || !bLastParentShown)
            {
                w->bPaintQueued = false;
                continue;
            }
            // Written in place field by field: a copy of a record just put together on the
            // stack would wait for its stores to land.
            PendingPaint& pending = out.emplace_back();
            pending.place.pParent = pParent;
            pending.place.nPrefixAt = nLastPrefixAt;
            pending.place.nPrefixLength = nLastPrefixLength;
            pending.place.nOrder = w->nSiblingOrder;
            pending.place.nTake = nTake;
            pending.hWnd = h;
            pending.nShownAt = m_nVisibilityChanges;
            if (nTake > 1 && (HandleValue(h) >= nFirstNewHandle ||
                              (bReachedAny && !Before(prefixes, reached, pending.place)) ||
                              !VisibleAtPassStart(*w)))
            {
                out.pop_back();
                deferred.push_back(h);
            }
        }
        if (nTake == 1)
            SortByRuns(ordered, before);
        else
        {
            for (const PendingPaint& pending : found)
            {
                late.push_back(pending);
                std::push_heap(late.begin(), late.end(), after);
            }
        }
        found.clear();
    };
    take();
    while (nNext < ordered.size() || !late.empty())
    {
        PendingPaint next;
        if (!late.empty() && (nNext == ordered.size() || before(late.front(), ordered[nNext])))
        {
            std::pop_heap(late.begin(), late.end(), after);
            next = late.back();
            late.pop_back();
        }
        else
            next = ordered[nNext++];
        if (nNext + kPaintAhead < ordered.size())
            m_windows.Prefetch(ordered[nNext + kPaintAhead].hWnd);
        WindowData* w = Mutable(next.hWnd);
        if (!w)
            continue;
        w->bPaintQueued = false;
        if (!w->bInvalid || !w->bRedraw ||
            (next.nShownAt != m_nVisibilityChanges && !ShownWithAncestors(w)))
            continue;
        reached = next.place;
        bReachedAny = true;
        PaintWindow(next.hWnd);
        if (!m_paintQueue.empty())
            take();
    }
    // Clearing an empty map still wipes all its buckets, which a pass over a large group
    // left many of.
    if (--m_nPaintPasses == 0 && !m_visibleAtPassStart.empty())
        m_visibleAtPassStart.clear();
    m_paintQueue.insert(m_paintQueue.end(), deferred.begin(), deferred.end());
}

void CWindowSystem::Idle()
{
    m_temporary.clear();
}

void CWindowSystem::AddTemporaryObject(HWND hWnd, std::unique_ptr<CWnd> pObject)
{
    m_temporary[HandleValue(hWnd)] = std::move(pObject);
}

CWnd* CWindowSystem::FindTemporaryObject(HWND hWnd) const
{
    auto it = m_temporary.find(HandleValue(hWnd));
    return it == m_temporary.end() ? nullptr : it->second.get();
}

void CWindowSystem::Record(EChange kind, HWND hWnd)
{
    if (m_bJournal)
        m_journal.push_back(JournalEntry{kind, hWnd});
}

std::vector<JournalEntry> CWindowSystem::TakeJournal()
{
    std::vector<JournalEntry> out;
    out.swap(m_journal);
    return out;
}

RECT CWindowSystem::NonClientInsets(const WindowData& w) const
{
    // Fixed non-client sizes, so that every run gives the same rectangles.
    constexpr int kCaption = 20;
    constexpr int kMenuBar = 20;
    int edge = 0;
    int top = 0;
    if ((w.dwStyle & WS_CAPTION) == WS_CAPTION)
    {
        edge = (w.dwStyle & WS_THICKFRAME) ? 4 : 3;
        top = kCaption;
    }
    else if (w.dwStyle & WS_THICKFRAME)
        edge = 4;
    else if (w.dwStyle & WS_DLGFRAME)
        edge = 3;
    else if (w.dwStyle & WS_BORDER)
        edge = 1;
    if (w.dwExStyle & WS_EX_CLIENTEDGE)
        edge += 2;
    if (!(w.dwStyle & WS_CHILD) && w.hMenu)
        top += kMenuBar;
    return RECT{edge, edge + top, edge, edge};
}

POINT CWindowSystem::ClientOriginOnScreen(HWND hWnd) const
{
    const WindowData* w = Find(hWnd);
    return w ? ClientOriginOnScreen(*w) : POINT{};
}

POINT CWindowSystem::ClientOriginOnScreen(const WindowData& w) const
{
    POINT origin{w.rect.left, w.rect.top};
    if (w.hParent && w.pParentData)
    {
        const POINT parent = ClientOriginOnScreen(*w.pParentData);
        origin.x = AddCoordinates(origin.x, parent.x);
        origin.y = AddCoordinates(origin.y, parent.y);
    }
    const RECT insets = NonClientInsets(w);
    origin.x = AddCoordinates(origin.x, insets.left);
    origin.y = AddCoordinates(origin.y, insets.top);
    return origin;
}

void CWindowSystem::PlaceInZOrder(HWND hWnd, HWND hInsertAfter)
{
    const WindowData* w = Find(hWnd);
    if (!w || hInsertAfter == hWnd)
        return;
    WindowData& moved = *Mutable(hWnd);
    ++m_nOrderChanges;
    SiblingList& siblings = SiblingsOf(moved);
    siblings.Remove(moved);
    // A handle that is no sibling (HWND_TOPMOST among them) puts the window on top.
    WindowData* pAfter = nullptr;
    if (hInsertAfter != HWND_TOP && hInsertAfter != HWND_BOTTOM)
    {
        pAfter = Mutable(hInsertAfter);
        if (pAfter && pAfter->hParent != moved.hParent)
            pAfter = nullptr;
    }
    if (hInsertAfter == HWND_BOTTOM)
        siblings.PushBack(moved);
    else if (pAfter)
        siblings.InsertAfter(*pAfter, moved);
    else
        siblings.PushFront(moved);
    Record(EChange::ZOrder, hWnd);
}

HWND CWindowSystem::ChildWithId(HWND hParent, UINT nId)
{
    const WindowData* w = Find(hParent);
    if (!w)
        return nullptr;
    // A few children are looked through; many are looked up in an index of their IDs, made
    // again after the list has changed, so that a dialog's keys on a surface of many controls
    // do not walk them all at every press.
    constexpr size_t kChildrenLookedThrough = 32;
    if (w->children.size() <= kChildrenLookedThrough)
    {
        for (const WindowData* c = w->children.First(); c; c = c->pNextSibling)
        {
            if (c->nId == nId)
                return c->hWnd;
        }
        return nullptr;
    }
    auto [it, bMade] = m_childIds.try_emplace(HandleValue(hParent));
    ChildIds& ids = it->second;
    if (bMade || ids.nChanges != w->children.Changes())
    {
        ids.top.clear();
        ids.nChanges = w->children.Changes();
        for (const WindowData* c = w->children.First(); c; c = c->pNextSibling)
            ids.top.emplace(c->nId, c->hWnd);
    }
    const auto found = ids.top.find(nId);
    return found == ids.top.end() ? nullptr : found->second;
}

bool CWindowSystem::SetText(HWND hWnd, const CString& strText)
{
    WindowData* w = Mutable(hWnd);
    if (!w || w->strText == strText)
        return false;
    w->strText = strText;
    Record(EChange::Text, hWnd);
    Invalidate(hWnd);
    return true;
}

bool CWindowSystem::SetStyle(HWND hWnd, DWORD dwStyle)
{
    WindowData* w = Mutable(hWnd);
    if (!w || w->dwStyle == dwStyle)
        return false;
    const bool bShown = (dwStyle & WS_VISIBLE) && !(w->dwStyle & WS_VISIBLE);
    if ((dwStyle ^ w->dwStyle) & WS_VISIBLE)
        NoteVisibilityChange(*w);
    w->dwStyle = dwStyle;
    Record(EChange::Style, hWnd);
    Invalidate(hWnd);
    // Invalid windows below that a pass let go of while they were hidden can paint now.
    if (bShown)
        QueueInvalidBelow(*w);
    return true;
}

bool CWindowSystem::SetExStyle(HWND hWnd, DWORD dwExStyle)
{
    WindowData* w = Mutable(hWnd);
    if (!w || w->dwExStyle == dwExStyle)
        return false;
    w->dwExStyle = dwExStyle;
    Record(EChange::Style, hWnd);
    Invalidate(hWnd);
    return true;
}

bool CWindowSystem::SetVisible(HWND hWnd, bool bVisible)
{
    WindowData* w = Mutable(hWnd);
    if (!w || ((w->dwStyle & WS_VISIBLE) != 0) == bVisible)
        return false;
    NoteVisibilityChange(*w);
    if (bVisible)
        w->dwStyle |= WS_VISIBLE;
    else
        w->dwStyle &= ~WS_VISIBLE;
    Record(EChange::Visibility, hWnd);
    // What the window covered or uncovered in its parent paints again.
    Invalidate(hWnd, true);
    if (w->hParent)
        Invalidate(w->hParent);
    return true;
}

bool CWindowSystem::SetEnabled(HWND hWnd, bool bEnabled)
{
    WindowData* w = Mutable(hWnd);
    if (!w || ((w->dwStyle & WS_DISABLED) == 0) == bEnabled)
        return false;
    if (bEnabled)
        w->dwStyle &= ~WS_DISABLED;
    else
        w->dwStyle |= WS_DISABLED;
    Record(EChange::Enabled, hWnd);
    Invalidate(hWnd);
    return true;
}

bool CWindowSystem::SetRect(HWND hWnd, const RECT& rect)
{
    WindowData* w = Mutable(hWnd);
    if (!w || w->rect == rect)
        return false;
    w->rect = rect;
    Record(EChange::Geometry, hWnd);
    Invalidate(hWnd, true);
    if (w->hParent)
        Invalidate(w->hParent);
    return true;
}

void CWindowSystem::SetFont(HWND hWnd, HFONT hFont, bool bRepaint)
{
    WindowData* w = Mutable(hWnd);
    if (!w)
        return;
    w->hFont = hFont;
    Record(EChange::Font, hWnd);
    if (bRepaint)
        Invalidate(hWnd);
}

void CWindowSystem::SetRedraw(HWND hWnd, bool bRedraw)
{
    WindowData* w = Mutable(hWnd);
    if (!w)
        return;
    w->bRedraw = bRedraw;
    Record(EChange::Redraw, hWnd);
    if (bRedraw)
        Invalidate(hWnd, true);
}

void CWindowSystem::Validate(HWND hWnd)
{
    if (WindowData* w = Mutable(hWnd))
        w->bInvalid = false;
}

bool CWindowSystem::SetMenu(HWND hWnd, HMENU hMenu)
{
    WindowData* w = Mutable(hWnd);
    if (!w || w->hMenu == hMenu)
        return false;
    w->hMenu = hMenu;
    Record(EChange::Style, hWnd);
    Invalidate(hWnd, true);
    return true;
}

void CWindowSystem::MenuChanged(HWND hWnd)
{
    if (IsWindow(hWnd))
        Record(EChange::Style, hWnd);
}

void CWindowSystem::StateChanged(HWND hWnd, EChange kind)
{
    if (!IsWindow(hWnd))
        return;
    Record(kind, hWnd);
    Invalidate(hWnd);
}
