// One key typed at the end of a line of 1 MB in the real window (offscreen),
// until the window has drawn it, and the open of that line. Run by hand:
//   build/bench/long_line_bench
// On a busy machine the CPU times scatter; the instructions of the keys
// alone are steadier (only the keys are counted):
//   valgrind --tool=callgrind --collect-atstart=no
//     build/bench/long_line_bench --benchmark_filter=KeyAtLineEnd/1

#include "window_timing.h"

#include "ui/panes/pane_editor.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

namespace {

constexpr qsizetype kLineBytes = 1 << 20;

enum class LineKind {
    Fields,         // "Wegpunkt|München|48.1371|11.5754|" over and over
    NoBars,         // the same with blanks for the "|"
    RunningNumbers, // "0000001,0000002,...": no piece repeats
};

QByteArray LongLine(LineKind kind)
{
    QByteArray line;
    line.reserve(kLineBytes + 2);
    for (int n = 0; line.size() < kLineBytes; ++n) {
        switch (kind) {
        case LineKind::Fields:
            line += "Wegpunkt|M\xfcnchen|48.1371|11.5754|";
            break;
        case LineKind::NoBars:
            line += "Wegpunkt M\xfcnchen 48.1371 11.5754 ";
            break;
        case LineKind::RunningNumbers:
            line += QByteArray::number(n).rightJustified(7, '0') + ',';
            break;
        }
    }
    return line + "\r\n";
}

QString WriteLongLine(const QTemporaryDir& dir, LineKind kind)
{
    return rte_bench::WriteRouteFile(dir, QStringLiteral("Lang.rte"), LongLine(kind));
}

void OpenLongLine(benchmark::State& state)
{
    QTemporaryDir dir;
    rte_bench::TimeOpen(state, WriteLongLine(dir, LineKind(state.range(0))));
}

void KeyAtLineEnd(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = WriteLongLine(dir, LineKind(state.range(0)));
    auto form = rte_bench::ShownForm();
    if (!form) {
        state.SkipWithError("window not shown");
        return;
    }
    form->OpenFile(path);
    auto* edit = form->findChild<rte::PaneEditor*>(QStringLiteral("inBox"));
    edit->setFocus();
    edit->GoToPosition(edit->LineEnd(0));
    rte_bench::Settle();
    for (auto _ : state) {
        CALLGRIND_TOGGLE_COLLECT;
        QTest::keyClick(edit, Qt::Key_X);
        rte_bench::Settle();
        CALLGRIND_TOGGLE_COLLECT;
    }
}

// 0: a line of fields, 1: without "|", 2: without "|", nothing repeated.
BENCHMARK(OpenLongLine)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(KeyAtLineEnd)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    return rte_bench::RunWindowBenchmarks(argc, argv);
}
