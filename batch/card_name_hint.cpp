/*
 * Tells a name refused by a memory card from other failures to create a file, and words the hint.
 */
#include "batch/card_name_hint.h"

#include "batch/batch_conversion.h"
#include "files/card_file_system_linux.h"
#include "files/file_kind.h"
#include "files/file_names.h"

#include <cerrno>

namespace rte {

bool CardRefusedName(const BatchOutcome& outcome)
{
    if (!outcome.failure)
        return false;
    const int error = outcome.failure->systemError();
    // These error numbers have other causes too, so the name must also be free and the folder on a
    // card. The file system is asked last.
    return outcome.failure->kind() == Failure::Kind::Create && (error == EPERM || error == ENOENT || error == EINVAL) &&
           !outcome.target.isEmpty() && !NameIsTaken(outcome.target) &&
           IsMemoryCardFolder(FolderPrefix(outcome.target));
}

QString CardNameHint()
{
    return QStringLiteral("die Speicherkarte (FAT/exFAT) erlaubt die Zeichen dieses Namens vielleicht nicht "
                          "(etwa \" * : < > ? \\ |, bei manchen auch Umlaute)");
}

} // namespace rte
