#include "ui/german_window_texts.h"

#include <QApplication>
#include <QLocale>
#include <QTranslator>

namespace rte {

void UseGermanWindowTexts(QApplication& app)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    auto* translator = new QTranslator(&app);
    if (translator->load(QString::fromLatin1(kGermanQtCatalogue)))
        QCoreApplication::installTranslator(translator);
}

} // namespace rte
