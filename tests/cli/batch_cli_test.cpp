// What rte-konvert prints for the outcomes of its batch engine: files already
// converted, --erneut, clashes that name both inputs, the open-file limit,
// a folder that cannot be made, standard input that cannot be read, and
// the usage errors of -d.

#include "cli_folder.h"
#include "fault_shim/fault_injection.h"


#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using namespace cli_test;
using fault_test::Fault;

// The two rows end differently, one in CRLF and one in a bare LF; kOldConverted ends both in CRLF,
// so conversion evens out line ends as well.
const QByteArray kOld = "A|1|\r\nB|2|\n";
const QByteArray kOldConverted = "A|1||-|||||||||||-|\r\nB|2||-|||||||||||-|\r\n";
// Taking this over changes only the line ends, LF here and CRLF in kNewTakenOver. The first row
// has text in every field between the markers, so a lost or shifted field shows.
const QByteArray kNew = "a|b|c|-|d|e|f|g|h|i|j|k|l|m|-|\nx|y|z|-|||||||||||-|\n";
const QByteArray kNewTakenOver = "a|b|c|-|d|e|f|g|h|i|j|k|l|m|-|\r\nx|y|z|-|||||||||||-|\r\n";
// A second conversion treats the first "-" as an ordinary field and puts a new one before it. The
// fields behind it move one place right, the closing "-" stays, and "m" drops out: "k|l|m|-|"
// becomes "k|l|-|".
const QByteArray kNewReconverted = "a|b|c|-|-|d|e|f|g|h|i|j|k|l|-|\r\nx|y|z|-|-||||||||||-|\r\n";
const QByteArray kKept = "alt|\r\n";
// Files in the 4.2 layout that lose text or look wrongly coded when taken over.
const QByteArray kNewCutAtNul = kNew + QByteArray(1, '\0') + "rest|\n";
// The bytes c3 a4 stand where kNew has "i". A takeover must pass them on as they are: the program
// warns about the coding but does not recode.
const QByteArray kNewUtf8 = "a|b|c|-|d|e|f|g|h|\xc3\xa4|j|k|l|m|-|\n";
const QByteArray kNewUtf8TakenOver = "a|b|c|-|d|e|f|g|h|\xc3\xa4|j|k|l|m|-|\r\n";

// One call with its complete outcome. An unset stdinBytes differs from an empty byte array, err is
// compared as a whole list, an empty out demands an empty standard output, and kNoFile in after
// demands that the file is absent.
struct PrintCase {
    const char* name;
    std::vector<const char*> args;
    std::optional<QByteArray> stdinBytes;
    int exitCode;
    std::vector<const char*> err;
    QByteArray out;
    std::map<std::string, QByteArray> after; // files that must hold these bytes afterwards
    friend void PrintTo(const PrintCase& c, std::ostream* os) { *os << c.name; }
};

