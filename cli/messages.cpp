/*
 * Builds the German texts of rte-konvert and writes its message lines. The functions other than
 * Tell only return a QString, so the caller decides where a text goes. Help, usage and version
 * texts bring their own line breaks; problems, hints and results are single lines without one, to
 * which Tell adds the program's name in front and the line end behind.
 */
#include "cli/messages.h"

#include "batch/card_name_hint.h"

#include "text/failure.h"

#include <cstdio>

namespace rte::cli {

namespace {

// The forms of call that convert or check.
QString ConversionCalls()
{
    // Shared by Usage and HelpUsage, so a new option is added to these forms once. The --pruefen
    // form leaves out -o, -d and --streng, in line with CheckWritesNothingProblem and
    // CheckIsStrictProblem.
    return QStringLiteral(
        "Aufruf: rte-konvert [-f] [-q] [--streng] [--erneut] [-o AUSGABE] EINGABE\n"
        "       rte-konvert [-f] [-q] [--streng] [--erneut] -d ZIELORDNER EINGABE...\n"
        "       rte-konvert [-q] [--erneut] --pruefen EINGABE...\n");
}

QString OptionOf(Target target)
{
    return target == Target::Folder ? QStringLiteral("-d") : QStringLiteral("-o");
}

} // namespace

QString Description()
{
    // Lines are broken by hand, and the last one has no line end, unlike HelpEnd, which starts
    // with an empty line to stand apart from what precedes it and ends its own last line.
    return QStringLiteral(
        "Wandelt Velko|4.0- und 4.1-Routendateien (.rte) in das Format von Velko|4.2 um.\n"
        "Jedes Argument ist eine EINGABE; \"-\" liest die Standardeingabe. Eine EINGABE\n"
        "geht auf die Standardausgabe oder mit -o in die Datei AUSGABE. Mehrere EINGABEN\n"
        "werden mit -d jede als <Name>.rte in ZIELORDNER geschrieben; ein Ordner steht\n"
        "dabei (und mit --pruefen) für seine Dateien auf .rte, auch .RTE. Vorhandene\n"
        "Dateien werden nur mit -f ersetzt, Eingabedateien nie.");
}

QString Usage()
{
    // The short form: help, version and --zurueckholen calls are left to HelpUsage, and the last
    // line points there.
    return ConversionCalls() + QStringLiteral("Mehr mit: rte-konvert --help\n");
}

// Every form of call; the parser's own usage line would show the path the
// program was started with.
QString HelpUsage()
{
    return ConversionCalls()
           + QStringLiteral("       rte-konvert -h | --help\n"
                            "       rte-konvert -v | --version\n"
                            "       rte-konvert --zurueckholen DATEI\n");
}

QString HelpEnd()
{
    // This text restates rules coded elsewhere and has to change with them: the exit statuses and
    // their precedence from RunConversions, the kinds of loss from ConversionReport::Kind, and the
    // 13 fields kept from RouteFieldEnds. The "first line numbers" it promises are at most
    // ConversionReport::kKeptLineNumbers, that is 3, per kind.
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
        "Schon umgewandelte Dateien: Hat jede umwandelbare Zeile einer EINGABE schon\n"
        "das Format von Velko|4.2, wird sie unverändert übernommen (Zeilenumbrüche als\n"
        "CR LF, der Text bis zu einem NUL-Byte) und so gemeldet; --erneut wandelt\n"
        "auch sie um.\n"
        "\n"
        "Nach einem Absturz: Wird eine Datei an Ort und Stelle überschrieben (harte\n"
        "Links, ein Eigentümer, den ein neuer Name nicht behielte, ein Ordner ohne\n"
        "Schreibrecht), liegt ihr alter Inhalt bis zum Ende als Sicherung\n"
        "<Name>.sicherung daneben oder in ~/.local/state/routenkonverter/. Endet ein\n"
        "Lauf vorher, kann die Datei unvollständig sein; jede Meldung dazu nennt die\n"
        "Sicherung, und in diese Datei wird nichts geschrieben, bis sie weg ist.\n"
        "--zurueckholen DATEI schreibt die Sicherung in die Datei zurück (harte Links,\n"
        "Eigentümer und Rechte bleiben) und löscht sie dann; ohne Sicherung ist der\n"
        "Rückgabewert 1.\n"
        "\n"
        "Beispiele:\n"
        "  rte-konvert -o Tour1-42.rte Tour1.rte\n"
        "      Wandelt Tour1.rte um und schreibt das Ergebnis nach Tour1-42.rte.\n"
        "  rte-konvert -d velko42 alt\n"
        "      Schreibt jede Route aus dem Ordner alt (jede Datei auf .rte, auch .RTE)\n"
        "      als <Name>.rte in den Ordner velko42 und legt ihn an, wenn es ihn noch\n"
        "      nicht gibt.\n"
        "  rte-konvert --pruefen alt\n"
        "      Meldet, was eine Umwandlung der Routen verlöre, und schreibt nichts.\n");
}

QString VersionText()
{
    return QStringLiteral("rte-konvert %1\n").arg(QStringLiteral(RTE_VERSION));
}

QString NoInputProblem()
{
    return QStringLiteral("Keine EINGABE angegeben.");
}

