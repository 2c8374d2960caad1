/*
 * Sets the soft limit to the smaller of wanted and the hard limit: 1024 soft, 4096 hard and 10000
 * wanted give 4096.
 */
#include "files/open_file_limit.h"

#include <algorithm>

#include <sys/resource.h>

namespace rte {

void RaiseOpenFileLimit(unsigned long long wanted)
{
    rlimit files {};
    if (::getrlimit(RLIMIT_NOFILE, &files) != 0 || files.rlim_cur >= wanted || files.rlim_cur >= files.rlim_max)
        return;
    files.rlim_cur = std::min<rlim_t>(files.rlim_max, rlim_t(wanted));
    ::setrlimit(RLIMIT_NOFILE, &files);
}

} // namespace rte
