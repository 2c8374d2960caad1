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

#include <malloc.h>
#include <sched.h>
#include <sys/resource.h>

namespace {

// The room counts address space, and each thread of Qt's painting helpers
// (one per processor) and each malloc arena of a thread reserves its own:
// on a machine of many processors that alone would take the room the case
// leaves. Two processors and one arena, as on a small machine.
void AsOnASmallMachine()
{
    cpu_set_t allowed;
    if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
        cpu_set_t two;
        CPU_ZERO(&two);
        for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < 2; ++cpu) {
            if (CPU_ISSET(cpu, &allowed)) {
                CPU_SET(cpu, &two);
                ++taken;
            }
        }
        ::sched_setaffinity(0, sizeof two, &two);
    }
    ::mallopt(M_ARENA_MAX, 1);
}

} // namespace

int main(int argc, char* argv[])
{
    AsOnASmallMachine();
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
