#pragma once

#include <QIcon>

namespace rte {

// The sizes drawn for the desktop's hicolor theme, compiled into the program;
// the build sets them.
inline constexpr int kApplicationIconSizes[] = {RTE_ICON_SIZES};

// A road with three route points and the field separators of a route file,
// in every size of kApplicationIconSizes.
QIcon ApplicationIcon();

} // namespace rte
