#pragma once

#include <QString>

namespace rte {

struct BatchOutcome;

// Whether an outcome's target could not be created because a memory card's
// file system (FAT, exFAT) refused its name, as the drivers answer such a
// name (fusefat EPERM, exfat-fuse ENOENT, the kernel EINVAL).
bool CardRefusedName(const BatchOutcome& outcome);

// What both programs say then: "die Speicherkarte (FAT/exFAT) erlaubt …".
QString CardNameHint();

} // namespace rte
