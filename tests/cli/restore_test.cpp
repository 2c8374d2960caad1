// rte-konvert --zurueckholen: after a run died while it wrote a file in
// place, the backup goes back into the very file and is removed; a kill while
// it goes back leaves the backup; a run that is writing the file is not met.

#include "cli_folder.h"
#include "fault_shim/fault_injection.h"
#include "support/child_process.h"

#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace cli_test;

const QByteArray kLine = "Start|48.1|11.5|Weg|\r\n";
constexpr int kLines = 60000; // written in more than one piece
// Over 1 MiB: brought back in more than one piece, too.
const QByteArray kOld = QByteArray("alt|\r\n").repeated(300000);

class Restore : public CliFolder {
protected:
    void SetUp() override
    {
        CliFolder::SetUp();
        MakeFolder(QStringLiteral("in"));
        MakeFolder(QStringLiteral("Z"));
        MakeFolder(QStringLiteral("heim"));
        Put(QStringLiteral("in/ziel.rte"), kLine.repeated(kLines));
        Put(QStringLiteral("Z/ziel.rte"), kOld);
        ASSERT_EQ(::chmod(Native(QStringLiteral("Z/ziel.rte")).constData(), 0640), 0);
        ASSERT_EQ(::link(Native(QStringLiteral("Z/ziel.rte")).constData(), Native(QStringLiteral("Z/zweit.rte")).constData()), 0);
    }

    QProcessEnvironment Home(QProcessEnvironment env = QProcessEnvironment::systemEnvironment()) const
    {
        env.insert(QStringLiteral("HOME"), Path(QStringLiteral("heim")));
        env.remove(QStringLiteral("XDG_STATE_HOME"));
        return env;
    }

    static QStringList Replace()
    {
        return {QStringLiteral("-q"), QStringLiteral("-f"), QStringLiteral("-d"), QStringLiteral("Z"),
                QStringLiteral("in/ziel.rte")};
    }

    // A run writing in place killed half way, with env's faults.
    void KillHalfWay(const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
    {
        const QString go = Path(QStringLiteral("weiter"));
        rte_test::SignalledChild run(KonvertBinary(), Replace(), Path(QStringLiteral(".")),
                                        fault_test::PauseEnvironment({"pwrite", 1, "/Z/ziel.rte"}, go, env));
        ASSERT_TRUE(run.Started());
        ASSERT_TRUE(fault_test::ReachedPause(go, [&] { return !run.Running(); })) << "never half written";
        run.Send(SIGKILL);
        ASSERT_EQ(run.EndingSignal(), SIGKILL);
        QFile::remove(go + QStringLiteral(".waiting"));
        ASSERT_TRUE(Get(QStringLiteral("Z/ziel.rte")) != kOld) << "not half written";
    }

    // The file holds its old contents again, under both its names, with its mode.
    void ExpectRestored()
    {
        EXPECT_TRUE(Get(QStringLiteral("Z/ziel.rte")) == kOld);
        struct stat status {};
        ASSERT_EQ(::stat(Native(QStringLiteral("Z/ziel.rte")).constData(), &status), 0);
        EXPECT_EQ(status.st_nlink, 2u);
        EXPECT_EQ(status.st_mode & 07777, 0640u);
    }
};

TEST_F(Restore, BringsTheBackupBackIntoTheFileAndRemovesIt)
{
    KillHalfWay();
    ASSERT_TRUE(QFile::exists(Path(QStringLiteral("Z/ziel.rte.sicherung"))));

    // Read as an input, the file is told of as maybe incomplete.
    const CliResult read = Run({QStringLiteral("-q"), QStringLiteral("-o"), QStringLiteral("kopie.rte"), QStringLiteral("Z/ziel.rte")});
    EXPECT_EQ(read.exitCode, 0);
    EXPECT_EQ(read.ErrLines(), QStringList{QStringLiteral("rte-konvert: Z/ziel.rte ist vielleicht unvollständig: Sicherung "
                                                          "von Z/ziel.rte liegt in Z/ziel.rte.sicherung; zurückholen mit "
                                                          "rte-konvert --zurueckholen Z/ziel.rte.")});

    const CliResult restored = Run({QStringLiteral("--zurueckholen"), QStringLiteral("Z/ziel.rte")});
    ASSERT_TRUE(restored.finished);
    EXPECT_EQ(restored.exitCode, 0);
    EXPECT_EQ(restored.ErrLines(), QStringList{QStringLiteral("rte-konvert: Z/ziel.rte aus der Sicherung Z/ziel.rte.sicherung "
                                                              "zurückgeholt; die Sicherung ist gelöscht.")});
    ExpectRestored();
    EXPECT_EQ(Entries(QStringLiteral("Z")).filter(QStringLiteral("sicherung")), QStringList{});

    const CliResult again = Run({QStringLiteral("--zurueckholen"), QStringLiteral("Z/ziel.rte")});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_EQ(again.ErrLines(), QStringList{QStringLiteral("rte-konvert: Keine Sicherung von Z/ziel.rte gefunden.")});
}

// A backup never holds up a write that needs none: without its second link
// the file is replaced by a new name, and the run says once that the backup
// is no longer needed, leaving it for the user.
TEST_F(Restore, WriteThatNeedsNoBackupGoesOnAndTellsOfIt)
{
    KillHalfWay();
    ASSERT_TRUE(QFile::remove(Path(QStringLiteral("Z/zweit.rte"))));
    const CliResult result = Run(Replace());
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.ErrLines(), QStringList{QStringLiteral("rte-konvert: Z/ziel.rte ist vollständig neu geschrieben; die "
                                                            "Sicherung Z/ziel.rte.sicherung der Fassung davor wird nicht "
                                                            "mehr gebraucht.")});
    EXPECT_TRUE(Get(QStringLiteral("Z/ziel.rte")) == QByteArray("Start|48.1|11.5|-|Weg||||||||||-|\r\n").repeated(kLines));
    EXPECT_TRUE(Get(QStringLiteral("Z/ziel.rte.sicherung")) == kOld);
}

