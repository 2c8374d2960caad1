/*
 * Turns the program's arguments into one request with its files and first problem, and answers the
 * requests that need no window on standard output or standard error. Reading only collects: flags,
 * files and the problem are gathered over the whole line, and which of them decides the request is
 * settled after the loop. The option table lets Qt's arguments pass without being taken for files
 * or mistakes.
 */
#include "ui/window_command_line.h"

#include "text/native_file_name.h"

#include <cstdio>
#include <cstring>

namespace rte {

namespace {

const char kUsage[] = "Aufruf: routenkonverter [DATEI...]\n";

const char kHelp[] =
    "Aufruf: routenkonverter [DATEI...]\n"
    "       routenkonverter -h | --help\n"
    "       routenkonverter -v | --version\n"
    "Wandelt Velko|4.0- und 4.1-Routendateien (.rte) im Fenster in das Format von Velko|4.2 um.\n"
    "\n"
    "Optionen:\n"
    "  -h, --help     Zeigt diese Hilfe an.\n"
    "  -v, --version  Zeigt die Versionsnummer an.\n"
    "\n"
    "Argumente:\n"
    "  DATEI          Routendatei, die beim Start geöffnet wird. Mehrere Dateien oder\n"
    "                 ein Ordner kommen in „Mehrere Dateien umwandeln“.\n"
    "\n"
    "Rückgabewerte:\n"
    "  0  Das Fenster wurde geschlossen, auch mit ungespeichertem Text.\n"
    "  1  Hilfe oder Version konnten nicht ausgegeben werden.\n"
    "  2  Falscher Aufruf; kein Fenster wurde geöffnet.\n";

bool Is(const char* argument, const char* shortName, const char* longName)
{
    return std::strcmp(argument, shortName) == 0 || std::strcmp(argument, longName) == 0;
}

// The options that QGuiApplication, QApplication and the X11 platform read
// ("-platform" or "--platform"), and whether they take the next argument.
struct QtOption {
    const char* name;
    bool takesValue;
};
constexpr QtOption kQtOptions[] = {
    {"platform", true}, {"platformpluginpath", true}, {"platformtheme", true}, {"plugin", true},
    {"qwindowgeometry", true}, {"geometry", true}, {"qwindowicon", true}, {"icon", true},
    {"qwindowtitle", true}, {"title", true}, {"style", true}, {"stylesheet", true},
    {"session", true}, {"display", true}, {"name", true}, {"qmljsdebugger", false},
    {"reverse", false}, {"widgetcount", false}, {"nograb", false}, {"dograb", false},
    {"sync", false}, {"testability", false},
};

// How many arguments a Qt option at argument takes up: 0 for none of Qt's.
int QtOptionLength(const char* argument)
{
    // Skips one dash or two, so the argument must start with a dash. An "=" ends the name:
    // "-style=fusion" compares "style", length 5, and takes up 1 argument, while "-style fusion"
    // takes up 2.
    const char* name = argument + (std::strncmp(argument, "--", 2) == 0 ? 2 : 1);
    const char* equals = std::strchr(name, '=');
    const size_t length = equals ? size_t(equals - name) : std::strlen(name);
    for (const QtOption& option : kQtOptions) {
        // The lengths must be equal too, as strncmp alone would let "plug" match "plugin".
        if (std::strlen(option.name) == length && std::strncmp(option.name, name, length) == 0)
            return option.takesValue && !equals ? 2 : 1;
    }
    return 0;
}

// Written completely, also to a full disk or a closed descriptor.
ExitStatus Print(const QByteArray& text)
{
    // Output is buffered, so a full disk may show only at the flush; both results count.
    const bool written = std::fwrite(text.constData(), 1, size_t(text.size()), stdout) == size_t(text.size());
    return written && std::fflush(stdout) == 0 ? ExitStatus::Success : ExitStatus::Failure;
}

} // namespace

WindowCommandLine ReadWindowCommandLine(int argc, const char* const* argv, QtOptions qt)
{
    WindowCommandLine line;
    bool help = false;
    bool version = false;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        // A lone "-" is a file name, and after "--" so is everything else, even "-h".
        const bool option = !optionsEnded && argument[0] == '-' && argument[1] != '\0';
        if (option && std::strcmp(argument, "--") == 0) {
            optionsEnded = true;
        } else if (option && Is(argument, "-h", "--help")) {
            help = true;
        } else if (option && Is(argument, "-v", "--version")) {
            version = true;
        } else if (option && qt == QtOptions::Present && QtOptionLength(argument) > 0) {
            // The loop's own step covers the option itself, so only its value is skipped here. If
            // the value is missing at the end of the line, i passes argc and the loop ends.
            i += QtOptionLength(argument) - 1;
        } else if (option) {
            // The first unknown option is the one reported; reading goes on, since a later --help
            // still wins.
            if (line.problem.isEmpty())
                line.problem = QStringLiteral("Unbekannte Option %1.").arg(ShownFileName(argument));
        } else {
            line.files.emplace_back(argument);
        }
    }
    // Help goes before version, and both before a problem: "-x -v -h" asks for help.
    if (help)
        line.request = WindowCommandLine::Request::Help;
    else if (version)
        line.request = WindowCommandLine::Request::Version;
    else if (!line.problem.isEmpty())
        line.request = WindowCommandLine::Request::UsageError;
    return line;
}

ExitStatus AnswerWithoutWindow(const WindowCommandLine& line)
{
    switch (line.request) {
    case WindowCommandLine::Request::Help:
        return Print(kHelp);
    case WindowCommandLine::Request::Version:
        return Print(QByteArray("routenkonverter " RTE_VERSION "\n"));
    case WindowCommandLine::Request::UsageError:
        std::fprintf(stderr, "routenkonverter: %s\n%s", line.problem.toUtf8().constData(), kUsage);
        return ExitStatus::UsageError;
    case WindowCommandLine::Request::OpenWindow:
        break;
    }
    // OpenWindow prints nothing and counts as success.
    return ExitStatus::Success;
}

} // namespace rte
