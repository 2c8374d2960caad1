#pragma once

#include <QByteArray>

namespace rte {

// Puts the entries of a folder on disk, so that a name just given to a file
// in it survives a crash as the file's data does. Throws WriteFailure(errno)
// when the system reports that this failed. A folder that may not be opened
// for reading, or a file system that cannot sync folders, is left as it is:
// nothing more can be done for it there.
void SyncFolder(const QByteArray& folder);

// The same for a folder already open at fd: 0 once it is on disk or its
// file system cannot sync folders (EINVAL, ENOTSUP, ENOSYS, or EBADF for a
// folder opened only to reach its entries), else the system's error.
int SyncOpenFolder(int fd);

} // namespace rte
