#pragma once

#include <QString>

#include "platform/core/IPlatformServices.h"

class CQtPresenter;
class QWidget;

// The platform's services with Qt: the file-open dialog, message boxes, modal dialogs (a nested
// event loop until the dialog has ended), pop-up menus, and navigations (carried out by the web
// view's peer from the window's request). Each one first brings the widgets in line, so the
// person sees what the program has done so far. Installs itself as the window system's
// services while it lives.
class CQtServices : public IPlatformServices
{
public:
    explicit CQtServices(CQtPresenter& presenter);
    ~CQtServices() override;
    CQtServices(const CQtServices&) = delete;
    CQtServices& operator=(const CQtServices&) = delete;

    bool RunFileDialog(const FileDialogRequest& request, CString& strPath) override;
    int ShowMessageBox(HWND hOwner, const CString& strText, const CString& strCaption,
                       UINT nType) override;
    void RunModalDialog(HWND hDialog) override;
    UINT TrackPopupMenu(HMENU hMenu, UINT nFlags, int x, int y, HWND hOwner) override;
    void RequestNavigation(HWND hWebView, const CString& strUrl) override;
    // The font as its widgets draw it: the average width of the 52 letters, rounded as the
    // platform's dialog base units are, and the height of a line.
    FontMetrics MeasureFont(const FontInfo& font) override;

private:
    QWidget* OwnerWidget(HWND hOwner) const;

    CQtPresenter& m_presenter;
    IPlatformServices* m_pPrevious = nullptr;
};

// A filter of the file dialog ("XML files (*.xml)|*.xml|All files (*.*)|*.*||") as Qt's name
// filters ("XML files (*.xml)", "All files (*)"), one per pair; "*.*" is every file.
QStringList QtNameFilters(const CString& strFilter);
