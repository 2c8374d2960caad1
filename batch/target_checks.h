#pragma once

#include "batch/target_claims.h"
#include "files/file_identity.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QString>

#include <optional>

namespace rte {

// What a run checks before anything is written for an input: that no input
// is written over and that no two inputs end in one file.
class TargetChecks {
public:
    // writesFiles: the run writes into files, whose names are then claimed.
    TargetChecks(const QByteArrayList& inputs, bool writesFiles);

    // Throws the failure that keeps the input at index from target; existing
    // is the file the name leads to now, shown the name as told.
    void CheckMayWrite(qsizetype index, const QByteArray& target, const QString& shown,
                       const std::optional<FileIdentity>& existing);
    // Throws when standard output is a regular file that is also an input.
    void CheckStandardOutputIsNoInput() const;

    TargetClaims& Claims() { return claims_; }

private:
    const QByteArrayList& inputs_;
    FileIdentities inputFiles_;
    TargetClaims claims_;
};

} // namespace rte
