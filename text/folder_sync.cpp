/*
 * Syncs a folder itself, so that a new or renamed entry in it reaches the disk.
 */
#include "text/folder_sync.h"

#include "text/failure.h"

#include <cerrno>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <unistd.h>
#endif

namespace rte {

void SyncFolder(const QByteArray& folder)
{
#ifdef Q_OS_WIN
    Q_UNUSED(folder); // the rename itself writes through there
#else
    const int fd = ::open(folder.isEmpty() ? "." : folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    const int result = ::fsync(fd);
    // Saved before close, which may overwrite errno.
    const int error = errno;
    ::close(fd);
    // These errors count as a folder that cannot be synced, not as a failed write.
    if (result != 0 && error != EINVAL && error != ENOTSUP && error != ENOSYS && error != EBADF)
        throw WriteFailure(error);
#endif
}

} // namespace rte
