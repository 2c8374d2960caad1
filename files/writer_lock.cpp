#include "files/writer_lock.h"

#include "files/owned_descriptor.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace rte {

bool LockForWriting(int fd)
{
    // Refused rather than waited for: anyone who may read the file may lock
    // it, and a lock held for ever must not hang the window.
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR)
            continue;
        return errno != EWOULDBLOCK;
    }
    return true;
}

bool IsBeingWritten(const QByteArray& path)
{
    const OwnedDescriptor fd(::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    return fd.get() >= 0 && !LockForWriting(fd.get());
}

} // namespace rte
