#pragma once

#include <QtGlobal>

namespace rte {

// What the process may still allocate: the room its address space limit
// leaves (RLIMIT_AS minus VmSize, as with "ulimit -v") and the memory the
// system has available (MemAvailable plus free swap), the smaller of both;
// read from Linux's /proc.
qint64 AllocatableBytes();

} // namespace rte
