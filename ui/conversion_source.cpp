#include "ui/conversion_source.h"

#include "files/file_identity.h"

#include <QFile>

namespace rte {

bool ConversionSource::IsLowerSource(const QString& target) const
{
    if (!lower_)
        return false;
    // Compared as files, not as names: the source's name may not be valid
    // text, and the dialog may return it through a link.
    const std::optional<FileIdentity> source = IdentityOf(lower_->bytes);
    return source && source == IdentityOf(QFile::encodeName(target));
}

} // namespace rte
