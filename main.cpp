// routenkonverter: the window that converts Velko 4.0/4.1 route files for Velko 4.2.

#include "ui/application_icon.h"
#include "ui/application_title.h"
#include "ui/german_window_texts.h"
#include "ui/main_form.h"
#include "ui/quit_on_terminate.h"
#include "text/standard_streams.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QMetaObject>

#include <cstdio>

int main(int argc, char* argv[])
{
    // Before anything opens a file, so that no saved route file becomes
    // standard output or error.
    rte::OccupyClosedStandardStreams();
    QApplication app(argc, argv);
    QApplication::setApplicationName(rte::ApplicationTitle());
    QApplication::setApplicationVersion(QStringLiteral(RTE_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(RTE_APPLICATION_ID));
    QApplication::setWindowIcon(rte::ApplicationIcon());
    rte::UseGermanWindowTexts(app);
    rte::QuitOnTerminate(app);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Wandelt Velko|4.0- und 4.1-Routendateien (.rte) im Fenster in das Format von Velko|4.2 um."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("DATEI"), QStringLiteral("Routendatei, die beim Start geöffnet wird."),
                                 QStringLiteral("[DATEI]"));
    parser.process(app);
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        std::fputs("routenkonverter: Es kann nur eine Datei auf einmal geöffnet werden.\n"
                   "Aufruf: routenkonverter [DATEI]\n",
                   stderr);
        return 2;
    }

    rte::TMainForm MainForm;
    MainForm.show();
    // Opened from the running loop, so that the window is on screen first
    // and an error box appears over it.
    if (!files.isEmpty())
        QMetaObject::invokeMethod(
            &MainForm, [&MainForm, file = files.constFirst()] { MainForm.OpenGivenFile(file); },
            Qt::QueuedConnection);
    return app.exec();
}
