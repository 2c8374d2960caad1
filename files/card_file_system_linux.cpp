/*
 * Asks the file system of an open folder for its type number; the FAT and exFAT numbers settle the
 * question at once. The FUSE number is shared by unrelated file systems, so there the folder's
 * device number is looked up in the mount table and the type name found decides. A failure at any
 * step answers false.
 */
#include "files/card_file_system_linux.h"

#include <QFile>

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

// The type /proc/self/mountinfo gives the mount of a device: "fuse.fusefat",
// "fuseblk" (exfat-fuse names no subtype). Fields: id, parent, major:minor,
// root, mount point, options, optional fields, "-", type, source, options.
QByteArray MountTypeOf(dev_t device)
{
    QFile mounts(QStringLiteral("/proc/self/mountinfo"));
    if (!mounts.open(QIODevice::ReadOnly))
        return {};
    const QByteArray wanted = QByteArray::number(major(device)) + ':' + QByteArray::number(minor(device));
    for (const QByteArray& line : mounts.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        // Optional fields vary in number, so the type is found from the "-": in "36 25 8:17 /
        // /card rw shared:1 - fuseblk ..." that is index 7, the type index 8.
        const qsizetype separator = fields.indexOf("-");
        if (fields.size() > 2 && fields[2] == wanted && separator > 0 && separator + 1 < fields.size())
            return fields[separator + 1];
    }
    return {};
}

} // namespace

bool IsMemoryCardFolder(const QByteArray& folder)
{
    const int fd = ::open(folder.isEmpty() ? "." : folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct statfs fileSystem {};
    struct stat status {};
    const bool known = ::fstatfs(fd, &fileSystem) == 0 && ::fstat(fd, &status) == 0;
    ::close(fd);
    if (!known)
        return false;
    const unsigned long type = (unsigned long)fileSystem.f_type;
    if (type == kMsdos || type == kExfat)
        return true;
    if (type != kFuse)
        return false;
    // Empty when the table cannot be read or lacks the device, which then matches neither name.
    const QByteArray mountType = MountTypeOf(status.st_dev);
    return mountType == "fuseblk" || mountType.contains("fat");
}

} // namespace rte
