#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/CString.h"
#include "platform/core/WinDefs.h"

class CControlModel;

// The shown models of one surface by name and by control ID, in two flat tables (open
// addressing, probed in a line). A group of a hundred thousand controls is shown and taken
// off as a whole at every switch, so the tables hold no node per model to make, chase and free:
// a lookup reads one or two adjacent slots, and emptying them writes one block of memory.
// Models are never taken out one by one, only all at once.
class CActiveModelIndex
{
public:
    // Room for this many models under each table without growing.
    void Reserve(size_t nModels);
    // The model under its name, in place of any model of that name there before. A model keeps
    // its name while it is shown (names are read from the file).
    void SetName(CControlModel* pModel);
    // The model under the ID, in place of any model there before.
    void SetId(UINT nId, CControlModel* pModel);
    CControlModel* FindName(const CString& strName) const;
    // Starts reading the slot of that name from memory, for a lookup that follows soon: names
    // spread over the table, so each lookup of a large group would otherwise wait for memory.
    void PrefetchName(const CString& strName) const;
    CControlModel* FindId(UINT nId) const;
    void Clear();

private:
    struct NameSlot
    {
        size_t nHash = 0;
        CControlModel* pModel = nullptr; // null: free
    };
    struct IdSlot
    {
        UINT nId = 0;
        CControlModel* pModel = nullptr; // null: free
    };

    static size_t HashOf(const CString& strName);
    // The slot of that name, or the free slot where it would go.
    size_t NameSlotOf(const CString& strName, size_t nHash) const;
    size_t IdSlotOf(UINT nId) const;
    // Makes room for one more entry in each table, rehashing when half full.
    void Grow(size_t nEntries);

    std::vector<NameSlot> m_names; // size 0 or a power of two
    std::vector<IdSlot> m_ids;     // the same size
    size_t m_nNames = 0;
    size_t m_nIds = 0;
};
