#pragma once

#include <QByteArray>

namespace rte::cli {

// True when the name leads to something that is no folder (a file, a
// device, a loop of symbolic links), which -d cannot write into.
bool IsExistingNonFolder(const QByteArray& folder);

} // namespace rte::cli
