#include "cli/target_folder.h"

#include <cerrno>

#include <sys/stat.h>

namespace rte::cli {

bool IsExistingNonFolder(const QByteArray& folder)
{
    struct stat status {};
    if (::stat(folder.constData(), &status) != 0)
        return errno == ELOOP; // a loop of links leads to nothing a folder could be made in
    return !S_ISDIR(status.st_mode);
}

} // namespace rte::cli
