// How rte-konvert puts its targets in place: failed system calls (fault
// shim), a rival process taking the name, links, the target folder, and
// runs over many files.

#include "cli_folder.h"
#include "fault_shim/fault_injection.h"
#include "support/mounted_folder.h"
#include "support/readable_bytes.h"
#include "support/sample_route.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace cli_test;
using fault_test::Fault;

using rte_test::kConverted;
using rte_test::kRoute;
const QByteArray kOther = "Anders|1|\r\n";
const QByteArray kOtherConverted = "Anders|1||-|||||||||||-|\r\n";
const QByteArray kOld = "alt|\r\n";

class Commit : public CliFolder {};

QStringList Sorted(QStringList list)
{
    list.sort();
    return list;
}

// ---------------------------------------------------------------- faults

struct FaultCase {
    const char* name;
    friend void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }
    const char* calls;
    const char* error;
    const char* reason;
};

const FaultCase kFaultCases[] = {
    {"WriteIoError", "write", "EIO", "Ein-/Ausgabefehler"},
    {"WriteDiskFull", "write", "ENOSPC", "Datenträger voll"},
    // A run over many files syncs them together first; when that fails,
    // each file's own sync finds the one that failed.
    {"SyncIoError", "fdatasync,syncfs", "EIO", "Ein-/Ausgabefehler"},
    {"SyncDiskFull", "fdatasync,syncfs", "ENOSPC", "Datenträger voll"},
    {"CloseIoError", "close", "EIO", "Ein-/Ausgabefehler"},
    {"RenameReadOnlyFileSystem", "rename,renameat2,link", "EROFS", "Schreibgeschütztes Dateisystem"},
};

// How the program is called: the failing target and what else it converts.
struct WayCase {
    const char* name;
    std::initializer_list<const char*> args;
    const char* target;                       // holds kOld before, when it exists
    bool targetExists;
    std::initializer_list<const char*> alsoConverted; // from ein.rte
};

const WayCase kWays[] = {
    {"Replace", {"-f", "-o", "ziel.rte", "ein.rte"}, "ziel.rte", true, {}},
    {"Create", {"-o", "ziel.rte", "ein.rte"}, "ziel.rte", false, {}},
    {"BatchReplace", {"-q", "-f", "-d", "Z", "a/ein.rte", "b/ziel.rte", "c/drei.rte"}, "Z/ziel.rte", true,
     {"Z/ein.rte", "Z/drei.rte"}},
    {"BatchCreate", {"-q", "-d", "Z", "a/ein.rte", "b/ziel.rte", "c/drei.rte"}, "Z/ziel.rte", false,
     {"Z/ein.rte", "Z/drei.rte"}},
};

class WriteFault : public Commit, public ::testing::WithParamInterface<std::tuple<FaultCase, WayCase>> {};

TEST_P(WriteFault, NamesTheTargetKeepsItAndLeavesNoTemporaryFile)
{
    const auto& [fault, way] = GetParam();
    for (const char* input : {"ein.rte", "a/ein.rte", "b/ziel.rte", "c/drei.rte"}) {
        MakeFolder(QFileInfo(QString::fromLatin1(input)).path());
        Put(QString::fromLatin1(input), kRoute);
    }
    MakeFolder(QStringLiteral("Z"));
    const QString target = QString::fromLatin1(way.target);
    if (way.targetExists)
        Put(target, kOld);
    const QStringList before = Entries();
    const QStringList beforeZ = Entries(QStringLiteral("Z"));

    // Only calls on the target's temporary file (".ziel.rte.XXXXXXXX") fail.
    const QProcessEnvironment env =
        fault_test::FaultEnvironment({fault.calls, fault.error, QStringLiteral(".ziel.rte"), 0, "syncfs"});
    QStringList args;
    for (const char* arg : way.args)
        args << QString::fromLatin1(arg);
    const CliResult result = Run(args, env);
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.ErrLines(), QStringList{WriteFailureLine(target, QString::fromUtf8(fault.reason))});
    EXPECT_EQ(Get(target), way.targetExists ? kOld : kNoFile);
    QStringList expectedZ = beforeZ;
    for (const char* other : way.alsoConverted) {
        EXPECT_EQ(Get(QString::fromLatin1(other)), kConverted) << other;
        expectedZ << QFileInfo(QString::fromLatin1(other)).fileName();
    }
    EXPECT_EQ(Entries(), before);
    EXPECT_EQ(Entries(QStringLiteral("Z")), Sorted(expectedZ));
}

