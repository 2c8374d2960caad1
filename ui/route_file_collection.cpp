/*
 * Expands a mixed list of files and folders into a flat list of files and proposes a folder for
 * the converted ones. Names stay bytes all the way to the POSIX calls, so a name that is not valid
 * text still reaches the file system unchanged.
 */
#include "ui/route_file_collection.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <memory>

#include <dirent.h>
#include <sys/stat.h>

namespace rte {

namespace {

bool IsFolder(const QByteArray& name)
{
    struct stat status {};
    // stat follows symbolic links, so a link to a folder counts as one. A name that cannot be
    // looked up is no folder, and RouteFilesIn then passes it on as a file.
    return ::stat(name.constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool IsRegularFile(const QByteArray& name)
{
    struct stat status {};
    return ::stat(name.constData(), &status) == 0 && S_ISREG(status.st_mode);
}

bool IsRouteFileName(QByteArrayView name)
{
    // The size must exceed 4 so that a file called just ".rte" is left out; "A.RTE" is accepted.
    return name.size() > 4 && qstrnicmp(name.data() + name.size() - 4, ".rte", 4) == 0;
}

QByteArray InFolder(const QByteArray& folder, const QByteArray& name)
{
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

// The route files directly in folder, sorted by name whatever their case.
QList<NativeFileName> RouteFilesOfFolder(const QByteArray& folder)
{
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.constData()), ::closedir);
    if (!dir)
        return {};
    QByteArrayList names;
    while (const dirent* entry = ::readdir(dir.get())) {
        const QByteArray name(entry->d_name);
        // readdir gives bare names, which stat would look up in the working directory, hence the
        // folder in front. The second test drops a subfolder named like a route file.
        if (IsRouteFileName(name) && IsRegularFile(InFolder(folder, name)))
            names << name;
    }
    // "a.rte" and "A.rte" are equal without case; the byte comparison then decides, so the result
    // does not depend on the order readdir delivers.
    std::sort(names.begin(), names.end(), [](const QByteArray& a, const QByteArray& b) {
        const int order = qstricmp(a.constData(), b.constData());
        return order != 0 ? order < 0 : a < b;
    });
    QList<NativeFileName> files;
    for (const QByteArray& name : names)
        files << NativeFileName::FromBytes(InFolder(folder, name));
    return files;
}

// The folder a file lies in: "/x" for "/x/a.rte", "/" for "/a.rte".
QByteArray FolderOf(const QByteArray& file)
{
    const qsizetype slash = file.lastIndexOf('/');
    return slash <= 0 ? QByteArray("/") : file.left(slash);
}

// The top folder of a file system: on another device than the folder above.
bool IsTopOfFileSystem(const QByteArray& folder)
{
    struct stat self {};
    struct stat above {};
    // A folder that cannot be examined counts as a top folder too, which keeps the proposal inside
    // it.
    if (folder == "/" || ::stat(folder.constData(), &self) != 0)
        return true;
    return ::stat(FolderOf(folder).constData(), &above) != 0 || self.st_dev != above.st_dev;
}

} // namespace

QList<NativeFileName> RouteFilesIn(const QList<NativeFileName>& filesAndFolders)
{
    QList<NativeFileName> files;
    for (const NativeFileName& name : filesAndFolders) {
        const NativeFileName absolute = AbsoluteName(name);
        if (IsFolder(absolute.bytes))
            files << RouteFilesOfFolder(absolute.bytes);
        else
            files << absolute;
    }
    return files;
}

QList<NativeFileName> NamesFromText(const QStringList& names)
{
    QList<NativeFileName> converted;
    for (const QString& name : names)
        converted << NativeFileName::FromText(name);
    return converted;
}

bool NamesSeveralFiles(const QList<NativeFileName>& filesAndFolders)
{
    // A single folder counts as several files, even when it holds one route file or none.
    return filesAndFolders.size() > 1 || (filesAndFolders.size() == 1 && IsFolder(filesAndFolders.constFirst().bytes));
}

NativeFileName ProposedTargetFolder(const NativeFileName& firstInput)
{
    const QByteArray folder = FolderOf(AbsoluteName(firstInput).bytes);
    // Routes in the top folder of a memory card: beside it would be off the card.
    const QByteArray beside = IsTopOfFileSystem(folder) ? folder : FolderOf(folder);
    // "/home/a/routes/x.rte" gives "/home/a/Velko 4.2"; with a card mounted at "/media/card",
    // "/media/card/x.rte" gives "/media/card/Velko 4.2".
    return NativeFileName::FromBytes(InFolder(beside, "Velko 4.2"));
}

} // namespace rte
