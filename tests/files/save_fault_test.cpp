// Saving while the system calls under it really fail (fault shim): every
// failure is reported, the old file stays byte for byte and no temporary
// file is left behind.

#include "fault_shim/fault_injection.h"
#include "support/child_process.h"
#include "support/file_bytes.h"
#include "support/folder_fixture.h"

#include "files/route_file_writer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace {

using fault_test::Fault;

const QByteArray kOld = "alt|\r\n";
const QByteArray kNew = "neu|1|\r\nneu|2|\r\n";

struct ProbeResult {
    int exitCode = -1;
    QString message;
    QString reason;
    QString kind;
};

// Runs save_probe (window: SaveTextFile; keep: a writer that keeps existing
// files) in its own process with env.
ProbeResult Save(const char* mode, const QString& target, const QProcessEnvironment& env)
{
    const rte_test::ChildResult probe = rte_test::RunChild(
        QStringLiteral(RTE_SAVE_PROBE),
        rte_test::ChildCall({QString::fromLatin1(mode), target, QString::fromLatin1(kNew)}).Environment(env));
    ProbeResult result;
    if (!probe.finished) {
        ADD_FAILURE() << "save_probe did not end normally";
        return result;
    }
    result.exitCode = probe.exitCode;
    const QStringList lines = QString::fromUtf8(probe.out).split(u'\n');
    result.message = lines.value(0);
    result.reason = lines.value(1);
    result.kind = lines.value(2);
    return result;
}

using rte_test::FolderEntries;

struct FaultCase {
    const char* name;
    friend void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }
    Fault fault;
    const char* reason; // as the user reads it
    bool createFailure; // else the write failure
    // A file that may be written, where no file may be created beside it,
    // is written in place.
    bool existingWrittenInPlace = false;
};

const FaultCase kFaultCases[] = {
    {"WriteIoError", {"write", "EIO"}, "Ein-/Ausgabefehler", false},
    {"WriteDiskFull", {"write", "ENOSPC"}, "Datenträger voll", false},
    {"WriteFileTooLarge", {"write", "EFBIG"}, "Datei zu groß", false},
    {"SyncIoError", {"fdatasync", "EIO"}, "Ein-/Ausgabefehler", false},
    {"SyncDiskFull", {"fdatasync", "ENOSPC"}, "Datenträger voll", false},
    {"CloseIoError", {"close", "EIO"}, "Ein-/Ausgabefehler", false},
    {"RenameReadOnlyFileSystem", {"rename,renameat2,link", "EROFS"}, "Schreibgeschütztes Dateisystem", false},
    {"CreateNoPermission", {"open", "EACCES"}, "Keine Berechtigung", true, true},
    {"CreateReadOnlyFileSystem", {"open", "EROFS"}, "Schreibgeschütztes Dateisystem", true},
};

class SaveFault : public ::testing::TestWithParam<std::tuple<FaultCase, const char*>> {};

TEST_P(SaveFault, IsReportedAndKeepsTheOldFile)
{
    const auto& [c, mode] = GetParam();
    const bool keep = QByteArray(mode) == "keep";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Fault fault = c.fault;
    fault.path = dir.path(); // the messages on standard output stay untouched
    const QProcessEnvironment env = fault_test::FaultEnvironment(fault);

    // A writer that keeps existing files only ever writes new ones.
    const QStringList targets = keep ? QStringList{QStringLiteral("neu.rte")}
                                     : QStringList{QStringLiteral("alt.rte"), QStringLiteral("neu.rte")};
    for (const QString& name : targets) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(WriteBytes(dir.filePath(QStringLiteral("alt.rte")), kOld));
        const QStringList before = FolderEntries(dir.path());

        const QString target = dir.filePath(name);
        const ProbeResult result = Save(mode, target, env);
        if (c.existingWrittenInPlace && !keep && name == QStringLiteral("alt.rte")) {
            EXPECT_EQ(result.exitCode, 0) << result.message.toStdString();
            EXPECT_EQ(ReadBytes(target), kNew);
            EXPECT_EQ(FolderEntries(dir.path()), before);
            continue;
        }
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.message, c.createFailure
                                      ? QString::fromUtf8("Datei %1 kann nicht erstellt werden").arg(target)
                                      : QStringLiteral("Stream-Write-Fehler"));
        EXPECT_EQ(result.reason, QString::fromUtf8(c.reason));
        EXPECT_EQ(ReadBytes(dir.filePath(QStringLiteral("alt.rte"))), kOld);
        EXPECT_EQ(FolderEntries(dir.path()), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Writer, SaveFault,
                         ::testing::Combine(::testing::ValuesIn(kFaultCases), ::testing::Values("window", "keep")),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param);
                         });

