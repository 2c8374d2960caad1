#include "ui/german_window_texts.h"

#include <QApplication>
#include <QLocale>
#include <QTranslator>

namespace rte {

void UseGermanWindowTexts(QApplication& app)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    for (const char* catalogue : {kGermanQtCatalogue, kGermanEditorCatalogue}) {
        auto* translator = new QTranslator(&app);
        if (translator->load(QString::fromLatin1(catalogue)))
            QCoreApplication::installTranslator(translator);
    }
}

} // namespace rte
