/*
 * Ties the dialog to its template; the window appears at DoModal.
 */
#include "shell/CAboutDlg.h"

#include "resources/ProgramResources.h"

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX, nullptr) {}
