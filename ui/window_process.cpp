#include "ui/window_process.h"

#include "batch/batch_conversion.h"
#include "files/ending_signals.h"
#include "files/open_file_limit.h"
#include "files/standard_streams.h"
#include "ui/application_icon.h"
#include "ui/dialogs/application_title.h"
#include "ui/german_window_texts.h"
#include "ui/no_stored_settings.h"
#include "ui/quit_on_terminate.h"
#include "ui/window_threads.h"

#include <QApplication>

namespace rte {

void SetUpWindowProcess()
{
    // Before anything opens a file, so that no saved route file becomes
    // standard output or error.
    OccupyClosedStandardStreams();
    KeepRunningPastFileSizeLimit();
    // For the whole process, so that the batch dialog's runs commit in
    // large groups.
    RaiseOpenFileLimit(kBatchOpenFiles);
}

void SetUpWindowApplication(QApplication& app)
{
    // Before any dialog reads or writes Qt's stored settings.
    KeepNoStoredSettings();
    UseGermanWindowTexts(app);
    // Both handle SIGTERM, and the one installed last owns it: the loop is
    // then ended as closing the window ends it, and the writers remove their
    // temporaries on the way out. SIGINT, SIGHUP and SIGPIPE keep the first.
    RemoveTemporariesOnSignals();
    QuitOnTerminate(app);
    QApplication::setApplicationName(ApplicationTitle());
    QApplication::setApplicationVersion(QStringLiteral(RTE_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(RTE_APPLICATION_ID));
    QApplication::setWindowIcon(ApplicationIcon());
    KeepQtPaintingThreads();
}

} // namespace rte
