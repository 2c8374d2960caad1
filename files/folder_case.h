#pragma once

#include <QByteArray>

namespace rte {

// Whether the file system of an existing folder takes "A.rte" and "a.rte"
// for one name (FAT, exFAT, a case-folding ext4 folder). Found by creating
// a file with a name in small letters and looking it up in capitals; when
// that cannot be tried, the folder counts as ignoring case.
bool FolderIgnoresCase(const QByteArray& folder);

// A name as a folder that ignores case compares it: letters folded to small
// ones, those of UTF-8 names beyond ASCII too.
QByteArray CaseFoldedName(const QByteArray& name);

} // namespace rte
