#pragma once

namespace rte {

// Raises the soft limit of open files (RLIMIT_NOFILE) to wanted, or as far
// as the hard limit lets it; never lowers it. Once, in a program's set-up:
// the limit holds for the whole process.
void RaiseOpenFileLimit(unsigned long long wanted);

} // namespace rte
