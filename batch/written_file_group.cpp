#include "batch/written_file_group.h"

#include "batch/failure_naming_file.h"
#include "files/file_calls_linux.h"
#include "files/file_identity.h"
#include "files/folder_sync.h"

#include <algorithm>
#include <map>

#include <sys/resource.h>

namespace rte {

namespace {

// Where temporary files have names (FAT, exFAT), a SIGKILL leaves those of
// the pending group behind; their syncs are not shared there anyway.
constexpr std::size_t kNamedTemporaryGroup = 8;

} // namespace

// The more, the fewer syncs, but each holds a descriptor until its commit,
// and the input, a folder sync and a case probe need one each; a sixteenth
// of the free ones stays for the rest of the program (a window opening files
// meanwhile). The limit is the one the program's set-up raised (towards
// kBatchOpenFiles).
std::size_t WrittenFileGroup::MostForOpenFiles()
{
    constexpr rlim_t kMost = kMostFilesInGroup;
    constexpr rlim_t kSpare = 4;
    rlimit files {};
    if (::getrlimit(RLIMIT_NOFILE, &files) != 0)
        return 1;
    const rlim_t limit = std::min<rlim_t>(files.rlim_cur, rlim_t(1) << 16);
    const rlim_t open = OpenDescriptorsBelow(std::size_t(limit));
    const rlim_t free = limit > open ? limit - open : 0;
    const rlim_t spare = kSpare + free / 16;
    return std::size_t(std::clamp<rlim_t>(free > spare ? free - spare : 1, 1, kMost));
}

WrittenFileGroup::WrittenFileGroup(std::size_t most)
    : most_(most)
{
}

void WrittenFileGroup::Add(WrittenFile file)
{
    if (files_.empty())
        started_ = std::chrono::steady_clock::now();
    files_.push_back(std::move(file));
}

bool WrittenFileGroup::Full() const
{
    return files_.size() >= most_
           || (!files_.empty() && files_.back().file->HasTemporaryName() && files_.size() >= kNamedTemporaryGroup);
}

bool WrittenFileGroup::WaitedLongEnough(std::chrono::milliseconds within) const
{
    return !files_.empty() && within.count() > 0 && std::chrono::steady_clock::now() - started_ >= within;
}

void WrittenFileGroup::Commit(TargetClaims& claims, const Told& told)
{
    if (files_.empty())
        return;
    std::vector<RouteFileWriter*> writers;
    for (const WrittenFile& f : files_)
        writers.push_back(f.file.get());
    RouteFileWriter::SyncTogether(writers);
    SyncFoldersOf(GiveTargetNames(claims, told), told);
    files_.clear();
}

// Returns the files that got their target's name.
std::vector<WrittenFile*> WrittenFileGroup::GiveTargetNames(TargetClaims& claims, const Told& told)
{
    std::vector<WrittenFile*> named;
    for (WrittenFile& f : files_) {
        try {
            const auto id = IdentityOfDescriptor(f.file->Descriptor());
            f.file->CommitName();
            named.push_back(&f);
            if (id)
                claims.NoteWritten(*id, f.outcome.index);
        } catch (const Failure& failure) {
            claims.Release(f.outcome.target);
            told(f.outcome, NamingFile(failure, f.file->ShownName()));
        }
    }
    return named;
}

// The new names go to disk once per folder; a file counts as converted
// only when its name is there, too.
void WrittenFileGroup::SyncFoldersOf(const std::vector<WrittenFile*>& named, const Told& told)
{
    std::map<QByteArray, std::optional<Failure>> folders;
    for (WrittenFile* f : named) {
        const QByteArray folder = f->file->Folder();
        auto [at, isNew] = folders.try_emplace(folder);
        if (isNew) {
            try {
                SyncFolder(folder);
            } catch (const Failure& failure) {
                at->second = failure;
            }
        }
        if (at->second)
            told(f->outcome, NamingFile(f->file->FolderSyncFailureOf(*at->second), f->file->ShownName()));
        else
            told(f->outcome, std::nullopt);
    }
}

} // namespace rte
