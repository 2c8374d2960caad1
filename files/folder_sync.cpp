#include "files/folder_sync.h"

#include "files/owned_descriptor.h"
#include "text/failure.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace rte {

void SyncFolder(const QByteArray& folder)
{
    const OwnedDescriptor fd(::open(folder.isEmpty() ? "." : folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0)
        return;
    if (::fsync(fd.get()) != 0 && errno != EINVAL && errno != ENOTSUP && errno != ENOSYS && errno != EBADF)
        throw FolderSyncFailure(errno);
}

} // namespace rte
