// rte-konvert as a user meets it: arguments, file names, refusals, failures.

#include "cli_folder.h"
#include "support/byte_text_generator.h"
#include "support/readable_bytes.h"
#include "support/conversion_reference.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace cli_test;

// Route text in the short form, with field four still directly after the two numbers. In
// kConverted a dash field stands before "Weg", empty fields pad each line and a dash field closes
// it, so one look at a file's bytes tells whether it was converted.
const QByteArray kRoute = "Start|48.1|11.5|Weg|\r\nZiel|48.2|11.6|\r\n";
const QByteArray kConverted = "Start|48.1|11.5|-|Weg||||||||||-|\r\nZiel|48.2|11.6|-|||||||||||-|\r\n";
// Stands for content that was there before a run. It equals neither kRoute nor kConverted, so a
// target that was overwritten, by a plain copy or by a conversion, cannot pass for an untouched
// one.
const QByteArray kOld = "alt|\r\n";

// Decodes as UTF-8, so table entries with umlauts reach the program as the intended characters.
// The list is copied into QStrings at once; nothing refers to the braces of the caller afterwards.
QStringList Strings(std::initializer_list<const char*> texts)
{
    QStringList list;
    for (const char* text : texts)
        list << QString::fromUtf8(text);
    return list;
}

// ---------------------------------------------------------------- usage

struct UsageCase {
    const char* name;
    // GoogleTest finds this friend through argument-dependent lookup and prints the case by name
    // in its messages, where it would otherwise dump the bytes of the struct.
    friend void PrintTo(const UsageCase& c, std::ostream* os) { *os << c.name; }
    // An initializer_list does not own its elements. The arrays behind these lists live as long as
    // the static table that is initialised with them, and the copies GoogleTest makes of a case
    // still point there. A case built in a local variable and handed out of its function would
    // dangle.
    std::initializer_list<const char*> args;
    // Left at nullptr, only the general form of the first line is checked: the program prefix and
    // the absence of "-f".
    const char* problem = nullptr; // the first line, where the case is about it
};

const UsageCase kUsageCases[] = {
    {"NoInput", {}},
    {"OnlyForce", {"-f"}},
    {"OnlyTargetFolder", {"-d", "Z"}},
    {"TargetFolderWithoutValue", {"a.rte", "-d"}},
    {"UnknownShortOption", {"-x", "a.rte"}},
    {"UnknownLongOption", {"--gibt-es-nicht", "a.rte"}},
    {"ThreeArgumentsWithoutTargetFolder", {"a.rte", "b.rte", "c.rte"}},
    {"ThreeArgumentsWithForce", {"-f", "a.rte", "b.rte", "c.rte"}},
    {"DashWithTargetFolder", {"-d", "Z", "-"}},
    {"DashAmongOtherInputsWithTargetFolder", {"-d", "Z", "a.rte", "-"}},
    // As a shell expands "zwei/*.rte" for a folder with two route files.
    {"TwoInputsWithoutTargetFolder", {"a.rte", "c.rte"},
     "rte-konvert: 2 EINGABEN: mehrere Dateien nur mit -d ZIELORDNER umwandeln (eine Ausgabedatei nennt -o AUSGABE)."},
    {"TwoInputsWithForce", {"-f", "a.rte", "c.rte"},
     "rte-konvert: 2 EINGABEN: mehrere Dateien nur mit -d ZIELORDNER umwandeln (eine Ausgabedatei nennt -o AUSGABE)."},
    {"OutputFileWithSeveralInputs", {"-o", "x.rte", "a.rte", "b.rte"},
     "rte-konvert: Mit -o wird genau eine EINGABE umgewandelt; mehrere nur mit -d ZIELORDNER."},
    {"OutputFileWithTargetFolder", {"-o", "x.rte", "-d", "Z", "a.rte"},
     "rte-konvert: -o nennt eine Ausgabedatei, -d einen Ordner für jede EINGABE: nur eines von beiden."},
    {"OutputFileTwice", {"-o", "x.rte", "--ausgabe", "c.rte", "a.rte"}, "rte-konvert: -o nur einmal angeben."},
    {"EmptyOutputFile", {"-o", "", "a.rte"}, "rte-konvert: Für -o fehlt der Dateiname."},
    {"OutputFileWithoutValue", {"a.rte", "-o"}},
    {"CheckWithOutputFile", {"--pruefen", "-o", "x.rte", "a.rte"},
     "rte-konvert: Mit --pruefen wird nichts geschrieben; -o entfällt."},
    {"CheckAndStrict", {"--pruefen", "--streng", "a.rte"},
     "rte-konvert: Mit --pruefen zählt schon jeder Verlust; --streng entfällt."},
    // Standard input can be read only once.
    {"CheckStandardInputTwice", {"--pruefen", "-", "a.rte", "-"},
     "rte-konvert: „-“ (Standardeingabe) nur einmal angeben: sie lässt sich nur einmal lesen."},
};

// WithParamInterface adds nothing but the parameter, so the same CliFolder serves both these table
// tests and the plain TEST_F tests.
class Usage : public CliFolder, public ::testing::WithParamInterface<UsageCase> {};

