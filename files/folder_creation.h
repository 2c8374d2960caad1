#pragma once

#include <QByteArray>

namespace rte {

// Creates the folder and the missing ones above it, as "mkdir -p". Returns
// 0, or the errno value of the level that could not be created.
int CreateFolders(const QByteArray& folder);

} // namespace rte
