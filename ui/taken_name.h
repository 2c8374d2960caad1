#pragma once

#include <QString>

namespace rte {

// Whether a save to path would replace something: an existing file, folder
// or link, also a link whose target is missing (writing would replace the
// link itself).
bool NameIsTaken(const QString& path);

} // namespace rte
