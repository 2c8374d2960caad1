#pragma once

#include <QByteArray>

#include <optional>

namespace rte {

// The absolute path of name with every link, "." and ".." resolved (the
// system's realpath()); none with errno set when it cannot be resolved.
std::optional<QByteArray> ResolvedPath(const QByteArray& name);

} // namespace rte
