// Scripted clicks through the inspector beside a bare Qt program doing the same clicks without
// painting: n push buttons shown in one window, each click on one of four of them appends a
// numbered line to a list widget, as each click in the program is one line of its event list.
// Both sides run in the same process.
//
// The bare Qt side clicks two ways: a mouse press and release sent to the button with
// QApplication::sendEvent (the same input a person's click is, which the inspector's click
// delivers too), and QAbstractButton::click (the button's own shortcut, which skips the mouse
// events and the pressed look). Its window is shown on the offscreen platform with updates
// switched off, so that no click paints; nothing returns to the event loop while the clock runs.
//
//   bc_bench_qt_clicks DIR [benchmark options]   the definition files go to DIR

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QWidget>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/HeadlessSession.h"
#include "bench/MedianReporter.h"
#include "bench/OffscreenApplication.h"

namespace
{

std::string g_strDirectory;
constexpr int kSizes[] = {200, 1000, 10000};

void Inspector(benchmark::State& state)
{
    HeadlessClicks(state, g_strDirectory);
}

// A window of n push buttons beside a list that gets one numbered line a click.
class CBareClickWindow
{
public:
    explicit CBareClickWindow(int n)
    {
        m_top.resize(900, 700);
        m_pList = new QListWidget(&m_top);
        m_pList->setGeometry(0, 0, 200, 700);
        auto* pSurface = new QWidget(&m_top);
        pSurface->setGeometry(200, 0, 700, 700);
        for (int i = 0; i < n; ++i)
        {
            auto* pButton = new QPushButton(QString("C %1").arg(i), pSurface);
            pButton->setGeometry(8 + (i % 10) * 88, 8 + (i / 10) * 30, 80, 24);
            const QString strName = QString("C%1").arg(i);
            QObject::connect(pButton, &QPushButton::clicked, m_pList,
                             [this, strName]
                             {
                                 m_pList->addItem(QString("%1, %2, Button.Click")
                                                      .arg(m_pList->count() + 1, 4, 10, QChar('0'))
                                                      .arg(strName));
                             });
            if (i < 4)
                m_clicked.push_back(pButton);
        }
        m_top.show();
        QApplication::processEvents();
        m_top.setUpdatesEnabled(false);
    }

    QPushButton* Button(size_t nIndex) const { return m_clicked[nIndex % m_clicked.size()]; }
    int Lines() const { return m_pList->count(); }

private:
    QWidget m_top;
    QListWidget* m_pList = nullptr;
    std::vector<QPushButton*> m_clicked;
};

void SendPressAndRelease(QPushButton* pButton)
{
    const QPointF point = QRectF(pButton->rect()).center();
    const QPointF global = pButton->mapToGlobal(point);
    QMouseEvent press(QEvent::MouseButtonPress, point, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(pButton, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, point, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(pButton, &release);
}

template <void (*pfnClick)(QPushButton*)>
void BareQt(benchmark::State& state)
{
    CBareClickWindow window(static_cast<int>(state.range(0)));
    size_t nNext = 0;
    for (auto _ : state)
        pfnClick(window.Button(nNext++));
    if (window.Lines() != static_cast<int>(nNext))
        state.SkipWithError("a click made no line");
    state.counters["events_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void ClickCall(QPushButton* pButton)
{
    pButton->click();
}

double EventsPerSecond(const benchmark::BenchmarkReporter::Run& run)
{
    auto it = run.counters.find("events_per_s");
    return it == run.counters.end() ? -1.0 : it->second.value;
}

} // namespace

int main(int argc, char** argv)
{
    const char* pszFolder = FolderArgument(argc, argv);
    if (!pszFolder)
        return 2;
    g_strDirectory = pszFolder;
    const std::unique_ptr<QApplication> pApp = MakeOffscreenApplication(argv);
    using Function = void (*)(benchmark::State&);
    const std::pair<const char*, Function> functions[] = {
        {"Inspector", Inspector},
        {"BareQtMouse", BareQt<SendPressAndRelease>},
        {"BareQtClick", BareQt<ClickCall>}};
    for (const auto& [pszName, pfn] : functions)
        RegisterAtSizes(pszName, pfn, kSizes, benchmark::kMicrosecond, kClickWarmUpSeconds);
    CMedianReporter reporter(EventsPerSecond);
    if (!RunBenchmarksAfterFolder(argc, argv, reporter))
        return 1;
    std::printf(
        "\nClicks with n buttons shown: events per second (ratio: the inspector's rate over "
        "the peer's)\n");
    std::printf("%-8s%12s%18s%8s%18s%8s\n", "", "inspector", "Qt press+release", "ratio",
                "Qt click()", "ratio");
    for (int n : kSizes)
    {
        const auto figure = [&reporter, n](const char* pszName)
        { return reporter.FigureOf(std::string(pszName) + '/' + std::to_string(n)); };
        const double dOurs = figure("Inspector");
        const double dMouse = figure("BareQtMouse");
        const double dCall = figure("BareQtClick");
        std::printf("%-8d%12.0f%18.0f%7.2fx%18.0f%7.2fx\n", n, dOurs, dMouse,
                    dMouse > 0 ? dOurs / dMouse : 0.0, dCall, dCall > 0 ? dOurs / dCall : 0.0);
    }
    benchmark::Shutdown();
    return 0;
}
