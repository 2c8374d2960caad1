#include "ui/batch/route_file_collection.h"

#include "batch/route_collection.h"
#include "files/file_kind.h"
#include "files/file_names.h"

#include <sys/stat.h>

namespace rte {

namespace {

// The top folder of a file system: on another device than the folder above.
bool IsTopOfFileSystem(const QByteArray& folder)
{
    struct stat self {};
    struct stat above {};
    if (folder == "/" || ::stat(folder.constData(), &self) != 0)
        return true;
    return ::stat(ParentFolder(folder).constData(), &above) != 0 || self.st_dev != above.st_dev;
}

} // namespace

QList<NativeFileName> RouteFilesIn(const QList<NativeFileName>& filesAndFolders)
{
    QByteArrayList names;
    for (const NativeFileName& name : filesAndFolders)
        names << AbsoluteName(name).bytes;
    QList<NativeFileName> files;
    for (const QByteArray& file : CollectRouteFiles(names).inputs)
        files << NativeFileName::FromBytes(file);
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
    return filesAndFolders.size() > 1 || (filesAndFolders.size() == 1 && IsFolder(filesAndFolders.constFirst().bytes));
}

NativeFileName ProposedTargetFolder(const NativeFileName& firstInput)
{
    const QByteArray folder = ParentFolder(AbsoluteName(firstInput).bytes);
    // Routes in the top folder of a memory card: beside it would be off the card.
    const QByteArray beside = IsTopOfFileSystem(folder) ? folder : ParentFolder(folder);
    const QByteArray target = PathInFolder(beside, "Velko 4.2");
    // Shown for editing: escapes would become part of a folder typed from it.
    return {target, EditableFileName(target)};
}

} // namespace rte
