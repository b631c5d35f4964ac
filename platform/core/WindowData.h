#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <typeinfo>
#include <vector>

#include "platform/core/CString.h"
#include "platform/core/WinDefs.h"

class CWnd;
struct WindowClass;

// Per-window state that a window class keeps for itself (a list's items, a slider's range).
// The class reads it through CWindowSystem::ClassState and changes what the window shows only
// through CWindowSystem::ChangeClassState, which journals the change. What the class keeps for
// its own work and the window does not show (bytes of a character still arriving, the handles
// of its inner windows) is declared mutable and changes through the read view.
class CClassState
{
public:
    virtual ~CClassState() = default;
};

struct PaintOp
{
    enum class EKind
    {
        ExcludeClipRect,
        FillSolidRect
    };
    EKind kind;
    RECT rect;
    COLORREF color = 0;
};

struct WindowData;

// A window's links in the tree, kept apart from its record in a dense array of the window table,
// so that a walk over many windows reads a few bytes of each instead of its large record. Each
// link is the link number of a window (CWindowTable::HandleOfLink gives its handle); 0 is none.
// The sibling list keeps them in step with the records' own pointers.
struct WindowLinks
{
    uint32_t nFirstChild = 0;  // the top child
    uint32_t nNextSibling = 0; // the sibling just below
};

// The children of one window (or the top-level windows), in Z-order, top first: a list linked
// through the windows themselves, so that a window is put on top, at the bottom or after a
// sibling, and taken out, without a search. Each window also carries an order number that
// grows from top to bottom, so that two siblings are ordered without walking between them.
// Read it as a sequence of handles; only the window system changes it.
class SiblingList
{
public:
    class iterator
    {
    public:
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = HWND;
        using difference_type = std::ptrdiff_t;
        using pointer = const HWND*;
        using reference = HWND;

        iterator() = default;
        iterator(const SiblingList* pList, const WindowData* pAt) : m_pList(pList), m_pAt(pAt) {}
        HWND operator*() const;
        iterator& operator++();
        iterator operator++(int)
        {
            iterator old = *this;
            ++*this;
            return old;
        }
        iterator& operator--();
        iterator operator--(int)
        {
            iterator old = *this;
            --*this;
            return old;
        }
        bool operator==(const iterator& other) const { return m_pAt == other.m_pAt; }

    private:
        const SiblingList* m_pList = nullptr;
        const WindowData* m_pAt = nullptr; // null: past the bottom
    };
    using const_iterator = iterator;
    using reverse_iterator = std::reverse_iterator<iterator>;

    iterator begin() const { return iterator(this, m_pFirst); }
    iterator end() const { return iterator(this, nullptr); }
    reverse_iterator rbegin() const { return reverse_iterator(end()); }
    reverse_iterator rend() const { return reverse_iterator(begin()); }
    size_t size() const { return m_nCount; }
    // Grows with every change of the list (a window put in, moved or taken out).
    uint64_t Changes() const { return m_nChanges; }
    bool empty() const { return m_nCount == 0; }
    HWND front() const;
    HWND back() const;
    const WindowData* First() const { return m_pFirst; }
    const WindowData* Last() const { return m_pLast; }
    // A copy, for a caller that changes windows while it goes through them.
    operator std::vector<HWND>() const { return std::vector<HWND>(begin(), end()); }

    void PushFront(WindowData& w);
    void PushBack(WindowData& w);
    // Just below pAfter, which is in this list.
    void InsertAfter(WindowData& pAfter, WindowData& w);
    void Remove(WindowData& w);

private:
    void Renumber();
    // The first window, also in the links of the window whose children these are (found from
    // a member's parent: none for the top-level list).
    void SetFirst(const WindowData& member, WindowData* pFirst);
    // The window below w, also in w's links.
    static void SetNext(WindowData& w, WindowData* pNext);

    WindowData* m_pFirst = nullptr;
    WindowData* m_pLast = nullptr;
    size_t m_nCount = 0;
    uint64_t m_nChanges = 0;
};

// One window's record. What a walk of the tree reads (the handle, the next sibling, the first
// child) and what the paint pass looks at first share the record's first cache line; what sends
// and changes read follows in the second.
struct alignas(64) WindowData
{
    HWND hWnd = nullptr; // null once the window is destroyed
    // The parent's record, for walks up the tree without a lookup: a parent outlives its
    // children, and a window never changes its parent.
    const WindowData* pParentData = nullptr;
    // The neighbours in the parent's list (or the top-level list), and the place in it.
    WindowData* pNextSibling = nullptr;
    SiblingList children; // Z-order, top first
    DWORD dwStyle = 0;
    bool bRedraw = true;
    bool bInvalid = true;
    bool bDestroying = false;
    // In the list of windows the next paint pass looks at.
    bool bPaintQueued = false;
    WindowData* pPrevSibling = nullptr;
    int64_t nSiblingOrder = 0;
    // The window's links in the window table, and the number that names it in other windows'
    // links. A parent's links change through its child's record (pParentData), so they are
    // not const with it.
    WindowLinks* pLinks = nullptr;
    uint32_t nLink = 0;
    // Destroyed but for a child still going: the window ends when its last child has.
    bool bEndsWithLastChild = false;
    CWnd* pObject = nullptr;
    // The dynamic type the object had at the last message, and whether objects of that type
    // handle every message as CWnd itself does (CWindowSystem::RegisterPlainObjectType).
    const std::type_info* pObjectType = nullptr;
    bool bObjectPlain = false;
    const WindowClass* pClass = nullptr;
    DWORD dwExStyle = 0;
    UINT nId = 0;
    RECT rect; // in the parent's client coordinates (screen for top-level)
    HWND hParent = nullptr;
    HWND hOwner = nullptr;
    CString strText;
    HMENU hMenu = nullptr;
    HFONT hFont = nullptr;
    std::unique_ptr<CClassState> pState;
    std::vector<PaintOp> lastPaint; // what the window drew in its last paint pass
    // For a dialog: the child that had the focus last, for the dialog to give it back.
    HWND hDialogFocus = nullptr;
    // The nearest ancestor of a dialog class, which remembers the focus of this window: fixed
    // when the window is made, as its parent and their classes never change.
    WindowData* pDialogAbove = nullptr;
};

inline HWND SiblingList::iterator::operator*() const
{
    return m_pAt->hWnd;
}

inline SiblingList::iterator& SiblingList::iterator::operator++()
{
    m_pAt = m_pAt->pNextSibling;
    return *this;
}

inline SiblingList::iterator& SiblingList::iterator::operator--()
{
    m_pAt = m_pAt ? m_pAt->pPrevSibling : m_pList->m_pLast;
    return *this;
}

inline HWND SiblingList::front() const
{
    return m_pFirst ? m_pFirst->hWnd : nullptr;
}

inline HWND SiblingList::back() const
{
    return m_pLast ? m_pLast->hWnd : nullptr;
}
