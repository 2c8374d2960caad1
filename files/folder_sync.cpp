/*
 * Opens a folder read-only to fsync it; the descriptor closes itself even when a sync failure is
 * thrown.
 */
#include "files/folder_sync.h"

#include "files/owned_descriptor.h"
#include "text/failure.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace rte {

void SyncFolder(const QByteArray& folder)
{
    // An empty path means the current folder; open() would refuse "" with ENOENT.
    const OwnedDescriptor fd(::open(folder.isEmpty() ? "." : folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0)
        return;
    if (const int error = SyncOpenFolder(fd.get()))
        throw FolderSyncFailure(error);
}

int SyncOpenFolder(int fd)
{
    if (::fsync(fd) == 0)
        return 0;
    const int error = errno;
    return error == EINVAL || error == ENOTSUP || error == ENOSYS || error == EBADF ? 0 : error;
}

} // namespace rte
