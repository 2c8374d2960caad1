// A file with a second hard link is replaced in place. Whatever ends the
// run at whatever step (the fault shim holds it there), the file holds its
// old or its new contents whole, or a backup beside it holds the old ones
// and the next run says so; a name swapped for a link meanwhile is never
// written through.

#include "cli_folder.h"
#include "fault_shim/fault_injection.h"
#include "support/child_process.h"
#include "support/mounted_folder.h"

#include <QFile>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

namespace {

using namespace cli_test;

const QByteArray kLine = "Start|48.1|11.5|Weg|\r\n";
const QByteArray kConvertedLine = "Start|48.1|11.5|-|Weg||||||||||-|\r\n";
// Over 1 MiB converted: the file is written in more than one piece.
constexpr int kLines = 60000;
const QByteArray kOld = "alt|\r\n";
const QString kBackupLine = QStringLiteral("rte-konvert: Sicherung von Z/ziel.rte liegt in Z/ziel.rte.sicherung.");

class InPlace : public CliFolder {
protected:
    void SetUp() override
    {
        CliFolder::SetUp();
        MakeFolder(QStringLiteral("in"));
        MakeFolder(QStringLiteral("Z"));
        Put(QStringLiteral("in/ziel.rte"), kLine.repeated(kLines));
        Put(QStringLiteral("Z/ziel.rte"), kOld);
        ASSERT_EQ(::link(Native(QStringLiteral("Z/ziel.rte")).constData(), Native(QStringLiteral("Z/zweit.rte")).constData()), 0);
    }

    QStringList Replace() const
    {
        return {QStringLiteral("-q"), QStringLiteral("-f"), QStringLiteral("-d"), QStringLiteral("Z"),
                QStringLiteral("in/ziel.rte")};
    }