// Runs one wrong call in a folder where the inputs do exist, so a missing file cannot be the cause
// of the failure. Exit code 2 separates a wrong call from a conversion that failed, which ends
// with 1.
TEST_P(Usage, ExitsWithTwoAndUsageTextAndConvertsNothing)
{
    // The output name x.rte used in the table is left out here, so a file written under it would
    // show up as a new entry in the listing.
    for (const char* name : {"a.rte", "b.rte", "c.rte"})
        Put(QString::fromLatin1(name), kRoute);
    MakeFolder(QStringLiteral("Z"));
    const QStringList before = Entries();

    // Route text is supplied on standard input for the cases with "-" too: if the program wrongly
    // went ahead, it would have something to convert and the output checks would notice.
    const CliResult result = Run(Strings(GetParam().args), QByteArray(kRoute));
    // A run that did not finish has no meaningful exit code or output, hence ASSERT, which ends
    // the test, and not EXPECT.
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, QByteArray());
    const QStringList lines = result.ErrLines();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.front().startsWith(QStringLiteral("rte-konvert: "))) << lines.front().toStdString();
    if (GetParam().problem) {
        EXPECT_EQ(lines.front(), QString::fromUtf8(GetParam().problem));
    }
    // Replacing is never the way out of a wrong call.
    EXPECT_FALSE(lines.front().contains(QStringLiteral("-f"))) << lines.front().toStdString();
    // The size is tested first because EXPECT does not stop the test: with a single line, lines[1]
    // would be read out of range.
    EXPECT_TRUE(lines.size() >= 2 && lines[1].startsWith(QStringLiteral("Aufruf: rte-konvert")))
        << result.err.toStdString();
    EXPECT_EQ(Entries(), before);
    EXPECT_EQ(Entries(QStringLiteral("Z")), QStringList());
    // The listing compares names only and would miss an overwritten file. In the call "a.rte
    // c.rte" the second name is the one that a source-and-target reading would overwrite, so its
    // bytes are compared as well.
    EXPECT_EQ(Get(QStringLiteral("c.rte")), kRoute);
}

// The name becomes the last part of the test name, as in
// Cli/Usage.ExitsWithTwoAndUsageTextAndConvertsNothing/NoInput. GoogleTest demands that it be
// unique within the table and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cli, Usage, ::testing::ValuesIn(kUsageCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A target folder that is a loop of symbolic links can never be made: a
// wrong call, like a file named as the folder.
TEST_F(CliFolder, TargetFolderInALoopOfLinksIsAUsageError)
{
    Put(QStringLiteral("a.rte"), kRoute);
    // Each of the two links names the other, so following schleife1 leads back to itself and the
    // system gives up. The name exists, yet it can neither be opened as a folder nor be created as
    // one.
    Link("schleife2", QStringLiteral("schleife1"));
    Link("schleife1", QStringLiteral("schleife2"));
    const CliResult result = Run({QStringLiteral("-d"), QStringLiteral("schleife1"), QStringLiteral("a.rte")});
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 2);
    // value(0) yields an empty string when there is no line at all, so silence fails the
    // comparison and does not read past the end of the list.
    EXPECT_EQ(result.ErrLines().value(0), QStringLiteral("rte-konvert: ZIELORDNER schleife1 ist kein Ordner."));
}

TEST(Version, NamesProgramAndVersion)
{
    const CliResult result = RunCli({QStringLiteral("--version")});
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 0);
    // Adjacent literals are joined by the compiler, so RTE_EXPECTED_VERSION has to expand to a
    // quoted string. A bare number would not compile.
    EXPECT_EQ(result.out, QByteArray("rte-konvert " RTE_EXPECTED_VERSION "\n"));
    EXPECT_EQ(result.err, QByteArray());
}

// ---------------------------------------------------------------- names

struct OutputNameCase {
    const char* name;
    friend void PrintTo(const OutputNameCase& c, std::ostream* os) { *os << c.name; }
    const char* output;
};

// Names that a helper which adds or corrects an extension would alter: for instance "ziel" must
// not become "ziel.rte", and the upper case in "ziel.RTE" has to survive.
const OutputNameCase kOutputNameCases[] = {
    {"OtherExtension", "Ziel.txt"},
    {"NoExtension", "ziel"},
    {"RteBeforeAnotherExtension", "Ziel.rte.bak"},
    {"SpaceAndUmlaut", "Tour mit Ä.rte"},
    {"Hidden", ".versteckt"},
    {"InSubfolderWithUpperCaseExtension", "unter/ziel.RTE"},
};

class OutputName : public CliFolder, public ::testing::WithParamInterface<OutputNameCase> {};

TEST_P(OutputName, IsUsedExactlyAsGiven)
{
    const QString output = QString::fromUtf8(GetParam().output);
    Put(QStringLiteral("ein.rte"), kRoute);
    MakeFolder(QStringLiteral("unter"));

    const CliResult result = Run({QStringLiteral("-o"), output, QStringLiteral("ein.rte")});
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, QByteArray());
    EXPECT_EQ(Get(output), kConverted);
    const QFileInfo written(Path(output));
    QStringList expected{QStringLiteral("ein.rte"), QStringLiteral("unter")};
    // Entries() lists the top folder, so only an output placed directly in it belongs in the
    // expected list. For "unter/ziel.RTE" the path ends in "unter" and the list stays at ein.rte
    // and unter; that the file exists is shown by the Get() above.
    if (written.path() == dir_.path())
        expected << written.fileName();
    // The lists are compared in order, and this sort is case-sensitive: "Ziel.txt" goes before
    // "ein.rte", and ".versteckt" before both. Appending the name at the end would not match.
    expected.sort();
    EXPECT_EQ(Entries(), expected);
}

