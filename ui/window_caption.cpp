/*
 * Doubles each "[*]" in a copy of the caption: "a[*]" becomes "a[*][*]".
 */
#include "ui/window_caption.h"

namespace rte {

QString CaptionShownAsIs(const QString& caption)
{
    QString escaped = caption;
    escaped.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    return escaped;
}

} // namespace rte