// A save is told as done only once the file's new name is on disk, too:
// when the folder's sync fails, the save fails, though the file already
// carries its name; no temporary file is left.
TEST(SaveFault, FailedFolderSyncIsReported)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Ziel")));
    const QString folder = dir.filePath(QStringLiteral("Ziel"));
    // Files are synced with fdatasync, so only the folder's fsync fails.
    const QProcessEnvironment env = fault_test::FaultEnvironment({"fsync", "EIO", folder});
    for (const char* mode : {"window", "keep"}) {
        const QString target = folder + QStringLiteral("/neu-%1.rte").arg(QString::fromLatin1(mode));
        const ProbeResult result = Save(mode, target, env);
        EXPECT_EQ(result.exitCode, 1) << mode;
        EXPECT_EQ(result.message, QStringLiteral("Stream-Write-Fehler")) << mode;
        EXPECT_EQ(result.reason, QStringLiteral("Ein-/Ausgabefehler")) << mode;
        EXPECT_EQ(result.kind, QStringLiteral("folder-sync")) << mode;
        EXPECT_EQ(ReadBytes(target), kNew) << mode;
    }
    EXPECT_EQ(FolderEntries(folder), (QStringList{QStringLiteral("neu-keep.rte"), QStringLiteral("neu-window.rte")}));
}

// The same probe without a fault saves, so the cases above fail for the
// fault alone.
TEST(SaveFault, WithoutFaultSaves)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QProcessEnvironment env = fault_test::FaultEnvironment({"", "EIO", dir.path()});
    for (const char* mode : {"window", "keep"}) {
        const QString target = dir.filePath(QStringLiteral("ziel-%1.rte").arg(QString::fromLatin1(mode)));
        EXPECT_EQ(Save(mode, target, env).exitCode, 0) << mode;
        EXPECT_EQ(ReadBytes(target), kNew) << mode;
    }
    EXPECT_EQ(FolderEntries(dir.path()).size(), 2);
}

// Where the file system lacks the no-replace rename, the writer links the
// finished file under the target's name instead, which also fails on a name
// that another process took meanwhile.
TEST(SaveFault, KeepingWithoutNoReplaceRenameStillNeverReplaces)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("ziel.rte"));
    const QString go = dir.filePath(QStringLiteral("weiter"));
    QProcessEnvironment env = fault_test::FaultEnvironment({"renameat2", "EINVAL"});
    env = fault_test::PauseEnvironment("link", go, env);

    rte_test::RunningChild probe(QStringLiteral(RTE_SAVE_PROBE),
                                 rte_test::ChildCall({QStringLiteral("keep"), target, QString::fromLatin1(kNew)})
                                     .Environment(env));
    ASSERT_TRUE(fault_test::ReachedPause(go, [&] { return probe.Ended(); }));
    QFile other(target);
    ASSERT_TRUE(other.open(QIODevice::NewOnly));
    ASSERT_EQ(other.write(kOld), kOld.size());
    other.close();
    QFile(go).open(QIODevice::WriteOnly);

    const rte_test::ChildResult held = probe.Finish();
    ASSERT_TRUE(held.finished);
    EXPECT_EQ(held.exitCode, 1);
    EXPECT_EQ(QString::fromUtf8(held.out).split(u'\n').value(0),
              QStringLiteral("Datei %1 existiert bereits").arg(target));
    EXPECT_EQ(ReadBytes(target), kOld);
    QStringList expected{QStringLiteral("weiter"), QStringLiteral("weiter.waiting"), QStringLiteral("ziel.rte")};
    EXPECT_EQ(FolderEntries(dir.path()), expected);

    // Without a rival the link path writes the file.
    QFile::remove(target);
    const rte_test::ChildResult again = rte_test::RunChild(
        QStringLiteral(RTE_SAVE_PROBE), rte_test::ChildCall({QStringLiteral("keep"), target, QString::fromLatin1(kNew)})
                                            .Environment(fault_test::FaultEnvironment({"renameat2", "EINVAL"})));
    ASSERT_TRUE(again.finished);
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_EQ(ReadBytes(target), kNew);
    EXPECT_EQ(FolderEntries(dir.path()), expected);
}

