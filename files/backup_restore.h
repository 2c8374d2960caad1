#pragma once

#include "text/native_file_name.h"

#include <QByteArray>

namespace rte {

// The way back after a run died while it wrote a file in place: the file's
// backup (old_contents_backup.h) written back into the very file, or
// removed. Both hold the file with the lock of every write in place
// (writer_lock.h), so neither meets a run that is writing it.

// Writes the backup's bytes into the file itself, so that its hard links,
// owner, mode and attributes stay, syncs them, and only then removes the
// backup: whatever ends the process before, the backup is still there.
// Returns the backup's name. Throws Failure: NoBackupFailure without one.
QByteArray RestoreBackup(const NativeFileName& file);

// Removes the file's backup and leaves the file as it is. Returns its name.
QByteArray RemoveBackup(const NativeFileName& file);

} // namespace rte
