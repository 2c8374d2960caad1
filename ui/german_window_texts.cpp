/*
 * Passes the two catalogue paths from the header to UseGermanTexts, Qt's own catalogue first.
 */
#include "ui/german_window_texts.h"

#include "l10n/german_texts.h"

#include <QApplication>

namespace rte {

void UseGermanWindowTexts(QApplication& app)
{
    UseGermanTexts(app, {{QString::fromLatin1(kGermanQtCatalogue), {}}, {QString::fromLatin1(kGermanEditorCatalogue), {}}});
}

} // namespace rte
