/*
 * Turns the program's arguments into either a checked set of options for a conversion, a file to
 * restore, or just an exit status. ReadCommandLine parses first, answers help, version and restore
 * itself in that order, and hands what is left to RunOf, which refuses combinations that
 * contradict each other. Refusals pass through UsageError and printed texts through Printed; both
 * give a result without options, so it can be returned as it stands. Arguments travel through the
 * parser as text and become bytes again wherever a file name is stored.
 */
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
    // The parser's own usage line ends at the first line break, so everything up to and including
    // it is cut. Without a line break indexOf gives -1, the count becomes 0 and nothing is
    // removed.
    QString generated = parser.helpText();
    generated.remove(0, generated.indexOf(u'\n') + 1);
    return HelpUsage() + generated + HelpEnd();
}

CommandLine UsageError(const QString& problem)
{
    // The problem may quote an argument: its bytes are shown as file names are.
    const QString shown = ShownFileName(ArgumentBytes(problem));
    // The problem comes first, then the forms of call, both before the caller gets a result whose
    // missing options mean that there is nothing to convert.
    Tell(shown);
    std::fputs(qPrintable(Usage()), stderr);
    return {std::nullopt, ExitStatus::UsageError};
}

// Help and version end with 0 only when their text really reached standard
// output: not into a full disk or a closed descriptor.
CommandLine Printed(const QString& text)
{
    // The result of fputs needs no check here: a failed write leaves the stream's error flag set,
    // which ferror reads below. The flush matters because buffered text may meet a full disk only
    // then.
    std::fputs(qPrintable(text), stdout);
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return {std::nullopt, ExitStatus::Success};
    Tell(FailureLine(StandardOutputWriteFailure(errno)));
    return {std::nullopt, ExitStatus::Failure};
}

// The options, in the order the help lists them.
struct OptionTable {
    QCommandLineOption help;
    QCommandLineOption helpAll;
    QCommandLineOption version;
    QCommandLineOption output;
    QCommandLineOption folder;
    QCommandLineOption replace;
    QCommandLineOption force;
    QCommandLineOption quiet;
    QCommandLineOption strict;
    QCommandLineOption check;
    QCommandLineOption reconvert;
    QCommandLineOption restore;
};

OptionTable AddOptions(QCommandLineParser& parser)
{
    // Not addHelpOption(): it offers --help-all for Qt's own options, which
    // this program does not have. --help-all still works, unlisted.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Zeigt diese Hilfe an."));
    QCommandLineOption helpAll(QStringLiteral("help-all"));
    helpAll.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(help);
    parser.addOption(helpAll);
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("ausgabe")},
                                    QStringLiteral("Das Ergebnis in diese Datei schreiben; \"-\" für die Standardausgabe."),
                                    QStringLiteral("AUSGABE"));
    const QCommandLineOption folder({QStringLiteral("d"), QStringLiteral("zielordner")},
                                    QStringLiteral("Jede EINGABE in diesen Ordner umwandeln."),
                                    QStringLiteral("ZIELORDNER"));
    const QCommandLineOption replace({QStringLiteral("f"), QStringLiteral("ersetzen")},
                                     QStringLiteral("Vorhandene Ausgabedateien ersetzen."));
    // The earlier name, still understood.
    QCommandLineOption force(QStringLiteral("force"));
    force.setFlags(QCommandLineOption::HiddenFromHelp);
    const QCommandLineOption quiet({QStringLiteral("q"), QStringLiteral("leise")},
                                   QStringLiteral("Keine Warnungen über Verluste, keine Zusammenfassung; Fehler weiterhin."));
    const QCommandLineOption strict(QStringLiteral("streng"),
                                    QStringLiteral("Jeden Verlust als Fehler behandeln: die Datei wird dann nicht geschrieben."));
    const QCommandLineOption check(QStringLiteral("pruefen"),
                                   QStringLiteral("Nichts schreiben, nur melden, was verloren ginge (Rückgabewert 3); "
                                                  "jeder Verlust zählt, daher nicht mit --streng."));
    const QCommandLineOption reconvert(QStringLiteral("erneut"),
                                       QStringLiteral("Auch Dateien umwandeln, die schon im Format Velko|4.2 sind."));
    const QCommandLineOption restore(QStringLiteral("zurueckholen"),
                                     QStringLiteral("Nach einem Absturz: die Sicherung von DATEI in die Datei "
                                                    "zurückschreiben und löschen."),
                                     QStringLiteral("DATEI"));
    // Help, help-all and version are registered above and so are left out here. A new option has
    // to join this list as well as the table, or the parser rejects it as unknown.
    for (const QCommandLineOption& option : {output, folder, replace, force, quiet, strict, check, reconvert, restore})
        parser.addOption(option);
    parser.addPositionalArgument(QStringLiteral("EINGABE"),
                                 QStringLiteral("Routendatei im Format 4.0/4.1, \"-\" für die Standardeingabe; "
                                                "mit -d oder --pruefen auch ein Ordner."),
                                 QStringLiteral("EINGABE..."));
    // The table is filled by position and all its fields have the same type, so this order must
    // match the struct's: two swapped names would still compile and quietly exchange the meaning
    // of two options.
    return {help, helpAll, version, output, folder, replace, force, quiet, strict, check, reconvert, restore};
}

