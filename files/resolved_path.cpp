/*
 * Copies the string that realpath() allocates into a QByteArray, then frees it with free().
 */
#include "files/resolved_path.h"

#include <cstdlib>

namespace rte {

std::optional<QByteArray> ResolvedPath(const QByteArray& name)
{
    char* resolved = ::realpath(name.constData(), nullptr);
    if (!resolved)
        return std::nullopt;
    QByteArray path(resolved);
    std::free(resolved);
    return path;
}

} // namespace rte
