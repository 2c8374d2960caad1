/*
 * Collects the icon's PNG resources, one for each built size, into one QIcon.
 */
#include "ui/application_icon.h"

#include <QSize>
#include <QString>

namespace rte {

QIcon ApplicationIcon()
{
    QIcon icon;
    for (int size : kApplicationIconSizes)
        icon.addFile(QStringLiteral(":/icons/%1x%1/routenkonverter.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace rte
