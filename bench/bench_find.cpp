// Times the search: the first search after Ctrl+F, which builds the index, and each later keystroke,
// for a table of queries; and the Find window's own work for a keystroke, list included.
//   QT_QPA_PLATFORM=offscreen build/bench/varnok-bench --benchmark_filter=Find
#include "app/engine/registry.h"
#include "screens/find.h"
#include "screens/findplaces.h"
#include "screens/varnok3main.h"

#include <QApplication>
#include <QLineEdit>
#include <benchmark/benchmark.h>

namespace {

// Cold: the index made from the tables and texts, then the first key's search.
void FindFirstKey(benchmark::State &state) {
    size_t bytes = 0;
    for (auto _ : state) {
        vs::find::Corpus c = vs::find::buildCorpus();
        benchmark::DoNotOptimize(c.index.search(u"d"));
        bytes = c.index.bytes();
    }
    state.counters["index_KiB"] = double(bytes) / 1024.0;
}
BENCHMARK(FindFirstKey)->Unit(benchmark::kMillisecond);

// Warm: one search over the whole corpus, as each later keystroke makes it.
const char *const Queries[] = {
    "d",
    "drak",
    "drakmoor",
    "\"house drakmoor\"",
    "jugernaut",
    "vhorl",
    "ardite world",
    "who leads drakmoor",
    "zzzqx",
    "a b c d e f g h i j k l m n o p",
};
void FindKeystroke(benchmark::State &state) {
    const vs::find::Index &index = vs::find::corpus().index;
    const QString query = QString::fromUtf8(Queries[state.range(0)]);
    size_t results = 0;
    for (auto _ : state)
        results = index.search(query).size();
    state.SetLabel(Queries[state.range(0)]);
    state.counters["results"] = double(results);
}
BENCHMARK(FindKeystroke)->DenseRange(0, std::size(Queries) - 1)->Unit(benchmark::kMicrosecond);

// The window's whole keystroke: the search, the count and the list of results laid out.
void FindWindowKeystroke(benchmark::State &state) {
    vs::screens().reset();
    vs::Screen &find = vs::screens().screen<vs::Find>();
    vs::screens().loadHidden(find);
    auto *field = find.control<QLineEdit>("Text1");
    const QString query = QString::fromUtf8(Queries[state.range(0)]);
    for (auto _ : state) {
        field->setText(query);
        state.PauseTiming();
        field->clear();
        state.ResumeTiming();
    }
    state.SetLabel(Queries[state.range(0)]);
    vs::screens().reset();
}
BENCHMARK(FindWindowKeystroke)->Arg(0)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);

} // namespace
