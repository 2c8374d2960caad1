#include "batch/target_checks.h"

#include "files/file_calls_linux.h"
#include "text/failure.h"
#include "text/native_file_name.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rte {

// Each input once, by what it is: a target is then checked against all of
// them at the cost of one lookup.
TargetChecks::TargetChecks(const QByteArrayList& inputs, bool writesFiles)
    : inputs_(inputs)
{
    for (qsizetype i = 0; i < inputs_.size(); ++i) {
        const QByteArray& input = inputs_[i];
        const auto id = IsStandardStream(input) ? IdentityOfDescriptor(STDIN_FILENO) : IdentityOf(input);
        if (id)
            inputFiles_.insert(*id);
        if (writesFiles && !IsStandardStream(input))
            claims_.AddInput(input, i);
    }
}

void TargetChecks::CheckMayWrite(qsizetype index, const QByteArray& target, const QString& shown,
                                 const std::optional<FileIdentity>& existing)
{
    if (existing && (inputFiles_.contains(*existing) || claims_.InputUnderOtherCase(target)))
        throw TargetIsInputFailure(shown);
    // Before anything is written for it: a name used twice in one run
    // ("a/x.rte b/x.rte"), one file under two names, or two names that
    // the folder takes for one.
    if (const auto holder = claims_.Holder(target, existing))
        throw TargetClashFailure(shown, ShownInputName(inputs_[*holder]), ShownInputName(inputs_[index]));
}

// Standard output appended to an input ("a.rte >> a.rte") would grow the
// text being read, without end for "- < a.rte >> a.rte". Devices such as
// a terminal or /dev/null may be input and output at once.
void TargetChecks::CheckStandardOutputIsNoInput() const
{
    struct stat out {};
    if (::fstat(STDOUT_FILENO, &out) != 0 || !S_ISREG(out.st_mode))
        return;
    const auto id = IdentityOfDescriptor(STDOUT_FILENO);
    if (!id || !inputFiles_.contains(*id))
        return;
    // With ">" the shell emptied the input before the program started:
    // saying it is not overwritten would sound as if the route were safe.
    const bool emptied = out.st_size == 0 && (::fcntl(STDOUT_FILENO, F_GETFL) & O_APPEND) == 0;
    // Named as the user named the input; standard input by its file.
    for (const QByteArray& input : inputs_) {
        const bool fromStdin = IsStandardStream(input);
        if ((fromStdin ? IdentityOfDescriptor(STDIN_FILENO) : IdentityOf(input)) != id)
            continue;
        const QString shown = ShownFileName(fromStdin ? StandardOutputName() : input);
        throw emptied ? InputEmptiedByRedirectFailure(shown) : TargetIsInputFailure(shown);
    }
}

} // namespace rte
