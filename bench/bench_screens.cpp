// Times what start-up and navigation cost: building every screen, and rebuilding one after an unload.
//   QT_QPA_PLATFORM=offscreen build/bench/varnok-bench
#include "app/platform.h"
#include "app/registry.h"
#include "app/widgets.h"
#include "screens/all.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

// Nothing leaves the process while timing.
class QuietShell : public vs::Shell {
public:
    void messageBox(QWidget *, const QString &) override {}
    void end(int) override {}
};

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

void BuildAllScreens(benchmark::State &state) {
    for (auto _ : state) {
        vs::screens().reset();
        // The splash's load handler builds the other thirteen, as at start-up.
        vs::screens().loadHidden(vs::screens().screen("Varnok3splash"));
        QCoreApplication::processEvents();
    }
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BuildAllScreens)->Unit(benchmark::kMillisecond);

void RebuildContentScreen(benchmark::State &state) {
    vs::screens().reset();
    vs::Screen &s = vs::screens().screen("links");
    for (auto _ : state) {
        vs::screens().unload(s);
        vs::screens().loadHidden(s);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the old window goes, as in the event loop
    }
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(RebuildContentScreen)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QuietShell shell;
    vs::platform::setShell(&shell);
    vs::installFontSubstitutes();
    vs::screens().setScreens(vs::allScreens());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    vs::screens().reset();
    return 0;
}
