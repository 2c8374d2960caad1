// Replacing with -f keeps what belonged to the file: owner, group, mode,
// ACL, extended attributes and hard links; a file the user may not write is
// not replaced, a writable one in a folder the user may not write is. Run
// as root, with a real second user (nobody) through setpriv.

#include "cli_folder.h"
#include "support/mounted_folder.h"
#include "support/sample_route.h"

#include <QFile>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using namespace cli_test;

using rte_test::kConverted;
using rte_test::kRoute;
const QByteArray kOld = "alt|\r\n";

enum class User { Root, Nobody };

struct KeepCase {
    const char* name;
    friend void PrintTo(const KeepCase& c, std::ostream* os) { *os << c.name; }
    const char* setup; // shell, as root in the folder; Z/ziel.rte holds the old text
    User user;         // who runs rte-konvert -f
    const char* error; // the line on standard error, "" for none
    bool replaced;
    const char* show;  // shell: what must be as stated afterwards
    const char* shown;
};

const KeepCase kCases[] = {
    {"OwnerGroupAndMode", "chown nobody:nogroup Z/ziel.rte && chmod 640 Z/ziel.rte", User::Root, "", true,
     "stat -c '%U:%G %a' Z/ziel.rte", "nobody:nogroup 640\n"},
    {"AccessControlList", "setfacl -m u:nobody:rw- Z/ziel.rte", User::Root, "", true,
     "getfacl -c Z/ziel.rte", "user::rw-\nuser:nobody:rw-\ngroup::r--\nmask::rw-\nother::r--\n\n"},
    {"ExtendedAttribute", "setfattr -n user.herkunft -v Karte Z/ziel.rte", User::Root, "", true,
     "getfattr --only-values -n user.herkunft Z/ziel.rte", "Karte"},
    // Only a process with CAP_SYS_ADMIN sees trusted.* attributes at all.
    {"TrustedAttribute", "setfattr -n trusted.herkunft -v Karte Z/ziel.rte", User::Root, "", true,
     "getfattr --only-values -n trusted.herkunft Z/ziel.rte", "Karte"},
    {"HardLink", "ln Z/ziel.rte Z/zweit.rte", User::Root, "", true,
     "stat -c %h Z/ziel.rte && cat Z/zweit.rte", "2\nStart|48.1|11.5|-|Weg||||||||||-|\r\n"},
    // The folder would let the user rename over the file; the file says no.
    {"FileNotWritableForUser", "chown nobody Z && chmod 644 Z/ziel.rte", User::Nobody,
     "rte-konvert: Datei Z/ziel.rte kann nicht erstellt werden: Keine Berechtigung.", false,
     "stat -c '%U %a' Z/ziel.rte", "root 644\n"},
    {"WritableFileInLockedFolder", "chown nobody Z/ziel.rte && chmod 755 Z", User::Nobody, "", true,
     "stat -c '%U %a' Z Z/ziel.rte", "root 755\nnobody 644\n"},
    // The user may not give a new file the group root: written in place.
    {"GroupNotSettable", "chown nobody Z Z/ziel.rte && chmod 664 Z/ziel.rte", User::Nobody, "", true,
     "stat -c '%U:%G %a' Z/ziel.rte", "nobody:root 664\n"},
};

class Replace : public CliFolder {
protected:
    // Standard output of a shell command run in the folder; fails the test
    // when the command fails.
    QByteArray Shell(const char* command, bool* ok = nullptr) const
    {
        const CliResult shell = rte_test::RunChild(QStringLiteral("/bin/sh"),
                                                   CliCall({QStringLiteral("-c"), QString::fromUtf8(command)}).In(dir_.path()));
        const bool done = shell.Succeeded();
        if (ok)
            *ok = done;
        else
            EXPECT_TRUE(done) << command << ": " << shell.err.toStdString();
        return shell.out;
    }

    CliResult RunAs(User user, const QStringList& args) const
    {
        if (user == User::Root)
            return RunCli(CliCall(args).In(dir_.path()));
        // A home of its own, where backups go from folders it may not
        // write; a TMPDIR that is missing is not needed for that.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), Path(QStringLiteral("heim")));
        env.remove(QStringLiteral("XDG_STATE_HOME"));
        env.insert(QStringLiteral("TMPDIR"), Path(QStringLiteral("fehlt")));
        return rte_test::RunChild(QStringLiteral("setpriv"),
                                  CliCall(QStringList{QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                                                      QStringLiteral("--clear-groups"), KonvertBinary()}
                                          + args)
                                      .In(dir_.path())
                                      .Environment(env));
    }
};

