#pragma once

#include <QByteArray>

struct stat;

namespace rte {

// Gives a new file what belonged to the file it replaces: owner and group,
// permissions, ACLs and extended attributes. Returns false when something
// could not be given (an owner the process may not set, an attribute the
// file system refuses); the file must then be replaced in place.
bool KeepAttributes(const QByteArray& replaced, const struct stat& status, int newFile);

} // namespace rte
