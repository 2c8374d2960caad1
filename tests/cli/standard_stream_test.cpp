// Standard input and output redirected from and to files, closed, or full,
// and files of the system: an input is never written through standard
// output, and reading ends where the text ends.

#include "cli_process.h"
#include "support/conversion_reference.h"
#include "support/readable_bytes.h"
#include "support/sample_route.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "files/standard_streams.h"

namespace {

using namespace cli_test;

using rte_test::kConverted;
using rte_test::kRoute;
const QByteArray kOld = "alt|\r\n";

struct StdoutCase {
    const char* name;
    friend void PrintTo(const StdoutCase& c, std::ostream* os) { *os << c.name; }
    QStringList args;
    const char* stdinFrom; // nullptr: empty
    const char* appendTo;  // standard output ">>" this file
    const char* refused;   // the name in the message; nullptr: converted
};

const StdoutCase kStdoutCases[] = {
    {"ToTheInput", {"ein.rte"}, nullptr, "ein.rte", "ein.rte"},
    {"ToTheInputWithDash", {"-o", "-", "ein.rte"}, nullptr, "ein.rte", "ein.rte"},
    {"InputThroughSymlink", {"link.rte"}, nullptr, "ein.rte", "link.rte"},
    {"ToTheInputThroughHardlink", {"ein.rte"}, nullptr, "hart.rte", "ein.rte"},
    {"StdinToItself", {"-"}, "ein.rte", "ein.rte", "ein.rte"},
    {"StdinToItselfThroughSymlink", {"-"}, "ein.rte", "link.rte", "ein.rte"},
    {"ToAnotherFile", {"ein.rte"}, nullptr, "alt.rte", nullptr},
    {"StdinToAnotherFile", {"-"}, "ein.rte", "alt.rte", nullptr},
};

class StandardOutput : public rte_test::FolderTest, public ::testing::WithParamInterface<StdoutCase> {
protected:
    void SetUp() override
    {
        FolderTest::SetUp();
        ASSERT_TRUE(WriteBytes(Path("ein.rte"), kRoute));
        ASSERT_TRUE(WriteBytes(Path("alt.rte"), kOld));
        ASSERT_EQ(::symlink("ein.rte", QFile::encodeName(Path("link.rte")).constData()), 0);
        ASSERT_EQ(::link(QFile::encodeName(Path("ein.rte")).constData(), QFile::encodeName(Path("hart.rte")).constData()), 0);
    }

};

TEST_P(StandardOutput, IsNeverAnInput)
{
    const StdoutCase& c = GetParam();
    CliCall call = CliCall(c.args).In(dir_.path()).StdoutAppendTo(Path(c.appendTo));
    if (c.stdinFrom)
        call.StdinFrom(Path(c.stdinFrom));
    const CliResult result = RunCli(call);
    ASSERT_TRUE(result.finished);
    if (c.refused) {
        EXPECT_EQ(result.exitCode, 1);
        const QStringList lines = result.ErrLines();
        ASSERT_EQ(lines.size(), 1) << result.err.toStdString();
        EXPECT_TRUE(lines[0].startsWith(QStringLiteral("rte-konvert: Datei "))) << lines[0].toStdString();
        EXPECT_TRUE(lines[0].endsWith(QString::fromUtf8("%1 ist eine Eingabedatei und wird nicht überschrieben.")
                                          .arg(QString::fromUtf8(c.refused))))
            << lines[0].toStdString();
        EXPECT_EQ(ReadBytes(Path("alt.rte")), kOld);
    } else {
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.err, QByteArray());
        EXPECT_EQ(ReadBytes(Path("alt.rte")), kOld + kConverted);
    }
    EXPECT_EQ(ReadBytes(Path("ein.rte")), kRoute);
}

INSTANTIATE_TEST_SUITE_P(Cli, StandardOutput, ::testing::ValuesIn(kStdoutCases),
                         [](const auto& info) { return std::string(info.param.name); });

