#include "ui/route_file_collection.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace rte {

QStringList RouteFilesIn(const QStringList& filesAndFolders)
{
    QStringList files;
    for (const QString& name : filesAndFolders) {
        const QFileInfo info(name);
        if (!info.isDir()) {
            files << info.absoluteFilePath();
            continue;
        }
        const QDir folder(info.absoluteFilePath());
        const QFileInfoList routes = folder.entryInfoList({QStringLiteral("*.rte")}, QDir::Files | QDir::Hidden,
                                                          QDir::Name | QDir::IgnoreCase);
        for (const QFileInfo& route : routes)
            files << route.absoluteFilePath();
    }
    return files;
}

bool NamesSeveralFiles(const QStringList& filesAndFolders)
{
    return filesAndFolders.size() > 1
           || (filesAndFolders.size() == 1 && QFileInfo(filesAndFolders.constFirst()).isDir());
}

QString ProposedTargetFolder(const QString& firstInput)
{
    QDir beside = QFileInfo(firstInput).absoluteDir();
    // Routes in the top folder of a memory card: beside it would be off the card.
    const QStorageInfo volume(beside);
    if (!volume.isValid() || QDir(volume.rootPath()) != beside)
        beside.cdUp();
    return QDir::cleanPath(beside.absoluteFilePath(QStringLiteral("Velko 4.2")));
}

} // namespace rte
