#pragma once

namespace rte {

// Whether the process can have the threads the window starts for itself
// (Qt's event reader, its accessibility bridge and painting helpers, Open's
// second thread) at once: 0, or the system's error. Qt waits for ever for a
// thread it could not start, so the window asks before it starts.
int MissingWindowThreads();

// "routenkonverter: Kein weiterer Thread möglich: …" on standard error.
void TellMissingWindowThreads(int systemError);

} // namespace rte
