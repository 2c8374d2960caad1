#include "files/folder_creation.h"

#include "files/file_kind.h"

#include <cerrno>

#include <sys/stat.h>

namespace rte {

int CreateFolders(const QByteArray& folder)
{
    if (folder.isEmpty() || IsFolder(folder))
        return 0;
    // Each level from the top: "a", "a/b", "a/b/c". A level that exists
    // fails with EEXIST; what counts is why the last one failed.
    for (qsizetype slash = folder.indexOf('/', 1); slash > 0; slash = folder.indexOf('/', slash + 1))
        ::mkdir(folder.left(slash).constData(), 0777);
    if (::mkdir(folder.constData(), 0777) == 0)
        return 0;
    const int error = errno;
    if (IsFolder(folder))
        return 0; // made meanwhile by another program
    return error == EEXIST ? ENOTDIR : error;
}

} // namespace rte
