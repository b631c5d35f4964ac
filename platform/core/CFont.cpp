/*
 * Keeps fonts as table entries, with handles that are just numbers used as keys. CreatePointFont
 * adds an entry, Info looks it up, and DeleteObject erases it.
 */
#include "platform/core/CFont.h"

#include "platform/core/CNeverDestroyed.h"

#include <map>
#include <memory>

namespace
{
struct FontTable
{
    std::map<std::uintptr_t, FontInfo> fonts;
    std::map<std::uintptr_t, std::unique_ptr<CFont>> wrappers;
    std::uintptr_t nNext = 0x8000;
};

// Fonts held by objects that outlive static destruction stay valid.
FontTable& Fonts()
{
    static CNeverDestroyed<FontTable> table;
    return *table;
}
} // namespace

CGdiObject::~CGdiObject()
{
    // A temporary wrapper must leave the entry alone, since the font's owner still uses it.
    if (!m_bTemporary)
        DeleteObject();
}

BOOL CGdiObject::DeleteObject()
{
    if (!m_hObject)
        return FALSE;
    const auto value = reinterpret_cast<std::uintptr_t>(m_hObject);
    Fonts().fonts.erase(value);
    m_hObject = nullptr;
    return TRUE;
}

BOOL CFont::CreatePointFont(int nPointSize, LPCTSTR pszFaceName, CDC* pDC)
{
    (void)pDC;
    // Replacing a handle still held would strand its table entry.
    if (m_hObject || nPointSize <= 0)
        return FALSE;
    FontInfo info;
    info.strFace = pszFaceName ? pszFaceName : "";
    info.nPointSizeTenths = nPointSize;
    // The 8-point dialog font averages 6 x 13 pixels a character; other sizes scale with it.
    info.nAveCharWidth = (6 * nPointSize + 40) / 80;
    // Adding 40, half the divisor, rounds to nearest: size 100 (10 points) gives 1340 / 80 = 16.
    info.nHeight = (13 * nPointSize + 40) / 80;
    FontTable& table = Fonts();
    // Numbers only count up, so a deleted font's handle is not given to a later font.
    const std::uintptr_t value = table.nNext++;
    table.fonts[value] = info;
    m_hObject = reinterpret_cast<HGDIOBJ>(value);
    return TRUE;
}

CFont* CFont::FromHandle(HFONT hFont)
{
    if (!hFont)
        return nullptr;
    FontTable& table = Fonts();
    const auto value = HandleValue(hFont);
    // The table keeps the wrapper, so repeated calls for one handle return the same pointer.
    auto& wrapper = table.wrappers[value];
    if (!wrapper)
    {
        wrapper = std::make_unique<CFont>();
        wrapper->m_hObject = hFont;
        wrapper->m_bTemporary = true;
    }
    return wrapper.get();
}

const FontInfo* CFont::Info(HFONT hFont)
{
    const auto it = Fonts().fonts.find(HandleValue(hFont));
    return it == Fonts().fonts.end() ? nullptr : &it->second;
}
