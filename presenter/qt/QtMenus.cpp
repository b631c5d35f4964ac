/*
 * Builds Qt menus from the platform's menus and links each command action to its command number.
 * FillQtMenu copies the items recursively and stores the number as a property on the action, where
 * CommandOfAction and FindCommandAction read it back. Prompts and tooltips come from the two
 * halves of one resource string.
 */
#include "presenter/qt/QtMenus.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QProxyStyle>

#include "platform/frames/CFrameWnd.h"
#include "platform/frames/CMenu.h"
#include "platform/frames/Resources.h"
#include "presenter/qt/QtSharedStyle.h"

namespace
{
constexpr const char* kCommandProperty = "brindlecoveCommand";
constexpr int kMaxDepth = 16;

class CMenuStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption* pOption, const QWidget* pWidget,
                  QStyleHintReturn* pReturn) const override
    {
        if (hint == SH_UnderlineShortcut)
            return 1;
        return QProxyStyle::styleHint(hint, pOption, pWidget, pReturn);
    }
};

void Fill(QMenu& menu, HMENU hMenu, int nDepth)
{
    // Depths 0 to 16 are filled and a deeper submenu stays empty, which also ends the recursion if
    // a menu contains itself.
    if (nDepth > kMaxDepth)
        return;
    menu.setStyle(QtMenuStyle());
    for (const MenuItemInfo& item : GetMenuItems(hMenu))
    {
        if (item.bSeparator)
        {
            menu.addSeparator();
            continue;
        }
        const QString strText = QString::fromStdString(item.strText);
        if (item.hSubMenu)
        {
            QMenu* pSub = menu.addMenu(strText);
            pSub->setEnabled(item.bEnabled);
            Fill(*pSub, item.hSubMenu, nDepth + 1);
            continue;
        }
        QAction* pAction = menu.addAction(strText);
        SetActionCommand(*pAction, item.nId);
        pAction->setEnabled(item.bEnabled);
        // Checkable must come before checked, or Qt ignores the tick. An unchecked item stays
        // uncheckable, so a click cannot tick it.
        pAction->setCheckable(item.bChecked);
        pAction->setChecked(item.bChecked);
        pAction->setStatusTip(CommandPrompt(item.nId));
    }
}

// With "Open XML file\nOpen", part 0 is "Open XML file" and part 1 is "Open". An unknown string
// gives an empty result.
QString PartOfCommandString(UINT nID, int nPart)
{
    CString strFull;
    if (!CResources::Instance().LoadString(nID, strFull))
        return QString();
    CString strPart;
    AfxExtractSubString(strPart, strFull.c_str(), nPart);
    return QString::fromStdString(strPart);
}
} // namespace

// Adds to what the menu already holds; nothing is cleared first.
void FillQtMenu(QMenu& menu, HMENU hMenu)
{
    Fill(menu, hMenu, 0);
}

UINT CommandOfAction(const QAction* pAction)
{
    if (!pAction)
        return 0;
    const QVariant value = pAction->property(kCommandProperty);
    return value.isValid() ? value.toUInt() : 0;
}

// Depth first, in menu order: a submenu is searched before the actions after it, and the first
// match wins.
QAction* FindCommandAction(const QList<QAction*>& actions, UINT nID)
{
    for (QAction* pAction : actions)
    {
        if (CommandOfAction(pAction) == nID)
            return pAction;
        if (QMenu* pMenu = pAction->menu())
            if (QAction* pFound = FindCommandAction(pMenu->actions(), nID))
                return pFound;
    }
    return nullptr;
}

void SetActionCommand(QAction& action, UINT nID)
{
    action.setProperty(kCommandProperty, nID);
}

QString CommandPrompt(UINT nID)
{
    return PartOfCommandString(nID, 0);
}

QString CommandTip(UINT nID)
{
    return PartOfCommandString(nID, 1);
}

QStyle* QtMenuStyle()
{
    return SharedStyle<CMenuStyle>();
}

QChar MnemonicOf(const QString& strText)
{
    for (qsizetype i = 0; i + 1 < strText.size(); ++i)
    {
        if (strText[i] != '&')
            continue;
        if (strText[i + 1] != '&')
            return strText[i + 1].toUpper();
        // Skips both halves of "&&", a literal ampersand: "A && &B" gives 'B'. A lone "&" at the
        // end gives none.
        ++i;
    }
    return QChar();
}
