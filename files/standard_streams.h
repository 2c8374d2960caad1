#pragma once

namespace rte {

// Puts /dev/null on each of the descriptors 0, 1 and 2 that is closed, so
// that no file the program opens later gets number 1 or 2 and takes in what
// is meant for standard output or error. Call first thing in main.
//
// The stand-in is opened for the other direction (read-only where output
// goes, write-only where input comes from): using a stream that was closed
// still fails with EBADF, as before, instead of succeeding into nothing.
void OccupyClosedStandardStreams();

} // namespace rte
