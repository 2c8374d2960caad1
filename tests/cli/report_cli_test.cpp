// What rte-konvert tells about losses: warnings per file and kind, -q,
// --streng, --pruefen and the summary of a run over several files.

#include "cli_process.h"
#include "support/readable_bytes.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using namespace cli_test;

// Two kinds of loss: a shortened line 1 and a line 3 without "|".
const QByteArray kLossy = "a|b|c\r\nok|\r\nohne Strich\r\n";
// Nothing is lost here: a line has room for 13 fields, the first line fills them all, and both
// lines end in "|", so no text follows the last one.
const QByteArray kClean = "1|2|3|4|5|6|7|8|9|10|11|12|13|\r\nx|y|\r\n";
// The layout a conversion writes: fields 1 to 3, "-", fields 4 to 13, "-". Read as input these are
// 15 fields, two more than a line has room for.
const QByteArray kAlready = "a|b|c|-|d|e|f|g|h|i|j|k|l|m|-|\r\n";
// "a|b|c" keeps a and b, as c has no "|" after it, so the third field stays empty. "ohne Strich"
// still yields a line, with all 13 fields empty, so three lines in give three lines out.
const QByteArray kLossyOut = "a|b||-|||||||||||-|\r\nok|||-|||||||||||-|\r\n|||-|||||||||||-|\r\n";
const QByteArray kCleanOut = "1|2|3|-|4|5|6|7|8|9|10|11|12|13|-|\r\nx|y||-|||||||||||-|\r\n";
// Converted once more, the 13th field and the second "-" are lost.
const QByteArray kAlreadyOut = "a|b|c|-|-|d|e|f|g|h|i|j|k|l|-|\r\n";

// Both warnings carry the name verlust.rte, so cases that feed kLossy through standard input have
// to spell out their own lines.
const char* const kLossyShortened = "rte-konvert: verlust.rte: 1 Zeile um den Text nach dem letzten „|“ gekürzt (Zeile 1)";
const char* const kLossyNoBar = "rte-konvert: verlust.rte: 1 Zeile ohne „|“ ergibt einen leeren Punkt (Zeile 3)";

// One run of the program and all it may leave behind: exit code, both output streams and the
// contents of Z.
struct ReportCase {
    std::string name;
    std::vector<const char*> args;
    // Without a value the call's standard input is not set at all; an empty array would still be
    // passed to Stdin().
    std::optional<QByteArray> stdinBytes;
    int exitCode;
    std::vector<const char*> err; // lines
    QByteArray out;
    std::map<QString, QByteArray> written; // in Z/, all that is there afterwards
};

// The literals hold umlauts and „|“ in UTF-8. An empty vector gives an empty list, which demands
// that standard error has no lines.
QStringList Lines(const std::vector<const char*>& lines)
{
    QStringList list;
    for (const char* line : lines)
        list << QString::fromUtf8(line);
    return list;
}

