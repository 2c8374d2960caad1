#pragma once

#include <QString>

namespace rte {

// The program's name on the desktop and the title of its message boxes. The
// build reads it from here for the desktop entry and the AppStream metainfo.
inline QString ApplicationTitle() { return QStringLiteral("Velko4 to Velko4.2 Routenkonverter"); }

// The main window's caption; an opened file's name follows it.
inline QString WindowCaption() { return QStringLiteral("Routenkonverter Velko|4 zu Velko|4.2"); }

} // namespace rte
