#pragma once

#include <QStringList>

namespace rte {

// The folders where removable media are mounted: every mount point below
// /media or /run/media, as the desktop mounts a card or a stick, FUSE
// mounts (FAT, exFAT, NTFS through fusefat, exfat-fuse, ntfs-3g) included.
QStringList MountedRemovableMedia();

} // namespace rte
