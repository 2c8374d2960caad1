#pragma once

#include "text/native_file_name.h"

class QWidget;

namespace rte {

// What became of the backup a run left of a file, before Open or Save goes on.
enum class BackupSettled {
    NoBackup,
    Restored,  // the file holds the backup's contents again
    Removed,   // the file is as it was, without its backup
    Cancelled, // nothing changed; the command ends
};

// Where file (through links too) has a backup that a run which died left,
// asks in one box and does what the user chose. Throws Failure when the
// backup cannot be brought back or removed; the backup then stays.
BackupSettled SettleLeftoverBackup(QWidget& window, const NativeFileName& file);

} // namespace rte
