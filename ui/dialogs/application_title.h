#pragma once

#include <QString>

namespace rte {

// The program's name on the desktop and the title of its message boxes, set
// in the build with the desktop entry's and the AppStream metainfo's.
inline QString ApplicationTitle() { return QStringLiteral(RTE_APPLICATION_TITLE); }

} // namespace rte
