/*
 * Puts the file's name before the message of write and folder sync failures; others pass
 * unchanged.
 */
#include "batch/failure_naming_file.h"

namespace rte {

Failure NamingFile(const Failure& failure, const QString& file)
{
    if (failure.kind() != Failure::Kind::Write && failure.kind() != Failure::Kind::FolderSync)
        return failure;
    return failure.WithMessage(file + QStringLiteral(": ") + failure.message());
}

} // namespace rte