INSTANTIATE_TEST_SUITE_P(Cli, OutputName, ::testing::ValuesIn(kOutputNameCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Only the last extension of the file name is exchanged: Tour1.txt becomes Tour1.rte, while
// Tour.alt.rte keeps its inner dot. Tour gains an extension, RTE turns to lower case, and the dot
// in the folder e.f is not mistaken for the start of one.
TEST_F(CliFolder, TargetFolderNamesEachOutputAfterItsInput)
{
    const struct {
        const char* input;
        const char* output;
        // Each input holds a different word, so outputs that were swapped between two names are
        // caught by the content check at the end.
        QByteArray bytes;
        QByteArray converted;
    } cases[] = {
        {"a/Tour1.txt", "Tour1.rte", "eins|\r\n", "eins|||-|||||||||||-|\r\n"},
        {"b/Tour.alt.rte", "Tour.alt.rte", "zwei|\r\n", "zwei|||-|||||||||||-|\r\n"},
        {"c/Tour", "Tour.rte", "drei|\r\n", "drei|||-|||||||||||-|\r\n"},
        {"d/Gross.RTE", "Gross.rte", "vier|\r\n", "vier|||-|||||||||||-|\r\n"},
        {"e.f/Punkt", "Punkt.rte", "fuenf|\r\n", "fuenf|||-|||||||||||-|\r\n"},
    };
    MakeFolder(QStringLiteral("Z"));
    QStringList args{QStringLiteral("-q"), QStringLiteral("-d"), QStringLiteral("Z")};
    QStringList outputs;
    for (const auto& c : cases) {
        const QString input = QString::fromLatin1(c.input);
        // The folder part of the input, such as "a" for "a/Tour1.txt", has to exist before Put()
        // writes into it.
        MakeFolder(QFileInfo(input).path());
        Put(input, c.bytes);
        args << input;
        outputs << QString::fromLatin1(c.output);
    }
    // Collected in table order, the names must be sorted to match the listing: Gross.rte,
    // Punkt.rte, Tour.alt.rte, Tour.rte, Tour1.rte. The dot sorts before the digit, which puts
    // Tour1.rte last.
    outputs.sort();

    const CliResult result = Run(args);
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, QByteArray());
    EXPECT_EQ(result.out, QByteArray());
    EXPECT_EQ(Entries(QStringLiteral("Z")), outputs);
    for (const auto& c : cases)
        EXPECT_EQ(Get(QStringLiteral("Z/") + QString::fromLatin1(c.output)), c.converted) << c.input;
}

// ---------------------------------------------------------------- refusals

struct InputTargetCase {
    const char* name;
    friend void PrintTo(const InputTargetCase& c, std::ostream* os) { *os << c.name; }
    std::initializer_list<const char*> args;
    // One entry for each expected line on standard error, in that order and spelled as the message
    // spells it: "./ein.rte" is not shortened to "ein.rte".
    std::initializer_list<const char*> refusedTargets;
    const char* stdinFrom = nullptr; // "-" redirected from this file
};

// All cases carry -f, so a refusal cannot come from the rule about existing targets; it has to
// come from recognising the input behind another spelling, a link or the redirected standard
// input. In OutputNameIsAnotherInput both inputs map to ./x.rte, x.rte onto itself, which is why
// the same target is refused twice.
const InputTargetCase kInputTargetCases[] = {
    {"SameName", {"-f", "-o", "ein.rte", "ein.rte"}, {"ein.rte"}},
    {"DotSlash", {"-f", "-o", "./ein.rte", "ein.rte"}, {"./ein.rte"}},
    {"DetourThroughFolder", {"-f", "-o", "Z/../ein.rte", "ein.rte"}, {"Z/../ein.rte"}},
    {"SymlinkAsTarget", {"-f", "-o", "link.rte", "ein.rte"}, {"link.rte"}},
    {"SymlinkAsInput", {"-f", "-o", "ein.rte", "link.rte"}, {"ein.rte"}},
    {"HardlinkAsTarget", {"-f", "-o", "hart.rte", "ein.rte"}, {"hart.rte"}},
    {"TargetFolderDot", {"-f", "-d", ".", "ein.rte"}, {"./ein.rte"}},
    {"TargetFolderHoldsSymlinkToInput", {"-f", "-d", "Z", "ein.rte"}, {"Z/ein.rte"}},
    // x.txt would become ./x.rte, which is the other input.
    {"OutputNameIsAnotherInput", {"-q", "-f", "-d", ".", "x.txt", "x.rte"}, {"./x.rte", "./x.rte"}},
    {"StdinFromTarget", {"-f", "-o", "ein.rte", "-"}, {"ein.rte"}, "ein.rte"},
    {"StdinFromTargetThroughSymlink", {"-f", "-o", "link.rte", "-"}, {"link.rte"}, "ein.rte"},
};

class InputTarget : public CliFolder, public ::testing::WithParamInterface<InputTargetCase> {};

TEST_P(InputTarget, IsNeverOverwritten)
{
    Put(QStringLiteral("ein.rte"), kRoute);
    Put(QStringLiteral("x.txt"), kRoute);
    Put(QStringLiteral("x.rte"), kOld);
    MakeFolder(QStringLiteral("Z"));
    // A relative link is resolved from the folder that holds it: "ein.rte" works beside the input,
    // while the link inside Z needs "../ein.rte" to reach the same file.
    ASSERT_EQ(::symlink("ein.rte", QFile::encodeName(Path(QStringLiteral("link.rte"))).constData()), 0);
    ASSERT_EQ(::symlink("../ein.rte", QFile::encodeName(Path(QStringLiteral("Z/ein.rte"))).constData()), 0);
    // A hard link has no target path to follow. Comparing resolved paths would see two different
    // files here; only the identity of the file, its device and inode number, shows that they are
    // one.
    ASSERT_EQ(::link(QFile::encodeName(Path(QStringLiteral("ein.rte"))).constData(),
                     QFile::encodeName(Path(QStringLiteral("hart.rte"))).constData()),
              0);
    const QStringList before = Entries();

    CliCall call = CliCall(Strings(GetParam().args)).In(dir_.path());
    if (GetParam().stdinFrom)
        call.StdinFrom(Path(QString::fromLatin1(GetParam().stdinFrom)));
    const CliResult result = RunCli(call);
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, QByteArray());
    const QStringList lines = result.ErrLines();
    const QStringList targets = Strings(GetParam().refusedTargets);
    // Both lists are indexed together below, so unequal lengths have to end the test here.
    ASSERT_EQ(lines.size(), targets.size()) << result.err.toStdString();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // The space after %1 marks the end of the name, so a message about a longer name that
        // merely starts the same way does not match.
        EXPECT_TRUE(lines[i].startsWith(QStringLiteral("rte-konvert: Datei %1 ").arg(targets[i])))
            << lines[i].toStdString();
        EXPECT_TRUE(lines[i].endsWith(u'.')) << lines[i].toStdString();
    }
    EXPECT_EQ(Get(QStringLiteral("ein.rte")), kRoute);
    EXPECT_EQ(Get(QStringLiteral("x.rte")), kOld);
    // Replacing the link itself, as a rename onto it does, would leave the bytes of ein.rte intact
    // and pass the content checks. That the links are still links rules this out.
    EXPECT_TRUE(QFileInfo(Path(QStringLiteral("link.rte"))).isSymLink());
    EXPECT_TRUE(QFileInfo(Path(QStringLiteral("Z/ein.rte"))).isSymLink());
    EXPECT_EQ(Entries(), before);
    EXPECT_EQ(Entries(QStringLiteral("Z")), QStringList{QStringLiteral("ein.rte")});
}