INSTANTIATE_TEST_SUITE_P(Cli, WriteFault, ::testing::Combine(::testing::ValuesIn(kFaultCases), ::testing::ValuesIn(kWays)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

// The fault shim alone changes nothing: the cases above fail for the fault.
TEST_F(Commit, ShimWithoutFaultConverts)
{
    Put(QStringLiteral("ein.rte"), kRoute);
    const CliResult result = Run({QStringLiteral("-o"), QStringLiteral("ziel.rte"), QStringLiteral("ein.rte")},
                                 fault_test::FaultEnvironment({"", "EIO", QStringLiteral(".ziel.rte")}));
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, QByteArray());
    EXPECT_EQ(Get(QStringLiteral("ziel.rte")), kConverted);
}

// A file counts as written only once its new name is on disk, too: when the
// sync of the target's folder fails, every file named there is told, and
// the run fails, though the files already carry their names.
TEST_F(Commit, FailedFolderSyncFailsEveryFileNamedThere)
{
    for (const char* input : {"ein.rte", "a/ein.rte", "c/drei.rte"}) {
        MakeFolder(QFileInfo(QString::fromLatin1(input)).path());
        Put(QString::fromLatin1(input), kRoute);
    }
    MakeFolder(QStringLiteral("Ziel"));
    struct Way {
        QStringList args;
        QStringList targets;
    };
    const Way ways[] = {
        {{QStringLiteral("-o"), QStringLiteral("Ziel/ziel.rte"), QStringLiteral("ein.rte")}, {QStringLiteral("Ziel/ziel.rte")}},
        {{QStringLiteral("-q"), QStringLiteral("-d"), QStringLiteral("Ziel/Stapel"), QStringLiteral("a/ein.rte"),
          QStringLiteral("c/drei.rte")},
         {QStringLiteral("Ziel/Stapel/ein.rte"), QStringLiteral("Ziel/Stapel/drei.rte")}},
    };
    // Files are synced with fdatasync, so only the folders' fsync fails.
    const QProcessEnvironment env = fault_test::FaultEnvironment({"fsync", "EIO", QStringLiteral("/Ziel")});
    for (const Way& way : ways) {
        SCOPED_TRACE(way.args.join(u' ').toStdString());
        const CliResult result = Run(way.args, env);
        EXPECT_EQ(result.exitCode, 1);
        QStringList expected;
        for (const QString& target : way.targets) {
            expected << WriteFailureLine(target, QStringLiteral("Ein-/Ausgabefehler"));
            EXPECT_EQ(Get(target), kConverted) << target.toStdString();
        }
        EXPECT_EQ(result.ErrLines(), expected);
    }
    EXPECT_EQ(Entries(QStringLiteral("Ziel")), Sorted({QStringLiteral("Stapel"), QStringLiteral("ziel.rte")}));
}

// Where one sync of the whole file system would not make the files as safe
// as a sync of each (here ramfs; FAT, FUSE and network file systems in use),
// every file of a run over many is synced by itself, and a failure is its own.
TEST_F(Commit, FilesOnAFileSystemWithoutADurableWholeSyncAreSyncedEach)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "mounting a file system needs root";
    MakeFolder(QStringLiteral("ram"));
    rte_test::MountedFolder ram(Path(QStringLiteral("ram")));
    if (const QString failure = ram.MountKernel("ramfs"); !failure.isEmpty())
        GTEST_SKIP() << "ramfs cannot be mounted here: " << failure.toStdString();

    for (const char* input : {"ram/a/ein.rte", "ram/b/ziel.rte", "ram/c/drei.rte"}) {
        MakeFolder(QFileInfo(QString::fromLatin1(input)).path());
        Put(QString::fromLatin1(input), kRoute);
    }
    // Only the one file's own sync fails; the file system's sync would not.
    const QProcessEnvironment env = fault_test::FaultEnvironment({"fdatasync", "EIO", QStringLiteral(".ziel.rte")});
    const CliResult result = Run({QStringLiteral("-q"), QStringLiteral("-d"), QStringLiteral("ram/Z"), QStringLiteral("ram/a/ein.rte"),
                                  QStringLiteral("ram/b/ziel.rte"), QStringLiteral("ram/c/drei.rte")},
                                 env);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.ErrLines(), QStringList{WriteFailureLine(QStringLiteral("ram/Z/ziel.rte"),
                                                              QStringLiteral("Ein-/Ausgabefehler"))});
    EXPECT_EQ(Entries(QStringLiteral("ram/Z")), Sorted({QStringLiteral("drei.rte"), QStringLiteral("ein.rte")}));
}

