/*
 * Makes the process ignore SIGXFSZ where the platform defines that signal.
 */
#include "ui/file_size_limit.h"

#include <csignal>

namespace rte {

void KeepRunningPastFileSizeLimit()
{
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

} // namespace rte
