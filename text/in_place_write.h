#pragma once

#include <QByteArray>

namespace rte {

// Writing a file's new contents into the file itself, for where a rename
// would lose what belongs to it (hard links, an owner the process may not
// set) or the file system cannot name a file without replacing (FAT,
// exFAT). The new contents come complete and synced from newContents; the
// signals that end a run wait until the file is whole again.

// Overwrites the existing target; if that fails, puts back its old
// contents, which were copied and synced into a scratch file in
// scratchFolder first. Throws WriteFailure.
void OverwriteInPlace(const QByteArray& target, int newContents, const QByteArray& scratchFolder);

// Creates the target, which must not exist yet, with the new contents.
// Returns false when an entry holds the name; throws WriteFailure, and
// removes what it created, when writing fails.
bool CreateInPlace(const QByteArray& target, int newContents, unsigned mode);

} // namespace rte
