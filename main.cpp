// routenkonverter: the window that converts Velko 4.0/4.1 route files for Velko 4.2.

#include "text/german_qt_texts.h"
#include "ui/application_icon.h"
#include "ui/application_title.h"
#include "ui/main_form.h"
#include "ui/quit_on_terminate.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(rte::kApplicationTitle));
    QGuiApplication::setDesktopFileName(QStringLiteral(RTE_APPLICATION_ID));
    QApplication::setWindowIcon(rte::ApplicationIcon());
    rte::LoadGermanQtTexts(app);
    rte::QuitOnTerminate(app);

    rte::TMainForm MainForm;
    MainForm.show();
    return app.exec();
}
