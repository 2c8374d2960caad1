// The file systems of a navigation device's memory card, FAT32 and exFAT,
// on real images mounted through FUSE: they have neither a no-replace
// rename nor link(). New files are still written without -f, in batches,
// and an existing file is still never replaced without -f, also when a
// rival process takes the name meanwhile; a killed run leaves no part of a
// route under a target's name.

#include "cli_folder.h"
#include "fault_shim/fault_injection.h"
#include "support/child_process.h"
#include "support/mounted_folder.h"
#include "support/sample_route.h"

#include <QFile>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <sys/vfs.h>
#include <unistd.h>

namespace {

using namespace cli_test;

using rte_test::kConverted;
using rte_test::kRoute;
// A route with contents unlike kRoute, so that the bytes of a target tell which input it was
// written from. Converted, the two given fields stay in front, the missing third is empty, "-"
// becomes the fourth field and another "-" ends the line.
const QByteArray kOther = "Anders|1|\r\n";
const QByteArray kOtherConverted = "Anders|1||-|||||||||||-|\r\n";
// What the rival writes. It equals no conversion result used here, so finding it unchanged proves
// that the run did not touch the file.
const QByteArray kOld = "alt|\r\n";

enum class Card { Fat32, ExFat };

// Serves both the skip message and the test name suffix; gtest allows only letters, digits and
// underscores there.
std::string CardName(Card card)
{
    return card == Card::Fat32 ? "Fat32" : "ExFat";
}

class MemoryCard : public CliFolder, public ::testing::WithParamInterface<Card> {
protected:
    // Formats and mounts an image under karte, then puts the inputs beside it, not on the card. A
    // skip in here leaves out the test body, but TearDown still runs and has to cope with a
    // half-finished setup.
    void SetUp() override
    {
        CliFolder::SetUp();
        if (::geteuid() != 0)
            GTEST_SKIP() << "mounting a memory card image needs root";
        if (::access("/dev/fuse", R_OK | W_OK) != 0)
            GTEST_SKIP() << "no /dev/fuse";
        MakeFolder(QStringLiteral("karte"));
        const QString image = Path(QStringLiteral("karte.img"));
        // Holds the first failure, empty as long as all went well. Each later step runs only while
        // it is empty, so the skip message names the step that really failed.
        QString failed;
        if (GetParam() == Card::Fat32) {
            // -C has mkfs.vfat create the image itself, sized in blocks of 1024 bytes: 65536 of
            // them are 64 MiB.
            failed = Command({"mkfs.vfat", "-F", "32", "-C", image, "65536"});
            if (failed.isEmpty())
                failed = card_.MountFuse(QStringLiteral("fusefat"),
                                         {QStringLiteral("-o"), QStringLiteral("rw+"), image, Path(QStringLiteral("karte"))});
        } else {
            // mkfs.exfat does not create its target, so a file of 64 << 20 = 67108864 bytes is
            // made first.
            QFile file(image);
            if (!file.open(QIODevice::WriteOnly) || !file.resize(64 << 20))
                failed = QStringLiteral("cannot create the image");
            file.close();
            if (failed.isEmpty())
                failed = Command({"mkfs.exfat", image});
            // -f takes the first free loop device and --show prints its name, the only way to
            // learn which one must be mounted here and detached in TearDown.
            if (failed.isEmpty())
                failed = Command({"losetup", "-f", "--show", image}, &loopDevice_);
            // losetup ends the name with a newline, which would otherwise become part of the
            // device path.
            loopDevice_ = loopDevice_.trimmed();
            if (failed.isEmpty())
                failed = card_.MountFuse(QStringLiteral("mount.exfat-fuse"), {loopDevice_, Path(QStringLiteral("karte"))});
        }
        // A mount command that reports success is not enough: if karte were still a plain folder,
        // the tests would pass or fail on the file system below it and say nothing about the card.
        struct statfs mounted {};
        constexpr long kFuse = 0x65735546;
        if (failed.isEmpty()
            && (::statfs(Native(QStringLiteral("karte")).constData(), &mounted) != 0 || mounted.f_type != kFuse))
            failed = QStringLiteral("the image is not mounted through FUSE");
        if (!failed.isEmpty())
            GTEST_SKIP() << "cannot mount a " << CardName(GetParam()) << " image: " << failed.toStdString();
        MakeFolder(QStringLiteral("in"));
        Put(QStringLiteral("in/a.rte"), kRoute);
        Put(QStringLiteral("in/b.rte"), kRoute);
        Put(QStringLiteral("in/c.rte"), kRoute);
    }

    // Unmounts first, since a loop device cannot be released while a mount still uses it. For
    // FAT32, or when losetup gave no name, loopDevice_ is empty and nothing is detached.
    void TearDown() override
    {
        card_.Unmount();
        if (!loopDevice_.isEmpty())
            Command({"losetup", "-d", loopDevice_});
    }