const PrintCase kPrintCases[] = {
    {"TakenOverFromStandardInput", {"-"}, kNew, 0,
     {"rte-konvert: Standardeingabe: schon im Format Velko|4.2 – unverändert übernommen"}, kNewTakenOver, {}},
    {"TakenOverQuietly", {"-q", "neu.rte"}, {}, 0, {}, kNewTakenOver, {}},
    {"TakenOverIntoFile", {"-o", "ziel.rte", "neu.rte"}, {}, 0,
     {"rte-konvert: neu.rte: schon im Format Velko|4.2 – unverändert übernommen"}, {}, {{"ziel.rte", kNewTakenOver}}},
    {"ReconvertedWhenAsked", {"--erneut", "neu.rte"}, {}, 0,
     {"rte-konvert: neu.rte: Datei ist anscheinend schon im Format Velko|4.2: erneutes Umwandeln verliert das 13. Feld"},
     kNewReconverted, {}},
    {"SummaryCountsTakenOver", {"-d", "Z", "alt.rte", "neu.rte"}, {}, 0,
     {"rte-konvert: neu.rte: schon im Format Velko|4.2 – unverändert übernommen",
      "rte-konvert: 1 Datei umgewandelt, 1 unverändert übernommen"},
     {}, {{"Z/alt.rte", kOldConverted}, {"Z/neu.rte", kNewTakenOver}}},
    {"CheckSaysPerFile", {"--pruefen", "alt.rte", "neu.rte"}, {}, 0,
     {"rte-konvert: alt.rte: nichts ginge verloren",
      "rte-konvert: neu.rte: schon im Format Velko|4.2 – würde unverändert übernommen",
      "rte-konvert: 2 Dateien geprüft, 1 schon im Format Velko|4.2"},
     {}, {}},
    // b.rte in the target folder leads to a.rte: the second input is refused.
    {"ClashThroughLinkNamesBoth", {"-f", "-d", "out", "in/a.rte", "in/b.rte"}, {}, 1,
     {"rte-konvert: Datei out/b.rte ist in diesem Lauf schon das Ziel von in/a.rte; in/b.rte wird nicht umgewandelt.",
      "rte-konvert: 1 Datei umgewandelt, 1 Fehler"},
     {}, {{"out/a.rte", kOldConverted}}},
    // Taking over loses the text after a NUL as converting does, and says so.
    {"TakenOverCutAtNul", {"nul.rte"}, {}, 0,
     {"rte-konvert: nul.rte: schon im Format Velko|4.2 – unverändert übernommen",
      "rte-konvert: nul.rte: Text ab dem NUL-Byte in Zeile 3 verworfen (7 Bytes)"},
     kNewTakenOver, {}},
    {"TakenOverUtf8", {"-o", "ziel.rte", "utf8.rte"}, {}, 0,
     {"rte-konvert: utf8.rte: schon im Format Velko|4.2 – unverändert übernommen",
      "rte-konvert: utf8.rte: Datei ist anscheinend in UTF-8 kodiert: Umlaute erscheinen falsch (ab Zeile 1)"},
     {}, {{"ziel.rte", kNewUtf8TakenOver}}},
    {"CheckCountsTakenOverLosses", {"--pruefen", "nul.rte", "neu.rte"}, {}, 3,
     {"rte-konvert: nul.rte: schon im Format Velko|4.2 – würde unverändert übernommen",
      "rte-konvert: nul.rte: Text ab dem NUL-Byte in Zeile 3 verworfen (7 Bytes)",
      "rte-konvert: neu.rte: schon im Format Velko|4.2 – würde unverändert übernommen",
      "rte-konvert: 2 Dateien geprüft, 2 schon im Format Velko|4.2, 1 mit Verlusten"},
     {}, {}},
    {"StrictWritesNoLossyTakenOver", {"--streng", "-d", "Z", "nul.rte", "utf8.rte", "neu.rte"}, {}, 1,
     {"rte-konvert: nul.rte: Text ab dem NUL-Byte in Zeile 3 verworfen (7 Bytes)",
      "rte-konvert: nul.rte: wegen --streng nicht umgewandelt.",
      "rte-konvert: utf8.rte: Datei ist anscheinend in UTF-8 kodiert: Umlaute erscheinen falsch (ab Zeile 1)",
      "rte-konvert: utf8.rte: wegen --streng nicht umgewandelt.",
      "rte-konvert: neu.rte: schon im Format Velko|4.2 – unverändert übernommen",
      "rte-konvert: 0 Dateien umgewandelt, 1 unverändert übernommen, 2 Fehler, 2 mit Verlusten"},
     {}, {{"Z/nul.rte", kNoFile}, {"Z/utf8.rte", kNoFile}, {"Z/neu.rte", kNewTakenOver}}},
    {"StrictTakenOverToStandardOutput", {"--streng", "-"}, kNewCutAtNul, 1,
     {"rte-konvert: Standardeingabe: Text ab dem NUL-Byte in Zeile 3 verworfen (7 Bytes)",
      "rte-konvert: Standardeingabe: wegen --streng nicht umgewandelt."},
     {}, {}},
    // A target that exists counts as not written, in the summary as in the window's.
    {"ExistingTargetIsNotWritten", {"-d", "out", "alt.rte", "in/a.rte"}, {}, 1,
     {"rte-konvert: Datei out/a.rte existiert bereits (ersetzen mit -f)",
      "rte-konvert: 1 Datei umgewandelt, 1 nicht geschrieben"},
     {}, {{"out/alt.rte", kOldConverted}, {"out/a.rte", kKept}}},
    // A target holding what would be written is there already: no failure.
    {"IdenticalTargetIsThere", {"-d", "gleich", "alt.rte", "neu.rte"}, {}, 0,
     {"rte-konvert: alt.rte: gleich/alt.rte schon vorhanden (gleich)",
      "rte-konvert: neu.rte: schon im Format Velko|4.2 – unverändert übernommen",
      "rte-konvert: 0 Dateien umgewandelt, 1 unverändert übernommen, 1 schon vorhanden (gleich)"},
     {}, {{"gleich/alt.rte", kOldConverted}, {"gleich/neu.rte", kNewTakenOver}}},
    {"IdenticalOutputFileIsThere", {"-o", "gleich/alt.rte", "alt.rte"}, {}, 0,
     {"rte-konvert: alt.rte: gleich/alt.rte schon vorhanden (gleich)"}, {}, {{"gleich/alt.rte", kOldConverted}}},
    // Refused before converting: no warning about what the conversion would lose.
    {"ExistingOutputFileRefusedBeforeConverting", {"-o", "out/a.rte", "-"}, QByteArray("a|b|c\r\nohne Strich\r\n"), 1,
     {"rte-konvert: Datei out/a.rte existiert bereits (ersetzen mit -f)"}, {}, {{"out/a.rte", kKept}}},
    {"StandardInputIsAFolder", {"-"}, {}, 1,
     {"rte-konvert: Standardeingabe kann nicht gelesen werden: Ist ein Ordner."}, {}, {}},
};

