#pragma once

// What the benchmarks of the real window (offscreen) share: a route file in
// a temporary folder, a fresh window per run, the timed Open until the
// window has laid out and painted, and the program around the benchmarks.

#include "ui/main_form.h"

#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace rte_bench {

// The file's path, empty when it could not be written.
inline QString WriteRouteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

// Null when the window was not shown.
inline std::unique_ptr<rte::TMainForm> ShownForm()
{
    auto form = std::make_unique<rte::TMainForm>();
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get()))
        return nullptr;
    return form;
}

// Layout and paint of what the last step changed.
inline void Settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// Times only the Open of path in a fresh window each run; done tells
// whether the window holds what the run was to give.
inline void TimeOpen(benchmark::State& state, const QString& path,
                     const std::function<bool(rte::TMainForm&)>& done = {})
{
    if (path.isEmpty()) {
        state.SkipWithError("cannot write the route file");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto form = ShownForm();
        if (!form) {
            state.SkipWithError("window not shown");
            return;
        }
        state.ResumeTiming();
        form->OpenFile(path);
        Settle();
        state.PauseTiming();
        if (done && !done(*form))
            state.SkipWithError("conversion incomplete");
        form.reset();
        Settle();
        state.ResumeTiming();
    }
}

// main() of a window benchmark: offscreen unless told otherwise.
inline int RunWindowBenchmarks(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace rte_bench