// With ">" the shell has emptied the input before the program starts: the
// message says so, rather than that the input is not overwritten.
TEST(StandardOutput, OntoAnInputTellsThatTheRedirectEmptiedIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString input = dir.filePath(QStringLiteral("ein.rte"));
    const QString message = QString::fromUtf8(
        "rte-konvert: %1 ist leer: die Umleitung > %1 hat sie vor dem Start geleert; -o schreibt sicher in eine Datei.");
    const struct {
        const char* name;
        QStringList args;
        bool fromStandardInput;
        QString line;
    } cases[] = {
        {"ToTheInput", {QStringLiteral("ein.rte")}, false, message.arg(QStringLiteral("ein.rte"))},
        {"StandardInputToItself", {QStringLiteral("-")}, true, message.arg(input)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteBytes(input, kRoute));
        CliCall call = CliCall(c.args).In(dir.path()).StdoutTo(input);
        if (c.fromStandardInput)
            call.StdinFrom(input);
        const CliResult result = RunCli(call);
        ASSERT_TRUE(result.finished);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.ErrLines(), QStringList{c.line});
        EXPECT_EQ(ReadBytes(input), QByteArray());
    }
}

// A terminal or /dev/null may be input and output at once.
TEST(StandardOutputDevice, MayAlsoBeTheInput)
{
    const CliResult result = RunCli(CliCall({QStringLiteral("-q"), QStringLiteral("-")})
                                        .StdinFrom(QStringLiteral("/dev/null"))
                                        .StdoutTo(QStringLiteral("/dev/null")));
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, QByteArray());
}

// The text ends at the first NUL; after it only a pane's capacity is counted,
// so an endless input of NULs ends, too.
TEST(StandardInput, StopsAtTheFirstNul)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString input = dir.filePath(QStringLiteral("nul.rte"));
    ASSERT_TRUE(WriteBytes(input, QByteArray("a|b|\r\nc|") + QByteArray(1, '\0') + "d|\r\n"));
    const struct {
        const char* stdinFrom;
        QByteArray out;
    } cases[] = {
        {"/dev/zero", ""},
        {nullptr, "a|b||-|||||||||||-|\r\nc|||-|||||||||||-|\r\n"},
    };
    for (const auto& c : cases) {
        const QString from = c.stdinFrom ? QString::fromUtf8(c.stdinFrom) : input;
        const CliResult result = RunCli(CliCall({QStringLiteral("-q"), QStringLiteral("-")}).StdinFrom(from));
        ASSERT_TRUE(result.finished) << from.toStdString();
        EXPECT_EQ(result.exitCode, 0) << from.toStdString();
        EXPECT_EQ(result.err, QByteArray()) << from.toStdString();
        EXPECT_EQ(result.out, c.out) << from.toStdString();
    }
}