    // Empty when the command succeeded, else what went wrong.
    static QString Command(std::initializer_list<QString> command, QString* output = nullptr)
    {
        // The first item is the program, the rest its arguments; the list must therefore not be
        // empty.
        QStringList args(command);
        const QString program = args.takeFirst();
        const CliResult result = rte_test::RunChild(program, CliCall(args));
        if (output)
            *output = QString::fromLocal8Bit(result.out);
        return rte_test::FailureOfChild(program, result);
    }

    // Initialised while the fixture is constructed, before SetUp makes the folder, so Path must
    // already answer then. As a member it is destroyed before the CliFolder base.
    rte_test::MountedFolder card_{Path(QStringLiteral("karte"))};
    QString loopDevice_;
};

// Three runs build on each other in the same folder: create, refuse, replace.
TEST_P(MemoryCard, WritesNewFilesAndReplacesOnlyWithForce)
{
    const QStringList batch {QStringLiteral("-q"), QStringLiteral("-d"), QStringLiteral("karte/Z"),
                             QStringLiteral("in/a.rte"), QStringLiteral("in/b.rte"), QStringLiteral("in/c.rte")};
    const CliResult created = Run(batch);
    ASSERT_TRUE(created.finished);
    EXPECT_EQ(created.exitCode, 0) << created.err.toStdString();
    EXPECT_EQ(created.ErrLines(), QStringList{});
    const QStringList names {QStringLiteral("a.rte"), QStringLiteral("b.rte"), QStringLiteral("c.rte")};
    // The exact list also shows that no temporary file stayed behind.
    EXPECT_EQ(Entries(QStringLiteral("karte/Z")), names);
    for (const QString& name : names)
        EXPECT_EQ(Get(QStringLiteral("karte/Z/") + name), kConverted) << name.toStdString();

    // With the old input a wrongly replaced target would look the same as a kept one.
    Put(QStringLiteral("in/a.rte"), kOther);
    const CliResult kept = Run({QStringLiteral("-d"), QStringLiteral("karte/Z"), QStringLiteral("in/a.rte")});
    ASSERT_TRUE(kept.finished);
    EXPECT_EQ(kept.exitCode, 1);
    EXPECT_TRUE(kept.err.contains("karte/Z/a.rte existiert bereits")) << kept.err.toStdString();
    EXPECT_EQ(Get(QStringLiteral("karte/Z/a.rte")), kConverted);

    const CliResult replaced =
        Run({QStringLiteral("-q"), QStringLiteral("-f"), QStringLiteral("-d"), QStringLiteral("karte/Z"),
             QStringLiteral("in/a.rte")});
    ASSERT_TRUE(replaced.finished);
    EXPECT_EQ(replaced.exitCode, 0) << replaced.err.toStdString();
    EXPECT_EQ(Get(QStringLiteral("karte/Z/a.rte")), kOtherConverted);
    EXPECT_EQ(Entries(QStringLiteral("karte/Z")), names);
}

// The run is held just before it creates the target itself (the card has
// neither a no-replace rename nor link()); a rival writes that name
// meanwhile and keeps it.
TEST_P(MemoryCard, RivalTakingTheNameMeanwhileKeepsIt)
{
    MakeFolder(QStringLiteral("karte/Z"));
    const QString go = Path(QStringLiteral("weiter"));
    QProcessEnvironment env = fault_test::PauseEnvironment("open", go);
    // Narrows the pause to the target: the path of the input, in/a.rte, does not contain
    // "Z/a.rte".
    env.insert(QStringLiteral("RTE_PAUSE_PATH"), QStringLiteral("Z/a.rte"));
    rte_test::RunningChild run(
        KonvertBinary(), CliCall({QStringLiteral("-d"), QStringLiteral("karte/Z"), QStringLiteral("in/a.rte")})
                             .In(Path(QStringLiteral(".")))
                             .Environment(env));
    // The callback ends the wait if the run finishes without ever reaching the pause.
    ASSERT_TRUE(fault_test::ReachedPause(go, [&] { return run.Ended(); })) << run.ErrSoFar().toStdString();
    QFile rival(Path(QStringLiteral("karte/Z/a.rte")));
    // NewOnly fails on an existing file, so this also checks that the run has not yet created the
    // target.
    ASSERT_TRUE(rival.open(QIODevice::NewOnly));
    ASSERT_EQ(rival.write(kOld), kOld.size());
    // Closed before the run is released, so that the rival's bytes are in the file when the run
    // goes on.
    rival.close();
    // Creating this file lets the held run continue.
    QFile(go).open(QIODevice::WriteOnly);

    const CliResult result = run.Finish();
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 1);
    const QByteArray& err = result.err;
    EXPECT_TRUE(err.contains("karte/Z/a.rte existiert bereits")) << err.toStdString();
    EXPECT_EQ(Get(QStringLiteral("karte/Z/a.rte")), kOld);
    EXPECT_EQ(Entries(QStringLiteral("karte/Z")), QStringList{QStringLiteral("a.rte")});
}

