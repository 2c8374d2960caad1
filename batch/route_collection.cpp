#include "batch/route_collection.h"

#include "files/file_names.h"
#include "files/owned_descriptor.h"
#include "text/native_file_name.h"

#include <algorithm>
#include <memory>
#include <optional>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rte {

namespace {

bool IsRouteFileName(QByteArrayView name)
{
    return name.size() > 4 && qstrnicmp(name.data() + name.size() - 4, ".rte", 4) == 0;
}

// Only an entry known to be a folder is no route file; one that cannot be
// looked at (a dangling link, a name the file system cannot open) might be.
bool IsFolderEntry(DIR* folder, const dirent& entry)
{
    if (entry.d_type == DT_DIR)
        return true;
    if (entry.d_type == DT_REG)
        return false;
    struct stat status {};
    return ::fstatat(::dirfd(folder), entry.d_name, &status, 0) == 0 && S_ISDIR(status.st_mode);
}

// The route file names of a folder, sorted; none when it is no folder that
// can be listed.
std::optional<QByteArrayList> RouteFileNamesIn(const QByteArray& name)
{
    OwnedDescriptor fd(::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0)
        return std::nullopt;
    const std::unique_ptr<DIR, int (*)(DIR*)> folder(::fdopendir(fd.get()), ::closedir);
    if (!folder)
        return std::nullopt;
    fd.Release(); // closed with the listing now
    QByteArrayList names;
    while (const dirent* entry = ::readdir(folder.get())) {
        if (IsRouteFileName(entry->d_name) && !IsFolderEntry(folder.get(), *entry))
            names << QByteArray(entry->d_name);
    }
    std::sort(names.begin(), names.end(), [](const QByteArray& a, const QByteArray& b) {
        const int order = qstricmp(a.constData(), b.constData());
        return order != 0 ? order < 0 : a < b;
    });
    return names;
}

} // namespace

RouteCollection CollectRouteFiles(const QByteArrayList& filesAndFolders)
{
    RouteCollection collection;
    for (const QByteArray& name : filesAndFolders) {
        const std::optional<QByteArrayList> entries = IsStandardStream(name) ? std::nullopt : RouteFileNamesIn(name);
        if (!entries) {
            collection.inputs << name;
            continue;
        }
        if (entries->isEmpty())
            collection.foldersWithoutRoutes << name;
        for (const QByteArray& entry : *entries)
            collection.inputs << PathInFolder(name, entry);
    }
    return collection;
}

} // namespace rte
