/*
 * Relies on lstat, which examines a link itself instead of following it.
 */
#include "ui/taken_name.h"

#include <QFile>

#include <sys/stat.h>

namespace rte {

bool NameIsTaken(const QString& path)
{
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
}

} // namespace rte
