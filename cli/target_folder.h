#pragma once

#include <QByteArray>

namespace rte::cli {

// True when the name leads to something that is no folder (a file, a
// device), which -d cannot write into.
bool IsExistingNonFolder(const QByteArray& folder);

// Creates the folder and the missing ones above it, as "mkdir -p". What
// cannot be created shows as the create failure of each target in it.
void MakeFolders(const QByteArray& folder);

} // namespace rte::cli