// SIGKILL at a step of writing new files (the fault shim holds the run
// there): every target is absent, empty (its name claimed) or complete,
// never a part of a route, and the temporary files left are at most those
// of the group being written.
TEST_P(MemoryCard, KilledRunLeavesNoPartialTarget)
{
    struct Moment {
        const char* name;
        fault_test::Pause pause;
    };
    // Groups hold at most eight files, as the limit at the end assumes. After nine renames the
    // first eight targets are past, so the pause falls among the remaining four of the twelve.
    const Moment moments[] = {
        {"WhileClaimingTheFirst", {"open", 0, "/a00.rte"}},
        {"BeforeTheFirstIsComplete", {"rename"}},
        {"InTheSecondGroup", {"rename", 9}},
    };
    constexpr int kInputs = 12;
    // Large enough for a partly written target to show by its size. By the ratio of 620 KiB for
    // 17600 repeats, one target is about 1 MiB; three rounds of twelve need some 37 MiB and fit on
    // the card.
    const QByteArray route = kRoute.repeated(30000);
    const QByteArray converted = kConverted.repeated(30000);
    QStringList inputs;
    for (int i = 0; i < kInputs; ++i) {
        inputs << QStringLiteral("in/a%1.rte").arg(i, 2, 10, QLatin1Char('0'));
        Put(inputs.back(), route);
    }
    const QString go = Path(QStringLiteral("weiter"));
    for (int m = 0; m < int(std::size(moments)); ++m) {
        SCOPED_TRACE(moments[m].name);
        // A folder for each moment, as targets left by the previous killed run would be refused
        // without -f and its temporary files counted again.
        const QString folder = QStringLiteral("karte/Z%1").arg(m);
        // Clears the pause files of the previous round, lest a stale one be taken for this round's
        // pause.
        QFile::remove(go);
        QFile::remove(go + QStringLiteral(".waiting"));
        rte_test::SignalledChild run(KonvertBinary(), QStringList{QStringLiteral("-q"), QStringLiteral("-d"), folder} + inputs,
                                        Path(QStringLiteral(".")), fault_test::PauseEnvironment(moments[m].pause, go));
        ASSERT_TRUE(run.Started());
        ASSERT_TRUE(fault_test::ReachedPause(go, [&] { return !run.Running(); })) << "the step was never reached";
        // SIGKILL cannot be caught, so no cleanup of the program's own can run; what is left is
        // what the order of its steps guarantees.
        run.Send(SIGKILL);
        EXPECT_EQ(run.EndingSignal(), SIGKILL);
        int temporaries = 0;
        for (const QString& name : Entries(folder)) {
            // A leading dot marks a temporary file. It may hold part of a route, so it is counted,
            // not compared.
            if (name.startsWith(u'.')) {
                ++temporaries;
                continue;
            }
            const QByteArray left = Get(folder + u'/' + name);
            EXPECT_TRUE(left.isEmpty() || left == converted) << name.toStdString() << ": " << left.size() << " bytes";
        }
        EXPECT_LE(temporaries, 8);
    }
}

// A name with a character the card does not allow: the line gives the
// driver's answer (fusefat EPERM, exfat-fuse ENOENT) and a hint on the
// name's characters.
TEST_P(MemoryCard, RefusedNameGetsAHint)
{
    // The input folder is not on the card, so the colon is refused only when the target is
    // created.
    Put(QStringLiteral("in/Tour:1.rte"), kRoute);
    // The second, valid name shows that the run goes on after the refusal; the exit code is still
    // 1.
    const CliResult result =
        Run({QStringLiteral("-d"), QStringLiteral("karte/Z"), QStringLiteral("in/Tour:1.rte"), QStringLiteral("in/a.rte")});
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 1);
    const char* reason = GetParam() == Card::Fat32 ? "Vorgang nicht zulässig" : "Datei oder Ordner nicht vorhanden";
    // Without -q the closing count is printed as well. Comparing the whole list fixes the order:
    // error, hint, count.
    EXPECT_EQ(result.ErrLines(),
              (QStringList{QString::fromUtf8("rte-konvert: Datei karte/Z/Tour:1.rte kann nicht erstellt werden: %1.")
                               .arg(QString::fromUtf8(reason)),
                           QString::fromUtf8("rte-konvert: Tour:1.rte: die Speicherkarte (FAT/exFAT) erlaubt die Zeichen "
                                             "dieses Namens vielleicht nicht (etwa \" * : < > ? \\ |, bei manchen auch "
                                             "Umlaute)"),
                           QStringLiteral("rte-konvert: 1 Datei umgewandelt, 1 Fehler")}));
    EXPECT_EQ(Entries(QStringLiteral("karte/Z")), QStringList{QStringLiteral("a.rte")});
}

// Runs every MemoryCard test once for each card type, with CardName as the suffix.
INSTANTIATE_TEST_SUITE_P(Cli, MemoryCard, ::testing::Values(Card::Fat32, Card::ExFat),
                         [](const auto& info) { return CardName(info.param); });

} // namespace
