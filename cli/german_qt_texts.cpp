/*
 * Loads Qt's German base texts from Qt's own translations folder through UseGermanTexts.
 */
#include "cli/german_qt_texts.h"

#include "l10n/german_texts.h"

#include <QLibraryInfo>

namespace rte {

void LoadGermanQtTexts(QCoreApplication& app)
{
    UseGermanTexts(app, {{QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)}});
}

} // namespace rte
