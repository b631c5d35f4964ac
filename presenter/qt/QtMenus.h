#pragma once

#include <QList>
#include <QString>

#include "platform/core/CString.h"
#include "platform/core/WinDefs.h"

class QMenu;
class QAction;
class QStyle;

// Menus of the window system as Qt menus. An item's text reads the same in both ("&Open...",
// "&Copy\tCtrl+C": the mnemonic, then the key shown on the right); the command of an item is
// its action's data, 0 for none. No action gets a Qt shortcut: keys are the window system's.
void FillQtMenu(QMenu& menu, HMENU hMenu);
// The command of an action made by FillQtMenu, 0 for an action that is none of them.
UINT CommandOfAction(const QAction* pAction);
void SetActionCommand(QAction& action, UINT nID);
// The action of a command among the actions and their menus, at any depth; null when none.
QAction* FindCommandAction(const QList<QAction*>& actions, UINT nID);
// The part of a command's string before "\n" (the prompt) or after it (the tooltip).
QString CommandPrompt(UINT nID);
QString CommandTip(UINT nID);

// The style of menu bars and menus: mnemonics always underlined, as the platform shows them.
QStyle* QtMenuStyle();
// The mnemonic of a menu text ('F' for "&File"), a null character for none.
QChar MnemonicOf(const QString& strText);