INSTANTIATE_TEST_SUITE_P(Cli, InputTarget, ::testing::ValuesIn(kInputTargetCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The counterpart to the two StdinFromTarget cases: a redirected standard input is no reason to
// refuse as long as it is a different file from the target.
TEST_F(CliFolder, StandardInputFromAnotherFileIsConverted)
{
    Put(QStringLiteral("ein.rte"), kRoute);
    Put(QStringLiteral("ziel.rte"), kOld);
    const CliResult result =
        RunCli(CliCall(Strings({"-f", "-o", "ziel.rte", "-"})).In(dir_.path()).StdinFrom(Path(QStringLiteral("ein.rte"))));
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, QByteArray());
    EXPECT_EQ(Get(QStringLiteral("ziel.rte")), kConverted);
    EXPECT_EQ(Get(QStringLiteral("ein.rte")), kRoute);
}

struct ExistingTargetCase {
    const char* name;
    friend void PrintTo(const ExistingTargetCase& c, std::ostream* os) { *os << c.name; }
    std::initializer_list<const char*> args; // without -f
    const char* target;
    // With true, the route comes through standard input for the "-" in args. It has the same bytes
    // as ein.rte, so kConverted is the expected result either way.
    bool fromStdin;
};

const ExistingTargetCase kExistingTargetCases[] = {
    {"OutputFile", {"-o", "alt.rte", "ein.rte"}, "alt.rte", false},
    {"OutputFileFromStdin", {"-o", "alt.rte", "-"}, "alt.rte", true},
    {"TargetFolder", {"-d", "Z", "ein.rte"}, "Z/ein.rte", false},
};

class ExistingTarget : public CliFolder, public ::testing::WithParamInterface<ExistingTargetCase> {
protected:
    void SetUp() override
    {
        // This override hides the SetUp of the base from GoogleTest, which calls only the final
        // one. It must be called by hand, and before the first Put() needs the folder.
        CliFolder::SetUp();
        Put(QStringLiteral("ein.rte"), kRoute);
        Put(QStringLiteral("alt.rte"), kOld);
        MakeFolder(QStringLiteral("Z"));
        Put(QStringLiteral("Z/ein.rte"), kOld);
    }

    CliResult RunCase(bool force) const
    {
        QStringList args = Strings(GetParam().args);
        // The option goes in front of the table's arguments, so it cannot be taken for the value
        // of -o or -d. The long spelling is exercised here; the other tables use -f.
        if (force)
            args.prepend(QStringLiteral("--force"));
        // nullopt means that no input text is supplied at all, which differs from supplying an
        // empty text.
        return Run(args, GetParam().fromStdin ? std::optional<QByteArray>(kRoute) : std::nullopt);
    }
};

// With two existing targets in the folder, the single expected line has to name the one that the
// call would have replaced.
TEST_P(ExistingTarget, StaysWithoutForce)
{
    const QString target = QString::fromLatin1(GetParam().target);
    const CliResult result = RunCase(false);
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 1);
    const QStringList lines = result.ErrLines();
    ASSERT_EQ(lines.size(), 1) << result.err.toStdString();
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("rte-konvert: Datei %1 ").arg(target))) << lines[0].toStdString();
    EXPECT_EQ(Get(target), kOld);
    EXPECT_EQ(Entries(QStringLiteral("Z")), QStringList{QStringLiteral("ein.rte")});
}

