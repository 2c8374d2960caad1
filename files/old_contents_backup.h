#pragma once

#include <QByteArray>
#include <QString>

struct stat;

namespace rte {

// Where a file overwritten in place keeps its old contents until the new
// ones are on disk, so that a run that dies meanwhile loses nothing: beside
// the file as "<name>.sicherung", or, where its folder may not be written,
// in BackupFolder() as "<name>.<16 hex digits of its path>.sicherung". A
// name too long for that suffix keeps its first 150 bytes and gets the
// digits of its whole name.

QByteArray BackupBeside(const QByteArray& target);
QByteArray BackupElsewhere(const QByteArray& target);

// $XDG_STATE_HOME/routenkonverter/, else ~/.local/state/routenkonverter/;
// empty when neither is set (a service without HOME).
QByteArray BackupFolder();
// BackupFolder(), or a throw of CreateFailure for shownTarget that says why
// there is none.
QByteArray BackupFolderFor(const QString& shownTarget);

// A backup is the programs' own only when it carries the identity of its
// file in an extended attribute: a user's file, a link or a planted entry
// of that name is none. 0 or the system's error; none on a file system
// without such attributes (FAT, exFAT), where only its name and owner tell.
int MarkAsBackupOf(int backup, const struct stat& file);
// Gives the backup the file's group and permission bits, and its owner
// where the process may set that: whoever may read the file may read it.
void FollowFile(int backup, const struct stat& file);

// The backup of file (links followed) that a run left when it died; empty
// when there is none.
QByteArray LeftoverBackup(const QByteArray& file);
// Throws LeftoverBackupFailure where there is one: the file may be
// incomplete, and the backup is its only whole version.
void CheckNoBackupLeft(const QByteArray& file, const QString& shownFile);

} // namespace rte