class Printed : public CliFolder, public ::testing::WithParamInterface<PrintCase> {};

// Builds the same files for each case, needed or not, then runs the program once among them. A
// file added here must not disturb what existing cases expect in out or gleich.
TEST_P(Printed, OutcomesAsLines)
{
    const PrintCase& c = GetParam();
    Put(QStringLiteral("alt.rte"), kOld);
    Put(QStringLiteral("neu.rte"), kNew);
    Put(QStringLiteral("nul.rte"), kNewCutAtNul);
    Put(QStringLiteral("utf8.rte"), kNewUtf8);
    MakeFolder(QStringLiteral("in"));
    Put(QStringLiteral("in/a.rte"), kOld);
    // The contents differ from in/a.rte on purpose of the clash case: if b were written through
    // the link, out/a.rte would no longer equal kOldConverted.
    Put(QStringLiteral("in/b.rte"), kNew);
    MakeFolder(QStringLiteral("out"));
    Put(QStringLiteral("out/a.rte"), kKept);
    // A relative link is resolved from its own folder, so this one means out/a.rte: two target
    // names, out/a.rte and out/b.rte, lead to one file.
    Link("a.rte", QStringLiteral("out/b.rte"));
    MakeFolder(QStringLiteral("gleich"));
    // neu.rte is not put here, so one run into gleich meets both a target that is already there
    // and one still to be written.
    Put(QStringLiteral("gleich/alt.rte"), kOldConverted);

    QStringList args;
    for (const char* arg : c.args)
        args << QString::fromUtf8(arg);
    CliCall call = CliCall(args).In(dir_.path());
    if (c.stdinBytes)
        call.Stdin(*c.stdinBytes);
    else if (c.args == std::vector<const char*>{"-"})
        call.StdinFrom(Path(QStringLiteral("in")));
    const CliResult result = RunCli(call);

    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, c.exitCode);
    QStringList err;
    for (const char* line : c.err)
        err << QString::fromUtf8(line);
    // Comparing whole lists lets an extra warning, a missing summary or a changed order fail the
    // case.
    EXPECT_EQ(result.ErrLines(), err);
    EXPECT_EQ(result.out, c.out);
    for (const auto& [name, bytes] : c.after)
        EXPECT_EQ(Get(QString::fromStdString(name)), bytes) << name;
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cli, Printed, ::testing::ValuesIn(kPrintCases), [](const auto& info) { return info.param.name; });

class Batch : public CliFolder {
protected:
    // count route files in/T0.rte ... as arguments after "-d Z".
    QStringList Inputs(int count)
    {
        // Z is only named, not made. The program has to create it, and the mkdir fault in
        // FailuresNameTheirReason depends on that.
        MakeFolder(QStringLiteral("in"));
        QStringList args{QStringLiteral("-d"), QStringLiteral("Z")};
        for (int i = 0; i < count; ++i) {
            const QString name = QStringLiteral("in/T%1.rte").arg(i);
            Put(name, kOld);
            args << name;
        }
        return args;
    }
};

