/*
 * Asks the platform services for a file and keeps the answer only if it passes the checks that the
 * flags demand. DoModal packs the constructor's settings into a request, and Accept turns the
 * reply into a full path or an empty string, which counts as a cancel. The name getters cut their
 * results out of the stored path, so they have something to give only after DoModal returned IDOK.
 */
#include "platform/dialogs/CFileDialog.h"

#include <filesystem>
#include <system_error>

#include "platform/core/CInput.h"
#include "platform/core/CWindowSystem.h"
#include "platform/core/IPlatformServices.h"

namespace fs = std::filesystem;

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR pszDefExt, LPCTSTR pszFileName,
                         DWORD dwFlags, LPCTSTR pszFilter, CWnd* pParentWnd)
    : m_bOpenFileDialog(bOpenFileDialog), m_strDefExt(pszDefExt), m_strFileName(pszFileName),
      m_dwFlags(dwFlags), m_strFilter(pszFilter),
      m_hWndOwner(pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr)
{
}

INT_PTR CFileDialog::DoModal()
{
    // Cleared first, so that a cancelled second run does not leave the path of the first.
    m_strPathName.Empty();
    IPlatformServices* pServices = CWindowSystem::Instance().Services();
    if (!pServices)
        return IDCANCEL;
    FileDialogRequest request;
    request.bOpen = m_bOpenFileDialog != FALSE;
    request.strDefaultExt = m_strDefExt;
    request.strFileName = m_strFileName;
    request.dwFlags = m_dwFlags;
    request.strFilter = m_strFilter;
    request.hOwner = m_hWndOwner;
    CString strChosen;
    bool bChosen = false;
    {
        const CInput::CNestedLoop loop;
        bChosen = pServices->RunFileDialog(request, strChosen);
    }
    if (!bChosen)
        return IDCANCEL;
    m_strPathName = Accept(strChosen);
    return m_strPathName.IsEmpty() ? IDCANCEL : IDOK;
}

CString CFileDialog::Accept(const CString& strChosen) const
{
    if (strChosen.IsEmpty())
        return CString();
    std::error_code error;
    // A relative name is resolved against the current directory.
    fs::path path = fs::absolute(fs::path(strChosen.c_str()), error);
    // A path that ends in a slash names no file and is refused.
    if (error || !path.has_filename())
        return CString();
    // A name typed without an extension gets the default one, as the dialog adds it.
    if (!m_strDefExt.IsEmpty() && !path.has_extension())
    {
        // Opening prefers an existing file just as typed: with "txt" as default, "notes" stays
        // "notes" if it exists and otherwise becomes "notes.txt". Saving adds the extension in
        // either case. The checks below then see the final name.
        fs::path withExt = path;
        withExt += "." + m_strDefExt;
        if (!m_bOpenFileDialog || !fs::exists(path, error))
            path = withExt;
    }
    if (m_dwFlags & OFN_FILEMUSTEXIST)
    {
        // A folder is not a file, whatever the person typed.
        if (!fs::exists(path, error) || fs::is_directory(path, error))
            return CString();
    }
    if (m_dwFlags & OFN_PATHMUSTEXIST)
    {
        if (!fs::is_directory(path.parent_path(), error))
            return CString();
    }
    return CString(path.string());
}

CString CFileDialog::GetFileName() const
{
    const size_t nSlash = m_strPathName.find_last_of('/');
    return nSlash == CString::npos ? m_strPathName : CString(m_strPathName.substr(nSlash + 1));
}

CString CFileDialog::GetFileExt() const
{
    const CString strName = GetFileName();
    // The last dot decides, here and in GetFileTitle: "a.tar.gz" has the extension "gz" and the
    // title "a.tar".
    const size_t nDot = strName.find_last_of('.');
    return nDot == CString::npos ? CString() : CString(strName.substr(nDot + 1));
}

CString CFileDialog::GetFileTitle() const
{
    const CString strName = GetFileName();
    const size_t nDot = strName.find_last_of('.');
    return nDot == CString::npos ? strName : CString(strName.substr(0, nDot));
}