// A text in the 4.2 layout longer than what is held while deciding: standard
// input from a file is read again from where it stood, like the file named;
// only a pipe, which gives its bytes once, is converted, and says why.
TEST(StandardInput, FromAFileIsDecidedLikeTheFileWhateverItsSize)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray line = "a|b|c|-|d|e|f|g|h|i|j|k|l|m|-|\r\n";
    const QByteArray reconverted = "a|b|c|-|-|d|e|f|g|h|i|j|k|l|-|\r\n";
    constexpr int kLines = 200000; // 6.4 MB
    const QString input = dir.filePath(QStringLiteral("gross.rte"));
    ASSERT_TRUE(WriteBytes(input, line.repeated(kLines)));
    const QString takenOver = QStringLiteral("rte-konvert: Standardeingabe: schon im Format Velko|4.2 – unverändert übernommen");
    const struct {
        const char* name;
        QString shell; // $0 the program, $1 the file
        QByteArray out;
        QStringList err;
    } cases[] = {
        {"Named", QStringLiteral("exec \"$0\" \"$1\""), line.repeated(kLines),
         {QStringLiteral("rte-konvert: %1: schon im Format Velko|4.2 – unverändert übernommen").arg(input)}},
        {"FromFile", QStringLiteral("exec \"$0\" - <\"$1\""), line.repeated(kLines), {takenOver}},
        // Another program read the first line: the rest is taken over from there.
        {"FromFileAfterFirstLine",
         QStringLiteral("exec <\"$1\"; dd bs=32 count=1 of=/dev/null 2>/dev/null; exec \"$0\" -"),
         line.repeated(kLines - 1), {takenOver}},
        {"FromPipe", QStringLiteral("cat \"$1\" | \"$0\" -"), reconverted.repeated(kLines),
         {QStringLiteral("rte-konvert: Standardeingabe: Datei ist anscheinend schon im Format Velko|4.2: "
                         "erneutes Umwandeln verliert das 13. Feld"),
          QStringLiteral("rte-konvert: Standardeingabe: länger als 4 MiB aus einer Pipe: umgewandelt, bevor "
                         "feststand, ob schon im Format Velko|4.2 (als Datei angegeben oder mit „<“ umgeleitet "
                         "wird sie unverändert übernommen)")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const rte_test::ChildResult shell = rte_test::RunChild(
            QStringLiteral("/bin/sh"), rte_test::ChildCall({QStringLiteral("-c"), c.shell, KonvertBinary(), input}));
        ASSERT_TRUE(shell.finished);
        EXPECT_EQ(shell.exitCode, 0);
        EXPECT_EQ(shell.out.size(), c.out.size());
        EXPECT_TRUE(shell.out == c.out);
        EXPECT_EQ(shell.ErrLines(), c.err);
    }
}

// Standard output that takes nothing more: a pipe whose reader is gone while
// SIGPIPE is ignored (as a shell's trap leaves it), and a full pipe opened
// non-blocking. The failure names its reason.
TEST(StandardOutput, PipeFailuresNameTheirReason)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString input = dir.filePath(QStringLiteral("gross.rte"));
    // Far more than a pipe holds, even one rte-konvert widens to 1 MiB.
    ASSERT_TRUE(WriteBytes(input, kRoute.repeated(200000)));
    const QString err = dir.filePath(QStringLiteral("fehler.txt"));

    ASSERT_TRUE(rte_test::RunChild(QStringLiteral("/bin/sh"),
                                   rte_test::ChildCall({QStringLiteral("-c"),
                                                        QStringLiteral("trap '' PIPE; \"$0\" - <\"$1\" 2>\"$2\" | true"),
                                                        KonvertBinary(), input, err}))
                    .finished);
    EXPECT_EQ(QString::fromUtf8(ReadBytes(err)),
              QString::fromUtf8("rte-konvert: Standardausgabe: Stream-Write-Fehler: Der Empfänger hat die Pipe "
                                "geschlossen.\n"));

    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_NONBLOCK | O_CLOEXEC), 0);
    const QByteArray program = QFile::encodeName(KonvertBinary());
    const QByteArray from = QFile::encodeName(input);
    const QByteArray to = QFile::encodeName(err);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const int in = ::open(from.constData(), O_RDONLY);
        const int errors = ::open(to.constData(), O_WRONLY | O_TRUNC);
        if (in < 0 || errors < 0 || ::dup2(in, 0) < 0 || ::dup2(ends[1], 1) < 0 || ::dup2(errors, 2) < 0)
            ::_exit(127);
        ::execl(program.constData(), program.constData(), "-", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(ends[1]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child); // nothing is read meanwhile
    ::close(ends[0]);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(QString::fromUtf8(ReadBytes(err)),
              QString::fromUtf8("rte-konvert: Standardausgabe: Stream-Write-Fehler: Ressource vorübergehend nicht "
                                "verfügbar.\n"));
}

// The system reports a size of 0 for these and they have content all the
// same. /proc/self/status differs between processes, so only its number of
// lines is compared.
TEST(SystemFile, WithSizeZeroIsReadToItsEnd)
{
    for (const char* name : {"/proc/version", "/proc/sys/kernel/ostype", "/proc/self/status"}) {
        const QString path = QString::fromUtf8(name);
        const QByteArray expected = rte_test::ReferenceConvertedFile(ReadBytes(path));
        ASSERT_FALSE(expected.isEmpty()) << name;
        const CliResult result = RunCli({QStringLiteral("-q"), path});
        ASSERT_TRUE(result.finished) << name;
        EXPECT_EQ(result.exitCode, 0) << name;
        EXPECT_EQ(result.err, QByteArray()) << name;
        if (path.startsWith(QStringLiteral("/proc/self/")))
            EXPECT_EQ(result.out.count("\r\n"), expected.count("\r\n")) << name;
        else
            EXPECT_EQ(result.out, expected) << name;
    }
}

// ---------------------------------------------------------------- closed streams

// A lossy route: its warnings go to standard error while the file is written.
const QByteArray kLossyRoute = "a|b|c\r\nohne Strich\r\n";
const QByteArray kLossyConverted = "a|b||-|||||||||||-|\r\n|||-|||||||||||-|\r\n";

struct ClosedCase {
    const char* name;
    friend void PrintTo(const ClosedCase& c, std::ostream* os) { *os << c.name; }
    std::initializer_list<int> closed;
    QStringList args;
    const char* written; // holds kLossyConverted afterwards
};

