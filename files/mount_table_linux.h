#pragma once

#include <QByteArray>

#include <vector>

namespace rte {

// One line of /proc/self/mountinfo: "36 35 98:0 /root /mnt/point options
// ... - type source options".
struct Mount {
    QByteArray device; // "major:minor"
    QByteArray point;  // the mount point, its escapes ("\040") undone
    QByteArray type;   // "vfat", "fuse.fusefat", "fuseblk"; empty when the line names none
};

// The mounts this process sees, in the kernel's order; none when the table
// cannot be read.
std::vector<Mount> MountTable();

} // namespace rte
