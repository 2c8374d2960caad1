#pragma once

#include "files/file_identity.h"

#include <QByteArray>
#include <QString>

namespace rte {

// Writing a file's new contents into the file itself, for where a rename
// would lose what belongs to it (hard links, an owner the process may not
// set, a folder it may not write). The new contents come complete and synced
// from newContents; the signals that end a run wait until the file is whole
// again.

struct InPlaceTarget {
    QByteArray path; // links resolved
    QString shown;
    FileIdentity file; // the file decided on: no other is written under its name
};

// Overwrites the target. Its old contents are first copied into a synced
// backup (old_contents_backup.h), which is removed only once the new contents
// are synced in the file: whatever ends the process, the file holds its old
// or its new contents, or the backup holds the old ones. When writing fails
// the old contents go back; when that fails too, the backup stays and the
// failure names it. Throws Failure.
void OverwriteInPlace(const InPlaceTarget& target, int newContents);

// Gives the finished, synced file contentsName the name target, unless an
// entry holds it (false then). Where neither a rename that never replaces
// nor link() exists (FAT, exFAT), the name is claimed with an empty file
// (O_EXCL) that the complete file then replaces: the target is never
// partial, whatever ends the process. Throws WriteFailure.
bool ClaimThenRename(const QByteArray& contentsName, const QByteArray& target);

// Makes to hold exactly from's bytes, synced; 0 or the system's error.
int CopyContents(int from, int to);

} // namespace rte