    // The entries of Z but temporary files (hidden), which a SIGKILL may
    // leave where the file system gives them names.
    QStringList VisibleEntries() const
    {
        QStringList visible;
        for (const QString& name : Entries(QStringLiteral("Z")))
            if (!name.startsWith(u'.'))
                visible << name;
        return visible;
    }
};

enum class After { OldContents, NewContents, Backup };

struct KillCase {
    const char* name;
    friend void PrintTo(const KillCase& c, std::ostream* os) { *os << c.name; }
    fault_test::Pause moment;
    int signal;
    After after;
};

// The steps, in order: the old contents copied into a hidden scratch file
// and synced (fsync), named as the backup (renameat2), the folder synced;
// the file truncated (second ftruncate), written piece by piece (pwrite),
// synced; the backup removed (unlink).
const KillCase kKillCases[] = {
    {"BeforeBackupSynced", {"fsync"}, SIGKILL, After::OldContents},
    {"BeforeBackupNamed", {"renameat2"}, SIGKILL, After::OldContents},
    {"BackupNamed", {"ftruncate", 1}, SIGKILL, After::Backup},
    {"HalfWritten", {"pwrite", 2}, SIGKILL, After::Backup},
    {"HalfWrittenQuit", {"pwrite", 2}, SIGQUIT, After::Backup},
    {"NewSyncedBackupStill", {"unlink"}, SIGKILL, After::Backup},
    // The signals that end a run wait until the file is whole.
    {"HalfWrittenInterrupt", {"pwrite", 2}, SIGINT, After::NewContents},
    {"HalfWrittenTerminate", {"pwrite", 2}, SIGTERM, After::NewContents},
};

class InPlaceKill : public InPlace, public ::testing::WithParamInterface<KillCase> {};

TEST_P(InPlaceKill, LeavesOldOrNewOrABackupThatIsTold)
{
    const KillCase& c = GetParam();
    const rlimit noCore {0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore); // SIGQUIT dumps no core into the folder
    const QString go = Path(QStringLiteral("weiter"));
    rte_test::SignalledChild run(KonvertBinary(), Replace(), Path(QStringLiteral(".")),
                                    fault_test::PauseEnvironment(c.moment, go));
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(fault_test::ReachedPause(go, [&] { return !run.Running(); })) << "the step was never reached";
    run.Send(c.signal);
    if (c.signal == SIGINT || c.signal == SIGTERM)
        QFile(go).open(QIODevice::WriteOnly); // held, the run finishes the file first
    EXPECT_EQ(run.EndingSignal(), c.signal);

    const QByteArray newContents = kConvertedLine.repeated(kLines);
    EXPECT_TRUE(Get(QStringLiteral("Z/zweit.rte")) == Get(QStringLiteral("Z/ziel.rte"))) << "the link differs";
    switch (c.after) {
    case After::OldContents:
        EXPECT_TRUE(Get(QStringLiteral("Z/ziel.rte")) == kOld);
        EXPECT_EQ(VisibleEntries(), (QStringList{QStringLiteral("ziel.rte"), QStringLiteral("zweit.rte")}));
        break;
    case After::NewContents:
        EXPECT_TRUE(Get(QStringLiteral("Z/ziel.rte")) == newContents);
        EXPECT_EQ(Entries(QStringLiteral("Z")), (QStringList{QStringLiteral("ziel.rte"), QStringLiteral("zweit.rte")}));
        break;
    case After::Backup: {
        EXPECT_EQ(Get(QStringLiteral("Z/ziel.rte.sicherung")), kOld);
        const QByteArray left = Get(QStringLiteral("Z/ziel.rte"));
        // The next run tells of the backup and leaves both as they are.
        const CliResult next = Run(Replace());
        ASSERT_TRUE(next.finished);
        EXPECT_EQ(next.exitCode, 1);
        EXPECT_EQ(next.ErrLines(), QStringList{kBackupLine});
        EXPECT_TRUE(Get(QStringLiteral("Z/ziel.rte")) == left);
        EXPECT_EQ(Get(QStringLiteral("Z/ziel.rte.sicherung")), kOld);
        break;
    }
    }
}

INSTANTIATE_TEST_SUITE_P(Cli, InPlaceKill, ::testing::ValuesIn(kKillCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Two runs write the same file in place. The first is held at a step by the
// fault shim while the second runs whole: once the first has the file, the
// second refuses and changes nothing; then the first finishes or is killed.
// Either way the file holds a whole version, or the backup holds the old
// one, and a third run writes or names that backup.
enum class FirstEnds { Finishing, Killed };

struct RivalCase {
    const char* name;
    friend void PrintTo(const RivalCase& c, std::ostream* os) { *os << c.name; }
    fault_test::Pause moment;
    bool secondRefused; // the first holds the file by then
    FirstEnds firstEnds;
    After after; // what the first run leaves
};

const RivalCase kRivalCases[] = {
    {"FirstNotYetAtTheFileFinishes", {"fdatasync"}, false, FirstEnds::Finishing, After::NewContents},
    {"FirstNotYetAtTheFileKilled", {"fdatasync"}, false, FirstEnds::Killed, After::OldContents},
    {"FirstCopyingFinishes", {"renameat2"}, true, FirstEnds::Finishing, After::NewContents},
    {"FirstCopyingKilled", {"renameat2"}, true, FirstEnds::Killed, After::OldContents},
    {"FirstBackupNamedFinishes", {"ftruncate", 1}, true, FirstEnds::Finishing, After::NewContents},
    {"FirstBackupNamedKilled", {"ftruncate", 1}, true, FirstEnds::Killed, After::Backup},
    {"FirstHalfWrittenFinishes", {"pwrite", 2}, true, FirstEnds::Finishing, After::NewContents},
    {"FirstHalfWrittenKilled", {"pwrite", 2}, true, FirstEnds::Killed, After::Backup},
    {"FirstSyncedKilled", {"unlink"}, true, FirstEnds::Killed, After::Backup},
};

class InPlaceRival : public InPlace, public ::testing::WithParamInterface<RivalCase> {
protected:
    QStringList ReplaceFromSecond() const
    {
        return {QStringLiteral("-q"), QStringLiteral("-f"), QStringLiteral("-d"), QStringLiteral("Z"),
                QStringLiteral("in2/ziel.rte")};
    }
};

TEST_P(InPlaceRival, NeverInterleaveAndLeaveAWholeVersion)
{
    const RivalCase& c = GetParam();
    const QByteArray secondLine = "Zweit|1|2|Ort|\r\n";
    const QByteArray secondContents = "Zweit|1|2|-|Ort||||||||||-|\r\n";
    MakeFolder(QStringLiteral("in2"));
    Put(QStringLiteral("in2/ziel.rte"), secondLine);
    const QByteArray firstContents = kConvertedLine.repeated(kLines);

    const QString go = Path(QStringLiteral("weiter"));
    rte_test::SignalledChild first(KonvertBinary(), Replace(), Path(QStringLiteral(".")),
                                      fault_test::PauseEnvironment(c.moment, go));
    ASSERT_TRUE(first.Started());
    ASSERT_TRUE(fault_test::ReachedPause(go, [&] { return !first.Running(); })) << "the step was never reached";

    const CliResult second = Run(ReplaceFromSecond());
    ASSERT_TRUE(second.finished);
    QByteArray found = kOld; // the version the first run copies into its backup
    if (c.secondRefused) {
        EXPECT_EQ(second.exitCode, 1);
        EXPECT_EQ(second.ErrLines(), QStringList{QStringLiteral("rte-konvert: Datei Z/ziel.rte wird gerade von einem "
                                                                "anderen Lauf geschrieben; nichts geändert.")});
    } else {
        EXPECT_EQ(second.exitCode, 0) << second.err.toStdString();
        EXPECT_TRUE(Get(QStringLiteral("Z/ziel.rte")) == secondContents);
        found = secondContents;
    }

    if (c.firstEnds == FirstEnds::Killed)
        first.Send(SIGKILL);
    else
        QFile(go).open(QIODevice::WriteOnly);
    EXPECT_EQ(first.EndingSignal(), c.firstEnds == FirstEnds::Killed ? SIGKILL : 0);

    EXPECT_TRUE(Get(QStringLiteral("Z/zweit.rte")) == Get(QStringLiteral("Z/ziel.rte"))) << "the link differs";
    if (c.after == After::OldContents) {
        EXPECT_TRUE(Get(QStringLiteral("Z/ziel.rte")) == found);
    }
    if (c.after == After::NewContents) {
        EXPECT_TRUE(Get(QStringLiteral("Z/ziel.rte")) == firstContents);
    }
    const QByteArray left = Get(QStringLiteral("Z/ziel.rte"));
    const CliResult third = Run(ReplaceFromSecond());
    ASSERT_TRUE(third.finished);
    if (c.after == After::Backup) {
        EXPECT_EQ(Get(QStringLiteral("Z/ziel.rte.sicherung")), found);
        EXPECT_EQ(third.exitCode, 1);
        EXPECT_EQ(third.ErrLines(), QStringList{kBackupLine});
        EXPECT_TRUE(Get(QStringLiteral("Z/ziel.rte")) == left);
        EXPECT_EQ(Get(QStringLiteral("Z/ziel.rte.sicherung")), found);
    } else {
        EXPECT_EQ(third.exitCode, 0) << third.err.toStdString();
        EXPECT_TRUE(Get(QStringLiteral("Z/ziel.rte")) == secondContents);
        EXPECT_EQ(VisibleEntries(), (QStringList{QStringLiteral("ziel.rte"), QStringLiteral("zweit.rte")}));
    }
}

INSTANTIATE_TEST_SUITE_P(Cli, InPlaceRival, ::testing::ValuesIn(kRivalCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The second run is past its first look at the file when the first takes
// it: the second is refused where it would write, under the lock.
TEST_F(InPlace, SecondRunPastItsFirstLookIsRefusedAtTheFile)
{
    const QString secondGo = Path(QStringLiteral("zweiter"));
    rte_test::SignalledChild second(KonvertBinary(), Replace(), Path(QStringLiteral(".")),
                                       fault_test::PauseEnvironment("fdatasync", secondGo));
    ASSERT_TRUE(second.Started());
    ASSERT_TRUE(fault_test::ReachedPause(secondGo, [&] { return !second.Running(); }));
    const QString firstGo = Path(QStringLiteral("erster"));
    rte_test::SignalledChild first(KonvertBinary(), Replace(), Path(QStringLiteral(".")),
                                      fault_test::PauseEnvironment({"ftruncate", 1}, firstGo));
    ASSERT_TRUE(first.Started());
    ASSERT_TRUE(fault_test::ReachedPause(firstGo, [&] { return !first.Running(); }));

    QFile(secondGo).open(QIODevice::WriteOnly);
    EXPECT_EQ(second.EndingSignal(), 0);
    EXPECT_TRUE(Get(QStringLiteral("Z/ziel.rte")) == kOld) << "written while the first held the file";
    first.Send(SIGKILL);
    EXPECT_EQ(first.EndingSignal(), SIGKILL);
    EXPECT_EQ(Get(QStringLiteral("Z/ziel.rte.sicherung")), kOld);
}

// While the run is held at a step, another process puts a link to a file
// the user may not mean under the target's name: the run never writes
// through it, before or after it opened the file.
struct SwapCase {
    const char* name;
    friend void PrintTo(const SwapCase& c, std::ostream* os) { *os << c.name; }
    fault_test::Pause moment;
    bool opened; // the file was opened before the swap, and gets the new contents
};

const SwapCase kSwapCases[] = {
    {"BeforeOpening", {"fdatasync"}, false},
    {"BeforeBackupNamed", {"renameat2"}, true},
    {"BeforeTruncating", {"ftruncate", 1}, true},
    {"BeforeBackupRemoved", {"unlink"}, true},
};

class InPlaceSwap : public InPlace, public ::testing::WithParamInterface<SwapCase> {};

TEST_P(InPlaceSwap, NeverWritesThroughALinkPutInMeanwhile)
{
    const SwapCase& c = GetParam();
    const QByteArray secret = "geheim\n";
    Put(QStringLiteral("geheim"), secret);
    const QString go = Path(QStringLiteral("weiter"));
    rte_test::RunningChild run(KonvertBinary(), CliCall(Replace())
                                                    .In(Path(QStringLiteral(".")))
                                                    .Environment(fault_test::PauseEnvironment(c.moment, go)));
    ASSERT_TRUE(fault_test::ReachedPause(go, [&] { return run.Ended(); })) << run.ErrSoFar().toStdString();
    ASSERT_TRUE(QFile::rename(Path(QStringLiteral("Z/ziel.rte")), Path(QStringLiteral("Z/weg.rte"))));
    Link("../geheim", QStringLiteral("Z/ziel.rte"));
    QFile(go).open(QIODevice::WriteOnly);
    const CliResult result = run.Finish();
    ASSERT_TRUE(result.finished);

    EXPECT_EQ(Get(QStringLiteral("geheim")), secret) << "written through the link";
    EXPECT_TRUE(Get(QStringLiteral("Z/weg.rte")) == (c.opened ? kConvertedLine.repeated(kLines) : kOld));
    EXPECT_TRUE(Get(QStringLiteral("Z/zweit.rte")) == Get(QStringLiteral("Z/weg.rte")));
    EXPECT_EQ(result.exitCode, c.opened ? 0 : 1);
    if (!c.opened)
        EXPECT_EQ(QString::fromUtf8(result.err).trimmed(),
                  QStringLiteral("rte-konvert: Datei Z/ziel.rte kann nicht erstellt werden: "
                                 "Datei wurde währenddessen ausgetauscht."));
    EXPECT_EQ(Entries(QStringLiteral("Z")),
              (QStringList{QStringLiteral("weg.rte"), QStringLiteral("ziel.rte"), QStringLiteral("zweit.rte")}));
}

INSTANTIATE_TEST_SUITE_P(Cli, InPlaceSwap, ::testing::ValuesIn(kSwapCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Nothing may be created beside the file (the fault shim refuses it, as a
// folder without write access would): the backup goes into the state folder
// under the home folder. Killed with the file half written, the backup
// stays there, and the next run names it.
TEST_F(InPlace, KilledWithTheBackupElsewhereTheNextRunNamesIt)
{
    MakeFolder(QStringLiteral("heim"));
    const QString go = Path(QStringLiteral("weiter"));
    QProcessEnvironment env = fault_test::FaultEnvironment({"open", "EACCES", QStringLiteral("Z/.")});
    env = fault_test::PauseEnvironment({"pwrite", 1, "/Z/ziel.rte"}, go, env);
    env.insert(QStringLiteral("RTE_FAULT_NO_TMPFILE"), QStringLiteral("1"));
    env.insert(QStringLiteral("HOME"), Path(QStringLiteral("heim")));
    env.remove(QStringLiteral("XDG_STATE_HOME"));
    rte_test::SignalledChild run(KonvertBinary(), Replace(), Path(QStringLiteral(".")), env);
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(fault_test::ReachedPause(go, [&] { return !run.Running(); })) << "never half written";
    run.Send(SIGKILL);
    EXPECT_EQ(run.EndingSignal(), SIGKILL);

    const QString state = QStringLiteral("heim/.local/state/routenkonverter");
    const QStringList backups = Entries(state).filter(QStringLiteral(".sicherung"));
    ASSERT_EQ(backups.size(), 1) << Entries(state).join(u' ').toStdString();
    EXPECT_TRUE(backups.front().startsWith(QStringLiteral("ziel.rte.")));
    EXPECT_EQ(Get(state + u'/' + backups.front()), kOld);
    const QByteArray left = Get(QStringLiteral("Z/ziel.rte"));
    EXPECT_TRUE(left != kOld) << "not half written";

    QProcessEnvironment home = QProcessEnvironment::systemEnvironment();
    home.insert(QStringLiteral("HOME"), Path(QStringLiteral("heim")));
    home.remove(QStringLiteral("XDG_STATE_HOME"));
    const CliResult next = Run(Replace(), home);
    ASSERT_TRUE(next.finished);
    EXPECT_EQ(next.exitCode, 1);
    EXPECT_EQ(next.ErrLines(), QStringList{QStringLiteral("rte-konvert: Sicherung von Z/ziel.rte liegt in %1/%2.")
                                               .arg(Path(state), backups.front())});
    EXPECT_TRUE(Get(QStringLiteral("Z/ziel.rte")) == left);
    EXPECT_EQ(Get(state + u'/' + backups.front()), kOld);
}

// The folder is swapped for a link to another one just before the backup is
// made: the backup goes into the folder opened once, beside the file being
// written, and nothing into the other folder.
TEST_F(InPlace, FolderSwappedBeforeTheBackupIsNotFollowed)
{
    MakeFolder(QStringLiteral("fremd"));
    const QString go = Path(QStringLiteral("weiter"));
    // Named scratch files: the second one made is the backup's.
    QProcessEnvironment env = fault_test::PauseEnvironment({"open", 1, ".ziel.rte."}, go);
    env.insert(QStringLiteral("RTE_FAULT_NO_TMPFILE"), QStringLiteral("1"));
    rte_test::RunningChild run(KonvertBinary(), CliCall(Replace()).In(Path(QStringLiteral("."))).Environment(env));
    ASSERT_TRUE(fault_test::ReachedPause(go, [&] { return run.Ended(); })) << run.ErrSoFar().toStdString();
    ASSERT_TRUE(QFile::rename(Path(QStringLiteral("Z")), Path(QStringLiteral("Z2"))));
    Link("fremd", QStringLiteral("Z"));
    QFile(go).open(QIODevice::WriteOnly);
    const CliResult result = run.Finish();
    ASSERT_TRUE(result.finished);

    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(Entries(QStringLiteral("fremd")), QStringList{});
    EXPECT_TRUE(Get(QStringLiteral("Z2/ziel.rte")) == kConvertedLine.repeated(kLines));
    // The writer's own named scratch file is removed by its path, which now
    // leads elsewhere; on a file system with unnamed files it has no name.
    QStringList visible = Entries(QStringLiteral("Z2"));
    visible.removeIf([](const QString& name) { return name.startsWith(QStringLiteral(".ziel.rte.")); });
    EXPECT_EQ(visible, (QStringList{QStringLiteral("ziel.rte"), QStringLiteral("zweit.rte")}));
}

// Writing fails and so does putting the old contents back: the backup stays
// and the message names it.
TEST_F(InPlace, FailedRestoreLeavesTheBackupAndNamesIt)
{
    const CliResult result = Run(Replace(), fault_test::FaultEnvironment({"pwrite", "EIO", QStringLiteral("Z/ziel.rte")}));
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.ErrLines(), QStringList{QStringLiteral("rte-konvert: Stream-Write-Fehler – Sicherung von Z/ziel.rte "
                                                            "liegt in Z/ziel.rte.sicherung: Ein-/Ausgabefehler.")});
    EXPECT_EQ(Get(QStringLiteral("Z/ziel.rte.sicherung")), kOld);
    EXPECT_EQ(Entries(QStringLiteral("Z")),
              (QStringList{QStringLiteral("ziel.rte"), QStringLiteral("ziel.rte.sicherung"), QStringLiteral("zweit.rte")}));
}

// The backup copy is what hits the file size limit, and the message says so;
// the file keeps its old contents.
TEST_F(InPlace, BackupPastTheFileSizeLimitNamesTheBackup)
{
    const QByteArray old = QByteArray(200 * 1024 - 2, 'a') + "\r\n";
    Put(QStringLiteral("Z/ziel.rte"), old);
    Put(QStringLiteral("in/ziel.rte"), kLine);
    const CliResult result = RunCli(CliCall(Replace()).In(Path(QStringLiteral("."))).FileSizeLimit(100 * 1024));
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.ErrLines(), QStringList{QStringLiteral("rte-konvert: Datei Z/ziel.rte kann nicht erstellt werden: "
                                                            "Sicherungskopie: Datei zu groß.")});
    EXPECT_TRUE(Get(QStringLiteral("Z/ziel.rte")) == old);
    EXPECT_EQ(Entries(QStringLiteral("Z")), (QStringList{QStringLiteral("ziel.rte"), QStringLiteral("zweit.rte")}));
}

// Nothing may be created beside the file (the fault shim refuses it), and
// the folder for backups cannot be made (HOME is a file): the file is not
// written, and the message names that folder.
TEST_F(InPlace, NoPlaceForTheBackupNamesTheBackupFolder)
{
    Put(QStringLiteral("datei"), kOld);
    QProcessEnvironment env = fault_test::FaultEnvironment({"open", "EACCES", QStringLiteral("Z/.")});
    env.insert(QStringLiteral("HOME"), Path(QStringLiteral("datei")));
    env.remove(QStringLiteral("XDG_STATE_HOME"));
    const CliResult result = Run(Replace(), env);
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.ErrLines(), QStringList{QStringLiteral("rte-konvert: Datei Z/ziel.rte kann nicht erstellt werden: "
                                                            "Ordner für Sicherungen %1/.local/state/routenkonverter: "
                                                            "Ein Teil des Pfades ist kein Ordner.")
                                                 .arg(Path(QStringLiteral("datei")))});
    EXPECT_TRUE(Get(QStringLiteral("Z/ziel.rte")) == kOld);
    EXPECT_EQ(Entries(QStringLiteral("Z")), (QStringList{QStringLiteral("ziel.rte"), QStringLiteral("zweit.rte")}));
}

// Nothing may be created beside the file, and neither HOME nor
// XDG_STATE_HOME is set (a service): the message says so, instead of naming
// a folder under "/".
TEST_F(InPlace, WithoutHomeTheMessageSaysWhyThereIsNoBackupFolder)
{
    QProcessEnvironment env = fault_test::FaultEnvironment({"open", "EACCES", QStringLiteral("Z/.")});
    env.remove(QStringLiteral("HOME"));
    env.remove(QStringLiteral("XDG_STATE_HOME"));
    const CliResult result = Run(Replace(), env);
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.ErrLines(), QStringList{QStringLiteral("rte-konvert: Datei Z/ziel.rte kann nicht erstellt werden: "
                                                            "Ordner für Sicherungen: weder HOME noch XDG_STATE_HOME "
                                                            "ist gesetzt.")});
    EXPECT_TRUE(Get(QStringLiteral("Z/ziel.rte")) == kOld);
}

// The state folder is full (a small tmpfs) when the backup goes there: the
// message names that folder, not a plain full disk.
TEST_F(InPlace, FullStateFolderIsNamed)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to mount a small tmpfs";
    MakeFolder(QStringLiteral("heim/.local/state"));
    rte_test::MountedFolder state(Path(QStringLiteral("heim/.local/state")));
    const QString why = state.MountKernel("tmpfs", "size=64k");
    if (!why.isEmpty())
        GTEST_SKIP() << "no tmpfs: " << why.toStdString();
    const QByteArray old = QByteArray("alt|\r\n").repeated(40000);
    Put(QStringLiteral("Z/ziel.rte"), old);
    Put(QStringLiteral("in/ziel.rte"), kLine);
    QProcessEnvironment env = fault_test::FaultEnvironment({"open", "EACCES", QStringLiteral("Z/.")});
    env.insert(QStringLiteral("HOME"), Path(QStringLiteral("heim")));
    env.remove(QStringLiteral("XDG_STATE_HOME"));
    const CliResult result = Run(Replace(), env);
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.ErrLines(), QStringList{QStringLiteral("rte-konvert: Datei Z/ziel.rte kann nicht erstellt werden: "
                                                            "Ordner für Sicherungen %1/.local/state/routenkonverter: "
                                                            "Datenträger voll.")
                                                 .arg(Path(QStringLiteral("heim")))});
    EXPECT_TRUE(Get(QStringLiteral("Z/ziel.rte")) == old);
}

// A replaced file whose folder could not be synced: the message says that
// the new contents are in it already.
TEST_F(InPlace, FailedFolderSyncAfterReplaceSaysTheNewContentsAreIn)
{
    Put(QStringLiteral("Z/neu.rte"), kOld);
    const CliResult result = Run({QStringLiteral("-f"), QStringLiteral("-o"), QStringLiteral("Z/neu.rte"), QStringLiteral("in/ziel.rte")},
                                 fault_test::FaultEnvironment({"fsync", "EIO", QStringLiteral("/Z")}));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.ErrLines(),
              QStringList{QStringLiteral("rte-konvert: Z/neu.rte: Stream-Write-Fehler: Ein-/Ausgabefehler; der neue "
                                         "Inhalt steht schon in der Datei, nur ihr Ordner ist nicht gesichert.")});
    EXPECT_TRUE(Get(QStringLiteral("Z/neu.rte")) == kConvertedLine.repeated(kLines));
}

// A file system that cannot sync folders (fsync gives ENOSYS there) is no
// failure of a write, in place or not: both take the new contents and leave
// no backup.
struct UnsyncableCase {
    const char* name;
    friend void PrintTo(const UnsyncableCase& c, std::ostream* os) { *os << c.name; }
    QStringList arguments;
    const char* written;
};

class InPlaceUnsyncableFolder : public InPlace, public ::testing::WithParamInterface<UnsyncableCase> {};

TEST_P(InPlaceUnsyncableFolder, WritesTheNewContents)
{
    Put(QStringLiteral("Z/neu.rte"), kOld);
    QProcessEnvironment env = fault_test::FaultEnvironment({"fsync", "ENOSYS", QStringLiteral("/Z")});
    env.insert(QStringLiteral("RTE_FAULT_FOLDERS_ONLY"), QStringLiteral("1"));
    const CliResult result = Run(GetParam().arguments, env);
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.ErrLines(), QStringList{});
    EXPECT_TRUE(Get(QString::fromLatin1(GetParam().written)) == kConvertedLine.repeated(kLines));
    EXPECT_EQ(VisibleEntries(),
              (QStringList{QStringLiteral("neu.rte"), QStringLiteral("ziel.rte"), QStringLiteral("zweit.rte")}));
}

