// A backup belongs to its file: only the programs' own backup of that very
// file counts, whoever could read the file may read the backup, and an entry
// of that name that is no backup neither blocks a write nor is named. The
// second users are real (setpriv, as root).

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
const QByteArray kConvertedLine = "Start|48.1|11.5|-|Weg||||||||||-|\r\n";
constexpr int kLines = 60000; // written in more than one piece
const QByteArray kOld = "alt|\r\n";

class Backups : public CliFolder {
protected:
    void SetUp() override
    {
        CliFolder::SetUp();
        MakeFolder(QStringLiteral("in"));
        MakeFolder(QStringLiteral("heim"));
        Put(QStringLiteral("in/Tour.rte"), kLine.repeated(kLines));
    }

    QByteArray Shell(const QString& command) const
    {
        const CliResult shell =
            rte_test::RunChild(QStringLiteral("/bin/sh"), CliCall({QStringLiteral("-c"), command}).In(dir_.path()));
        EXPECT_TRUE(shell.Succeeded()) << command.toStdString() << ": " << shell.err.toStdString();
        return shell.out;
    }

    QProcessEnvironment Home(const QString& home, QProcessEnvironment env = QProcessEnvironment::systemEnvironment()) const
    {
        env.insert(QStringLiteral("HOME"), Path(home));
        env.remove(QStringLiteral("XDG_STATE_HOME"));
        return env;
    }

    // setpriv's arguments to run as uid in group gid.
    static QStringList As(int uid, int gid)
    {
        return {QStringLiteral("--reuid=%1").arg(uid), QStringLiteral("--regid=%1").arg(gid),
                QStringLiteral("--groups=%1").arg(gid), KonvertBinary()};
    }

    static QStringList WriteTour(const QString& folder)
    {
        return {QStringLiteral("-q"), QStringLiteral("-f"), QStringLiteral("-d"), folder, QStringLiteral("in/Tour.rte")};
    }

    // A second user can reach the binary and the folder.
    bool Reachable(int uid, int gid) const
    {
        const CliResult run = rte_test::RunChild(QStringLiteral("setpriv"),
                                                 CliCall(As(uid, gid) + QStringList{QStringLiteral("--version")}).In(dir_.path()));
        return run.finished && run.exitCode == 0;
    }
};

// Entries of the backup's name that are none: the hard-linked file is
// written in place all the same, its backup kept in the state folder while
// it is written, and the entry stays as it was.
struct EntryCase {
    const char* name;
    friend void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }
    const char* make; // shell, in the folder
    const char* show; // shell: the entry afterwards
    const char* shown;
};

const EntryCase kEntryCases[] = {
    {"UsersOwnFile", "printf 'Notizen\\n' > Z/Tour.rte.sicherung", "cat Z/Tour.rte.sicherung", "Notizen\n"},
    {"CopyMadeByHand", "cp Z/Tour.rte Z/Tour.rte.sicherung", "cat Z/Tour.rte.sicherung", "alt|\r\n"},
    {"Folder", "mkdir Z/Tour.rte.sicherung", "stat -c %F Z/Tour.rte.sicherung", "directory\n"},
    {"Fifo", "mkfifo Z/Tour.rte.sicherung", "stat -c %F Z/Tour.rte.sicherung", "fifo\n"},
    {"DanglingLink", "ln -s nirgends Z/Tour.rte.sicherung", "readlink Z/Tour.rte.sicherung", "nirgends\n"},
    {"LinkToTheFile", "ln -s Tour.rte Z/Tour.rte.sicherung", "readlink Z/Tour.rte.sicherung", "Tour.rte\n"},
};

class NotABackup : public Backups, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(NotABackup, NeverBlocksAWriteInPlace)
{
    const EntryCase& c = GetParam();
    MakeFolder(QStringLiteral("Z"));
    Put(QStringLiteral("Z/Tour.rte"), kOld);
    ASSERT_EQ(::link(Native(QStringLiteral("Z/Tour.rte")).constData(), Native(QStringLiteral("Z/zweit.rte")).constData()), 0);
    Shell(QString::fromUtf8(c.make));

    const CliResult result = Run(WriteTour(QStringLiteral("Z")), Home(QStringLiteral("heim")));
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.ErrLines(), QStringList{});
    EXPECT_TRUE(Get(QStringLiteral("Z/zweit.rte")) == kConvertedLine.repeated(kLines));
    EXPECT_EQ(Shell(QString::fromUtf8(c.show)), QByteArray(c.shown));
    EXPECT_EQ(Entries(QStringLiteral("heim/.local/state/routenkonverter")), QStringList{});
}

