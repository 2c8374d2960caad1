// rte-konvert: converts Velko 4.0/4.1 route files to the Velko 4.2 layout.

#include "cli/argument_bytes.h"
#include "cli/conversion_job.h"
#include "cli/target_folder.h"
#include "text/native_file_name.h"
#include "cli/german_qt_texts.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <csignal>
#include <cstdio>

namespace {

constexpr int kUsageError = 2;

QString Description()
{
    return QStringLiteral(
        "Wandelt Velko|4.0- und 4.1-Routendateien (.rte) in das Format von Velko|4.2 um.\n"
        "Ohne AUSGABE geht das Ergebnis auf die Standardausgabe; \"-\" als EINGABE liest\n"
        "die Standardeingabe. Mit -d wird jede EINGABE als <Name>.rte in ZIELORDNER\n"
        "geschrieben. Vorhandene Dateien werden nur mit -f ersetzt, Eingabedateien nie.");
}

// The forms of call that convert or check.
QString ConversionCalls()
{
    return QStringLiteral(
        "Aufruf: rte-konvert [-f] [-q] [--streng] EINGABE [AUSGABE]\n"
        "       rte-konvert [-f] [-q] [--streng] -d ZIELORDNER EINGABE...\n"
        "       rte-konvert [-q] --pruefen EINGABE...\n");
}

QString Usage()
{
    return ConversionCalls() + QStringLiteral("Mehr mit: rte-konvert --help\n");
}

// Every form of call; the parser's own usage line would show the path the
// program was started with.
QString HelpUsage()
{
    return ConversionCalls()
           + QStringLiteral("       rte-konvert -h | --help\n"
                            "       rte-konvert -v | --version\n");
}

QString HelpEnd()
{
    return QStringLiteral(
        "\n"
        "Rückgabewerte:\n"
        "  0  Alle EINGABEN sind umgewandelt.\n"
        "  1  Mindestens eine EINGABE wurde nicht umgewandelt; die Standardfehlerausgabe\n"
        "     nennt jede mit ihrem Grund. Die übrigen sind umgewandelt.\n"
        "  2  Falscher Aufruf; nichts wurde umgewandelt.\n"
        "  3  Nur mit --pruefen: bei mindestens einer EINGABE ginge etwas verloren.\n"
        "\n"
        "Warnungen: Für jede EINGABE, bei der die Umwandlung Text verliert (gekürzte\n"
        "Zeilen, Zeilen ohne \"|\", Felder nach dem 13. \"|\", eine schon umgewandelte\n"
        "Datei, eine UTF-8-Datei, ein leeres Ergebnis), steht je Art eine Zeile mit\n"
        "den ersten Zeilennummern auf der Standardfehlerausgabe. Sie ändern weder die\n"
        "geschriebenen Bytes noch den Rückgabewert, außer mit --streng oder --pruefen.\n"
        "\n"
        "Schon umgewandelte Dateien: Hat jede umwandelbare Zeile einer EINGABE schon\n"
        "das Format von Velko|4.2, wird sie unverändert übernommen (Zeilenumbrüche als\n"
        "CR LF, der Text bis zu einem NUL-Byte) und so gemeldet; --erneut wandelt\n"
        "auch sie um.\n"
        "\n"
        "Beispiele:\n"
        "  rte-konvert Tour1.rte Tour1-42.rte\n"
        "      Wandelt Tour1.rte um und schreibt das Ergebnis nach Tour1-42.rte.\n"
        "  rte-konvert -d velko42 alt/*.rte\n"
        "      Schreibt jede Route aus dem Ordner alt als <Name>.rte in den Ordner\n"
        "      velko42 und legt ihn an, wenn es ihn noch nicht gibt.\n"
        "  rte-konvert --pruefen alt/*.rte\n"
        "      Meldet, was eine Umwandlung der Routen verlöre, und schreibt nichts.\n");
}

// The whole help: the forms of call, then the parser's description, options
// and arguments without its own usage line, then exit statuses and examples.
QString HelpText(const QCommandLineParser& parser)
{
    QString generated = parser.helpText();
    generated.remove(0, generated.indexOf(u'\n') + 1);
    return HelpUsage() + generated + HelpEnd();
}

int UsageError(const QString& problem)
{
    // The problem may quote an argument: its bytes are shown as file names are.
    const QString shown = rte::ShownFileName(rte::cli::ArgumentBytes(problem));
    std::fprintf(stderr, "rte-konvert: %s\n%s", qPrintable(shown), qPrintable(Usage()));
    return kUsageError;
}

} // namespace