// The exit codes follow a fixed order of weight. Losses alone leave 0, but --pruefen turns them
// into 3. A file that cannot be opened, or that --streng refuses, gives 1, and this wins over 3
// when both happen in one run.
std::vector<ReportCase> Cases()
{
    // A file refused by --streng counts as an error and as lossy, but not as converted: of two
    // files, one refused, the summary says 1 converted, 1 error, 1 with losses. With -q, --streng
    // still lists the losses as its reason, while --pruefen answers by exit code alone.
    return {
        {"WarningPerKind", {"verlust.rte"}, {}, 0, {kLossyShortened, kLossyNoBar}, kLossyOut, {}},
        {"QuietWithoutWarning", {"-q", "verlust.rte"}, {}, 0, {}, kLossyOut, {}},
        {"QuietStillReportsFailure", {"--leise", "fehlt.rte"}, {}, 1,
         {"rte-konvert: Datei fehlt.rte kann nicht geöffnet werden: Datei oder Ordner nicht vorhanden."}, {}, {}},
        {"SilentWithoutLoss", {"sauber.rte"}, {}, 0, {}, kCleanOut, {}},
        {"StandardInputNamed", {"--erneut", "-"}, kAlready, 0,
         {"rte-konvert: Standardeingabe: Datei ist anscheinend schon im Format Velko|4.2: erneutes Umwandeln verliert "
          "das 13. Feld"},
         kAlreadyOut, {}},
        {"SummaryWithTargetFolder", {"-d", "Z", "verlust.rte", "sauber.rte"}, {}, 0,
         {kLossyShortened, kLossyNoBar, "rte-konvert: 2 Dateien umgewandelt, 1 mit Verlusten"}, {},
         {{"verlust.rte", kLossyOut}, {"sauber.rte", kCleanOut}}},
        {"QuietWithoutSummary", {"-q", "-d", "Z", "verlust.rte", "sauber.rte"}, {}, 0, {}, {},
         {{"verlust.rte", kLossyOut}, {"sauber.rte", kCleanOut}}},
        {"StrictLeavesLossyFileUnwritten", {"--streng", "-d", "Z", "verlust.rte", "sauber.rte"}, {}, 1,
         {kLossyShortened, kLossyNoBar, "rte-konvert: verlust.rte: wegen --streng nicht umgewandelt.",
          "rte-konvert: 1 Datei umgewandelt, 1 Fehler, 1 mit Verlusten"},
         {}, {{"sauber.rte", kCleanOut}}},
        {"StrictGivesReasonEvenWhenQuiet", {"-q", "--streng", "-o", "Z/ziel.rte", "verlust.rte"}, {}, 1,
         {kLossyShortened, kLossyNoBar, "rte-konvert: verlust.rte: wegen --streng nicht umgewandelt."}, {}, {}},
        {"StrictWritesNothingToStandardOutput", {"--streng", "-"}, kLossy, 1,
         {"rte-konvert: Standardeingabe: 1 Zeile um den Text nach dem letzten „|“ gekürzt (Zeile 1)",
          "rte-konvert: Standardeingabe: 1 Zeile ohne „|“ ergibt einen leeren Punkt (Zeile 3)",
          "rte-konvert: Standardeingabe: wegen --streng nicht umgewandelt."},
         {}, {}},
        {"StrictWithoutLoss", {"--streng", "sauber.rte"}, {}, 0, {}, kCleanOut, {}},
        {"CheckWithLoss", {"--pruefen", "verlust.rte"}, {}, 3, {kLossyShortened, kLossyNoBar}, {}, {}},
        {"CheckWithoutLoss", {"--pruefen", "sauber.rte"}, {}, 0, {"rte-konvert: sauber.rte: nichts ginge verloren"}, {}, {}},
        {"CheckSeveralFiles", {"--pruefen", "verlust.rte", "sauber.rte", "Z/../sauber.rte"}, {}, 3,
         {kLossyShortened, kLossyNoBar, "rte-konvert: sauber.rte: nichts ginge verloren",
          "rte-konvert: Z/../sauber.rte: nichts ginge verloren", "rte-konvert: 3 Dateien geprüft, 1 mit Verlusten"},
         {}, {}},
        {"CheckQuiet", {"-q", "--pruefen", "verlust.rte", "sauber.rte"}, {}, 3, {}, {}, {}},
        {"CheckFailureBeforeLoss", {"--pruefen", "fehlt.rte", "verlust.rte"}, {}, 1,
         {"rte-konvert: Datei fehlt.rte kann nicht geöffnet werden: Datei oder Ordner nicht vorhanden.",
          kLossyShortened, kLossyNoBar, "rte-konvert: 1 Datei geprüft, 1 Fehler, 1 mit Verlusten"},
         {}, {}},
        {"CheckEmptyResult", {"--pruefen", "-"}, QByteArray("\t1|2|\r\n"), 3,
         {"rte-konvert: Standardeingabe: Keine umwandelbare Zeile: das Ergebnis ist leer",
          "rte-konvert: Standardeingabe: 1 Zeile mit „|“ übersprungen, weil sie mit einem Steuerzeichen beginnt "
          "(Zeile 1)"},
         {}, {}},
    };
}

class Report : public ::testing::TestWithParam<ReportCase> {};

TEST_P(Report, TellsLossesAsAsked)
{
    const ReportCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(WriteBytes(dir.filePath(QStringLiteral("verlust.rte")), kLossy));
    ASSERT_TRUE(WriteBytes(dir.filePath(QStringLiteral("sauber.rte")), kClean));
    // Z must exist before the run, as Z/../sauber.rte resolves only through a real folder.
    // fehlt.rte is deliberately not made.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Z")));

    QStringList args;
    for (const char* arg : c.args)
        args << QString::fromUtf8(arg);
    CliCall call = CliCall(args).In(dir.path());
    if (c.stdinBytes)
        call.Stdin(*c.stdinBytes);
    const CliResult result = RunCli(call);

    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, c.exitCode);
    EXPECT_EQ(result.ErrLines(), Lines(c.err));
    EXPECT_EQ(result.out, c.out);
    QStringList names;
    // The map hands out its names in ascending order, so they can be compared with the folder's
    // entries as a list.
    for (const auto& [name, bytes] : c.written) {
        names << name;
        EXPECT_EQ(ReadBytes(dir.filePath(QStringLiteral("Z/") + name)), bytes) << name.toStdString();
    }
    // With nothing in written, Z must be empty: a refused file may not leave a partial or
    // temporary one.
    EXPECT_EQ(FolderEntries(dir.filePath(QStringLiteral("Z"))), names);
    // Capital Z sorts before the small letters here.
    EXPECT_EQ(FolderEntries(dir.path()), Lines({"Z", "sauber.rte", "verlust.rte"}));
}

// The case names become test names, so they must be unique and made of letters and digits only.
INSTANTIATE_TEST_SUITE_P(Cli, Report, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

// --pruefen only reports: -d would name a place to write to.
TEST(ReportUsage, CheckTakesNoTargetFolder)
{
    // a.rte is not created by this test: exit code 2, not the 1 of a missing file, shows that the
    // options are judged first.
    const CliResult result = RunCli(Lines({"--pruefen", "-d", "Z", "a.rte"}));
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 2);
    // Only the first line is compared; value(0) gives an empty string when there is none, so the
    // check fails instead of reading past the end.
    EXPECT_EQ(result.ErrLines().value(0), QString::fromUtf8("rte-konvert: Mit --pruefen wird nichts geschrieben; -d entfällt."));
    EXPECT_EQ(result.out, QByteArray());
}

} // namespace
