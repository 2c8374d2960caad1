/*
 * Opens the folder just for one fsync, and throws only for errors other than those taken to mean
 * that it cannot be synced.
 */
#include "files/folder_sync.h"

#include "text/failure.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace rte {

void SyncFolder(const QByteArray& folder)
{
    const int fd = ::open(folder.isEmpty() ? "." : folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    const int result = ::fsync(fd);
    // Saved first, since close() may overwrite errno.
    const int error = errno;
    ::close(fd);
    if (result != 0 && error != EINVAL && error != ENOTSUP && error != ENOSYS && error != EBADF)
        throw FolderSyncFailure(error);
}

} // namespace rte
