/*
 * Limits what web pages can do outside their view and decides the engine's sandbox before it
 * starts. PrepareQtWebEngine comes first and changes process-wide state: two environment variables
 * and an application attribute. Pages made later by NewGuardedWebEnginePage share one profile,
 * which cancels downloads and switches features off, while the page itself refuses requests as
 * they arrive. UseGuardedContextMenu is applied to a view separately and trims its menu to match.
 */
#include "presenter/qt/QtWebEngineGuard.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QMenu>
#include <QWebEngineDownloadRequest>
#include <QWebEngineFileSystemAccessRequest>
#include <QWebEngineFullScreenRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineQuotaRequest>
#include <QWebEngineRegisterProtocolHandlerRequest>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <cstdlib>
#include <sstream>

namespace
{

constexpr const char kNoSandbox[] = "--no-sandbox";

// Puts a space before every flag but the first, so the result has no leading or trailing blank.
void AppendFlag(std::string& strFlags, const std::string& strFlag)
{
    if (!strFlags.empty())
        strFlags += ' ';
    strFlags += strFlag;
}

// A page that opens nothing of its own: a new window, tab or dialog window a page asks for
// (window.open, target="_blank") is not made.
class CGuardedWebEnginePage : public QWebEnginePage
{
public:
    CGuardedWebEnginePage(QWebEngineProfile* pProfile, QObject* pParent)
        : QWebEnginePage(pProfile, pParent)
    {
        // These requests arrive as signals and each needs an explicit answer. The page is also the
        // context object, so the connections end with it.
        QObject::connect(this, &QWebEnginePage::featurePermissionRequested, this,
                         [this](const QUrl& origin, QWebEnginePage::Feature feature)
                         { setFeaturePermission(origin, feature, PermissionDeniedByUser); });
        QObject::connect(this, &QWebEnginePage::fullScreenRequested, this,
                         [](QWebEngineFullScreenRequest request) { request.reject(); });
        QObject::connect(this, &QWebEnginePage::registerProtocolHandlerRequested, this,
                         [](QWebEngineRegisterProtocolHandlerRequest request)
                         { request.reject(); });
        QObject::connect(this, &QWebEnginePage::fileSystemAccessRequested, this,
                         [](QWebEngineFileSystemAccessRequest request) { request.reject(); });
        // Qt marks this signal deprecated; the warning is silenced for this one connection.
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        QObject::connect(this, &QWebEnginePage::quotaRequested, this,
                         [](QWebEngineQuotaRequest request) { request.reject(); });
        QT_WARNING_POP
    }

protected:
    // A null page tells the engine that no window was made, so the request is dropped.
    QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }
};

QWebEngineProfile* MakeProfile()
{
    // A profile without a storage name is off the record: cookies, cache, local storage and
    // history live in memory only and end with it. Owned by the application, which outlives
    // every view and so every page.
    auto* pProfile = new QWebEngineProfile(QCoreApplication::instance());
    pProfile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    pProfile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    pProfile->setSpellCheckEnabled(false);
    // Cancelled at the profile, so it covers downloads from every page that uses it, however they
    // were started.
    QObject::connect(pProfile, &QWebEngineProfile::downloadRequested, pProfile,
                     [](QWebEngineDownloadRequest* pDownload) { pDownload->cancel(); });

    // Settings on the profile are the defaults of its pages, so a page that sets nothing itself
    // has these features off.
    QWebEngineSettings* pSettings = pProfile->settings();
    pSettings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    pSettings->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
    pSettings->setAttribute(QWebEngineSettings::JavascriptCanPaste, false);
    pSettings->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, false);
    pSettings->setAttribute(QWebEngineSettings::ScreenCaptureEnabled, false);
    pSettings->setAttribute(QWebEngineSettings::AllowWindowActivationFromJavaScript, false);
    pSettings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    pSettings->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
    return pProfile;
}

} // namespace

QWebEngineProfile& GuardedWebEngineProfile()
{
    // The static pointer is set once. The application owns the profile, so the reference must not
    // be used after the application is gone.
    static QWebEngineProfile* const pProfile = MakeProfile();
    return *pProfile;
}

