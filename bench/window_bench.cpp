// Opening and converting a route file in the real window (offscreen), until
// the window has painted the result. Run by hand: build/bench/window_bench

#include "window_timing.h"

#include "ui/panes/scintilla_text_pane.h"

namespace {

// Lines of 70 bytes, 13 fields each, CR LF: 100,000 lines make 7 MB.
// Lossy lines lack their last "|", so the window marks every one of them.
QByteArray RouteText(int lines, bool lossy = false)
{
    QByteArray text;
    text.reserve(qsizetype(lines) * 70);
    for (int i = 0; i < lines; ++i) {
        QByteArray line = QByteArray::number(1000000 + i) + "|Wegpunkt|N|48." + QByteArray::number(100000 + i % 900000)
                          + "|11." + QByteArray::number(100000 + i % 700000) + "|520|0|1|Hauptstra\xdf" "e|M\xfcnchen|DE|";
        line = line.leftJustified(65, 'x') + (lossy ? "|x\r\n" : "|x|\r\n");
        text += line;
    }
    return text;
}

void OpenAndConvert(benchmark::State& state)
{
    const int lines = int(state.range(0));
    QTemporaryDir dir;
    const QByteArray text = RouteText(lines, state.range(1) != 0);
    rte_bench::TimeOpen(state, rte_bench::WriteRouteFile(dir, QStringLiteral("Tour.rte"), text),
                        [lines](rte::TMainForm& form) { return form.OutPane().LineCount() == lines; });
    state.counters["MB"] = double(text.size()) / 1e6;
    state.SetBytesProcessed(state.iterations() * text.size());
}
// Second argument 1: every line loses text and is marked.
BENCHMARK(OpenAndConvert)->Args({100'000, 0})->Args({1'000'000, 0})->Args({100'000, 1})->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return rte_bench::RunWindowBenchmarks(argc, argv);
}
