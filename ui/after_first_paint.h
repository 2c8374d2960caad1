#pragma once

#include <functional>

class QWidget;

namespace rte {

// Runs action once the shown window has been exposed and painted for the
// first time, from the event loop. The files named on the command line are
// opened so: the memory check before loading then counts what the window's
// own first paint took, instead of the paint failing after the check.
void RunAfterFirstPaint(QWidget& window, std::function<void()> action);

} // namespace rte
