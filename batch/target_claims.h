#pragma once

#include "files/file_identity.h"

#include <QByteArray>
#include <QHash>

#include <optional>
#include <unordered_map>

namespace rte {

// The files that the inputs of one run end in, so that no two inputs end in
// one: a name given twice, an existing file reached under two names (a
// symbolic link), or two names that a folder ignoring case takes for one.
class TargetClaims {
public:
    // The input (its index) that target would end in the same file as;
    // existing is the file the name leads to now, if any.
    std::optional<qsizetype> Holder(const QByteArray& target, const std::optional<FileIdentity>& existing);
    // Before writing: target is input's now.
    void Claim(const QByteArray& target, const std::optional<FileIdentity>& existing, qsizetype input);
    // Nothing was written for target after all.
    void Release(const QByteArray& target);
    // The file written for input, which new links may lead to.
    void NoteWritten(const FileIdentity& file, qsizetype input);

    // The inputs, which are never written: where a folder ignores case and
    // its file system numbers a file per name (FUSE), "A.RTE" is found as
    // input "a.rte" only by its name.
    void AddInput(const QByteArray& input, qsizetype index);
    std::optional<qsizetype> InputUnderOtherCase(const QByteArray& target);

private:
    struct ClaimedTarget {
        qsizetype input = 0;
        std::optional<FileIdentity> existing;
    };
    static QByteArray FoldedKey(const QByteArray& target);
    bool IgnoresCase(const QByteArray& folder);
    QByteArray RealFoldedKey(const QByteArray& path);

    QHash<QByteArray, ClaimedTarget> byName_;
    QHash<QByteArray, QByteArray> byFoldedName_; // to the name claimed
    std::unordered_map<FileIdentity, qsizetype, FileIdentityHash> byFile_;
    QHash<QByteArray, bool> folderIgnoresCase_;
    QHash<QByteArray, QByteArray> realFolders_;
    QHash<QByteArray, qsizetype> inputsByFoldedName_;
};

} // namespace rte
