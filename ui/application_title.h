#pragma once

namespace rte {

// The program's name on the desktop and the title of its message boxes.
inline constexpr char kApplicationTitle[] = "Velko4 to Velko4.2 Routenkonverter";

} // namespace rte
