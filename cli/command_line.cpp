#include "cli/command_line.h"

#include "cli/argument_bytes.h"
#include "cli/target_folder.h"
#include "text/failure.h"
#include "text/native_file_name.h"

#include <QCommandLineParser>

#include <cerrno>
#include <cstdio>

namespace rte::cli {

namespace {

constexpr int kUsageError = 2;

QString Description()
{
    return QStringLiteral(
        "Wandelt Velko|4.0- und 4.1-Routendateien (.rte) in das Format von Velko|4.2 um.\n"
        "Jedes Argument ist eine EINGABE; \"-\" liest die Standardeingabe. Eine EINGABE\n"
        "geht auf die Standardausgabe oder mit -o in die Datei AUSGABE. Mehrere EINGABEN\n"
        "werden mit -d jede als <Name>.rte in ZIELORDNER geschrieben. Vorhandene Dateien\n"
        "werden nur mit -f ersetzt, Eingabedateien nie.");
}

// The forms of call that convert or check.
QString ConversionCalls()
{
    return QStringLiteral(
        "Aufruf: rte-konvert [-f] [-q] [--streng] [-o AUSGABE] EINGABE\n"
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
        "Zeilen, Zeilen ohne \"|\", Felder nach dem 13. \"|\", Text ab einem NUL-Byte,\n"
        "eine schon umgewandelte Datei, eine UTF-8- oder UTF-16-Datei, ein leeres\n"
        "Ergebnis), steht je Art eine Zeile mit den ersten Zeilennummern auf der\n"
        "Standardfehlerausgabe. Sie ändern weder die geschriebenen Bytes noch den\n"
        "Rückgabewert, außer mit --streng oder --pruefen.\n"
        "\n"
        "Beispiele:\n"
        "  rte-konvert -o Tour1-42.rte Tour1.rte\n"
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

CommandLine UsageError(const QString& problem)
{
    // The problem may quote an argument: its bytes are shown as file names are.
    const QString shown = ShownFileName(ArgumentBytes(problem));
    std::fprintf(stderr, "rte-konvert: %s\n%s", qPrintable(shown), qPrintable(Usage()));
    return {std::nullopt, kUsageError};
}

// Help and version end with 0 only when their text really reached standard
// output: not into a full disk or a closed descriptor.
CommandLine Printed(const QString& text)
{
    std::fputs(qPrintable(text), stdout);
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return {std::nullopt, 0};
    const Failure failure = WriteFailure(errno);
    std::fprintf(stderr, "rte-konvert: %s\n",
                 qPrintable(MessageWithPeriod(QStringLiteral("Standardausgabe: ") + failure.message()
                                              + (failure.reason().isEmpty() ? QString() : QStringLiteral(": ") + failure.reason()))));
    return {std::nullopt, 1};
}

} // namespace

CommandLine ReadCommandLine(int argc, char* argv[])
{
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
    const QCommandLineOption outputOption({QStringLiteral("o"), QStringLiteral("ausgabe")},
                                          QStringLiteral("Das Ergebnis in diese Datei schreiben; \"-\" für die Standardausgabe."),
                                          QStringLiteral("AUSGABE"));
    const QCommandLineOption folderOption({QStringLiteral("d"), QStringLiteral("zielordner")},
                                          QStringLiteral("Jede EINGABE in diesen Ordner umwandeln."),
                                          QStringLiteral("ZIELORDNER"));
    const QCommandLineOption replaceOption({QStringLiteral("f"), QStringLiteral("ersetzen")},
                                           QStringLiteral("Vorhandene Ausgabedateien ersetzen."));
    // The earlier name, still understood.
    QCommandLineOption forceOption(QStringLiteral("force"));
    forceOption.setFlags(QCommandLineOption::HiddenFromHelp);
    const QCommandLineOption quietOption({QStringLiteral("q"), QStringLiteral("leise")},
                                         QStringLiteral("Keine Warnungen über Verluste, keine Zusammenfassung; Fehler weiterhin."));
    const QCommandLineOption strictOption(QStringLiteral("streng"),
                                          QStringLiteral("Jeden Verlust als Fehler behandeln: die Datei wird dann nicht geschrieben."));
    const QCommandLineOption checkOption(QStringLiteral("pruefen"),
                                         QStringLiteral("Nichts schreiben, nur melden, was verloren ginge (Rückgabewert 3); "
                                                        "jeder Verlust zählt, daher nicht mit --streng."));
    parser.addOption(outputOption);
    parser.addOption(folderOption);
    parser.addOption(replaceOption);
    parser.addOption(forceOption);
    parser.addOption(quietOption);
    parser.addOption(strictOption);
    parser.addOption(checkOption);
    parser.addPositionalArgument(QStringLiteral("EINGABE"),
                                 QStringLiteral("Routendatei im Format 4.0/4.1, \"-\" für die Standardeingabe."),
                                 QStringLiteral("EINGABE..."));

    if (!parser.parse(ArgumentTexts(argc, argv)))
        return UsageError(parser.errorText());
    if (parser.isSet(helpOption) || parser.isSet(helpAllOption))
        return Printed(HelpText(parser));
    if (parser.isSet(versionOption))
        return Printed(QStringLiteral("rte-konvert %1\n").arg(QStringLiteral(RTE_VERSION)));

    Options options;
    for (const QString& argument : parser.positionalArguments())
        options.inputs << ArgumentBytes(argument);
    options.force = parser.isSet(replaceOption) || parser.isSet(forceOption);
    options.quiet = parser.isSet(quietOption);
    options.strict = parser.isSet(strictOption);
    options.checkOnly = parser.isSet(checkOption);
    const bool toFile = parser.isSet(outputOption);
    const bool toFolder = parser.isSet(folderOption);
    if (options.inputs.isEmpty())
        return UsageError(QStringLiteral("Keine EINGABE angegeben."));
    if (options.checkOnly) {
        // Nothing is written, and every loss already counts.
        if (toFolder || toFile)
            return UsageError(QStringLiteral("Mit --pruefen wird nichts geschrieben; %1 entfällt.")
                                  .arg(toFolder ? QStringLiteral("-d") : QStringLiteral("-o")));
        if (options.strict)
            return UsageError(QStringLiteral("Mit --pruefen zählt schon jeder Verlust; --streng entfällt."));
    } else if (toFile && toFolder) {
        return UsageError(QStringLiteral("-o nennt eine Ausgabedatei, -d einen Ordner für jede EINGABE: nur eines von beiden."));
    } else if (toFolder) {
        options.targetFolder = ArgumentBytes(parser.value(folderOption));
        if (IsExistingNonFolder(*options.targetFolder))
            return UsageError(QStringLiteral("ZIELORDNER %1 ist kein Ordner.").arg(parser.value(folderOption)));
        if (options.inputs.contains("-"))
            return UsageError(QStringLiteral("Mit -d kann nicht von der Standardeingabe gelesen werden."));
    } else if (options.inputs.size() > 1) {
        return UsageError(toFile ? QStringLiteral("Mit -o wird genau eine EINGABE umgewandelt; mehrere nur mit -d ZIELORDNER.")
                                 : QStringLiteral("%1 EINGABEN: mehrere Dateien nur mit -d ZIELORDNER umwandeln "
                                                  "(eine Ausgabedatei nennt -o AUSGABE).")
                                       .arg(options.inputs.size()));
    } else if (toFile) {
        if (parser.values(outputOption).size() > 1)
            return UsageError(QStringLiteral("-o nur einmal angeben."));
        options.output = ArgumentBytes(parser.value(outputOption));
        if (options.output->isEmpty())
            return UsageError(QStringLiteral("Für -o fehlt der Dateiname."));
    }
    return {std::move(options), 0};
}

} // namespace rte::cli