int main(int argc, char* argv[])
{
#ifdef SIGXFSZ
    // Past a file size limit (ulimit -f) a write then fails with EFBIG and is
    // reported, instead of the signal ending the program mid-run.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("rte-konvert"));
    QCoreApplication::setApplicationVersion(QStringLiteral(RTE_VERSION));
    rte::LoadGermanQtTexts(app);

    QCommandLineParser parser;
    parser.setApplicationDescription(Description());
    // Not addHelpOption(): it offers --help-all for Qt's own options, which
    // this program does not have. --help-all still works, unlisted.
    const QCommandLineOption helpOption({QStringLiteral("h"), QStringLiteral("help")},
                                        QStringLiteral("Zeigt diese Hilfe an."));
    QCommandLineOption helpAllOption(QStringLiteral("help-all"));
    helpAllOption.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(helpOption);
    parser.addOption(helpAllOption);
    const QCommandLineOption versionOption = parser.addVersionOption();
    const QCommandLineOption folderOption({QStringLiteral("d"), QStringLiteral("zielordner")},
                                          QStringLiteral("Jede EINGABE in diesen Ordner umwandeln."),
                                          QStringLiteral("ZIELORDNER"));
    const QCommandLineOption forceOption({QStringLiteral("f"), QStringLiteral("force")},
                                         QStringLiteral("Vorhandene Ausgabedateien ersetzen."));
    const QCommandLineOption quietOption({QStringLiteral("q"), QStringLiteral("leise")},
                                         QStringLiteral("Keine Warnungen über Verluste, keine Zusammenfassung; Fehler weiterhin."));
    const QCommandLineOption strictOption(QStringLiteral("streng"),
                                          QStringLiteral("Jeden Verlust als Fehler behandeln: die Datei wird dann nicht geschrieben."));
    const QCommandLineOption checkOption(QStringLiteral("pruefen"),
                                         QStringLiteral("Nichts schreiben, nur melden, was verloren ginge (Rückgabewert 3)."));
    const QCommandLineOption reconvertOption(QStringLiteral("erneut"),
                                             QStringLiteral("Auch Dateien umwandeln, die schon im Format Velko|4.2 sind."));
    parser.addOption(folderOption);
    parser.addOption(forceOption);
    parser.addOption(quietOption);
    parser.addOption(strictOption);
    parser.addOption(checkOption);
    parser.addOption(reconvertOption);
    parser.addPositionalArgument(QStringLiteral("EINGABE"), QStringLiteral("Routendatei im Format 4.0/4.1, \"-\" für die Standardeingabe."));
    parser.addPositionalArgument(QStringLiteral("AUSGABE"), QStringLiteral("Zieldatei, \"-\" oder weggelassen für die Standardausgabe."),
                                 QStringLiteral("[AUSGABE]"));

    if (!parser.parse(rte::cli::ArgumentTexts(argc, argv)))
        return UsageError(parser.errorText());
    if (parser.isSet(helpOption) || parser.isSet(helpAllOption)) {
        std::fputs(qPrintable(HelpText(parser)), stdout);
        return 0;
    }
    if (parser.isSet(versionOption)) {
        std::printf("rte-konvert %s\n", RTE_VERSION);
        return 0;
    }

    rte::cli::Options options;
    for (const QString& argument : parser.positionalArguments())
        options.inputs << rte::cli::ArgumentBytes(argument);
    options.force = parser.isSet(forceOption);
    options.quiet = parser.isSet(quietOption);
    options.strict = parser.isSet(strictOption);
    options.checkOnly = parser.isSet(checkOption);
    options.reconvert = parser.isSet(reconvertOption);
    if (options.inputs.isEmpty())
        return UsageError(QStringLiteral("Keine EINGABE angegeben."));
    if (options.checkOnly) {
        // Nothing is written: every argument is an input.
        if (parser.isSet(folderOption))
            return UsageError(QStringLiteral("Mit --pruefen wird nichts geschrieben; -d entfällt."));
    } else if (parser.isSet(folderOption)) {
        if (parser.values(folderOption).size() > 1)
            return UsageError(QStringLiteral("-d nur einmal angeben."));
        if (parser.value(folderOption).isEmpty())
            return UsageError(QStringLiteral("ZIELORDNER ist leer; für den aktuellen Ordner: -d ."));
        options.targetFolder = rte::cli::ArgumentBytes(parser.value(folderOption));
        if (rte::cli::IsExistingNonFolder(*options.targetFolder))
            return UsageError(QStringLiteral("ZIELORDNER %1 ist kein Ordner.").arg(parser.value(folderOption)));
        if (options.inputs.contains("-"))
            return UsageError(QStringLiteral("Mit -d kann nicht von der Standardeingabe gelesen werden."));
    } else {
        if (options.inputs.size() > 2)
            return UsageError(QStringLiteral("Zu viele Argumente; mehrere Dateien nur mit -d."));
        if (options.inputs.size() == 2)
            options.output = options.inputs.takeLast();
    }
    return rte::cli::RunConversions(options);
}