// Each pending file holds a descriptor until its group is committed.
TEST_F(Batch, FortyFilesUnderTwentyDescriptors)
{
    // Forty targets cannot be open together under a limit of 20, part of which the standard
    // streams take. The run succeeds only if it commits a group, frees its descriptors and goes
    // on.
    const CliResult result = RunCli(CliCall(Inputs(40)).In(dir_.path()).DescriptorLimit(20));
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.ErrLines(), QStringList{QStringLiteral("rte-konvert: 40 Dateien umgewandelt")});
    // The exact count also rules out temporary files left behind by one of the groups.
    EXPECT_EQ(Entries(QStringLiteral("Z")).size(), 40);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(Get(QStringLiteral("Z/T%1.rte").arg(i)), kOldConverted) << i;
}

// EPERM is no missing right; off a memory card it comes without the card's hint.
TEST_F(Batch, NotPermittedIsToldAsSuch)
{
    // The fault names T1.rte alone. T0.rte still goes through, so the summary "1 Datei
    // umgewandelt, 1 Fehler" shows that a failed file does not stop the run, though the exit code
    // is 1.
    const CliResult result = Run(Inputs(2), fault_test::FaultEnvironment({"open", "EPERM", QStringLiteral("T1.rte")}));
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.ErrLines(),
              (QStringList{QString::fromUtf8("rte-konvert: Datei Z/T1.rte kann nicht erstellt werden: Vorgang nicht zulässig."),
                           QStringLiteral("rte-konvert: 1 Datei umgewandelt, 1 Fehler")}));
}

TEST_F(Batch, FailuresNameTheirReason)
{
    const struct {
        const char* name;
        // The error is given as text, either a number or a symbolic name: the cases use "24" and
        // "EACCES".
        Fault fault;
        const char* line;
    } cases[] = {
        {"TooManyOpenFiles", {"open", "24", QStringLiteral("T1.rte")},
         "rte-konvert: Datei Z/T1.rte kann nicht erstellt werden: Zu viele offene Dateien."},
        {"FolderNotMade", {"mkdir", "EACCES", QStringLiteral("Z")},
         "rte-konvert: Datei Z/T0.rte kann nicht erstellt werden: Keine Berechtigung."},
    };
    const QStringList args = Inputs(2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // With Z left over from the case before, the folder would not have to be made and the
        // mkdir fault would hit nothing. On the first pass there is nothing to remove.
        QDir(Path(QStringLiteral("Z"))).removeRecursively();
        const CliResult result = Run(args, fault_test::FaultEnvironment(c.fault));
        ASSERT_TRUE(result.finished);
        EXPECT_EQ(result.exitCode, 1);
        // value(0) yields an empty string when there are no lines, so a silent run fails the
        // comparison instead of reading past the list. Later lines are not checked.
        EXPECT_EQ(result.ErrLines().value(0), QString::fromUtf8(c.line)) << result.err.toStdString();
    }
}

// A closed descriptor 0 is not empty input: the program must name the closed stream and fail, not
// convert nothing and report success.
TEST_F(CliFolder, ClosedStandardInputNamed)
{
    const CliResult result = RunCli(CliCall({QStringLiteral("-")}).In(dir_.path()).Closed({0}));
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(QString::fromUtf8(result.err),
              QString::fromUtf8("rte-konvert: Standardeingabe kann nicht gelesen werden: Geschlossen.\n"));
    EXPECT_EQ(result.out, QByteArray());
}

TEST_F(CliFolder, TargetFolderGivenOnceAndNotEmpty)
{
    Put(QStringLiteral("alt.rte"), kOld);
    // The null QString in the first case reaches the program as an empty argument, like -d ""
    // typed in a shell.
    const struct {
        QStringList args;
        const char* problem;
    } cases[] = {
        {{QStringLiteral("-d"), QString(), QStringLiteral("alt.rte")},
         "rte-konvert: ZIELORDNER ist leer; für den aktuellen Ordner: -d ."},
        {{QStringLiteral("-d"), QStringLiteral("A"), QStringLiteral("-d"), QStringLiteral("B"), QStringLiteral("alt.rte")},
         "rte-konvert: -d nur einmal angeben."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.problem);
        const CliResult result = Run(c.args);
        ASSERT_TRUE(result.finished);
        // Exit code 2 marks a wrong call, as opposed to 1 for a file that could not be handled.
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(result.ErrLines().value(0), QString::fromUtf8(c.problem));
        // Neither A nor B may have been made: the call is refused before anything is written.
        EXPECT_EQ(Entries(), QStringList{QStringLiteral("alt.rte")});
    }
}

} // namespace