QWebEnginePage* NewGuardedWebEnginePage(QObject* pParent)
{
    return new CGuardedWebEnginePage(&GuardedWebEngineProfile(), pParent);
}

void UseGuardedContextMenu(QWebEngineView& view)
{
    // The engine asks once its page has decided on a menu; a policy of Qt's own would also
    // answer the context-menu events Qt makes itself, which come without the page's request.
    view.setContextMenuPolicy(Qt::CustomContextMenu);
    // The view is both sender and context object, so the captured pointer is not used after the
    // view is destroyed.
    QObject::connect(&view, &QWidget::customContextMenuRequested, &view,
                     [pView = &view](const QPoint& pos)
                     {
                         // Null when the page has made no menu request; then no menu is shown.
                         if (!pView->lastContextMenuRequest())
                             return;
                         QMenu* pMenu = pView->createStandardContextMenu();
                         if (!pMenu)
                             return;
                         // popup() returns at once, so the menu cannot be deleted here; it deletes
                         // itself when it closes.
                         pMenu->setAttribute(Qt::WA_DeleteOnClose);
                         for (const QWebEnginePage::WebAction action :
                              {QWebEnginePage::SavePage, QWebEnginePage::DownloadLinkToDisk,
                               QWebEnginePage::DownloadImageToDisk,
                               QWebEnginePage::DownloadMediaToDisk, QWebEnginePage::ViewSource,
                               QWebEnginePage::InspectElement, QWebEnginePage::OpenLinkInNewTab,
                               QWebEnginePage::OpenLinkInNewWindow,
                               QWebEnginePage::OpenLinkInNewBackgroundTab})
                             pMenu->removeAction(pView->pageAction(action));
                         // A separator left at either end, or next to another, separates nothing.
                         const QList<QAction*> actions = pMenu->actions();
                         // Holds the last entry kept. The loop runs over a copy of the list, so
                         // removing entries does not disturb it. Back, separator, separator, Copy,
                         // separator becomes Back, separator, Copy, separator, and the check after
                         // the loop takes the last one.
                         QAction* pPrevious = nullptr;
                         for (QAction* pAction : actions)
                         {
                             if (pAction->isSeparator() && (!pPrevious || pPrevious->isSeparator()))
                                 pMenu->removeAction(pAction);
                             else
                                 pPrevious = pAction;
                         }
                         if (pPrevious && pPrevious->isSeparator())
                             pMenu->removeAction(pPrevious);
                         pMenu->popup(pView->mapToGlobal(pos));
                     });
}

// Depends on its arguments alone and leaves the environment untouched. With "--no-sandbox --a", a
// normal user gets "--a" and root gets "--a --no-sandbox".
WebEngineSandbox DecideWebEngineSandbox(bool bRoot, const std::string& strFlags)
{
    WebEngineSandbox result;
    result.bDisable = bRoot;
    std::istringstream words(strFlags);
    for (std::string strWord; words >> strWord;)
    {
        // Dropped for root too, since it is added once at the end; this way it never appears
        // twice.
        if (strWord == kNoSandbox)
            continue;
        AppendFlag(result.strChromiumFlags, strWord);
    }
    if (bRoot)
        AppendFlag(result.strChromiumFlags, kNoSandbox);
    return result;
}

void PrepareQtWebEngine()
{
    // Null when the variable is not set, hence the empty string below. The decision copies the
    // text before setenv or unsetenv can change what this points to.
    const char* pszFlags = std::getenv("QTWEBENGINE_CHROMIUM_FLAGS");
    const WebEngineSandbox sandbox =
        DecideWebEngineSandbox(::geteuid() == 0, pszFlags ? pszFlags : "");
    // With no flags left, the variable is removed rather than set to an empty value.
    if (sandbox.strChromiumFlags.empty())
        ::unsetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    else
        ::setenv("QTWEBENGINE_CHROMIUM_FLAGS", sandbox.strChromiumFlags.c_str(), 1);
    // Both branches write, so a value inherited from the parent process does not decide: it is
    // overwritten for root and removed for anyone else.
    if (sandbox.bDisable)
        ::setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
    else
        ::unsetenv("QTWEBENGINE_DISABLE_SANDBOX");
    // The web engine shares its OpenGL contexts with the widgets.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}
