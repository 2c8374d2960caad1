#pragma once

namespace rte {

// Past a file size limit (ulimit -f) a write then fails with EFBIG and the
// save reports it, instead of the signal ending the window with its text.
void KeepRunningPastFileSizeLimit();

} // namespace rte