INSTANTIATE_TEST_SUITE_P(Cli, NotABackup, ::testing::ValuesIn(kEntryCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The program's own output, written under the backup's name, is no backup
// of the file either.
TEST_F(Backups, OutputNamedLikeABackupIsNone)
{
    MakeFolder(QStringLiteral("Z"));
    Put(QStringLiteral("Z/Tour.rte"), kOld);
    ASSERT_EQ(::link(Native(QStringLiteral("Z/Tour.rte")).constData(), Native(QStringLiteral("Z/zweit.rte")).constData()), 0);
    const CliResult output = Run({QStringLiteral("-q"), QStringLiteral("-o"), QStringLiteral("Z/Tour.rte.sicherung"),
                                  QStringLiteral("in/Tour.rte")});
    ASSERT_EQ(output.exitCode, 0);

    const CliResult result = Run(WriteTour(QStringLiteral("Z")), Home(QStringLiteral("heim")));
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.ErrLines(), QStringList{});
    EXPECT_TRUE(Get(QStringLiteral("Z/Tour.rte")) == kConvertedLine.repeated(kLines));
}

// A name so long that the suffix does not fit: the backup gets a shortened
// name, and a kill half way leaves it to be named.
TEST_F(Backups, LongNameGetsAShortenedBackupName)
{
    MakeFolder(QStringLiteral("Z"));
    const QString name = QString(250, u'a') + QStringLiteral(".rte");
    Put(QStringLiteral("in/") + name, kLine.repeated(kLines));
    Put(QStringLiteral("Z/") + name, kOld);
    ASSERT_EQ(::link(Native(QStringLiteral("Z/") + name).constData(), Native(QStringLiteral("Z/zweit.rte")).constData()), 0);
    const QString go = Path(QStringLiteral("weiter"));
    rte_test::SignalledChild run(
        KonvertBinary(), {QStringLiteral("-q"), QStringLiteral("-f"), QStringLiteral("-d"), QStringLiteral("Z"), QStringLiteral("in/") + name},
        Path(QStringLiteral(".")), fault_test::PauseEnvironment({"pwrite", 2}, go));
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(fault_test::ReachedPause(go, [&] { return !run.Running(); })) << "never half written";
    run.Send(SIGKILL);
    EXPECT_EQ(run.EndingSignal(), SIGKILL);

    const QStringList backups = Entries(QStringLiteral("Z")).filter(QStringLiteral(".sicherung"));
    ASSERT_EQ(backups.size(), 1);
    EXPECT_TRUE(backups.front().startsWith(QString(150, u'a') + u'.'));
    EXPECT_EQ(backups.front().size(), 150 + 1 + 16 + 10);
    EXPECT_EQ(Get(QStringLiteral("Z/") + backups.front()), kOld);
}

constexpr int kGroup = 4100;
constexpr int kOwner = 4101;
constexpr int kMember = 4102;   // of the owner's group
constexpr int kStranger = 4103; // in no group of the file's

// A member of the group writes the owner's group-writable file in a shared
// setgid folder (it may not give a new file the owner, so it writes in
// place) and is killed half way: the backup has the file's group and mode,
// so the owner reads it, and it is the owner's file's backup.
TEST_F(Backups, SecondUsersBackupInASharedFolderIsTheOwners)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to run as other users";
    ASSERT_EQ(::chmod(Native(QStringLiteral(".")).constData(), 0755), 0);
    MakeFolder(QStringLiteral("S"));
    MakeFolder(QStringLiteral("halt"));
    Put(QStringLiteral("S/Tour.rte"), kOld);
    Shell(QStringLiteral("chown root:%1 S && chmod 2775 S && chown %2:%1 S/Tour.rte && chmod 664 S/Tour.rte && "
                         "chmod 777 halt heim")
              .arg(kGroup)
              .arg(kOwner));
    if (!Reachable(kMember, kGroup))
        GTEST_SKIP() << "a second user cannot run " << KonvertBinary().toStdString();

    const QString go = Path(QStringLiteral("halt/weiter"));
    rte_test::SignalledChild member(QStringLiteral("/usr/bin/setpriv"), As(kMember, kGroup) + WriteTour(QStringLiteral("S")),
                                       Path(QStringLiteral(".")),
                                       fault_test::PauseEnvironment({"pwrite", 2}, go, Home(QStringLiteral("heim"))));
    ASSERT_TRUE(member.Started());
    ASSERT_TRUE(fault_test::ReachedPause(go, [&] { return !member.Running(); })) << "never half written";
    member.Send(SIGKILL);
    EXPECT_EQ(member.EndingSignal(), SIGKILL);

    EXPECT_EQ(Shell(QStringLiteral("stat -c '%u:%g %a' S/Tour.rte.sicherung")),
              QStringLiteral("%1:%2 664\n").arg(kMember).arg(kGroup).toUtf8());
    const CliResult owner = rte_test::RunChild(QStringLiteral("setpriv"),
                                               CliCall({QStringLiteral("--reuid=%1").arg(kOwner), QStringLiteral("--regid=%1").arg(kGroup),
                                                        QStringLiteral("--groups=%1").arg(kGroup), QStringLiteral("/bin/cat"),
                                                        QStringLiteral("S/Tour.rte.sicherung")})
                                                   .In(dir_.path()));
    EXPECT_EQ(owner.exitCode, 0) << "the owner cannot read the backup";
    EXPECT_EQ(owner.out, kOld);

    // The owner's own write in place (a second link) is held up by it.
    Shell(QStringLiteral("ln S/Tour.rte S/zweit.rte"));
    const CliResult next = rte_test::RunChild(QStringLiteral("setpriv"),
                                              CliCall(As(kOwner, kGroup) + WriteTour(QStringLiteral("S"))).In(dir_.path()).Environment(Home(QStringLiteral("heim"))));
    EXPECT_EQ(next.exitCode, 1);
    EXPECT_EQ(next.ErrLines(), QStringList{QStringLiteral("rte-konvert: Sicherung von S/Tour.rte liegt in S/Tour.rte.sicherung.")});
}

