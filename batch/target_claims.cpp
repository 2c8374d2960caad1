/*
 * Records which input holds which target file and tells whether a further target would end in a
 * file already held. Holder asks three indexes in turn: the exact name, the identity of the
 * existing file, and the name with its case folded. Claim fills them, Release takes a claim back,
 * and NoteWritten adds the file that was written. The inputs have an index of their own, by
 * resolved folder and folded name. Answers about folders are cached for the life of the object.
 */
#include "batch/target_claims.h"

#include "files/file_names.h"
#include "files/folder_case.h"
#include "files/resolved_path.h"

#include <optional>

namespace rte {

QByteArray TargetClaims::FoldedKey(const QByteArray& target)
{
    // Only the part after the folder is folded: "a/X.rte" and "a/x.rte" share a key, "A/x.rte" has
    // another.
    const QByteArray folder = FolderPrefix(target);
    return folder + CaseFoldedName(target.mid(folder.size()));
}

bool TargetClaims::IgnoresCase(const QByteArray& folder)
{
    auto at = folderIgnoresCase_.find(folder);
    if (at == folderIgnoresCase_.end())
        at = folderIgnoresCase_.insert(folder, FolderIgnoresCase(folder));
    return *at;
}

std::optional<qsizetype> TargetClaims::Holder(const QByteArray& target, const std::optional<FileIdentity>& existing)
{
    if (const auto named = byName_.constFind(target); named != byName_.cend())
        return named->input;
    if (existing) {
        if (const auto held = byFile_.find(*existing); held != byFile_.end())
            return held->second;
    }
    // Only a name that differs in case alone asks the file system.
    const auto folded = byFoldedName_.constFind(FoldedKey(target));
    // The key alone proves nothing: where case counts, "X.rte" beside "x.rte" is a file of its
    // own.
    if (folded != byFoldedName_.cend() && IgnoresCase(FolderPrefix(target)))
        return byName_.value(*folded).input;
    return std::nullopt;
}

void TargetClaims::Claim(const QByteArray& target, const std::optional<FileIdentity>& existing, qsizetype input)
{
    const ClaimedTarget claim{input, existing};
    // emplace keeps an earlier holder of the same file.
    if (claim.existing)
        byFile_.emplace(*claim.existing, input);
    byName_.insert(target, claim);
    byFoldedName_.insert(FoldedKey(target), target);
}

void TargetClaims::Release(const QByteArray& target)
{
    const auto named = byName_.constFind(target);
    if (named == byName_.cend())
        return;
    if (named->existing)
        byFile_.erase(*named->existing);
    byName_.erase(named);
    // A later claim may have put its own spelling under this key; that entry stays.
    const QByteArray folded = FoldedKey(target);
    if (byFoldedName_.value(folded) == target)
        byFoldedName_.remove(folded);
}

void TargetClaims::NoteWritten(const FileIdentity& file, qsizetype input)
{
    byFile_.emplace(file, input);
}

// The path with its folder's links resolved and its name folded; the folder
// as given when it cannot be resolved.
QByteArray TargetClaims::RealFoldedKey(const QByteArray& path)
{
    const QByteArray folder = FolderPrefix(path);
    auto real = realFolders_.find(folder);
    if (real == realFolders_.end()) {
        const std::optional<QByteArray> resolved = ResolvedPath(folder.isEmpty() ? QByteArray(".") : folder);
        real = realFolders_.insert(folder, resolved ? *resolved + '/' : folder);
    }
    return *real + CaseFoldedName(path.mid(folder.size()));
}

void TargetClaims::AddInput(const QByteArray& input, qsizetype index)
{
    inputsByFoldedName_.insert(RealFoldedKey(input), index);
}

std::optional<qsizetype> TargetClaims::InputUnderOtherCase(const QByteArray& target)
{
    const auto input = inputsByFoldedName_.constFind(RealFoldedKey(target));
    if (input == inputsByFoldedName_.cend() || !IgnoresCase(FolderPrefix(target)))
        return std::nullopt;
    return *input;
}

} // namespace rte
