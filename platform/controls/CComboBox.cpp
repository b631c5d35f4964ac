/*
 * Reads an item's text in two messages, the length first and then the characters.
 */
#include "platform/controls/CComboBox.h"

#include <string>

void CComboBox::GetLBText(int nIndex, CString& strText) const
{
    const LRESULT n = SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(nIndex));
    if (n < 0)
    {
        strText.Empty();
        return;
    }
    std::string buffer(static_cast<size_t>(n) + 1, '\0');
    const LRESULT copied = SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(nIndex),
                                       reinterpret_cast<LPARAM>(buffer.data()));
    // A failed copy gives an empty text; otherwise the cut at n drops the terminating zero.
    buffer.resize(copied < 0 ? 0 : static_cast<size_t>(copied < n ? copied : n));
    strText = std::move(buffer);
}
