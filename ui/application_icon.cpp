#include "ui/application_icon.h"

#include <QPixmap>

#include "ui/routenkonverter.xpm"

namespace rte {

QIcon ApplicationIcon()
{
    return QIcon(QPixmap(routenkonverter_xpm));
}

} // namespace rte