// ---------------------------------------------------------------- races

// What takes the target's name while rte-konvert, without -f, holds before
// its commit.
enum class Rival { SecondRun, PlainFile, DanglingLink };

class Race : public Commit, public ::testing::WithParamInterface<Rival> {};

TEST_P(Race, NameTakenBeforeTheCommitIsNeverReplaced)
{
    Put(QStringLiteral("ein.rte"), kRoute);
    Put(QStringLiteral("anders.rte"), kOther);
    const QString go = Path(QStringLiteral("weiter"));

    // The first run waits at its commit until the rival is done.
    rte_test::RunningChild first(
        KonvertBinary(), CliCall({QStringLiteral("-o"), QStringLiteral("ziel.rte"), QStringLiteral("ein.rte")})
                             .In(dir_.path())
                             .Environment(fault_test::PauseEnvironment("rename,renameat2,link,linkat", go)));
    ASSERT_TRUE(fault_test::ReachedPause(go, [&] { return first.Ended(); }));

    QByteArray expected;
    switch (GetParam()) {
    case Rival::SecondRun: {
        const CliResult second = Run({QStringLiteral("-o"), QStringLiteral("ziel.rte"), QStringLiteral("anders.rte")});
        EXPECT_EQ(second.exitCode, 0);
        EXPECT_EQ(second.err, QByteArray());
        expected = kOtherConverted;
        break;
    }
    case Rival::PlainFile:
        Put(QStringLiteral("ziel.rte"), kOld);
        expected = kOld;
        break;
    case Rival::DanglingLink:
        Link("nirgends.rte", QStringLiteral("ziel.rte"));
        expected = kNoFile;
        break;
    }
    Put(QStringLiteral("weiter"), {});

    const CliResult held = first.Finish();
    EXPECT_TRUE(held.finished);
    EXPECT_EQ(held.exitCode, 1);
    EXPECT_EQ(QString::fromUtf8(held.err),
              ErrorLine(QStringLiteral("Datei ziel.rte existiert bereits (ersetzen mit -f)\n")));
    EXPECT_EQ(Get(QStringLiteral("ziel.rte")), expected);
    EXPECT_EQ(Entries(), Sorted({QStringLiteral("anders.rte"), QStringLiteral("ein.rte"), QStringLiteral("weiter"),
                                 QStringLiteral("weiter.waiting"), QStringLiteral("ziel.rte")}));
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("nirgends.rte"))));
}

std::string RivalName(const ::testing::TestParamInfo<Rival>& info)
{
    switch (info.param) {
    case Rival::SecondRun:
        return "SecondRun";
    case Rival::PlainFile:
        return "PlainFile";
    case Rival::DanglingLink:
        return "DanglingLink";
    }
    return "?";
}

INSTANTIATE_TEST_SUITE_P(Cli, Race, ::testing::Values(Rival::SecondRun, Rival::PlainFile, Rival::DanglingLink),
                         RivalName);

// ---------------------------------------------------------------- links

struct LinkCase {
    const char* name;
    friend void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }
    const char* pointsTo;
};

const LinkCase kLinkCases[] = {
    {"Dangling", "unter/nirgends.rte"},
    {"DanglingIntoMissingFolder", "fehlt/nirgends.rte"},
    {"Loop", "ziel.rte"},
};