QString CheckWritesNothingProblem(Target target)
{
    // With Target::Folder the sentence ends in "-d entfällt.", with Target::File in "-o
    // entfällt.".
    return QStringLiteral("Mit --pruefen wird nichts geschrieben; %1 entfällt.").arg(OptionOf(target));
}

QString CheckIsStrictProblem()
{
    return QStringLiteral("Mit --pruefen zählt schon jeder Verlust; --streng entfällt.");
}

QString FileAndFolderProblem()
{
    return QStringLiteral("-o nennt eine Ausgabedatei, -d einen Ordner für jede EINGABE: nur eines von beiden.");
}

QString StandardInputTwiceProblem()
{
    return QStringLiteral("„-“ (Standardeingabe) nur einmal angeben: sie lässt sich nur einmal lesen.");
}

QString FolderTwiceProblem()
{
    return QStringLiteral("-d nur einmal angeben.");
}

QString EmptyFolderProblem()
{
    return QStringLiteral("ZIELORDNER ist leer; für den aktuellen Ordner: -d .");
}

QString NoFolderProblem(const QString& folder)
{
    return QStringLiteral("ZIELORDNER %1 ist kein Ordner.").arg(folder);
}

QString FolderFromStandardInputProblem()
{
    return QStringLiteral("Mit -d kann nicht von der Standardeingabe gelesen werden.");
}

QString SeveralInputsProblem(Target target, qsizetype inputs)
{
    // Only the second text uses the count: three inputs with Target::File get the fixed -o
    // sentence, and with Target::Folder a sentence that starts with "3 EINGABEN:".
    if (target == Target::File)
        return QStringLiteral("Mit -o wird genau eine EINGABE umgewandelt; mehrere nur mit -d ZIELORDNER.");
    return QStringLiteral("%1 EINGABEN: mehrere Dateien nur mit -d ZIELORDNER umwandeln "
                          "(eine Ausgabedatei nennt -o AUSGABE).")
        .arg(inputs);
}

QString OutputTwiceProblem()
{
    return QStringLiteral("-o nur einmal angeben.");
}

QString NoOutputNameProblem()
{
    return QStringLiteral("Für -o fehlt der Dateiname.");
}

// The message, the system's reason behind, one period at the end.
QString FailureLine(const Failure& failure)
{
    // The hint on -f goes in before the reason, so that the reason stays last. A TargetExists
    // failure with message M and reason R gives "M (ersetzen mit -f): R" before the period is seen
    // to; without a reason the colon is left out too.
    QString line = failure.message();
    if (failure.kind() == Failure::Kind::TargetExists)
        line += QStringLiteral(" (ersetzen mit -f)");
    if (!failure.reason().isEmpty())
        line += QStringLiteral(": ") + failure.reason();
    return MessageWithPeriod(line);
}

QString LossLine(const QString& input, const QString& warning)
{
    return input + QStringLiteral(": ") + warning;
}

QString NothingLostLine(const QString& input)
{
    return input + QStringLiteral(": nichts ginge verloren");
}

QString TakenOverLine(const QString& input, bool checkOnly)
{
    return input + (checkOnly ? QStringLiteral(": schon im Format Velko|4.2 – würde unverändert übernommen")
                              : QStringLiteral(": schon im Format Velko|4.2 – unverändert übernommen"));
}

QString AlreadyThereLine(const QString& input, const QString& target)
{
    return input + QStringLiteral(": ") + target + QStringLiteral(" schon vorhanden (gleich)");
}

QString FolderHintLine()
{
    return QStringLiteral("für alle Routen eines Ordners: rte-konvert -d ZIEL ORDNER");
}

QString CardNameHintLine(const QString& name)
{
    return name + QStringLiteral(": ") + CardNameHint();
}

QString NoRoutesInFolderLine(const QString& folder)
{
    return QStringLiteral("Ordner %1 enthält keine Routendatei (.rte)").arg(folder);
}

QString RestoreAloneProblem()
{
    return QStringLiteral("--zurueckholen nimmt genau eine DATEI und keine weiteren Optionen.");
}

QString RestoredLine(const QString& file, const QString& backup)
{
    // Both names go into one arg() call, which fills the places in a single pass. With
    // arg(file).arg(backup), a file called "a%2.rte" would have the backup's name put into its
    // own. The other texts with two names keep to the same form.
    return QStringLiteral("%1 aus der Sicherung %2 zurückgeholt; die Sicherung ist gelöscht").arg(file, backup);
}

QString InputWithBackupLine(const QString& input, const QString& backup)
{
    // %1 stands here three times, and the one argument input fills each place; the last makes the
    // command to type.
    return QStringLiteral("%1 ist vielleicht unvollständig: Sicherung von %1 liegt in %2; "
                          "zurückholen mit rte-konvert --zurueckholen %1")
        .arg(input, backup);
}

QString FormerBackupLine(const QString& target, const QString& backup)
{
    return QStringLiteral("%1 ist vollständig neu geschrieben; die Sicherung %2 der Fassung davor wird nicht mehr "
                          "gebraucht")
        .arg(target, backup);
}

void Tell(const QString& line)
{
    // The line is an argument, not the format, so a "%" in a file name is printed as it is.
    // qPrintable encodes it for the locale, and its temporary lives until fprintf returns. The
    // flush brings the line out at once even if stderr has been given a buffer.
    std::fprintf(stderr, "rte-konvert: %s\n", qPrintable(line));
    std::fflush(stderr);
}

} // namespace rte::cli
