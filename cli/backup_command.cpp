/*
 * Writes a file's backup back into it and turns the outcome into one told line and an exit status;
 * a Failure thrown on the way ends here, not at the caller.
 */
#include "cli/backup_command.h"

#include "cli/messages.h"
#include "files/backup_restore.h"
#include "text/failure.h"
#include "text/native_file_name.h"

namespace rte::cli {

ExitStatus RestoreFromBackup(const QByteArray& file)
{
    const NativeFileName name = NativeFileName::FromBytes(file);
    try {
        const QByteArray backup = RestoreBackup(name);
        Tell(MessageWithPeriod(RestoredLine(name.shown, ShownFileName(backup))));
        return ExitStatus::Success;
    } catch (const Failure& failure) {
        Tell(FailureLine(failure));
        return ExitStatus::Failure;
    }
}

} // namespace rte::cli
