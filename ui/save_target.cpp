/*
 * Puts the route extension on a confirmed save name, either in place of an offered one or after
 * the whole name.
 */
#include "ui/save_target.h"

#include "files/file_names.h"

namespace rte {

namespace {

const QString kRouteExtension = QStringLiteral(".rte");

// What follows the last "." of the name, with it; empty without a ".".
QString ExtensionOf(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot);
}

bool IsOfferedExtension(const QString& extension)
{
    return extension == QStringLiteral(".") || extension.compare(kRouteExtension, Qt::CaseInsensitive) == 0
           || extension.compare(QStringLiteral(".txt"), Qt::CaseInsensitive) == 0;
}

} // namespace

QString SaveTargetName(const QString& confirmed)
{
    // The folder is cut off first, so that the dot in "v4.2/Rhein" does not count as the start of
    // an extension.
    if (IsOfferedExtension(ExtensionOf(NameWithoutFolder(confirmed))))
        return ReplaceExtension(confirmed, kRouteExtension);
    return confirmed + kRouteExtension;
}

} // namespace rte
