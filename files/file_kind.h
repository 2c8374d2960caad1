#pragma once

#include <QString>

namespace rte {

// Says in German what an entry that is no regular file is ("Ist ein
// Ordner"), from the st_mode of its stat; the general reason for kinds
// without a name of their own.
QString FileKindReason(unsigned mode);

} // namespace rte
