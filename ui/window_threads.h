#pragma once

namespace rte {

// Whether the process can have the threads the window starts for itself
// (Qt's event reader, its accessibility bridge and painting helpers, Open's
// second thread) at once: 0, or the system's error. Qt waits for ever for a
// thread it could not start, so the window asks before it starts.
int MissingWindowThreads();

// Starts the threads of Qt's global pool, on which Qt paints large areas,
// once and keeps them: painting never waits for a thread it cannot start
// later, when the task limit or the address space has been reached
// meanwhile (Qt then waits for ever).
void KeepQtPaintingThreads();

// "routenkonverter: Kein weiterer Thread möglich: …" on standard error.
void TellMissingWindowThreads(int systemError);

} // namespace rte
