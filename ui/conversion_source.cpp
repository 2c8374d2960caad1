#include "ui/conversion_source.h"

#include <QFile>

#include <sys/stat.h>

namespace rte {

bool ConversionSource::IsLowerSource(const QString& target) const
{
    if (!lower_)
        return false;
    // Compared as files, not as names: the source's name may not be valid
    // text, and the dialog may return it through a link.
    struct stat source {};
    struct stat other {};
    return ::stat(lower_->bytes.constData(), &source) == 0
           && ::stat(QFile::encodeName(target).constData(), &other) == 0 && source.st_dev == other.st_dev
           && source.st_ino == other.st_ino;
}

} // namespace rte
