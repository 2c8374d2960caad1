#include "ui/no_stored_settings.h"

#include <QSettings>

namespace rte {

void KeepNoStoredSettings()
{
    // A folder below a character device: nothing can be read from or
    // created there, whoever runs the program.
    const QString nowhere = QStringLiteral("/dev/null/routenkonverter");
    for (const QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope}) {
        QSettings::setPath(QSettings::NativeFormat, scope, nowhere);
        QSettings::setPath(QSettings::IniFormat, scope, nowhere);
    }
}

} // namespace rte