TEST_P(ExistingTarget, IsReplacedWithForce)
{
    const QStringList before = Entries();
    const CliResult result = RunCase(true);
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, QByteArray());
    EXPECT_EQ(Get(QString::fromLatin1(GetParam().target)), kConverted);
    // Replacing must not add or remove a name: a temporary file or a backup copy left beside the
    // target would change the listing.
    EXPECT_EQ(Entries(), before);
    EXPECT_EQ(Entries(QStringLiteral("Z")), QStringList{QStringLiteral("ein.rte")});
}

INSTANTIATE_TEST_SUITE_P(Cli, ExistingTarget, ::testing::ValuesIn(kExistingTargetCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- failures

struct CreateFailureCase {
    const char* name;
    friend void PrintTo(const CreateFailureCase& c, std::ostream* os) { *os << c.name; }
    std::initializer_list<const char*> args;
    // The path as the message gives it. With -d that is the output file and not the folder, so "-d
    // ein.rte/Z" is reported as ein.rte/Z/ein.rte.
    const char* target;
    const char* reason;
};

// These calls are well formed and fail at the target, so they end with 1. A folder below a file
// belongs here, whereas a ZIELORDNER that is itself a loop of links is a usage error with exit
// code 2.
const CreateFailureCase kCreateFailureCases[] = {
    {"MissingFolder", {"-o", "fehlt/ziel.rte", "ein.rte"}, "fehlt/ziel.rte", "Datei oder Ordner nicht vorhanden"},
    {"TargetFolderBelowFile", {"-d", "ein.rte/Z", "ein.rte"}, "ein.rte/Z/ein.rte", "Ein Teil des Pfades ist kein Ordner"},
    {"TargetIsFolder", {"-f", "-o", "Ordner", "ein.rte"}, "Ordner", "Ist ein Ordner"},
    // Root may write anyway; the program must still refuse.
    {"ReadOnlyTarget", {"-f", "-o", "nurlesen.rte", "ein.rte"}, "nurlesen.rte", "Keine Berechtigung"},
    {"ReadOnlyTargetInTargetFolder", {"-f", "-d", "Z", "ein.rte"}, "Z/ein.rte", "Keine Berechtigung"},
    // What is no file is never worth the advice to replace it with -f.
    {"TargetIsFolderWithoutForce", {"-o", "Ordner", "ein.rte"}, "Ordner", "Ist ein Ordner"},
    {"TargetIsFifo", {"-o", "fifo", "ein.rte"}, "fifo", "Ist eine benannte Pipe"},
    {"TargetIsFifoWithForce", {"-f", "-o", "fifo", "ein.rte"}, "fifo", "Ist eine benannte Pipe"},
    {"TargetIsDevice", {"-o", "/dev/null", "ein.rte"}, "/dev/null", "Ist ein Gerät"},
    {"TargetIsLinkToDevice", {"-f", "-o", "null.rte", "ein.rte"}, "null.rte", "Ist ein Gerät"},
};

class CreateFailure : public CliFolder, public ::testing::WithParamInterface<CreateFailureCase> {};

TEST_P(CreateFailure, ReportsAndLeavesEverythingAsItWas)
{
    Put(QStringLiteral("ein.rte"), kRoute);
    MakeFolder(QStringLiteral("Ordner"));
    MakeFolder(QStringLiteral("Z"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(Path(QStringLiteral("fifo"))).constData(), 0644), 0);
    ASSERT_EQ(::symlink("/dev/null", QFile::encodeName(Path(QStringLiteral("null.rte"))).constData()), 0);
    for (const char* readOnly : {"nurlesen.rte", "Z/ein.rte"}) {
        const QString path = QString::fromLatin1(readOnly);
        Put(path, kOld);
        // Write permission is taken from the file only; its folder stays writable. Renaming a new
        // file onto the name would therefore succeed, and the refusal depends on the program
        // looking at the target's own permission. The content has to be put in before this call.
        ASSERT_EQ(::chmod(QFile::encodeName(Path(path)).constData(), 0444), 0);
    }
    const QStringList before = Entries();

    const CliResult result = Run(Strings(GetParam().args));
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, QByteArray());
    // Comparing the whole list also proves that there is exactly one line, without a further hint
    // or summary.
    EXPECT_EQ(result.ErrLines(), QStringList{CreateFailureLine(QString::fromLatin1(GetParam().target),
                                                               QString::fromUtf8(GetParam().reason))});
    EXPECT_EQ(Entries(), before);
    EXPECT_EQ(Entries(QStringLiteral("Ordner")), QStringList());
    EXPECT_EQ(Entries(QStringLiteral("Z")), QStringList{QStringLiteral("ein.rte")});
    for (const char* readOnly : {"nurlesen.rte", "Z/ein.rte"}) {
        EXPECT_EQ(Get(QString::fromLatin1(readOnly)), kOld) << readOnly;
        struct stat status {};
        ASSERT_EQ(::stat(QFile::encodeName(Path(QString::fromLatin1(readOnly))).constData(), &status), 0);
        // The mask cuts off the file type and keeps the permission and special bits: a regular
        // file with mode 0100444 gives 0444. A target that was replaced by a new file with the
        // same bytes but default permissions would fail here.
        EXPECT_EQ(status.st_mode & 07777, 0444u) << readOnly;
    }
}

INSTANTIATE_TEST_SUITE_P(Cli, CreateFailure, ::testing::ValuesIn(kCreateFailureCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct OpenInput {
    const char* name;
    friend void PrintTo(const OpenInput& c, std::ostream* os) { *os << c.name; }
    const char* path;
};

// Read without a check, these would misbehave in different ways: opening a FIFO waits for a
// writer, /dev/zero has no end, and /dev/null ends at once and could pass for an empty route.
const OpenInput kOpenInputs[] = {
    {"MissingFile", "fehlt.rte"},
    {"Folder", "Ordner"},
    {"Fifo", "fifo"},
    {"DevNull", "/dev/null"},
    {"DevZero", "/dev/zero"},
};

enum class OpenWay { ToStdout, ToFile, ToFolder };

std::string OpenWayName(OpenWay way)
{
    switch (way) {
    case OpenWay::ToStdout: return "ToStdout";
    case OpenWay::ToFile: return "ToFile";
    case OpenWay::ToFolder: return "ToFolder";
    }
    // Reached only by a value outside the enumeration. A question mark is not allowed in a test
    // name, so GoogleTest would reject it. With no default label, the compiler can warn about a
    // new way that lacks a case.
    return "?";
}

// What the message says each input is, or why it is missing.
QString OpenReason(const QString& input)
{
    if (input == QStringLiteral("fehlt.rte"))
        return QStringLiteral("Datei oder Ordner nicht vorhanden");
    if (input == QStringLiteral("Ordner"))
        return QStringLiteral("Ist ein Ordner");
    if (input == QStringLiteral("fifo"))
        return QStringLiteral("Ist eine benannte Pipe");
    return QString::fromUtf8("Ist ein Gerät");
}

class OpenFailure : public CliFolder, public ::testing::WithParamInterface<std::tuple<OpenInput, OpenWay>> {};

// Folders, FIFOs and devices fail at once: nothing may block on them.
TEST_P(OpenFailure, ReportsTheInputAndWritesNothing)
{
    const auto [inputCase, way] = GetParam();
    const QString input = QString::fromLatin1(inputCase.path);
    MakeFolder(QStringLiteral("Ordner"));
    MakeFolder(QStringLiteral("Z"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(Path(QStringLiteral("fifo"))).constData(), 0644), 0);
    const QStringList before = Entries();

    // The input alone means conversion to standard output. The two other ways replace the whole
    // list and do not append to it, since the options go before the input.
    QStringList args{input};
    if (way == OpenWay::ToFile)
        args = QStringList{QStringLiteral("-o"), QStringLiteral("ziel.rte"), input};
    if (way == OpenWay::ToFolder)
        args = QStringList{QStringLiteral("-d"), QStringLiteral("Z"), input};
    const CliResult result = Run(args);
    ASSERT_TRUE(result.finished);
    // An empty folder given with -d is no error: there is simply nothing to convert, so this one
    // combination ends with 0. The same folder without -d, and the other inputs in all three ways,
    // end with 1.
    EXPECT_EQ(result.exitCode, input == QStringLiteral("Ordner") && way == OpenWay::ToFolder ? 0 : 1);
    EXPECT_EQ(result.out, QByteArray());
    QStringList expected{OpenFailureLine(input, OpenReason(input))};
    // Built in steps whose order matters: the reason first, then for a folder the hint about -d.
    // With -d both lines are replaced by the single note that the folder is empty, so that
    // assignment has to come last.
    if (input == QStringLiteral("Ordner"))
        expected << QString::fromUtf8("rte-konvert: für alle Routen eines Ordners: rte-konvert -d ZIEL ORDNER");
    // With -d a folder stands for its route files, here none.
    if (input == QStringLiteral("Ordner") && way == OpenWay::ToFolder)
        expected = QStringList{QString::fromUtf8("rte-konvert: Ordner Ordner enthält keine Routendatei (.rte)")};
    EXPECT_EQ(result.ErrLines(), expected);
    EXPECT_EQ(Entries(), before);
    EXPECT_EQ(Entries(QStringLiteral("Z")), QStringList());
}

// Combine pairs five inputs with three ways, which gives fifteen tests.
INSTANTIATE_TEST_SUITE_P(Cli, OpenFailure,
                         ::testing::Combine(::testing::ValuesIn(kOpenInputs),
                                            ::testing::Values(OpenWay::ToStdout, OpenWay::ToFile, OpenWay::ToFolder)),
                         [](const auto& info) {
                             // Both parts are needed to keep the names unique, as in
                             // MissingFile_ToStdout and MissingFile_ToFile.
                             return std::string(std::get<0>(info.param).name) + "_" + OpenWayName(std::get<1>(info.param));
                         });

TEST_F(CliFolder, FailuresDoNotStopTheOtherInputs)
{
    Put(QStringLiteral("gut1.rte"), "eins|\r\n");
    // Ends in a bare LF, while the expected output ends in CR LF: the conversion also unifies line
    // breaks.
    Put(QStringLiteral("gut2.txt"), "zwei|\n");
    MakeFolder(QStringLiteral("Ordner"));
    MakeFolder(QStringLiteral("Z"));
    Put(QStringLiteral("Z/besetzt.rte"), kOld);
    Put(QStringLiteral("besetzt.rte"), kRoute);

    // A good input follows each kind of failure, so stopping at the first error would leave
    // gut1.rte or gut2.rte missing in Z.
    const CliResult result = Run(Strings({"-d", "Z", "fehlt.rte", "gut1.rte", "Ordner", "besetzt.rte", "gut2.txt"}));
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, QByteArray());
    const QStringList lines = result.ErrLines();
    // Five inputs but four lines: the two good ones are silent, three give a message and the
    // summary closes the list. The note about the folder is expected first although it is the
    // third argument; the other messages keep the order of the arguments.
    ASSERT_EQ(lines.size(), 4) << result.err.toStdString();
    // The folder stands for its route files: it holds none.
    EXPECT_EQ(lines[0], QString::fromUtf8("rte-konvert: Ordner Ordner enthält keine Routendatei (.rte)"));
    EXPECT_EQ(lines[1], OpenFailureLine(QStringLiteral("fehlt.rte"), QStringLiteral("Datei oder Ordner nicht vorhanden")));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("rte-konvert: Datei Z/besetzt.rte "))) << lines[2].toStdString();
    // The counts add up to four of the five inputs: gut1 and gut2 converted, besetzt refused,
    // fehlt failed. The empty folder is counted nowhere.
    EXPECT_EQ(lines[3], QStringLiteral("rte-konvert: 2 Dateien umgewandelt, 1 nicht geschrieben, 1 Fehler"));
    EXPECT_EQ(Entries(QStringLiteral("Z")), Strings({"besetzt.rte", "gut1.rte", "gut2.rte"}));
    EXPECT_EQ(Get(QStringLiteral("Z/gut1.rte")), "eins|||-|||||||||||-|\r\n");
    EXPECT_EQ(Get(QStringLiteral("Z/gut2.rte")), "zwei|||-|||||||||||-|\r\n");
    EXPECT_EQ(Get(QStringLiteral("Z/besetzt.rte")), kOld);
}

