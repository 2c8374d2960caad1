/*
 * Both lookups reduce a system status to device and inode through IdentityOfStatus; any failed
 * call, not only a missing file, gives an empty result.
 */
#include "files/file_identity.h"

#include <sys/stat.h>

namespace rte {

std::optional<FileIdentity> IdentityOf(const QByteArray& name)
{
    struct stat status {};
    if (::stat(name.constData(), &status) != 0)
        return std::nullopt;
    return IdentityOfStatus(status);
}

std::optional<FileIdentity> IdentityOfDescriptor(int fd)
{
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        return std::nullopt;
    return IdentityOfStatus(status);
}

} // namespace rte
