#pragma once

class QCoreApplication;

namespace rte {

// Ends the event loop when the system asks the program to end (SIGTERM on
// log-off or shut-down), as closing the window does: no question, status 0.
// Where the loop does not come back within seconds, the program ends by
// SIGTERM all the same.
void QuitOnTerminate(QCoreApplication& app);

} // namespace rte