const ClosedCase kClosedCases[] = {
    {"OutputAndErrorToFile", {1, 2}, {QStringLiteral("-o"), QStringLiteral("ziel.rte"), QStringLiteral("verlust.rte")},
     "ziel.rte"},
    {"ErrorToFile", {2}, {QStringLiteral("-o"), QStringLiteral("ziel.rte"), QStringLiteral("verlust.rte")}, "ziel.rte"},
    {"AllThreeToFile", {0, 1, 2}, {QStringLiteral("-o"), QStringLiteral("ziel.rte"), QStringLiteral("verlust.rte")},
     "ziel.rte"},
    {"OutputAndErrorToFolder", {1, 2},
     {QStringLiteral("-d"), QStringLiteral("Z"), QStringLiteral("verlust.rte"), QStringLiteral("zwei.rte")},
     "Z/verlust.rte"},
};

class ClosedStreams : public ::testing::TestWithParam<ClosedCase> {};

// Started with ">&- 2>&-", the program must not let a file it writes take
// descriptor 1 or 2: the warnings would end up inside the route file.
TEST_P(ClosedStreams, NeverReachTheWrittenFile)
{
    const ClosedCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(WriteBytes(dir.filePath(QStringLiteral("verlust.rte")), kLossyRoute));
    ASSERT_TRUE(WriteBytes(dir.filePath(QStringLiteral("zwei.rte")), kLossyRoute));
    const CliResult result = RunCli(CliCall(c.args).In(dir.path()).Closed(c.closed));
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(ReadBytes(dir.filePath(QString::fromLatin1(c.written))), kLossyConverted);
}

INSTANTIATE_TEST_SUITE_P(Cli, ClosedStreams, ::testing::ValuesIn(kClosedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A conversion meant for a closed standard output still fails, as it did
// before the descriptor was held by a stand-in.
TEST(ClosedStreams, ConversionToClosedOutputFails)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(WriteBytes(dir.filePath(QStringLiteral("ein.rte")), kRoute));
    const CliResult result = RunCli(CliCall({QStringLiteral("ein.rte")}).In(dir.path()).Closed({1}));
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.ErrLines(), QStringList{QStringLiteral("rte-konvert: Standardausgabe: Stream-Write-Fehler: Geschlossen.")});
}

// The helper itself, in a child that starts with all three closed: the next
// file gets none of them, and the stand-ins refuse use as before.
TEST(ClosedStreams, StandInsKeepDescriptorsOneAndTwoFromFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray file = QFile::encodeName(dir.filePath(QStringLiteral("neu")));
    const std::string problem = rte_test::RunInChild([&]() -> std::string {
        for (int fd = 0; fd <= 2; ++fd)
            ::close(fd);
        rte::OccupyClosedStandardStreams();
        const int opened = ::open(file.constData(), O_WRONLY | O_CREAT, 0600);
        char byte = 'x';
        const bool writeRefused = ::write(1, &byte, 1) < 0 && errno == EBADF;
        const bool readRefused = ::read(0, &byte, 1) < 0 && errno == EBADF;
        return opened > 2 && writeRefused && readRefused
                   ? std::string()
                   : "the file took a standard descriptor, or a stand-in accepted use";
    });
    EXPECT_EQ(problem, "");
}

// Help and version that cannot be written are no success.
TEST(ClosedStreams, HelpAndVersionIntoFullOrClosedOutputExitWithOne)
{
    for (const char* option : {"--help", "--version"}) {
        for (const bool full : {true, false}) {
            SCOPED_TRACE(std::string(option) + (full ? " > /dev/full" : " >&-"));
            CliCall call({QString::fromLatin1(option)});
            if (full)
                call.StdoutTo(QStringLiteral("/dev/full"));
            else
                call.Closed({1});
            const CliResult result = RunCli(call);
            ASSERT_TRUE(result.finished);
            EXPECT_EQ(result.exitCode, 1);
            EXPECT_EQ(result.ErrLines(), QStringList{full ? QString::fromUtf8("rte-konvert: Standardausgabe: "
                                                                              "Stream-Write-Fehler: Datenträger voll.")
                                                          : QStringLiteral("rte-konvert: Standardausgabe: "
                                                                           "Stream-Write-Fehler: Geschlossen.")});
        }
    }
}

} // namespace
