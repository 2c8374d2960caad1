/*
 * Looks for a leftover backup, puts the choice to the user, carries out the answer and returns
 * what came of it.
 */
#include "ui/leftover_backup.h"

#include "files/backup_restore.h"
#include "files/old_contents_backup.h"
#include "ui/dialogs/backup_question.h"

namespace rte {

BackupSettled SettleLeftoverBackup(QWidget& window, const NativeFileName& file)
{
    const QByteArray backup = LeftoverBackup(file.bytes);
    if (backup.isEmpty())
        return BackupSettled::NoBackup;
    switch (AskAboutBackup(window, file.shown, ShownFileName(backup))) {
    case BackupAnswer::Restore:
        // A Failure thrown here skips the return, so the caller cannot go on as if the file were
        // restored.
        RestoreBackup(file);
        return BackupSettled::Restored;
    case BackupAnswer::Remove:
        RemoveBackup(file);
        return BackupSettled::Removed;
    case BackupAnswer::Cancel:
        break;
    }
    return BackupSettled::Cancelled;
}

} // namespace rte
