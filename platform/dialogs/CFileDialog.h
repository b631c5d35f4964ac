#pragma once

#include "platform/core/CString.h"
#include "platform/core/CWnd.h"

// Flags of the file dialog.
constexpr DWORD OFN_READONLY = 0x00000001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
constexpr DWORD OFN_ALLOWMULTISELECT = 0x00000200;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
constexpr DWORD OFN_EXPLORER = 0x00080000;

// The file-open (or save) dialog. DoModal asks the platform services, which let a person
// choose (or answer from a script); what it answers is checked as the dialog itself checks it:
// with OFN_FILEMUSTEXIST only an existing file counts as chosen, with OFN_PATHMUSTEXIST only a
// path in an existing folder.
class CFileDialog
{
public:
    explicit CFileDialog(BOOL bOpenFileDialog, LPCTSTR pszDefExt = nullptr,
                         LPCTSTR pszFileName = nullptr,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                         LPCTSTR pszFilter = nullptr, CWnd* pParentWnd = nullptr);
    virtual ~CFileDialog() = default;
    CFileDialog(const CFileDialog&) = delete;
    CFileDialog& operator=(const CFileDialog&) = delete;

    // IDOK when a path was chosen, IDCANCEL otherwise (also when there is nobody to ask).
    virtual INT_PTR DoModal();

    // The chosen file: its full path, its name with extension, its extension (no dot), and
    // its name without extension. Empty before a path was chosen.
    CString GetPathName() const { return m_strPathName; }
    CString GetFileName() const;
    CString GetFileExt() const;
    CString GetFileTitle() const;

    BOOL IsOpenDialog() const { return m_bOpenFileDialog; }
    DWORD GetFlags() const { return m_dwFlags; }

private:
    // The path as the dialog accepts it, or empty when it refuses it.
    CString Accept(const CString& strPath) const;

    BOOL m_bOpenFileDialog;
    CString m_strDefExt;
    CString m_strFileName;
    DWORD m_dwFlags;
    CString m_strFilter;
    HWND m_hWndOwner = nullptr;
    CString m_strPathName;
};
