// routenkonverter: the window that converts Velko 4.0/4.1 route files for Velko 4.2.

#include "ui/after_first_paint.h"
#include "ui/main_form.h"
#include "ui/window_command_line.h"
#include "ui/window_process.h"
#include "ui/window_threads.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    rte::SetUpWindowProcess();
    using Request = rte::WindowCommandLine::Request;
    // Help, version and a wrong call need no display, so they are answered
    // before Qt looks for one.
    if (const auto early = rte::ReadWindowCommandLine(argc, argv, rte::QtOptions::Present);
        early.request != Request::OpenWindow)
        return rte::ExitCode(rte::AnswerWithoutWindow(early));
    if (const int error = rte::MissingWindowThreads()) {
        rte::TellMissingWindowThreads(error);
        return 1;
    }
    QApplication app(argc, argv);
    rte::SetUpWindowApplication(app);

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