// Named through a link, the file the link leads to is brought back.
TEST_F(Restore, ThroughALink)
{
    KillHalfWay();
    Link("Z/ziel.rte", QStringLiteral("verweis.rte"));
    const CliResult restored = Run({QStringLiteral("--zurueckholen"), QStringLiteral("verweis.rte")});
    EXPECT_EQ(restored.exitCode, 0) << restored.err.toStdString();
    EXPECT_EQ(restored.ErrLines(), QStringList{QStringLiteral("rte-konvert: verweis.rte aus der Sicherung %1 "
                                                              "zurückgeholt; die Sicherung ist gelöscht.")
                                                   .arg(Path(QStringLiteral("Z/ziel.rte.sicherung")))});
    ExpectRestored();
}

// Nothing may be created beside the file (the fault shim refuses it, as a
// folder without write access would): the backup is in the state folder and
// is brought back from there.
TEST_F(Restore, FromTheStateFolder)
{
    KillHalfWay(Home(fault_test::FaultEnvironment({"open", "EACCES", QStringLiteral("Z/.")})));
    const QString state = QStringLiteral("heim/.local/state/routenkonverter");
    ASSERT_EQ(Entries(state).filter(QStringLiteral(".sicherung")).size(), 1);
    const CliResult restored = Run({QStringLiteral("--zurueckholen"), QStringLiteral("Z/ziel.rte")}, Home());
    EXPECT_EQ(restored.exitCode, 0) << restored.err.toStdString();
    ExpectRestored();
    EXPECT_EQ(Entries(state).filter(QStringLiteral(".sicherung")), QStringList{});
}

// Killed at each step of bringing it back: the backup is there until the
// file holds its bytes on disk, and the next call brings it back.
struct KillCase {
    const char* name;
    friend void PrintTo(const KillCase& c, std::ostream* os) { *os << c.name; }
    fault_test::Pause moment;
};

const KillCase kKillCases[] = {
    {"BeforeTruncating", {"ftruncate", 0, "/Z/ziel.rte"}},
    {"HalfWritten", {"pwrite", 1, "/Z/ziel.rte"}},
    {"BeforeSynced", {"fsync"}},
    {"SyncedBackupStill", {"unlink"}},
};

class RestoreKilled : public Restore, public ::testing::WithParamInterface<KillCase> {};

TEST_P(RestoreKilled, LeavesTheBackupUntilTheFileIsWhole)
{
    KillHalfWay();
    const QString go = Path(QStringLiteral("zurueck"));
    rte_test::SignalledChild run(KonvertBinary(), {QStringLiteral("--zurueckholen"), QStringLiteral("Z/ziel.rte")},
                                    Path(QStringLiteral(".")), fault_test::PauseEnvironment(GetParam().moment, go));
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(fault_test::ReachedPause(go, [&] { return !run.Running(); })) << "the step was never reached";
    run.Send(SIGKILL);
    EXPECT_EQ(run.EndingSignal(), SIGKILL);
    EXPECT_EQ(Get(QStringLiteral("Z/ziel.rte.sicherung")), kOld);

    const CliResult next = Run({QStringLiteral("--zurueckholen"), QStringLiteral("Z/ziel.rte")});
    EXPECT_EQ(next.exitCode, 0) << next.err.toStdString();
    ExpectRestored();
}

INSTANTIATE_TEST_SUITE_P(Cli, RestoreKilled, ::testing::ValuesIn(kKillCases),
                         [](const auto& info) { return std::string(info.param.name); });

// While a run writes the file in place, the backup it keeps is not taken
// for one left behind.
TEST_F(Restore, NeverMeetsARunWritingTheFile)
{
    const QString go = Path(QStringLiteral("weiter"));
    rte_test::SignalledChild run(KonvertBinary(), Replace(), Path(QStringLiteral(".")),
                                    fault_test::PauseEnvironment({"pwrite", 1, "/Z/ziel.rte"}, go));
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(fault_test::ReachedPause(go, [&] { return !run.Running(); }));
    const CliResult restore = Run({QStringLiteral("--zurueckholen"), QStringLiteral("Z/ziel.rte")});
    EXPECT_EQ(restore.exitCode, 1);
    EXPECT_EQ(restore.ErrLines(), QStringList{QStringLiteral("rte-konvert: Datei Z/ziel.rte wird gerade von einem anderen "
                                                             "Lauf geschrieben; nichts geändert.")});
    QFile(go).open(QIODevice::WriteOnly);
    EXPECT_EQ(run.EndingSignal(), 0);
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("Z/ziel.rte.sicherung"))));
}

TEST_F(Restore, TakesOneFileAndNothingElse)
{
    const CliResult result = Run({QStringLiteral("-f"), QStringLiteral("--zurueckholen"), QStringLiteral("Z/ziel.rte")});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.ErrLines().value(0),
              QStringLiteral("rte-konvert: --zurueckholen nimmt genau eine DATEI und keine weiteren Optionen."));
    EXPECT_TRUE(Get(QStringLiteral("Z/ziel.rte")) == kOld);
}

} // namespace
