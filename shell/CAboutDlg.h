#pragma once

#include "platform/dialogs/CDialog.h"

// The About box: dialog template 100, run modally without a parent. It has no handlers and no
// data of its own.
class CAboutDlg : public CDialog
{
public:
    CAboutDlg();
};