// On Linux, writes to /dev/full fail with "no space left on device". The converted route is short,
// so a writer that buffers would meet the error only in its last flush; ignoring the result of
// that flush would look like success.
TEST(WriteFailure, FullStandardOutputIsReported)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString input = dir.filePath(QStringLiteral("ein.rte"));
    ASSERT_TRUE(WriteBytes(input, kRoute));
    // Standard output is reached both by default and through "-o -"; the two calls must report the
    // failure in the same words.
    for (const QStringList& args : {QStringList{input}, QStringList{QStringLiteral("-o"), QStringLiteral("-"), input}}) {
        const CliResult result = RunCli(CliCall(args).StdoutTo(QStringLiteral("/dev/full")));
        ASSERT_TRUE(result.finished);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.ErrLines(),
                  QStringList{WriteFailureLine(QStringLiteral("Standardausgabe"), QString::fromUtf8("Datenträger voll"))});
    }
}

// A write that runs out of room (file size limit) keeps the old target and
// leaves no temporary file.
TEST(WriteFailure, NoRoomKeepsTheOldTarget)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Larger than one write piece of the program, so writing starts before
    // the end of the input.
    QByteArray big;
    // The size ends the loop; i merely numbers the lines. The result is at least 3 MiB, twelve
    // times the limit of 256 KiB set below, so the output cannot fit.
    for (int i = 0; big.size() < 3 * 1024 * 1024; ++i)
        big += "Punkt " + QByteArray::number(i) + "|48.123456|11.654321|Strasse|Ort|1|2|3|4|5|6|7|8|\r\n";
    ASSERT_TRUE(WriteBytes(dir.filePath(QStringLiteral("gross.rte")), big));
    ASSERT_TRUE(WriteBytes(dir.filePath(QStringLiteral("alt.rte")), kOld));
    const QStringList before = FolderEntries(dir.path());

    // alt.rte exists and must keep its bytes; neu.rte does not exist and must not appear, not even
    // in part. Comparing with the listing taken before the loop covers both, and any temporary
    // file as well.
    for (const char* target : {"alt.rte", "neu.rte"}) {
        const CliResult result =
            RunCli(CliCall({QStringLiteral("-f"), QStringLiteral("-o"), QString::fromLatin1(target), QStringLiteral("gross.rte")})
                       .In(dir.path())
                       .FileSizeLimit(256 * 1024));
        ASSERT_TRUE(result.finished) << target;
        EXPECT_EQ(result.exitCode, 1) << target;
        EXPECT_EQ(result.ErrLines(),
                  QStringList{WriteFailureLine(QString::fromLatin1(target), QString::fromUtf8("Datei zu groß"))})
            << target;
        EXPECT_EQ(FolderEntries(dir.path()), before) << target;
        EXPECT_EQ(ReadBytes(dir.filePath(QStringLiteral("alt.rte"))), kOld);
    }
}

