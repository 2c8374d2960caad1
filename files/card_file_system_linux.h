#pragma once

#include <QByteArray>

namespace rte {

// Whether a folder lies on FAT or exFAT, the file systems of memory cards,
// mounted by the kernel or through FUSE (fusefat, exfat-fuse). Such a card
// refuses names with characters it does not allow, which a user cannot tell
// from the bare system error.
bool IsMemoryCardFolder(const QByteArray& folder);

} // namespace rte
