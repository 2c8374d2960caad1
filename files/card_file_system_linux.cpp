/*
 * Decides whether a folder lies on a memory card's file system. The type number from fstatfs
 * settles mounts by the kernel; FUSE drivers share one number, so there the type name in the mount
 * table decides. A folder that cannot be opened or queried counts as no card.
 */
#include "files/card_file_system_linux.h"

#include "files/mount_table_linux.h"
#include "files/owned_descriptor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace rte {

namespace {

constexpr unsigned long kMsdos = 0x4d44;
constexpr unsigned long kExfat = 0x2011BAB0;
constexpr unsigned long kFuse = 0x65735546;

// The type the mount table gives the mount of a device: "fuse.fusefat",
// "fuseblk" (exfat-fuse names no subtype).
QByteArray MountTypeOf(dev_t device)
{
    // Built as "major:minor" to match the table's text: major 8, minor 1 gives "8:1".
    const QByteArray wanted = QByteArray::number(major(device)) + ':' + QByteArray::number(minor(device));
    for (const Mount& mount : MountTable()) {
        if (mount.device == wanted && !mount.type.isEmpty())
            return mount.type;
    }
    return {};
}

} // namespace

bool IsMemoryCardFolder(const QByteArray& folder)
{
    // O_PATH works without read permission on the folder, and both queries below then describe the
    // same folder.
    const OwnedDescriptor fd(::open(folder.isEmpty() ? "." : folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0)
        return false;
    struct statfs fileSystem {};
    struct stat status {};
    if (::fstatfs(fd.get(), &fileSystem) != 0 || ::fstat(fd.get(), &status) != 0)
        return false;
    const unsigned long type = (unsigned long)fileSystem.f_type;
    if (type == kMsdos || type == kExfat)
        return true;
    if (type != kFuse)
        return false;
    const QByteArray mountType = MountTypeOf(status.st_dev);
    // "fuse.fusefat" passes through "fat"; an empty type, when no mount matched, gives false.
    return mountType == "fuseblk" || mountType.contains("fat");
}

} // namespace rte
