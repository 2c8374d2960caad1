#pragma once

#include <QByteArray>
#include <QString>

namespace rte {

// Whether the name leads, through links, to a folder.
bool IsFolder(const QByteArray& name);

// Whether the name leads to something that is no folder (a file, a device,
// a loop of symbolic links), which nothing can be written into.
bool IsExistingNonFolder(const QByteArray& name);

// Whether an entry holds the name, a dangling link included.
bool NameIsTaken(const QByteArray& name);

// Says in German what an entry that is no regular file is ("Ist ein
// Ordner"), from the st_mode of its stat; the general reason for kinds
// without a name of their own.
QString FileKindReason(unsigned mode);

} // namespace rte
