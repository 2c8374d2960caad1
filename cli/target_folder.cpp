#include "cli/target_folder.h"

#include <sys/stat.h>

namespace rte::cli {

bool IsExistingNonFolder(const QByteArray& folder)
{
    struct stat status {};
    return ::stat(folder.constData(), &status) == 0 && !S_ISDIR(status.st_mode);
}

} // namespace rte::cli
