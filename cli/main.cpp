// rte-konvert: converts Velko 4.0/4.1 route files to the Velko 4.2 layout.

#include "cli/backup_command.h"
#include "cli/cli_process.h"
#include "cli/command_line.h"
#include "cli/conversion_job.h"

#include <QCoreApplication>

int main(int argc, char* argv[])
{
    rte::cli::SetUpCliProcess();
    QCoreApplication app(argc, argv);
    rte::cli::SetUpCliApplication(app);
    QCoreApplication::setApplicationName(QStringLiteral("rte-konvert"));
    QCoreApplication::setApplicationVersion(QStringLiteral(RTE_VERSION));

    // Parses the raw argv, not QCoreApplication::arguments(), which would decode file names that
    // have to stay the bytes given.
    const rte::cli::CommandLine commandLine = rte::cli::ReadCommandLine(argc, argv);
    // Asked before run, so a restore goes first whatever run holds, and its own result becomes the
    // exit status.
    if (commandLine.restore)
        return rte::ExitCode(rte::cli::RestoreFromBackup(*commandLine.restore));
    if (!commandLine.run)
        return rte::ExitCode(commandLine.exitStatus);
    return rte::ExitCode(rte::cli::RunConversions(*commandLine.run));
}
