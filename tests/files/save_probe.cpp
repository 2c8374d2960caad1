// Saves a text as the window does (SaveTextFile) or writes it with a writer
// that keeps existing files, inside a process that the tests start with the
// fault shim, or ends with a signal. Prints the failure's message, reason and
// whether the file already carries its name ("folder-sync"), one a line.
//
//   save_probe window|keep TARGET TEXT

#include "files/ending_signals.h"
#include "text/failure.h"
#include "text/memory_text_pane.h"
#include "files/route_text_file.h"

#include <cstdio>
#include <cstring>

int main(int argc, char* argv[])
{
    if (argc != 4)
        return 2;
    rte::RemoveTemporariesOnSignals(); // as both programs do
    const QString target = QString::fromLocal8Bit(argv[2]);
    const QByteArray text(argv[3]);
    try {
        if (std::strcmp(argv[1], "window") == 0) {
            rte::MemoryTextPane pane;
            pane.AssignText(text);
            rte::SaveTextFile(pane, target);
        } else {
            rte::RouteFileWriter writer(target, rte::ExistingTarget::Keep);
            writer.Write(text);
            writer.Commit();
        }
    } catch (const rte::Failure& failure) {
        std::printf("%s\n%s\n%s\n", failure.message().toUtf8().constData(), failure.reason().toUtf8().constData(),
                    failure.kind() == rte::Failure::Kind::FolderSync ? "folder-sync" : "other");
        return 1;
    }
    return 0;
}