INSTANTIATE_TEST_SUITE_P(
    Writes, InPlaceUnsyncableFolder,
    ::testing::Values(UnsyncableCase{"in_place",
                                     {QStringLiteral("-q"), QStringLiteral("-f"), QStringLiteral("-d"), QStringLiteral("Z"),
                                      QStringLiteral("in/ziel.rte")},
                                     "Z/zweit.rte"},
                      UnsyncableCase{"replacing",
                                     {QStringLiteral("-q"), QStringLiteral("-f"), QStringLiteral("-o"),
                                      QStringLiteral("Z/neu.rte"), QStringLiteral("in/ziel.rte")},
                                     "Z/neu.rte"}),
    [](const auto& info) { return std::string(info.param.name); });

// The probe whether a folder ignores case is a temporary file like the
// others: SIGINT removes it.
TEST_F(InPlace, InterruptRemovesTheCaseProbe)
{
    Put(QStringLiteral("in/A.rte"), kLine);
    Put(QStringLiteral("in/a.rte"), kLine);
    const QString go = Path(QStringLiteral("weiter"));
    rte_test::SignalledChild run(KonvertBinary(),
                                    {QStringLiteral("-q"), QStringLiteral("-d"), QStringLiteral("Z"),
                                     QStringLiteral("in/ziel.rte"), QStringLiteral("in/A.rte"), QStringLiteral("in/a.rte")},
                                    Path(QStringLiteral(".")),
                                    fault_test::PauseEnvironment({"close", 0, "rte-gross-klein"}, go));
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(fault_test::ReachedPause(go, [&] { return !run.Running(); })) << "no probe was made";
    run.Send(SIGINT);
    EXPECT_EQ(run.EndingSignal(), SIGINT);
    for (const QString& name : Entries(QStringLiteral("Z")))
        EXPECT_FALSE(name.contains(QStringLiteral("rte-gross-klein"))) << name.toStdString();
}

} // namespace
