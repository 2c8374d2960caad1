#pragma once

#include <QString>

namespace rte {

// The program's name on the desktop and the title of its message boxes, set
// in the build with the desktop entry's and the AppStream metainfo's.
inline QString ApplicationTitle() { return QStringLiteral(RTE_APPLICATION_TITLE); }

// The main window's caption; an opened file's name follows it.
inline QString WindowCaption() { return QStringLiteral("Routenkonverter Velko|4 zu Velko|4.2"); }

} // namespace rte