// In a sticky folder a user who may not write the file plants an entry of
// the backup's name, marked as a backup: it is none, the owner's write in
// place goes on (its backup in the owner's state folder), and the planted
// entry stays.
TEST_F(Backups, EntryPlantedBySomeoneWhoCouldNotWriteTheFileIsNone)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to run as other users";
    ASSERT_EQ(::chmod(Native(QStringLiteral(".")).constData(), 0755), 0);
    MakeFolder(QStringLiteral("T"));
    Put(QStringLiteral("T/Tour.rte"), kOld);
    Shell(QStringLiteral("chmod 1777 T && chmod 644 T/Tour.rte && ln T/Tour.rte T/zweit.rte && chown -R %1:%2 heim "
                         "T/Tour.rte")
              .arg(kOwner)
              .arg(kGroup));
    if (!Reachable(kStranger, kStranger))
        GTEST_SKIP() << "a second user cannot run " << KonvertBinary().toStdString();
    const CliResult planted = rte_test::RunChild(
        QStringLiteral("setpriv"),
        CliCall({QStringLiteral("--reuid=%1").arg(kStranger), QStringLiteral("--regid=%1").arg(kStranger), QStringLiteral("--clear-groups"),
                 QStringLiteral("/bin/sh"), QStringLiteral("-c"),
                 QStringLiteral("printf 'falsch\\n' > T/Tour.rte.sicherung && setfattr -n user.routenkonverter.sicherung_von "
                                "-v \"$(printf '%x:%x' $(stat -c '%d %i' T/Tour.rte))\" T/Tour.rte.sicherung")})
            .In(dir_.path()));
    ASSERT_EQ(planted.exitCode, 0) << planted.err.toStdString();

    const CliResult owner = rte_test::RunChild(QStringLiteral("setpriv"),
                                               CliCall(As(kOwner, kGroup) + WriteTour(QStringLiteral("T"))).In(dir_.path()).Environment(Home(QStringLiteral("heim"))));
    EXPECT_EQ(owner.exitCode, 0) << owner.err.toStdString();
    EXPECT_EQ(owner.ErrLines(), QStringList{});
    EXPECT_TRUE(Get(QStringLiteral("T/zweit.rte")) == kConvertedLine.repeated(kLines));
    EXPECT_EQ(Get(QStringLiteral("T/Tour.rte.sicherung")), QByteArray("falsch\n"));
    EXPECT_EQ(Entries(QStringLiteral("heim/.local/state/routenkonverter")), QStringList{});
}

} // namespace
