#pragma once

#include <QIcon>

namespace rte {

// The sizes drawn for the desktop's hicolor theme, compiled into the program.
inline constexpr int kApplicationIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

// A road with three route points and the field separators of a route file,
// in every size of kApplicationIconSizes.
QIcon ApplicationIcon();

} // namespace rte
