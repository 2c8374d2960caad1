// rte-konvert: converts Velko 4.0/4.1 route files to the Velko 4.2 layout.

#include "cli/command_line.h"
#include "cli/conversion_job.h"
#include "cli/german_qt_texts.h"
#include "files/ending_signals.h"
#include "files/standard_streams.h"

#include <QCoreApplication>

int main(int argc, char* argv[])
{
    // Before anything opens a file, so that no route file becomes standard
    // output or error.
    rte::OccupyClosedStandardStreams();
    rte::KeepRunningPastFileSizeLimit();
    rte::RemoveTemporariesOnSignals();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("rte-konvert"));
    QCoreApplication::setApplicationVersion(QStringLiteral(RTE_VERSION));
    rte::LoadGermanQtTexts(app);

    const rte::cli::CommandLine commandLine = rte::cli::ReadCommandLine(argc, argv);
    if (!commandLine.run)
        return rte::ExitCode(commandLine.exitStatus);
    return rte::ExitCode(rte::cli::RunConversions(*commandLine.run));
}