class ReplaceKeeps : public Replace, public ::testing::WithParamInterface<KeepCase> {};

TEST_P(ReplaceKeeps, WhatBelongedToTheFile)
{
    const KeepCase& c = GetParam();
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to set owners and to run as a second user";
    ASSERT_EQ(::chmod(Native(QStringLiteral(".")).constData(), 0755), 0); // nobody may enter
    MakeFolder(QStringLiteral("in"));
    MakeFolder(QStringLiteral("Z"));
    MakeFolder(QStringLiteral("heim"));
    Shell("chown nobody heim");
    Put(QStringLiteral("in/ziel.rte"), kRoute);
    Put(QStringLiteral("Z/ziel.rte"), kOld);
    bool prepared = false;
    Shell(c.setup, &prepared);
    if (!prepared)
        GTEST_SKIP() << "cannot prepare (" << c.setup << "): no ACLs or extended attributes in "
                     << Path(QString()).toStdString() << "?";
    const QStringList before = Entries(QStringLiteral("Z"));
    if (c.user == User::Nobody) {
        const CliResult reachable = RunAs(User::Nobody, {QStringLiteral("--version")});
        if (!reachable.finished || reachable.exitCode != 0)
            GTEST_SKIP() << "user nobody cannot run " << KonvertBinary().toStdString() << " (a folder on its way is closed)";
    }

    const CliResult result = RunAs(c.user, {QStringLiteral("-q"), QStringLiteral("-f"), QStringLiteral("-d"),
                                            QStringLiteral("Z"), QStringLiteral("in/ziel.rte")});
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, *c.error ? 1 : 0);
    EXPECT_EQ(result.ErrLines(), *c.error ? QStringList{QString::fromUtf8(c.error)} : QStringList{});
    EXPECT_EQ(Get(QStringLiteral("Z/ziel.rte")), c.replaced ? kConverted : kOld);
    EXPECT_EQ(Shell(c.show), QByteArray(c.shown));
    EXPECT_EQ(Entries(QStringLiteral("Z")), before) << "a temporary file is left";
}

INSTANTIATE_TEST_SUITE_P(Cli, ReplaceKeeps, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A hard-linked file is written in place. When the disk fills up halfway
// (a small tmpfs: room for the new contents beside the old, not for
// writing them over), the file and its link get their old contents back.
TEST_F(Replace, FailedWriteInPlaceGivesBackTheOldContents)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to mount a small tmpfs";
    MakeFolder(QStringLiteral("in"));
    MakeFolder(QStringLiteral("Z"));
    rte_test::MountedFolder small(Path(QStringLiteral("Z")));
    if (const QString failure = small.MountKernel("tmpfs", "size=1m"); !failure.isEmpty())
        GTEST_SKIP() << "cannot mount a tmpfs: " << failure.toStdString();
    const QByteArray old = QByteArray(100 * 1024 - 2, 'a') + "\r\n";
    Put(QStringLiteral("Z/ziel.rte"), old);
    Shell("ln Z/ziel.rte Z/zweit.rte");
    Put(QStringLiteral("in/ziel.rte"), kRoute.repeated(17600)); // 620 KiB converted

    const CliResult result = RunAs(User::Root, {QStringLiteral("-q"), QStringLiteral("-f"), QStringLiteral("-d"),
                                                QStringLiteral("Z"), QStringLiteral("in/ziel.rte")});
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.ErrLines(),
              QStringList{QStringLiteral("rte-konvert: Z/ziel.rte: Stream-Write-Fehler: Datenträger voll.")});
    EXPECT_TRUE(Get(QStringLiteral("Z/ziel.rte")) == old) << "the file lost its old contents";
    EXPECT_TRUE(Get(QStringLiteral("Z/zweit.rte")) == old) << "the link lost its old contents";
    EXPECT_EQ(Entries(QStringLiteral("Z")), (QStringList{QStringLiteral("ziel.rte"), QStringLiteral("zweit.rte")}));
}

} // namespace
