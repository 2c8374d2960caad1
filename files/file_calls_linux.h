#pragma once

#include <QByteArray>

#include <cstddef>

#include <fcntl.h>
#include <sys/types.h>

// The Linux system calls that files and runs over them rely on beyond
// POSIX, kept here so that the rest reads as plain POSIX code.
namespace rte {

// Names are resolved from the open folder at where given, else from the
// current folder.

// An open file without a name in folder (O_TMPFILE), or -1 where the
// kernel, the file system or a missing /proc would not let it be named.
int OpenUnnamedFile(const QByteArray& folder, int at = AT_FDCWD);

// A second name for an open file, also for one without a name yet, through
// /proc/self/fd. 0 or the system's error (EEXIST where the name is taken).
int LinkOpenFile(int fd, const QByteArray& to, int at = AT_FDCWD);

// Renames from to to unless an entry holds that name (EEXIST then), in one
// step of the file system. 0 or the system's error.
int RenameWithoutReplacing(const QByteArray& from, const QByteArray& to, int at = AT_FDCWD);

// Whether error is one of a file system that lacks a way of naming that
// these calls use (FAT and exFAT have neither RENAME_NOREPLACE nor link()); writing
// in place still works there.
bool IsMissingFeature(int error);

// Puts everything written on fd's file system since fd was opened on disk.
// True only where the kernel's syncfs() vouches for that as fdatasync() on
// each file would; false leaves each file to be synced on its own.
bool SyncFileSystemOf(int fd);

// Every extended attribute of from, system.posix_acl_access (the ACL)
// included, on the open file to. True also on a file system without them.
bool CopyExtendedAttributes(const QByteArray& from, int to);

// One extended attribute of the named entry itself (not what a link leads
// to) into buffer: its size, or -1 with errno (ENOTSUP on a file system
// without them).
ssize_t ReadExtendedAttribute(const QByteArray& name, const char* attribute, char* buffer, std::size_t size);

// Sets one extended attribute on the open file: 0 or the system's error.
int SetExtendedAttribute(int fd, const char* attribute, const QByteArray& value);

// A folder opened once, to reach its entries without resolving its path
// again: for reading where allowed, so that it can be synced, else only as
// a place (O_PATH), as a folder without read permission allows. -1 with
// errno when neither works.
int OpenFolderForEntries(const QByteArray& folder);

// How many descriptors below limit are open, found by trying each.
std::size_t OpenDescriptorsBelow(std::size_t limit);

// Lets the pipe at fd hold bytes, where fd is a pipe that holds less and
// the system allows it; anything else stays as it is.
void WidenPipe(int fd, int bytes);

// The file that standard output goes to, for messages, through
// /proc/self/fd/1; "-" when unknown.
QByteArray StandardOutputName();

} // namespace rte
