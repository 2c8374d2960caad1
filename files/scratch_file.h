#pragma once

#include "files/file_identity.h"
#include "files/temporary_names.h"

#include <QByteArray>

#include <fcntl.h>
#include <sys/types.h>

namespace rte {

// A temporary file for reading and writing in a folder. Where the file
// system offers it (Linux O_TMPFILE) the file has no name until it is
// linked, so nothing of it survives even SIGKILL; elsewhere it gets a
// hidden random name that is removed on the signals that end a run.
class ScratchFile {
public:
    enum class Naming {
        UnnamedWherePossible,
        Hidden, // for a file that must be renamed
    };
    // folder is empty or ends with its separator; the name starts with
    // "." + baseName. Given the folder open as at, the file is made there
    // and folder only names it: a folder swapped meanwhile is not used.
    // Throws nothing: Descriptor() is -1 and errno is set on failure.
    ScratchFile(const QByteArray& folder, const QByteArray& baseName, Naming naming = Naming::UnnamedWherePossible,
                int at = AT_FDCWD);
    ~ScratchFile();
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    int Descriptor() const { return fd_; }
    // Empty for a file without a name.
    const QByteArray& Name() const { return name_; }
    // Name() without its folder, as seen from at.
    QByteArray Entry() const { return name_.mid(folderSize_); }
    // Closes the file; the system's error, 0 on success.
    int Close();
    // Opens a closed named file again for reading, only if its name still
    // leads to it (else ESTALE); -1 with errno on failure.
    int Reopen();
    // The name now belongs to the target.
    void GiveName();
    void Remove();

private:
    void CreateNamed(const QByteArray& folder, const QByteArray& baseName);

    int at_ = AT_FDCWD;
    qsizetype folderSize_ = 0; // of name_, where at_ is given
    int fd_ = -1;
    FileIdentity made_; // the file made under name_
    QByteArray name_;
    TemporaryName registered_;
};

// How often a new random name is tried while each one drawn is taken.
constexpr int kMostNameAttempts = 100;

// A hidden random name beside the given folder's entries, for a step that
// needs one only briefly.
QByteArray HiddenName(const QByteArray& folder, const QByteArray& baseName);

} // namespace rte
