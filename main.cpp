// routenkonverter: the window that converts Velko 4.0/4.1 route files for Velko 4.2.

#include "ui/after_first_paint.h"
#include "ui/application_icon.h"
#include "ui/dialogs/application_title.h"
#include "ui/german_window_texts.h"
#include "ui/main_form.h"
#include "ui/no_stored_settings.h"
#include "ui/quit_on_terminate.h"
#include "ui/window_command_line.h"
#include "files/ending_signals.h"
#include "files/standard_streams.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // Before anything opens a file, so that no saved route file becomes
    // standard output or error.
    rte::OccupyClosedStandardStreams();
    using Request = rte::WindowCommandLine::Request;
    // Help, version and a wrong call need no display, so they are answered
    // before Qt looks for one.
    if (const auto early = rte::ReadWindowCommandLine(argc, argv, rte::QtOptions::Present);
        early.request != Request::OpenWindow)
        return rte::ExitCode(rte::AnswerWithoutWindow(early));
    rte::KeepRunningPastFileSizeLimit();
    QApplication app(argc, argv);
    QApplication::setApplicationName(rte::ApplicationTitle());
    QApplication::setApplicationVersion(QStringLiteral(RTE_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(RTE_APPLICATION_ID));
    QApplication::setWindowIcon(rte::ApplicationIcon());
    rte::KeepNoStoredSettings();
    rte::UseGermanWindowTexts(app);
    // SIGTERM then ends the loop instead, and the writers clean up.
    rte::RemoveTemporariesOnSignals();
    rte::QuitOnTerminate(app);

    const auto line = rte::ReadWindowCommandLine(argc, argv);
    if (line.request != Request::OpenWindow)
        return rte::ExitCode(rte::AnswerWithoutWindow(line));

    rte::TMainForm MainForm;
    MainForm.show();
    // Opened once the window stands on screen, painted: an error box then
    // appears over it, and the memory check counts what the window took.
    QList<rte::NativeFileName> files;
    for (const QByteArray& file : line.files)
        files.append(rte::NativeFileName::FromBytes(file));
    if (!files.isEmpty())
        rte::RunAfterFirstPaint(MainForm, [&MainForm, files] { MainForm.OpenGivenFiles(files); });
    return app.exec();
}