// ---------------------------------------------------------------- large input

// Appends a filler line so that text ends at offset, then the break.
void BreakAt(QByteArray& text, qsizetype offset, const char* lineBreak)
{
    const qsizetype room = offset - text.size();
    ASSERT_GE(room, 4);
    text += "F|" + QByteArray(room - 3, 'x') + "|";
    ASSERT_EQ(text.size(), offset);
    text += lineBreak;
}

// Adds whole lines until the size reaches until, so it can overshoot. With random.Below(n) below
// n, a line has at most 19 fields of five digits and a bar, plus two bytes of break: 116 bytes.
// Callers stop 200 or 300 bytes before a piece end, which leaves BreakAt enough room.
void AddRouteLines(QByteArray& text, rte_test::ByteTextGenerator& random, qsizetype until)
{
    // CR LF is listed three times and so makes up about half of the breaks. Lines start with a
    // digit or a space, so a lone CR is not joined by accident with an LF from the following line.
    static const char* const kBreaks[] = {"\r\n", "\r\n", "\r\n", "\r", "\n", "\n\r"};
    while (text.size() < until) {
        const int n = int(random.Below(20));
        // Instead of a line without fields, this adds a line with a single space and one whose
        // first field is a tab, to cover lines that are blank or nearly so.
        if (n == 0) {
            text += " \r\n\t|1|\r\n";
            continue;
        }
        for (int f = 0; f < n; ++f)
            text += QByteArray::number(random.Below(100000)) + '|';
        text += kBreaks[random.Below(std::size(kBreaks))];
    }
}

