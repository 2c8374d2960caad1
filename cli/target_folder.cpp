#include "cli/target_folder.h"

#include <sys/stat.h>

namespace rte::cli {

bool IsExistingNonFolder(const QByteArray& folder)
{
    struct stat status {};
    return ::stat(folder.constData(), &status) == 0 && !S_ISDIR(status.st_mode);
}

void MakeFolders(const QByteArray& folder)
{
    struct stat status {};
    if (folder.isEmpty() || ::stat(folder.constData(), &status) == 0)
        return;
    // Each level from the top: "a", "a/b", "a/b/c"; a level that exists
    // already just fails with EEXIST.
    for (qsizetype slash = folder.indexOf('/', 1); slash > 0; slash = folder.indexOf('/', slash + 1))
        ::mkdir(folder.left(slash).constData(), 0777);
    ::mkdir(folder.constData(), 0777);
}

} // namespace rte::cli
