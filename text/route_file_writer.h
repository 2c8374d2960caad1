#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <vector>

#include "text/failure.h"
#include "text/native_file_name.h"

struct stat;

namespace rte {

// What Commit() does when the target's name is taken by then.
enum class ExistingTarget {
    Replace, // an existing file is replaced (after the overwrite question)
    Keep,    // any existing entry, a dangling link too, stays; the writer fails
};

// Writes a route file into a temporary file beside the target. Commit()
// puts the bytes on disk and only then gives them the target's name, in one
// step, so the target holds either its old or its complete new contents;
// then it puts the name on disk, too.
// Destroyed without a successful Commit() the writer removes its temporary
// file and leaves the target as it was.
//
// An existing regular target that the name leads to through symbolic links
// is replaced where it lies, so the links stay; a link that leads nowhere is
// itself replaced, nothing is written to the place it names.
class RouteFileWriter {
public:
    explicit RouteFileWriter(const NativeFileName& name, ExistingTarget existing = ExistingTarget::Replace);
    explicit RouteFileWriter(const QString& fileName, ExistingTarget existing = ExistingTarget::Replace);
    ~RouteFileWriter();

    RouteFileWriter(const RouteFileWriter&) = delete;
    RouteFileWriter& operator=(const RouteFileWriter&) = delete;

    void Write(QByteArrayView bytes);
    // Puts the bytes written so far on disk. Commit() does it unless it was
    // done after the last Write().
    void Sync();
    // Gives the file its name and puts that name on disk.
    void Commit();
    // Commit() without putting the name on disk, for many files in few
    // folders: the caller then syncs Folder() once for all of them.
    void CommitName();
    // The folder the file is named in, links resolved.
    QByteArray Folder() const;

    // Puts the bytes of all writers on disk with one write-back of their
    // file system, far cheaper than one sync per file, where the system
    // reports every write-back failure to that call (Linux 5.8 and later)
    // and the file system makes it as durable as a sync per file. Writers
    // it cannot vouch for sync themselves in Commit().
    static void SyncTogether(const std::vector<RouteFileWriter*>& writers);

    // The open temporary file; -1 once committed.
    int Descriptor() const { return fd_; }
    const QString& ShownName() const { return shownName_; }

private:
    unsigned ResolveTarget();
    void CheckReplaceable(const struct stat& status) const;
    void CreateTemporary(unsigned keptMode);
    void RemoveTemporary();

    QByteArray target_;    // where the file ends up, links resolved
    QByteArray temporary_; // beside target_
    QString shownName_;
    ExistingTarget existing_;
    int fd_ = -1;
    bool synced_ = false;
};

} // namespace rte