class LinkTarget : public Commit, public ::testing::WithParamInterface<LinkCase> {
protected:
    void SetUp() override
    {
        Commit::SetUp();
        Put(QStringLiteral("ein.rte"), kRoute);
        MakeFolder(QStringLiteral("unter"));
        Link(GetParam().pointsTo, QStringLiteral("ziel.rte"));
    }
};

// A link that leads to no file is an existing entry: without -f it stays.
TEST_P(LinkTarget, ExistsWithoutForce)
{
    const CliResult result = Run({QStringLiteral("-o"), QStringLiteral("ziel.rte"), QStringLiteral("ein.rte")});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(QString::fromUtf8(result.err),
              ErrorLine(QStringLiteral("Datei ziel.rte existiert bereits (ersetzen mit -f)\n")));
    EXPECT_TRUE(QFileInfo(Path(QStringLiteral("ziel.rte"))).isSymLink());
    EXPECT_EQ(Entries(QStringLiteral("unter")), QStringList());
}

// With -f the link itself is replaced; nothing is written where it pointed.
TEST_P(LinkTarget, IsReplacedItselfWithForce)
{
    const CliResult result = Run({QStringLiteral("-f"), QStringLiteral("-o"), QStringLiteral("ziel.rte"), QStringLiteral("ein.rte")});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, QByteArray());
    EXPECT_FALSE(QFileInfo(Path(QStringLiteral("ziel.rte"))).isSymLink());
    EXPECT_EQ(Get(QStringLiteral("ziel.rte")), kConverted);
    EXPECT_EQ(Entries(QStringLiteral("unter")), QStringList());
    EXPECT_EQ(Entries(), Sorted({QStringLiteral("ein.rte"), QStringLiteral("unter"), QStringLiteral("ziel.rte")}));
}

