// Opening and converting a route file in the real window (offscreen), until
// the window has painted the result. Run by hand: build/bench/window_bench

#include "ui/main_form.h"
#include "ui/panes/pane_editor.h"
#include "ui/panes/scintilla_text_pane.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cstdlib>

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
    const QString path = dir.filePath(QStringLiteral("Tour.rte"));
    const QByteArray text = RouteText(lines, state.range(1) != 0);
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            state.SkipWithError("cannot write the route file");
    }

    for (auto _ : state) {
        state.PauseTiming();
        auto form = std::make_unique<rte::TMainForm>();
        form->show();
        if (!QTest::qWaitForWindowExposed(form.get()))
            state.SkipWithError("window not shown");
        state.ResumeTiming();

        form->OpenFile(path);
        QCoreApplication::processEvents(); // layout and paint of both panes

        state.PauseTiming();
        if (form->OutPane().LineCount() != lines)
            state.SkipWithError("conversion incomplete");
        form.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["MB"] = double(text.size()) / 1e6;
    state.SetBytesProcessed(state.iterations() * text.size());
}
// Second argument 1: every line loses text and is marked.
BENCHMARK(OpenAndConvert)->Args({100'000, 0})->Args({1'000'000, 0})->Args({100'000, 1})->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
