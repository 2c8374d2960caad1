#include "ui/dialogs/mounted_media_linux.h"

#include "files/mount_table_linux.h"

#include <QFile>

namespace rte {

// Read here rather than through QStorageInfo: Qt's volume list leaves out
// every mount without a device number of its own, and so every FUSE mount,
// the usual way a FAT, exFAT or NTFS card is mounted on some desktops.
QStringList MountedRemovableMedia()
{
    QStringList roots;
    for (const Mount& mount : MountTable()) {
        if (!mount.point.startsWith("/media/") && !mount.point.startsWith("/run/media/"))
            continue;
        const QString root = QFile::decodeName(mount.point);
        if (!roots.contains(root))
            roots.append(root);
    }
    return roots;
}

} // namespace rte