INSTANTIATE_TEST_SUITE_P(Cli, LinkTarget, ::testing::ValuesIn(kLinkCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A link to a file is followed with -f: the file gets the new contents and
// the link stays.
TEST_F(Commit, LinkToAFileKeepsPointingAtIt)
{
    Put(QStringLiteral("ein.rte"), kRoute);
    MakeFolder(QStringLiteral("unter"));
    Put(QStringLiteral("unter/echt.rte"), kOld);
    Link("unter/echt.rte", QStringLiteral("ziel.rte"));
    const CliResult result = Run({QStringLiteral("-f"), QStringLiteral("-o"), QStringLiteral("ziel.rte"), QStringLiteral("ein.rte")});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_TRUE(QFileInfo(Path(QStringLiteral("ziel.rte"))).isSymLink());
    EXPECT_EQ(Get(QStringLiteral("unter/echt.rte")), kConverted);
    EXPECT_EQ(Entries(QStringLiteral("unter")), QStringList{QStringLiteral("echt.rte")});
}

// ---------------------------------------------------------------- names

// Names of 255 bytes, the limit, are written: the temporary name beside them
// must not grow past it.
TEST_F(Commit, LongestNamesAreWritten)
{
    const QString name = QString(251, u'n') + QStringLiteral(".rte");
    const QString input = QString(251, u'n') + QStringLiteral(".txt");
    MakeFolder(QStringLiteral("in"));
    Put(QStringLiteral("in/") + input, kRoute);
    Put(QStringLiteral("ein.rte"), kRoute);

    const CliResult single = Run({QStringLiteral("-o"), name, QStringLiteral("ein.rte")});
    EXPECT_EQ(single.exitCode, 0);
    EXPECT_EQ(single.err, QByteArray());
    EXPECT_EQ(Get(name), kConverted);

    const CliResult batch = Run({QStringLiteral("-d"), QStringLiteral("Z"), QStringLiteral("in/") + input});
    EXPECT_EQ(batch.exitCode, 0);
    EXPECT_EQ(batch.err, QByteArray());
    EXPECT_EQ(Entries(QStringLiteral("Z")), QStringList{name});
}

// ---------------------------------------------------------------- folders

TEST_F(Commit, TargetFolderIsCreatedWhenMissing)
{
    Put(QStringLiteral("ein.rte"), kRoute);
    MakeFolder(QStringLiteral("da"));
    Link("da", QStringLiteral("zu-da"));
    for (const char* folder : {"neu", "tief/unter/neu", "da/neu/", "zu-da/neu2"}) {
        const CliResult result = Run({QStringLiteral("-d"), QString::fromLatin1(folder), QStringLiteral("ein.rte")});
        EXPECT_EQ(result.exitCode, 0) << folder;
        EXPECT_EQ(result.err, QByteArray()) << folder;
        EXPECT_EQ(Get(QString::fromLatin1(folder) + QStringLiteral("/ein.rte")), kConverted) << folder;
    }
}

TEST_F(Commit, TargetFolderThatIsNoFolderIsAUsageError)
{
    Put(QStringLiteral("ein.rte"), kRoute);
    Put(QStringLiteral("datei"), kOld);
    Link("datei", QStringLiteral("link"));
    const QStringList before = Entries();
    for (const char* folder : {"datei", "link", "/dev/null"}) {
        const CliResult result = Run({QStringLiteral("-d"), QString::fromLatin1(folder), QStringLiteral("ein.rte")});
        EXPECT_EQ(result.exitCode, 2) << folder;
        const QStringList lines = result.ErrLines();
        ASSERT_GE(lines.size(), 2) << result.err.toStdString();
        EXPECT_EQ(lines[0], ErrorLine(QStringLiteral("ZIELORDNER %1 ist kein Ordner.").arg(QString::fromLatin1(folder))));
        EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Aufruf: rte-konvert")));
        EXPECT_EQ(Entries(), before);
        EXPECT_EQ(Get(QStringLiteral("datei")), kOld);
    }
}

// ---------------------------------------------------------------- many files

// More files than one synced batch holds (the descriptor limit bounds it),
// with names that repeat across a batch's end and inside one: each name is
// written once, by its first input.
TEST_F(Commit, ManyFilesAreEachWrittenOnce)
{
    constexpr int kFiles = 300;
    constexpr int kDescriptors = 192; // groups of some 170 files
    QStringList args{QStringLiteral("-d"), QStringLiteral("Z")};
    QStringList expected;
    MakeFolder(QStringLiteral("in"));
    for (int i = 0; i < kFiles; ++i) {
        const QString name = QStringLiteral("in/Tour%1.rte").arg(i);
        Put(name, "Punkt|" + QByteArray::number(i) + "|\r\n");
        args << name;
        expected << QStringLiteral("Tour%1.rte").arg(i);
    }
    const int repeats[] = {3, 127, 128, 200, 299};
    MakeFolder(QStringLiteral("wieder"));
    for (auto r = std::rbegin(repeats); r != std::rend(repeats); ++r) { // from the back: the places stay
        const QString name = QStringLiteral("wieder/Tour%1.txt").arg(*r);
        Put(name, kRoute);
        args.insert(std::min<qsizetype>(2 + *r + 1 + *r % 2, args.size()), name);
    }
    QStringList refused;
    for (int r : repeats)
        refused << ErrorLine(QStringLiteral("Datei Z/Tour%1.rte ist in diesem Lauf schon das Ziel von in/Tour%1.rte; "
                                            "wieder/Tour%1.txt wird nicht umgewandelt.")
                                 .arg(r));

    for (bool force : {false, true}) {
        QDir(Path(QStringLiteral("Z"))).removeRecursively();
        QStringList call = args;
        if (force)
            call.prepend(QStringLiteral("-f"));
        call.prepend(QStringLiteral("-q"));
        const CliResult result = RunCli(CliCall(call).In(dir_.path()).DescriptorLimit(kDescriptors));
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.ErrLines(), refused);
        EXPECT_EQ(Sorted(Entries(QStringLiteral("Z"))), Sorted(expected));
        for (int i = 0; i < kFiles; ++i) {
            EXPECT_EQ(Get(QStringLiteral("Z/Tour%1.rte").arg(i)),
                      "Punkt|" + QByteArray::number(i) + "||-|||||||||||-|\r\n")
                << i;
        }
    }
}

} // namespace
