#pragma once

#include <QString>

namespace rte {

// The text for QWidget::setWindowTitle that shows caption exactly: Qt takes
// "[*]" in a title as the place of the modified marker and removes it,
// unless it is doubled.
QString CaptionShownAsIs(const QString& caption);

} // namespace rte