// The run the parsed arguments ask for, once the options that cannot go
// together are refused.
CommandLine RunOf(const QCommandLineParser& parser, const OptionTable& table)
{
    // A name that is not valid UTF-8, such as one with the single byte FC for "ü", gets that same
    // byte back here.
    Options options;
    for (const QString& argument : parser.positionalArguments())
        options.inputs << ArgumentBytes(argument);
    options.batch.replaceExisting = parser.isSet(table.replace) || parser.isSet(table.force);
    options.quiet = parser.isSet(table.quiet);
    options.batch.strict = parser.isSet(table.strict);
    options.batch.checkOnly = parser.isSet(table.check);
    options.batch.reconvert = parser.isSet(table.reconvert);
    const bool toFile = parser.isSet(table.output);
    const bool toFolder = parser.isSet(table.folder);
    if (options.inputs.isEmpty())
        return UsageError(NoInputProblem());
    // Standard input can be read through only once, so "- a.rte -" is refused while a single "-"
    // among the inputs passes this test.
    if (std::count_if(options.inputs.cbegin(), options.inputs.cend(), IsStandardStream) > 1)
        return UsageError(StandardInputTwiceProblem());
    // This branch comes first, so that a check with -o or -d is refused for writing at all. When
    // both are given, the message names the folder.
    if (options.batch.checkOnly) {
        // Nothing is written, and every loss already counts.
        if (toFolder || toFile)
            return UsageError(CheckWritesNothingProblem(toFolder ? Target::Folder : Target::File));
        if (options.batch.strict)
            return UsageError(CheckIsStrictProblem());
    } else if (toFile && toFolder) {
        return UsageError(FileAndFolderProblem());
    } else if (toFolder) {
        // value() would silently take the last of several folders, so repeated use is caught by
        // counting values() before it is read.
        if (parser.values(table.folder).size() > 1)
            return UsageError(FolderTwiceProblem());
        if (parser.value(table.folder).isEmpty())
            return UsageError(EmptyFolderProblem());
        options.targetFolder = ArgumentBytes(parser.value(table.folder));
        if (IsExistingNonFolder(*options.targetFolder))
            return UsageError(NoFolderProblem(parser.value(table.folder)));
        if (std::any_of(options.inputs.cbegin(), options.inputs.cend(), IsStandardStream))
            return UsageError(FolderFromStandardInputProblem());
    } else if (options.inputs.size() > 1) {
        // Reached only without a folder or a check, where a single input is allowed. "a.rte b.rte
        // -o c.rte" reports Target::File and 2; the same inputs without -o report Target::Folder
        // and 2.
        return UsageError(SeveralInputsProblem(toFile ? Target::File : Target::Folder, options.inputs.size()));
    } else if (toFile) {
        if (parser.values(table.output).size() > 1)
            return UsageError(OutputTwiceProblem());
        options.output = ArgumentBytes(parser.value(table.output));
        if (options.output->isEmpty())
            return UsageError(NoOutputNameProblem());
    }
    // Success means only that the arguments were accepted; no input has been opened for conversion
    // yet. Without -o and -d, neither output nor targetFolder has been assigned here.
    return {std::move(options), ExitStatus::Success};
}

} // namespace

CommandLine ReadCommandLine(int argc, char* argv[])
{
    QCommandLineParser parser;
    parser.setApplicationDescription(Description());
    const OptionTable table = AddOptions(parser);
    // parse() only reports an error, where process() would print it and end the program itself. As
    // it runs before the help test, "--help" together with an unknown option is a usage error.
    if (!parser.parse(ArgumentTexts(argc, argv)))
        return UsageError(parser.errorText());
    if (parser.isSet(table.help) || parser.isSet(table.helpAll))
        return Printed(HelpText(parser));
    if (parser.isSet(table.version))
        return Printed(VersionText());
    if (parser.isSet(table.restore)) {
        // optionNames() holds an entry for each occurrence, so this refuses a second
        // --zurueckholen as well as any other option beside it. "--zurueckholen a.rte b.rte" fails
        // on the positional argument, and an empty name on the last test.
        if (parser.optionNames().size() > 1 || !parser.positionalArguments().isEmpty() || parser.value(table.restore).isEmpty())
            return UsageError(RestoreAloneProblem());
        return {std::nullopt, ExitStatus::Success, ArgumentBytes(parser.value(table.restore))};
    }
    return RunOf(parser, table);
}

} // namespace rte::cli
