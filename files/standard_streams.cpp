#include "files/standard_streams.h"

#include "files/owned_descriptor.h"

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
        OwnedDescriptor stand(::open("/dev/null", flags));
        if (stand.get() == fd)
            stand.Release();
        else if (stand.get() >= 0)
            ::dup2(stand.get(), fd);
    }
}

} // namespace rte
