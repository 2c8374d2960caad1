/*
 * Makes German the default locale and installs a translator for each catalogue that loads.
 */
#include "l10n/german_texts.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace rte {

void UseGermanTexts(QCoreApplication& app, std::initializer_list<TextCatalogue> catalogues)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    for (const TextCatalogue& catalogue : catalogues) {
        // The application owns the translator, which must outlive its installation; one not loaded
        // is deleted.
        auto* translator = new QTranslator(&app);
        if (translator->load(catalogue.name, catalogue.folder))
            QCoreApplication::installTranslator(translator);
        else
            delete translator;
    }
}

} // namespace rte
