// What a fresh file dialog per run costs: made, shown on a folder of route
// files, closed and destroyed, offscreen. Run by hand:
//   build/bench/dialog_bench

#include "ui/german_window_texts.h"
#include "ui/dialogs/route_file_dialog.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

namespace {

// Points to the folder that main owns; main sets it before the benchmarks run, and they only read
// it.
QTemporaryDir* Folder = nullptr;

void BM_MakeDialog(benchmark::State& state)
{
    for (auto _ : state) {
        auto* dialog = rte::NewOpenDialog(nullptr);
        benchmark::DoNotOptimize(dialog);
        delete dialog;
    }
}
BENCHMARK(BM_MakeDialog)->Unit(benchmark::kMillisecond);

void BM_ShowDialogOnFolder(benchmark::State& state)
{
    // Each round pays for a new dialog, its listing of the folder and its destruction, so nothing
    // is carried over in a dialog kept from the round before.
    for (auto _ : state) {
        auto* dialog = rte::NewOpenDialog(nullptr);
        dialog->setDirectory(Folder->path());
        dialog->show();
        if (!QTest::qWaitForWindowExposed(dialog))
            state.SkipWithError("dialog not shown");
        // Handles what is already queued once the window is exposed, so that this work counts in
        // the round too.
        QCoreApplication::processEvents();
        dialog->reject();
        delete dialog;
    }
}
BENCHMARK(BM_ShowDialogOnFolder)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    rte::UseGermanWindowTexts(app);
    QTemporaryDir folder;
    Folder = &folder;
    // Tour0.rte to Tour199.rte, each with one short line: the dialog has names to list, and the
    // size of the files plays no part.
    for (int i = 0; i < 200; ++i) {
        QFile file(folder.filePath(QStringLiteral("Tour%1.rte").arg(i)));
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        file.write("a|b|c|\r\n");
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