// Input larger than the program's reading pieces, with line breaks and lines
// cut by piece ends, converts as the window converts it: from a file, and
// from a pipe that delivers other piece sizes.
TEST(LargeInput, ConvertsAsThePaneDoesAcrossPieceEnds)
{
    // The offsets below assume reading pieces that end at multiples of 1 MiB. If the program's
    // piece size changes to one that does not divide this, the test still passes but the cuts no
    // longer fall inside the breaks, so both have to change together.
    constexpr qsizetype kMiB = 1 << 20;
    rte_test::ByteTextGenerator random(20240611);
    QByteArray text;
    AddRouteLines(text, random, kMiB - 200);
    // The CR lands at index kMiB - 1, the last byte of the first piece, and the LF at index kMiB
    // opens the second. Treating each piece by itself would count two line breaks.
    BreakAt(text, kMiB - 1, "\r\n"); // CR LF split between pieces
    AddRouteLines(text, random, 2 * kMiB - 300);
    BreakAt(text, 2 * kMiB - 50, "\r\n");
    // The line starts at 2 MiB - 48, after the two bytes of the break, and its first field runs to
    // 2 MiB + 952, so a field is cut in the middle and not just a line.
    text += QByteArray(1000, 'L') + "|1|2|3|\r\n"; // a line across the piece end
    AddRouteLines(text, random, 3 * kMiB - 200);
    // At the end of a piece this CR looks the same as the one in the CR LF case; only the "n" that
    // opens the next piece shows that the break is complete.
    BreakAt(text, 3 * kMiB - 1, "\r"); // lone CR ends a piece
    text += "nach|CR|\r\n";
    AddRouteLines(text, random, 4 * kMiB - 200);
    BreakAt(text, 4 * kMiB - 1, "\n\r"); // LF CR split between pieces
    AddRouteLines(text, random, 4 * kMiB + 5000);
    // Neither a bar nor a break follows, so the last line has to be completed at the end of the
    // input and not at a line break.
    text += "letzte|ohne|Umbruch";
    const QByteArray expected = rte_test::ReferenceConvertedFile(text);
    // Conversion adds fields, so the result must be longer than the input. A reference that
    // returned nothing or the text unchanged would be caught here, before it serves as the
    // measure.
    ASSERT_GT(expected.size(), text.size());

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString input = dir.filePath(QStringLiteral("gross.rte"));
    const QString output = dir.filePath(QStringLiteral("gross-neu.rte"));
    ASSERT_TRUE(WriteBytes(input, text));

    const CliResult toFile = RunCli({QStringLiteral("-q"), QStringLiteral("-o"), output, input});
    ASSERT_TRUE(toFile.finished);
    EXPECT_EQ(toFile.exitCode, 0);
    EXPECT_EQ(toFile.err, QByteArray());
    // Compared inside EXPECT_TRUE, because EXPECT_EQ would print both texts of more than 4 MiB
    // when they differ.
    EXPECT_TRUE(ReadBytes(output) == expected);

    const CliResult fromPipe = RunCli(CliCall({QStringLiteral("-q"), QStringLiteral("-")}).Stdin(text));
    ASSERT_TRUE(fromPipe.finished);
    EXPECT_EQ(fromPipe.exitCode, 0);
    EXPECT_EQ(fromPipe.err, QByteArray());
    EXPECT_TRUE(fromPipe.out == expected);
}

} // namespace
