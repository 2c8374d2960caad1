#pragma once

#include <QIcon>

namespace rte {

// 32 x 32 pixels, a few colours of a 256-colour palette: a road with three
// route points and the field separators of a route file.
QIcon ApplicationIcon();

} // namespace rte
