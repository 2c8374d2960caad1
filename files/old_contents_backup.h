#pragma once

#include <QByteArray>
#include <QString>

namespace rte {

// Where a file overwritten in place keeps its old contents until the new
// ones are on disk, so that a run that dies meanwhile loses nothing: beside
// the file as "<name>.sicherung", or, where its folder may not be written,
// in BackupFolder() as "<name>.<16 hex digits of its path>.sicherung".

QByteArray BackupBeside(const QByteArray& target);
QByteArray BackupElsewhere(const QByteArray& target);

// $XDG_STATE_HOME/routenkonverter/, else ~/.local/state/routenkonverter/.
QByteArray BackupFolder();

// A backup of target that a run left when it died; empty when there is none.
QByteArray LeftoverBackup(const QByteArray& target);
// Throws LeftoverBackupFailure where there is one: the file may be
// incomplete, and the backup is its only whole version.
void CheckNoBackupLeft(const QByteArray& file, const QString& shownFile);

} // namespace rte
