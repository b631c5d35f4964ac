/*
 * Carries out the platform layer's blocking requests with Qt and translates values both ways: flag
 * bits, filter strings and handles go in as Qt types, and the person's answer comes back as the
 * platform's IDs, a path or a command. File dialogs, message boxes, modal dialogs and pop-up menus
 * run a nested Qt event loop, so timers and input are still handled before the call returns. The
 * presenter supplies the widgets that own the file dialogs and message boxes. It is held by
 * reference and must outlive the service object.
 */
#include "presenter/qt/CQtServices.h"

#include <QApplication>
#include <QEventLoop>
#include <QFontMetrics>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include "platform/core/CWindowSystem.h"
#include "platform/core/WinApi.h"
#include "platform/dialogs/CFileDialog.h"
#include "platform/dialogs/DialogApi.h"
#include "platform/frames/CMenu.h"
#include "presenter/qt/CQtFileDialog.h"
#include "presenter/qt/CQtPeer.h"
#include "presenter/qt/CQtPresenter.h"
#include "presenter/qt/QtMenus.h"

namespace
{
// How often a modal loop looks whether its dialog has ended; the dialog ends inside an input
// call, so the loop sees it at the next look.
constexpr int kModalPollMs = 20;

struct MessageBoxButtons
{
    UINT nType;
    QMessageBox::StandardButtons buttons;
};

// A message box type packs the button set into the low four bits and the icon into the next four:
// 0x34 is 0x04, Yes and No, with 0x30, the warning icon.
constexpr UINT kTypeMask = 0x0F;
constexpr UINT kIconMask = 0xF0;
constexpr UINT kYesNoCancel = 0x03;
constexpr UINT kYesNo = 0x04;
constexpr UINT kIconError = 0x10;
constexpr UINT kIconQuestion = 0x20;
constexpr UINT kIconWarning = 0x30;
constexpr int kIdYes = 6;
constexpr int kIdNo = 7;

const MessageBoxButtons kButtonTable[] = {
    {MB_OK, QMessageBox::Ok},
    {MB_OKCANCEL, QMessageBox::Ok | QMessageBox::Cancel},
    {kYesNoCancel, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel},
    {kYesNo, QMessageBox::Yes | QMessageBox::No},
};

int AnswerOf(int nButton)
{
    switch (nButton)
    {
    case QMessageBox::Cancel:
        return IDCANCEL;
    case QMessageBox::Yes:
        return kIdYes;
    case QMessageBox::No:
        return kIdNo;
    default:
        return IDOK;
    }
}

QMessageBox::Icon IconOf(UINT nType)
{
    switch (nType & kIconMask)
    {
    case kIconError:
        return QMessageBox::Critical;
    case kIconQuestion:
        return QMessageBox::Question;
    case kIconWarning:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// Turns "*.xml; *.*" into "*.xml *", as Qt separates patterns by spaces. A string without any
// pattern gives an empty result, which ends the list in QtNameFilters.
QString QtPattern(const std::string& strPattern)
{
    QStringList patterns;
    for (const QString& strOne : QString::fromStdString(strPattern).split(';', Qt::SkipEmptyParts))
    {
        const QString strTrimmed = strOne.trimmed();
        // Qt takes "*.*" literally and would hide names without a dot, such as "Makefile".
        patterns.push_back(strTrimmed == "*.*" ? QString("*") : strTrimmed);
    }
    return patterns.join(' ');
}
} // namespace

QStringList QtNameFilters(const CString& strFilter)
{
    QStringList parts = QString::fromStdString(strFilter).split('|');
    QStringList filters;
    // Steps over name and pattern pairs; an unpaired last part is ignored. The closing "||" leaves
    // empty parts behind, and the first pair with an empty half ends the list.
    for (int i = 0; i + 1 < parts.size(); i += 2)
    {
        QString strName = parts[i].trimmed();
        const QString strPattern = QtPattern(parts[i + 1].toStdString());
        if (strName.isEmpty() || strPattern.isEmpty())
            break;
        // Qt reads the patterns from the last parentheses of the name; the name's own ones
        // ("(*.*)") would say something else than the pattern does on this system.
        if (strName.endsWith(')'))
        {
            const qsizetype nOpen = strName.lastIndexOf('(');
            // A name that is nothing but parentheses, such as "(*.xml)", is kept, since cutting it
            // would leave no name.
            if (nOpen > 0)
                strName = strName.left(nOpen).trimmed();
        }
        filters.push_back(strName + " (" + strPattern + ")");
    }
    return filters;
}

CQtServices::CQtServices(CQtPresenter& presenter) : m_presenter(presenter)
{
    CWindowSystem& system = CWindowSystem::Instance();
    m_pPrevious = system.Services();
    system.SetServices(this);
}

CQtServices::~CQtServices()
{
    CWindowSystem& system = CWindowSystem::Instance();
    // If other services were installed in the meantime, they stay. The previous ones are put back
    // by plain pointer, so they must still exist then.
    if (system.Services() == this)
        system.SetServices(m_pPrevious);
}

QWidget* CQtServices::OwnerWidget(HWND hOwner) const
{
    // The owner may be a control deep inside a window, so its top-level parent is looked up first.
    // Without a widget for it the active window serves, and without that the dialog has no parent.
    QWidget* pWidget = m_presenter.WidgetOf(hOwner ? ::GetTopLevelParent(hOwner) : nullptr);
    if (!pWidget)
        pWidget = QApplication::activeWindow();
    return pWidget ? pWidget->window() : nullptr;
}

bool CQtServices::RunFileDialog(const FileDialogRequest& request, CString& strPath)
{
    m_presenter.Sync();
    CQtFileDialog::Options options;
    options.strTitle = request.bOpen ? "Open" : "Save As";
    options.nameFilters = QtNameFilters(request.strFilter);
    options.strDefaultSuffix = QString::fromStdString(request.strDefaultExt);
    options.bMustExist = (request.dwFlags & OFN_FILEMUSTEXIST) != 0;
    CQtFileDialog dialog(OwnerWidget(request.hOwner), options);
    // A name with wildcards is a filter, not a file to pick.
    const QString strName = QString::fromStdString(request.strFileName);
    if (!strName.isEmpty() && !strName.contains('*') && !strName.contains('?'))
        dialog.selectFile(strName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    strPath = dialog.selectedFiles().front().toStdString();
    return true;
}

int CQtServices::ShowMessageBox(HWND hOwner, const CString& strText, const CString& strCaption,
                                UINT nType)
{
    m_presenter.Sync();
    // Stays in force for a type that is not in the table, so such a box shows OK alone and answers
    // IDOK.
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    for (const MessageBoxButtons& row : kButtonTable)
    {
        if (row.nType == (nType & kTypeMask))
            buttons = row.buttons;
    }
    QMessageBox box(IconOf(nType), QString::fromStdString(strCaption),
                    QString::fromStdString(strText), buttons, OwnerWidget(hOwner));
    // Otherwise Qt would guess the format and could render a text containing tags as markup.
    box.setTextFormat(Qt::PlainText);
    return AnswerOf(box.exec());
}

void CQtServices::RunModalDialog(HWND hDialog)
{
    m_presenter.Sync();
    QEventLoop loop;
    QTimer poll;
    // The dialog's end sends no signal to this loop, so the timer asks for it. The lambda may hold
    // the loop by reference because both are locals of this call and the timer is destroyed first.
    QObject::connect(&poll, &QTimer::timeout, &loop,
                     [&loop, hDialog]
                     {
                         if (IsDialogEnded(hDialog))
                             loop.quit();
                     });
    poll.start(kModalPollMs);
    // A dialog that has already ended must not start a loop and wait for the first poll.
    if (!IsDialogEnded(hDialog))
        loop.exec(QEventLoop::DialogExec);
    // Brings the widgets in line with the dialog's end before the caller goes on.
    m_presenter.Sync();
}

UINT CQtServices::TrackPopupMenu(HMENU hMenu, UINT, int x, int y, HWND)
{
    m_presenter.Sync();
    QMenu menu;
    FillQtMenu(menu, hMenu);
    const QAction* pChosen = menu.exec(QPoint(x, y));
    const UINT nID = CommandOfAction(pChosen);
    // The menu is asked about the command after the pop-up has closed; one it does not accept is
    // returned as 0.
    return IsMenuCommandChoosable(hMenu, nID) ? nID : 0;
}

FontMetrics CQtServices::MeasureFont(const FontInfo& font)
{
    const QFontMetrics metrics(QtFontOf(font));
    const int nLetters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Halves the width per letter pair, rounding up from one half: 390 pixels give 390 / 26 = 15,
    // then (15 + 1) / 2 = 8, where 390 / 52 would be cut to 7.
    return FontMetrics{(nLetters / 26 + 1) / 2, metrics.height()};
}

void CQtServices::RequestNavigation(HWND, const CString&)
{
    // The request is the window's state, and the journal names the window: its peer loads it
    // when the widgets are brought in line.
}
