#include "files/standard_streams.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace rte {

void OccupyClosedStandardStreams()
{
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        const int flags = (fd == 0 ? O_WRONLY : O_RDONLY) | O_NOCTTY;
        // The lower descriptors are open by now, so this is the lowest free one.
        const int stand = ::open("/dev/null", flags);
        if (stand >= 0 && stand != fd) {
            ::dup2(stand, fd);
            ::close(stand);
        }
    }
}

} // namespace rte
