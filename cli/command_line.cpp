#include "cli/command_line.h"

#include "cli/argument_bytes.h"
#include "cli/messages.h"
#include "files/file_kind.h"
#include "text/failure.h"
#include "text/native_file_name.h"

#include <QCommandLineParser>

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace rte::cli {

namespace {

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
    Tell(shown);
    std::fputs(qPrintable(Usage()), stderr);
    return {std::nullopt, ExitStatus::UsageError};
}

// Help and version end with 0 only when their text really reached standard
// output: not into a full disk or a closed descriptor.
CommandLine Printed(const QString& text)
{
    std::fputs(qPrintable(text), stdout);
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return {std::nullopt, ExitStatus::Success};
    Tell(FailureLine(StandardOutputWriteFailure(errno)));
    return {std::nullopt, ExitStatus::Failure};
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
    const QCommandLineOption reconvertOption(QStringLiteral("erneut"),
                                             QStringLiteral("Auch Dateien umwandeln, die schon im Format Velko|4.2 sind."));
    parser.addOption(outputOption);
    parser.addOption(folderOption);
    parser.addOption(replaceOption);
    parser.addOption(forceOption);
    parser.addOption(quietOption);
    parser.addOption(strictOption);
    parser.addOption(checkOption);
    parser.addOption(reconvertOption);
    parser.addPositionalArgument(QStringLiteral("EINGABE"),
                                 QStringLiteral("Routendatei im Format 4.0/4.1, \"-\" für die Standardeingabe; "
                                                "mit -d oder --pruefen auch ein Ordner."),
                                 QStringLiteral("EINGABE..."));

    if (!parser.parse(ArgumentTexts(argc, argv)))
        return UsageError(parser.errorText());
    if (parser.isSet(helpOption) || parser.isSet(helpAllOption))
        return Printed(HelpText(parser));
    if (parser.isSet(versionOption))
        return Printed(VersionText());

    Options options;
    for (const QString& argument : parser.positionalArguments())
        options.inputs << ArgumentBytes(argument);
    options.batch.replaceExisting = parser.isSet(replaceOption) || parser.isSet(forceOption);
    options.quiet = parser.isSet(quietOption);
    options.batch.strict = parser.isSet(strictOption);
    options.batch.checkOnly = parser.isSet(checkOption);
    options.batch.reconvert = parser.isSet(reconvertOption);
    const bool toFile = parser.isSet(outputOption);
    const bool toFolder = parser.isSet(folderOption);
    if (options.inputs.isEmpty())
        return UsageError(NoInputProblem());
    if (std::count_if(options.inputs.cbegin(), options.inputs.cend(), IsStandardStream) > 1)
        return UsageError(StandardInputTwiceProblem());
    if (options.batch.checkOnly) {
        // Nothing is written, and every loss already counts.
        if (toFolder || toFile)
            return UsageError(CheckWritesNothingProblem(toFolder ? Target::Folder : Target::File));
        if (options.batch.strict)
            return UsageError(CheckIsStrictProblem());
    } else if (toFile && toFolder) {
        return UsageError(FileAndFolderProblem());
    } else if (toFolder) {
        if (parser.values(folderOption).size() > 1)
            return UsageError(FolderTwiceProblem());
        if (parser.value(folderOption).isEmpty())
            return UsageError(EmptyFolderProblem());
        options.targetFolder = ArgumentBytes(parser.value(folderOption));
        if (IsExistingNonFolder(*options.targetFolder))
            return UsageError(NoFolderProblem(parser.value(folderOption)));
        if (std::any_of(options.inputs.cbegin(), options.inputs.cend(), IsStandardStream))
            return UsageError(FolderFromStandardInputProblem());
    } else if (options.inputs.size() > 1) {
        return UsageError(SeveralInputsProblem(toFile ? Target::File : Target::Folder, options.inputs.size()));
    } else if (toFile) {
        if (parser.values(outputOption).size() > 1)
            return UsageError(OutputTwiceProblem());
        options.output = ArgumentBytes(parser.value(outputOption));
        if (options.output->isEmpty())
            return UsageError(NoOutputNameProblem());
    }
    return {std::move(options), ExitStatus::Success};
}

} // namespace rte::cli
