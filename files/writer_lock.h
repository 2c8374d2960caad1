#pragma once

#include <QByteArray>

namespace rte {

// One writer at a time for a file written in place: two runs that overwrite
// the same file would otherwise copy each other's half-written contents into
// their backups. The lock is advisory (flock) on the file's own open
// description, so it follows the file under every name and link, and the
// system drops it when the process dies, however it dies.

// Takes the lock on fd without waiting: false when another process holds
// it. A file system without locks is written as before.
bool LockForWriting(int fd);

// Whether another process holds path's lock now; for refusing early, before
// a run converts a file it could not write.
bool IsBeingWritten(const QByteArray& path);

} // namespace rte
