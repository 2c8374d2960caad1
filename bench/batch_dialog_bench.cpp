// How long the window's "Mehrere Dateien umwandeln" takes for a folder of
// route files, how long the window's thread is kept from its events meanwhile,
// and how soon "Abbrechen" stops a run. The real window and dialog, offscreen.
// Run by hand or from bench/batch_bench.sh:
//
//   build/bench/batch_dialog_bench EINGABEORDNER ZIELORDNER [ABBRECHEN_NACH_MS]
//
// Prints one line: nanoseconds of the whole run (adding the folder included),
// the longest pause of the window's thread in milliseconds, and with a
// cancel time the milliseconds from "Abbrechen" to the end of the run.

#include "ui/batch/batch_dialog.h"
#include "ui/batch/batch_file_list.h"
#include "ui/german_window_texts.h"
#include "ui/main_form.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "Aufruf: batch_dialog_bench EINGABEORDNER ZIELORDNER [ABBRECHEN_NACH_MS]\n");
        return 2;
    }
    rte::UseGermanWindowTexts(app);
    const QString target = QString::fromLocal8Bit(argv[2]);
    const int cancelAfter = argc > 3 ? std::atoi(argv[3]) : -1;

    rte::TMainForm form;
    form.show();
    form.findChild<QAction*>(QStringLiteral("batchConvertItem"))->trigger();
    auto* dialog = form.findChild<rte::BatchDialog*>();
    if (!dialog)
        return 1;

    // The window's thread, watched by a timer that should fire every 5 ms.
    QElapsedTimer sinceTick;
    qint64 longestPause = 0;
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        longestPause = std::max(longestPause, sinceTick.restart());
    });

    QElapsedTimer run;
    run.start();
    dialog->ShowWith({rte::NativeFileName::FromBytes(QByteArray(argv[1]))});
    dialog->findChild<QLineEdit*>(QStringLiteral("targetEdit"))->setText(target);
    sinceTick.start();
    watch.start();
    dialog->findChild<QPushButton*>(QStringLiteral("convertButton"))->click();
    QElapsedTimer cancel;
    if (cancelAfter >= 0) {
        QTest::qWait(cancelAfter);
        cancel.start();
        dialog->findChild<QPushButton*>(QStringLiteral("cancelButton"))->click();
    }
    if (!QTest::qWaitFor([dialog] { return !dialog->Running(); }, 24 * 3600 * 1000))
        return 1;
    const qint64 nanoseconds = run.nsecsElapsed();
    watch.stop();

    std::printf("%lld %lld", static_cast<long long>(nanoseconds), static_cast<long long>(longestPause));
    if (cancelAfter >= 0)
        std::printf(" %lld", static_cast<long long>(cancel.elapsed()));
    std::printf("\n");
    return 0;
}
