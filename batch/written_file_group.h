#pragma once

#include "batch/batch_conversion.h"
#include "batch/target_claims.h"
#include "files/route_file_writer.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace rte {

// A file written under a temporary name, with the outcome it will have once
// it has its target's name.
struct WrittenFile {
    std::unique_ptr<RouteFileWriter> file;
    BatchOutcome outcome;
};

// The files of a folder run written but not yet committed: they are synced
// together, then named, then their folders synced, so that each counts as
// converted only when its data and its name are on disk.
class WrittenFileGroup {
public:
    // Each file's outcome once the group is committed; failure when it was not.
    using Told = std::function<void(const BatchOutcome& outcome, const std::optional<Failure>& failure)>;

    // How many files of a folder run are written before they are synced
    // together, for the open files the program may use now.
    static std::size_t MostForOpenFiles();

    explicit WrittenFileGroup(std::size_t most = 1);

    bool Empty() const { return files_.empty(); }
    void Add(WrittenFile file);
    // As many as may wait together.
    bool Full() const;
    bool WaitedLongEnough(std::chrono::milliseconds within) const;

    // Puts the data of every file on disk before any of them takes its
    // target's name, together where the system allows it; the group is
    // empty afterwards.
    void Commit(TargetClaims& claims, const Told& told);

private:
    std::vector<WrittenFile*> GiveTargetNames(TargetClaims& claims, const Told& told);
    static void SyncFoldersOf(const std::vector<WrittenFile*>& named, const Told& told);

    std::size_t most_;
    std::vector<WrittenFile> files_;
    std::chrono::steady_clock::time_point started_; // when the first file was written
};

} // namespace rte
