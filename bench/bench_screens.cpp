// Times what start-up and navigation cost: start-up's load of every screen, building every screen, and
// building each afresh after an unload.
//   QT_QPA_PLATFORM=offscreen build/bench/varnok-bench [--benchmark_filter=RebuildScreen/Buildingandunits]
#include "app/engine/registry.h"
#include "app/engine/screenwindow.h"
#include "app/engine/textbox.h"
#include "app/model/look.h"
#include "app/resources/assets.h"
#include "app/startup.h"
#include "app/system/fontconfiguration.h"
#include "app/system/platform.h"
#include "controls/kit.h"
#include "screens/all.h"
#include "screens/varnok3splash.h"
#include "tests/testshell.h"

#include <QApplication>
#include <QImage>
#include <benchmark/benchmark.h>
#include <string>
#include <sys/resource.h>

namespace {

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// Start-up's work before the first window: the splash's load handler loads the other thirteen, but
// only the splash's own widgets are built; the others wait until they are first shown.
void LoadAtStartUp(benchmark::State &state) {
    for (auto _ : state) {
        vs::screens().reset();
        vs::screens().loadHidden(vs::screens().screen<vs::Varnok3splash>());
        QCoreApplication::processEvents();
    }
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(LoadAtStartUp)->Unit(benchmark::kMillisecond);

// Every screen loaded and its widgets built, as if each had been shown once.
void BuildAllScreens(benchmark::State &state) {
    for (auto _ : state) {
        vs::screens().reset();
        vs::screens().loadHidden(vs::screens().screen<vs::Varnok3splash>());
        for (const vs::Registry::Entry &e : vs::allScreens()) {
            vs::Screen &s = vs::screens().screen(e);
            vs::screens().loadHidden(s); // the Find window, which the splash leaves alone
            s.build();
            benchmark::DoNotOptimize(s.window());
        }
        QCoreApplication::processEvents();
    }
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BuildAllScreens)->Unit(benchmark::kMillisecond);

// One screen built afresh as its first showing builds it: widgets, then a first paint that decodes
// its pictures, none of them left over from the round before.
void RebuildScreen(benchmark::State &state, const char *name) {
    vs::screens().reset();
    vs::screens().loadHidden(vs::screens().screen<vs::Varnok3splash>());
    vs::Screen &s = vs::screens().screenNamed(name);
    QImage canvas;
    for (auto _ : state) {
        state.PauseTiming();
        vs::screens().unload(s);
        QCoreApplication::sendPostedEvents(
            nullptr, QEvent::DeferredDelete); // the old window goes, as in the event loop
        vs::assets::releaseSparePictures();
        state.ResumeTiming();
        vs::screens().loadHidden(s);
        s.build();
        QWidget *window = s.window();
        if (canvas.size() != window->size())
            canvas = QImage(window->size(), QImage::Format_ARGB32_Premultiplied);
        window->render(&canvas);
        benchmark::DoNotOptimize(canvas.constBits());
    }
    state.counters["peak_MB"] = peakMegabytes();
}

void registerRebuilds() {
    for (const vs::Registry::Entry &e : vs::allScreens())
        benchmark::RegisterBenchmark((std::string("RebuildScreen/") + e.name).c_str(), RebuildScreen, e.name)
            ->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    vs::fonts::useOwnConfiguration(); // the faces the program itself uses
    QApplication app(argc, argv);
    // No message box waits for a user while timing.
    vs::test::QuietShell shell;
    vs::platform::setShell(&shell);
    vs::installFonts();
    vs::holdScreens(vs::allScreens());
    registerRebuilds();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    vs::screens().reset();
    return 0;
}
