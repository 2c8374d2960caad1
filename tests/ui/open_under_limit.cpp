// The real window, offscreen, under an address space limit set once it is
// up (as "ulimit -v" would leave it that much room): opens a route file,
// answers an error box as a user would, then opens a small file to show that
// the window still works. Prints what happened, one "key: value" a line.
// Started as a child process by window_memory_test.

#include "dialog_helpers.h"

#include "support/process_memory.h"

#include "ui/main_form.h"
#include "ui/panes/pane_editor.h"
#include "ui/panes/scintilla_text_pane.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>

#include <sys/resource.h>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: open_under_limit LARGE SMALL HEADROOM_MIB\n");
        return 2;
    }
    rte::TMainForm form;
    form.show();
    QApplication::processEvents();

    const long long room = std::atoll(argv[3]) * (1 << 20);
    const long long used = VmSizeBytes();
    const rlimit limit{rlim_t(used + room), rlim_t(used + room)};
    if (used < 0 || ::setrlimit(RLIMIT_AS, &limit) != 0) {
        std::fprintf(stderr, "limit not set\n");
        return 2;
    }

    QString shown = QStringLiteral("-");
    WhenModal<QMessageBox>([&shown](QMessageBox* box) {
        shown = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    form.OpenGivenFile(rte::NativeFileName::FromText(QString::fromLocal8Bit(argv[1])));
    DropPendingAnswers();
    std::printf("Meldung: %s\n", shown.toUtf8().constData());
    std::printf("Oben: %lld\n", (long long)form.InPane().LineCount());
    std::printf("Unten: %lld\n", (long long)form.OutPane().LineCount());

    form.OpenGivenFile(rte::NativeFileName::FromText(QString::fromLocal8Bit(argv[2])));
    std::printf("Danach unten: %lld\n", (long long)form.OutPane().LineCount());
    return 0;
}
