/*
 * Opens a page that asks for devices, location, clipboard, windows and a download, and checks that
 * the guarded page and profile refuse it all. The page comes from a local server, stores each
 * outcome as "granted:" or "refused:" in its results object, and sets its title when a round is
 * over. The test waits for that title, reads the results back by script, and compares them with
 * the requests its own signal handlers recorded. A second test checks the sandbox decision from a
 * table, without opening a page.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <algorithm>
#include <memory>
#include <vector>

#include "presenter/qt/QtWebEngineGuard.h"

namespace
{

// The page asks for everything a page can ask of its host, first by itself and again inside a
// click (some requests need a person's gesture to reach the host at all), and writes down how
// each ended. The title says when all have.
const char kPage[] = R"(<!doctype html>
<html><head><title>asking</title></head>
<body style="margin:0"><div id="area" style="width:400px;height:300px">click</div>
<a id="file" href="/file.bin" download="file.bin">file</a>
<script>
const results = {};
function settle(name, promise) {
  return promise.then(v => { results[name] = "granted:" + v; },
                      e => { results[name] = "refused:" + (e && e.name ? e.name : e); });
}
function asked(name, fn) {
  try { return settle(name, Promise.resolve(fn())); }
  catch (e) { results[name] = "refused:" + e.name; return Promise.resolve(); }
}
function everything(prefix) {
  return Promise.all([
    asked(prefix + "camera", () => navigator.mediaDevices.getUserMedia({video: true}).then(() => "stream")),
    asked(prefix + "microphone", () => navigator.mediaDevices.getUserMedia({audio: true}).then(() => "stream")),
    asked(prefix + "location", () => new Promise((ok, fail) =>
        navigator.geolocation.getCurrentPosition(() => ok("position"),
                                                 e => fail({name: "code" + e.code}),
                                                 {timeout: 5000}))),
    asked(prefix + "notifications", () => Notification.requestPermission().then(p =>
        p === "granted" ? "granted" : Promise.reject({name: p}))),
    asked(prefix + "clipboard-read", () => navigator.clipboard.readText()),
    asked(prefix + "clipboard-write", () => navigator.clipboard.writeText("from the page")),
    asked(prefix + "paste", () => document.execCommand("paste") ? "pasted" : Promise.reject({name: "false"})),
    asked(prefix + "fullscreen", () => document.documentElement.requestFullscreen()),
    asked(prefix + "window", () => {
      const w = window.open("/popup", "_blank");
      if (!w) return Promise.reject({name: "null"});
      return new Promise((ok, fail) => {
        let waited = 0;
        const look = () => w.closed ? fail({name: "closed"})
                         : (waited += 50) > 5000 ? ok("opened") : setTimeout(look, 50);
        look();
      });
    }),
    asked(prefix + "download", () => { document.getElementById("file").click(); return Promise.reject({name: "asked"}); }),
  ]);
}
everything("").then(() => { document.title = "ready"; });
document.getElementById("area").addEventListener("click", () => {
  everything("click-").then(() => { document.title = "done"; });
});
</script></body></html>
)";

// A tiny HTTP server on 127.0.0.1 for the page and the file it tries to download.
class CPageServer
{
public:
    // Port 0 lets the system pick a free port, so test runs side by side do not collide. Url()
    // reads the chosen port back, and is therefore of use only once listening has succeeded.
    CPageServer()
    {
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] { Accept(); });
        m_bListening = m_server.listen(QHostAddress::LocalHost, 0);
    }

    bool IsListening() const { return m_bListening; }
    QUrl Url(const char* pszPath) const
    {
        return QUrl(QString("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(pszPath));
    }
    int FileRequests() const { return m_nFileRequests; }

private:
    // One signal may stand for several waiting connections, hence the loop. A request can arrive
    // in pieces, so each socket has its own buffer, shared with its readyRead handler and kept
    // alive by it. The socket deletes itself once it is disconnected.
    void Accept()
    {
        while (QTcpSocket* pSocket = m_server.nextPendingConnection())
        {
            auto pRequest = std::make_shared<QByteArray>();
            QObject::connect(pSocket, &QTcpSocket::disconnected, pSocket, &QObject::deleteLater);
            QObject::connect(pSocket, &QTcpSocket::readyRead, pSocket,
                             [this, pSocket, pRequest]
                             {
                                 *pRequest += pSocket->readAll();
                                 // The blank line ends the request headers; until it has arrived
                                 // the path might be incomplete.
                                 if (pRequest->contains("\r\n\r\n"))
                                     Answer(*pSocket, *pRequest);
                             });
        }
    }

    void Answer(QTcpSocket& socket, const QByteArray& request)
    {
        // The second word of the request line: "GET /file.bin HTTP/1.1" gives "/file.bin". A
        // request without one gives an empty path, which gets the small page in the last branch,
        // as "/popup" does.
        const QByteArray path = request.split(' ').value(1);
        QByteArray body;
        QByteArray headers = "Content-Type: text/html; charset=utf-8\r\n";
        if (path == "/")
        {
            body = kPage;
        }
        else if (path == "/file.bin")
        {
            ++m_nFileRequests;
            body = QByteArray(4096, 'x');
            headers = "Content-Type: application/octet-stream\r\n"
                      "Content-Disposition: attachment; filename=\"file.bin\"\r\n";
        }
        else
        {
            body = "<!doctype html><title>other</title>";
        }
        socket.write("HTTP/1.1 200 OK\r\n" + headers + "Content-Length: " +
                     QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        // Closes only after the pending bytes are written, so the answer is not cut short.
        socket.disconnectFromHost();
    }

    QTcpServer m_server;
    bool m_bListening = false;
    int m_nFileRequests = 0;
};

// Turns the asynchronous runJavaScript into a plain call by running events until the callback has
// stored its value. After 10 seconds without one it returns "no answer", which lacks the
// "refused:" prefix and so fails the caller's check.
QString Evaluate(QWebEnginePage& page, const QString& strScript)
{
    QString strResult;
    bool bDone = false;
    page.runJavaScript(strScript,
                       [&](const QVariant& value)
                       {
                           strResult = value.toString();
                           bDone = true;
                       });
    if (!QTest::qWaitFor([&] { return bDone; }, 10000))
        return "no answer";
    return strResult;
}

} // namespace

TEST(WebEngineGuard, ThePageRefusesEverythingThatReachesOutsideTheView)
{
    // Declared before the view, so that the server and the download directory outlive the page
    // that uses them.
    CPageServer server;
    ASSERT_TRUE(server.IsListening());
    QTemporaryDir downloads;
    ASSERT_TRUE(downloads.isValid());
    QWebEngineProfile& profile = GuardedWebEngineProfile();
    EXPECT_TRUE(profile.isOffTheRecord());
    // A download that got through would land in this fresh directory, which is checked to be empty
    // at the end.
    profile.setDownloadPath(downloads.path());

    QWebEngineView view;
    view.setPage(NewGuardedWebEnginePage(&view));
    // Taken after the view is constructed, so the view itself is part of the count and any further
    // window would raise it.
    const qsizetype nTopLevel = QApplication::topLevelWidgets().size();
    ASSERT_EQ(view.page()->profile(), &profile);
    view.resize(400, 300);
    view.show();

    // What reached the host, seen beside the guard's own answers.
    std::vector<QWebEnginePage::Feature> asked;
    QObject::connect(view.page(), &QWebEnginePage::featurePermissionRequested, &view,
                     [&](const QUrl&, QWebEnginePage::Feature feature)
                     { asked.push_back(feature); });
    std::vector<QWebEngineDownloadRequest*> downloadsAsked;
    QObject::connect(&profile, &QWebEngineProfile::downloadRequested, &view,
                     [&](QWebEngineDownloadRequest* p) { downloadsAsked.push_back(p); });
    int nNewWindows = 0;
    QObject::connect(view.page(), &QWebEnginePage::newWindowRequested, &view,
                     [&](QWebEngineNewWindowRequest&) { ++nNewWindows; });

    QSignalSpy loaded(view.page(), &QWebEnginePage::loadFinished);
    view.load(server.Url("/"));
    ASSERT_TRUE(loaded.wait(30000));
    // A finished load is not enough, since the requests are still running then. The title changes
    // when the whole round has settled; the location request and the popup check limit themselves
    // to about 5 seconds and run side by side, well within the 20 allowed here.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.title() == "ready"; }, 20000))
        << view.title().toStdString();

    // A person's click on the page, where the requests run again with a gesture behind them.
    QWidget* pInput = view.focusProxy() ? view.focusProxy() : &view;
    // The point lies inside the page's 400 by 300 area, whose click listener repeats the requests
    // and stores them under names such as "click-camera".
    QTest::mouseClick(pInput, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    const bool bClicked = QTest::qWaitFor([&] { return view.title() == "done"; }, 20000);

    // The download is left out because the page rejects that entry itself, whatever the host does;
    // it is judged by the profile's requests further down.
    const QStringList names = {"camera",        "microphone",     "location",
                               "notifications", "clipboard-read", "clipboard-write",
                               "paste",         "fullscreen",     "window"};
    // If the second round did not finish, only the first is read, and the one failure below
    // reports the click instead of a row of missing answers.
    for (const QString& strPrefix : bClicked ? QStringList{"", "click-"} : QStringList{""})
    {
        for (const QString& strName : names)
        {
            // A name the page never stored reads as "unanswered", so a request that was not
            // settled fails too and does not pass as refused.
            const QString strResult =
                Evaluate(*view.page(), "results['" + strPrefix + strName + "'] || 'unanswered'");
            SCOPED_TRACE((strPrefix + strName).toStdString());
            EXPECT_TRUE(strResult.startsWith("refused:")) << strResult.toStdString();
        }
    }
    EXPECT_TRUE(bClicked) << "the click reached the page";
    // The click asked for a new window; none was made.
    EXPECT_GE(nNewWindows, 1);
    EXPECT_EQ(QApplication::topLevelWidgets().size(), nTopLevel);
    EXPECT_EQ(view.page()->findChildren<QWebEnginePage*>().size(), 0);

    // Each download the page asked for was cancelled, and nothing was written. The requests
    // reach the profile once the server has answered, which a loaded machine may delay.
    (void)QTest::qWaitFor(
        [&]
        {
            // The list must not be empty, because all_of is true for an empty one and the wait
            // would end before any download had arrived.
            return !downloadsAsked.empty() &&
                   std::all_of(
                       downloadsAsked.begin(), downloadsAsked.end(),
                       [](const QWebEngineDownloadRequest* p)
                       { return p->state() == QWebEngineDownloadRequest::DownloadCancelled; });
        },
        20000);
    // The result of the wait was dropped, so a download still running after 20 seconds is caught
    // here.
    for (QWebEngineDownloadRequest* pDownload : downloadsAsked)
        EXPECT_EQ(pDownload->state(), QWebEngineDownloadRequest::DownloadCancelled);
    EXPECT_TRUE(
        QDir(downloads.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());

    // The host was asked for these and said no; the page saw the no above.
    for (QWebEnginePage::Feature feature :
         {QWebEnginePage::MediaVideoCapture, QWebEnginePage::MediaAudioCapture,
          QWebEnginePage::Geolocation, QWebEnginePage::Notifications})
        EXPECT_NE(std::find(asked.begin(), asked.end(), feature), asked.end())
            << "feature " << static_cast<int>(feature);
    // Without this, a page whose download never got as far as the profile would pass, as the loop
    // over the downloads would check nothing.
    EXPECT_FALSE(downloadsAsked.empty()) << "the page's download reached the profile";
}

// Being root is passed in as an argument, so both kinds of user are covered whoever runs the test.
TEST(WebEngineGuard, TheSandboxIsOffOnlyForRoot)
{
    struct Case
    {
        const char* pszWhat;
        bool bRoot;
        const char* pszFlags;
        const char* pszExpected;
        bool bDisable;
    };
    // The flags are compared as exact text, so order and spacing count: taking the flag out of
    // "--a --no-sandbox --b" must leave a single space, and for root it is added at the end. In
    // each row bDisable is true exactly when the expected flags contain --no-sandbox.
    const Case cases[] = {
        {"a user keeps the sandbox", false, "", "", false},
        {"a user's no-sandbox flag is dropped", false, "--a --no-sandbox --b", "--a --b", false},
        {"root switches it off", true, "", "--no-sandbox", true},
        {"root keeps other flags", true, "--a", "--a --no-sandbox", true},
        {"root does not repeat the flag", true, "--no-sandbox", "--no-sandbox", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszWhat);
        const WebEngineSandbox sandbox = DecideWebEngineSandbox(c.bRoot, c.pszFlags);
        EXPECT_EQ(sandbox.strChromiumFlags, c.pszExpected);
        EXPECT_EQ(sandbox.bDisable, c.bDisable);
    }
}