// Where the file system offers unnamed temporary files, a failure to name
// one (linkat) is reported as well, and leaves nothing either.
TEST(SaveFault, FailedNamingOfAnUnnamedFileIsReported)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const int probe = ::open(QFile::encodeName(dir.path()).constData(), O_TMPFILE | O_RDWR, 0600);
    if (probe < 0)
        GTEST_SKIP() << "no O_TMPFILE in " << dir.path().toStdString();
    ::close(probe);
    QProcessEnvironment env = fault_test::FaultEnvironment({"linkat", "EIO", dir.path()});
    env.remove(QStringLiteral("RTE_FAULT_NO_TMPFILE"));
    for (const char* mode : {"window", "keep"}) {
        const QString target = dir.filePath(QStringLiteral("alt.rte"));
        ASSERT_TRUE(WriteBytes(target, kOld));
        const QString name = QByteArray(mode) == "keep" ? dir.filePath(QStringLiteral("neu.rte")) : target;
        const ProbeResult result = Save(mode, name, env);
        EXPECT_EQ(result.exitCode, 1) << mode;
        EXPECT_EQ(result.message, QStringLiteral("Stream-Write-Fehler")) << mode;
        EXPECT_EQ(result.reason, QStringLiteral("Ein-/Ausgabefehler")) << mode;
        EXPECT_EQ(ReadBytes(target), kOld) << mode;
        EXPECT_EQ(FolderEntries(dir.path()), QStringList{QStringLiteral("alt.rte")}) << mode;
    }
}

// A save ended by a signal while its temporary file is there (paused
// before the sync) leaves the old file and nothing else.
class SaveInterrupt : public ::testing::TestWithParam<int> {};

TEST_P(SaveInterrupt, LeavesTheOldFileAndNoTemporaryFile)
{
    const int signal = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("alt.rte"));
    const QString go = dir.filePath(QStringLiteral("weiter"));
    ASSERT_TRUE(WriteBytes(target, kOld));

    rte_test::SignalledChild probe(QStringLiteral(RTE_SAVE_PROBE),
                                      {QStringLiteral("window"), target, QString::fromLatin1(kNew)}, dir.path(),
                                      fault_test::PauseEnvironment("fdatasync", go));
    ASSERT_TRUE(probe.Started());
    ASSERT_TRUE(fault_test::ReachedPause(go, [&] { return !probe.Running(); }));
    ASSERT_EQ(FolderEntries(dir.path()).filter(QStringLiteral(".alt.rte.")).size(), 1) << "no temporary file to remove";
    probe.Send(signal);
    EXPECT_EQ(probe.EndingSignal(), signal);

    EXPECT_EQ(ReadBytes(target), kOld);
    EXPECT_EQ(FolderEntries(dir.path()), (QStringList{QStringLiteral("alt.rte"), QStringLiteral("weiter.waiting")}));
}

INSTANTIATE_TEST_SUITE_P(Writer, SaveInterrupt, ::testing::Values(SIGINT, SIGTERM, SIGHUP, SIGPIPE),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

// The window's save over a file with a second hard link writes it in place.
// SIGKILL once the file is truncated leaves the old contents in the backup
// beside it, and the next save says so and writes nothing.
TEST(SaveKilled, InPlaceLeavesTheBackupAndTheNextSaveTellsIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("alt.rte"));
    const QString second = dir.filePath(QStringLiteral("zweit.rte"));
    const QString backup = target + QStringLiteral(".sicherung");
    const QString go = dir.filePath(QStringLiteral("weiter"));
    ASSERT_TRUE(WriteBytes(target, kOld));
    ASSERT_EQ(::link(QFile::encodeName(target).constData(), QFile::encodeName(second).constData()), 0);

    rte_test::SignalledChild probe(QStringLiteral(RTE_SAVE_PROBE),
                                      {QStringLiteral("window"), target, QString::fromLatin1(kNew)}, dir.path(),
                                      fault_test::PauseEnvironment({"ftruncate", 1}, go));
    ASSERT_TRUE(probe.Started());
    ASSERT_TRUE(fault_test::ReachedPause(go, [&] { return !probe.Running(); })) << "never truncated";
    probe.Send(SIGKILL);
    EXPECT_EQ(probe.EndingSignal(), SIGKILL);

    EXPECT_EQ(ReadBytes(backup), kOld);
    EXPECT_EQ(ReadBytes(second), ReadBytes(target));
    const QByteArray left = ReadBytes(target);
    const ProbeResult next = Save("window", target, QProcessEnvironment::systemEnvironment());
    EXPECT_EQ(next.exitCode, 1);
    EXPECT_EQ(next.message, QStringLiteral("Sicherung von %1 liegt in %2").arg(target, backup));
    EXPECT_EQ(ReadBytes(target), left);
    EXPECT_EQ(ReadBytes(backup), kOld);
}

} // namespace
