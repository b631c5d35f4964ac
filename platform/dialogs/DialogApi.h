#pragma once

// The dialog functions: dialog windows made from templates, the dialog class procedure, the
// dialog keys and the end of a modal dialog. CDialog is the object side of them.

#include "platform/core/WinDefs.h"
#include "platform/frames/Resources.h"

class CWnd;

// Messages of the dialog class procedure beyond the standard ones: the default-button ID
// (DM_GETDEFID answers MAKELONG(id, DC_HASDEFID), 0 for none), WM_NEXTDLGCTL (lParam nonzero:
// wParam is the window to focus; else wParam 0 next, nonzero previous tab stop), WM_CLOSE (the
// same as IDCANCEL, so closing a dialog runs its cancel path), WM_SETFOCUS (to the child that
// last had the focus, else the first tab stop).
LRESULT DefDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
// Registers the dialog class (WC_DIALOG) with the window system.
void RegisterDialogClass();

// Dialog units of the template's font to pixels: x * average width / 4, y * height / 8,
// rounded as MulDiv rounds.
RECT DialogUnitsToPixels(const RECT& rcUnits, int nAveCharWidth, int nHeight);
// The same with the dialog window's own font.
BOOL MapDialogRect(HWND hDlg, LPRECT pRect);

enum class EDialogKind
{
    Modeless,
    Modal
};

// Makes the dialog window of a template and its controls, each control with the dialog's font
// and placed below the ones before it (template order is Z-order and Tab order). The window is
// created hidden; ShowDialog and the WM_INITDIALOG that the caller sends come after. pObject,
// when given, is attached from the first message on. A modal dialog is always a pop-up, owned
// by hParent. Returns null when the window cannot be made; a control that cannot be made is
// left out and the dialog stands without it.
HWND CreateDialogWindow(const DialogTemplateDef& dialog, HWND hParent, CWnd* pObject,
                        EDialogKind kind);

// Sends WM_INITDIALOG, shows the dialog when its template asks for it (bShow), and, when
// WM_INITDIALOG answered TRUE, gives a top-level dialog's first tab stop the focus. A child
// dialog never takes the focus on its own: that would steal it from the window that has it.
void InitDialogWindow(HWND hDlg, bool bShow);

// The dialog keys, for a key message whose window is the dialog or lies inside it. Enter
// clicks the focused push button, else sends the default command (IDOK unless DM_SETDEFID
// chose another); Escape sends IDCANCEL; Tab and Shift+Tab move the focus between the visible,
// enabled WS_TABSTOP children in Z-order. A key the focused control asks for (WM_GETDLGCODE)
// is left to it. Key-up messages and every other key are never taken: they reach the focused
// control as they are. Returns TRUE when the message was used.
BOOL IsDialogMessage(HWND hDlg, MSG* pMsg);

// The tab stop after (or before) hCtl among the dialog's direct children, wrapping; the
// first (last) one when hCtl is null or lies outside. Null when there is none.
HWND GetNextDlgTabItem(HWND hDlg, HWND hCtl, BOOL bPrevious);

// Ends the dialog with a result. A modal dialog's loop stops (IsDialogEnded); a modeless
// dialog is hidden, as it is not destroyed by ending it.
BOOL EndDialog(HWND hDlg, int nResult);
// Whether the dialog's loop should stop: EndDialog was called, or the window is gone.
bool IsDialogEnded(HWND hDlg);
// The EndDialog result; -1 while the dialog has not ended or when it is not a dialog.
int GetDialogResult(HWND hDlg);
// Marks a dialog as running modally, so that EndDialog ends its loop instead of hiding it.
void SetDialogModal(HWND hDlg, bool bModal);

// What a person's press on a dialog's button sends: WM_COMMAND (nId, BN_CLICKED) with the
// button's window when there is one. Refused (false, nothing sent) when that button exists but
// is hidden or disabled, as a person cannot press it then.
bool PressDialogButton(HWND hDlg, int nId);
