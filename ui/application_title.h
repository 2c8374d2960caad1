#pragma once

namespace rte {

// The program's name on the desktop and the title of its message boxes. The
// build reads it from here for the desktop entry and the AppStream metainfo.
inline constexpr char kApplicationTitle[] = "Velko4 to Velko4.2 Routenkonverter";

// The main window's caption; an opened file's name follows it.
inline constexpr char kWindowCaption[] = "Routenkonverter Velko|4 zu Velko|4.2";

} // namespace rte
