#pragma once

#include <deque>

#include "platform/core/CString.h"
#include "platform/core/WinDefs.h"

// The strings of a list box, or of a combo box's list, with the one selected index. The
// selection follows its item: inserting or removing items before it moves the index with it,
// removing the item itself leaves nothing selected.
class CItemList
{
public:
    int GetCount() const { return static_cast<int>(m_items.size()); }
    bool IsIndex(int nIndex) const { return nIndex >= 0 && nIndex < GetCount(); }
    // Whether Insert takes the index: an item's, the end, or -1.
    bool IsInsertIndex(int nIndex) const { return nIndex >= -1 && nIndex <= GetCount(); }
    const CString& At(int nIndex) const { return m_items[static_cast<size_t>(nIndex)]; }

    // Appends, or with bSorted places the item after every item that sorts at or before it
    // (letter case ignored). Returns the item's index.
    // The text is taken by value and moved in, so that text made for the call is not copied.
    int Add(CString strItem, bool bSorted);
    // Inserts before nIndex; -1 appends. Returns the index, or -1 when nIndex is out of range.
    int Insert(int nIndex, CString strItem);
    // Returns the number of items left, or -1 when there is no such item.
    int Delete(int nIndex);
    void Reset();

    int GetSelection() const { return m_nSelection; }
    // Selects nIndex, or nothing for an index that names no item. Returns whether it changed.
    bool Select(int nIndex);
    // Whether Select(nIndex) would change the selection.
    bool ChangesSelection(int nIndex) const
    {
        return (IsIndex(nIndex) ? nIndex : -1) != m_nSelection;
    }

    // The first item after nAfter (wrapping round) whose text starts with the character,
    // letter case ignored; -1 when there is none.
    int FindByInitial(char ch, int nAfter) const;
    // What typing a letter into a list picks: FindByInitial after the selection; -1 for a
    // character that is not printable ASCII.
    int FindTyped(unsigned char ch) const;

    // Copies the item's text with its terminating zero into a buffer that the caller sized
    // from the text length. Returns the length, or -1 for no such item or no buffer.
    LRESULT CopyText(int nIndex, char* pBuffer) const;
    // The length of the item's text, or -1 for no such item.
    LRESULT TextLength(int nIndex) const;

private:
    // In blocks rather than one array: a list that grows by a line at each event (the event
    // list of a long session) never moves the lines it has.
    std::deque<CString> m_items;
    int m_nSelection = -1;
};

// The item text and the item index that the item messages carry; no text reads as empty.
inline CString ItemTextOf(LPARAM lParam)
{
    const char* pszText = reinterpret_cast<const char*>(lParam);
    return pszText ? pszText : "";
}

inline int ItemIndexOf(WPARAM wParam)
{
    return static_cast<int>(static_cast<LPARAM>(wParam));
}
