#include "batch/card_name_hint.h"

#include "batch/batch_conversion.h"
#include "files/card_file_system_linux.h"

#include <cerrno>

#include <sys/stat.h>

namespace rte {

bool CardRefusedName(const BatchOutcome& outcome)
{
    if (!outcome.failure)
        return false;
    const int error = outcome.failure->systemError();
    struct stat entry {};
    return outcome.failure->kind() == Failure::Kind::Create && (error == EPERM || error == ENOENT || error == EINVAL) &&
           !outcome.target.isEmpty() && ::lstat(outcome.target.constData(), &entry) != 0 &&
           IsMemoryCardFolder(outcome.target.left(outcome.target.lastIndexOf('/') + 1));
}

QString CardNameHint()
{
    return QStringLiteral("die Speicherkarte (FAT/exFAT) erlaubt die Zeichen dieses Namens vielleicht nicht "
                          "(etwa \" * : < > ? \\ |, bei manchen auch Umlaute)");
}

} // namespace rte
