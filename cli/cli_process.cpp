#include "cli/cli_process.h"

#include "batch/batch_conversion.h"
#include "cli/german_qt_texts.h"
#include "files/ending_signals.h"
#include "files/open_file_limit.h"
#include "files/standard_streams.h"

namespace rte::cli {

void SetUpCliProcess()
{
    // Before anything opens a file, so that no route file becomes standard
    // output or error.
    OccupyClosedStandardStreams();
    KeepRunningPastFileSizeLimit();
    // For the whole process, so that a run into a folder commits in large
    // groups.
    RaiseOpenFileLimit(kBatchOpenFiles);
    // SIGTERM too: rte-konvert has no event loop that could end instead.
    RemoveTemporariesOnSignals();
}

void SetUpCliApplication(QCoreApplication& app)
{
    LoadGermanQtTexts(app);
}

} // namespace rte::cli
