#include "files/writer_lock.h"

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
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    const bool busy = !LockForWriting(fd);
    ::close(fd);
    return busy;
}

} // namespace rte
