// The batch engine on real files: every kind of outcome, clashes through a
// link and through case on a real FAT image, files already converted, the
// options, and cancellation.

#include "support/file_bytes.h"
#include "support/folder_fixture.h"
#include "support/mounted_folder.h"

#include "batch/batch_conversion.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <map>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using rte::BatchConversion;
using rte::BatchOptions;
using rte::BatchOutcome;
using rte::BatchTarget;

const QByteArray kOld = "A|1|\r\nB|2|\n";
const QByteArray kOldConverted = "A|1||-|||||||||||-|\r\nB|2||-|||||||||||-|\r\n";
// Every line in the 4.2 layout, with lone LF, a lone CR, and a NUL after which nothing counts.
const QByteArray kNew = QByteArray("a|b|c|-|d|e|f|g|h|i|j|k|l|m|-|\nx|y|z|-|||||||||||-|\r\0Rest", 54);
const QByteArray kNewTakenOver = "a|b|c|-|d|e|f|g|h|i|j|k|l|m|-|\r\nx|y|z|-|||||||||||-|\r\n";
const QByteArray kNewReconverted = "a|b|c|-|-|d|e|f|g|h|i|j|k|l|-|\r\nx|y|z|-|-||||||||||-|\r\n";
// One line converted already, one not: converted, with a warning.
const QByteArray kHalf = "a|b|c|-|d|e|f|g|h|i|j|k|l|m|-|\r\nA|1|\r\n";
const QByteArray kHalfConverted = "a|b|c|-|-|d|e|f|g|h|i|j|k|l|-|\r\nA|1||-|||||||||||-|\r\n";
const QByteArray kLossy = "a|b|c\r\n";
const QByteArray kKept = "alt|\r\n";

// What an outcome shows, in one string, for comparing whole runs.
std::string Shown(const BatchOutcome& o)
{
    static const char* const kKinds[] = {"Converted", "TakenOver", "Checked", "TargetExists", "Failed",
                                         "AlreadyThere"};
    std::string shown = std::to_string(o.index) + " " + kKinds[int(o.kind)];
    if (!o.target.isEmpty())
        shown += " -> " + o.target.toStdString();
    if (o.failure) {
        shown += ": " + o.failure->message().toStdString();
        if (!o.failure->reason().isEmpty())
            shown += ": " + o.failure->reason().toStdString();
    }
    // Only these reports are of a conversion: a file taken over loses nothing.
    const bool converted = o.kind == BatchOutcome::Kind::Converted || o.kind == BatchOutcome::Kind::Checked ||
                           (o.failure && o.failure->kind() == rte::Failure::Kind::Losses);
    if (converted && o.report.HasWarnings())
        shown += " (losses)";
    return shown;
}

struct EngineCase {
    const char* name;
    std::map<std::string, QByteArray> files; // before the run, relative to the work folder
    std::map<std::string, std::string> links; // name -> where it points
    std::vector<const char*> inputs;
    BatchTarget target;
    BatchOptions options;
    std::vector<std::string> outcomes; // in the order given
    std::map<std::string, QByteArray> after; // what the target folder "Z" holds then; "<none>": no folder
    friend void PrintTo(const EngineCase& c, std::ostream* os) { *os << c.name; }
};

BatchOptions Options(bool replace, bool strict = false, bool checkOnly = false, bool reconvert = false)
{
    BatchOptions o;
    o.replaceExisting = replace;
    o.strict = strict;
    o.checkOnly = checkOnly;
    o.reconvert = reconvert;
    return o;
}

const BatchTarget kZ = BatchTarget::InFolder("Z");

const EngineCase kCases[] = {
    {"ConvertedAndTakenOver", {{"alt.rte", kOld}, {"neu.rte", kNew}}, {}, {"alt.rte", "neu.rte"}, kZ, Options(false),
     {"0 Converted -> Z/alt.rte", "1 TakenOver -> Z/neu.rte"}, {{"alt.rte", kOldConverted}, {"neu.rte", kNewTakenOver}}},
    {"ReconvertConvertsTheConverted", {{"neu.rte", kNew}}, {}, {"neu.rte"}, kZ, Options(false, false, false, true),
     {"0 Converted -> Z/neu.rte (losses)"}, {{"neu.rte", kNewReconverted}}},
    {"HalfConvertedIsConverted", {{"halb.rte", kHalf}}, {}, {"halb.rte"}, kZ, Options(false),
     {"0 Converted -> Z/halb.rte (losses)"}, {{"halb.rte", kHalfConverted}}},
    {"EmptyFileIsConverted", {{"leer.rte", ""}}, {}, {"leer.rte"}, kZ, Options(false),
     {"0 Converted -> Z/leer.rte (losses)"}, {{"leer.rte", ""}}},
    {"ExistingTargetKept", {{"alt.rte", kOld}, {"Z/alt.rte", kKept}}, {}, {"alt.rte"}, kZ, Options(false),
     {"0 TargetExists -> Z/alt.rte: Datei Z/alt.rte existiert bereits"}, {{"alt.rte", kKept}}},
    // Holding what the run would write, the target is no failure: a run again after a cancel.
    {"IdenticalTargetIsAlreadyThere", {{"alt.rte", kOld}, {"neu.rte", kNew}, {"Z/alt.rte", kOldConverted},
                                       {"Z/neu.rte", kNewTakenOver}},
     {}, {"alt.rte", "neu.rte"}, kZ, Options(false),
     {"0 AlreadyThere -> Z/alt.rte", "1 AlreadyThere -> Z/neu.rte"},
     {{"alt.rte", kOldConverted}, {"neu.rte", kNewTakenOver}}},
    // One byte more is another file.
    {"AlmostIdenticalTargetKept", {{"alt.rte", kOld}, {"Z/alt.rte", kOldConverted + "x"}}, {}, {"alt.rte"}, kZ,
     Options(false), {"0 TargetExists -> Z/alt.rte: Datei Z/alt.rte existiert bereits"},
     {{"alt.rte", kOldConverted + "x"}}},
    {"ExistingTargetReplaced", {{"alt.rte", kOld}, {"Z/alt.rte", kKept}}, {}, {"alt.rte"}, kZ, Options(true),
     {"0 Converted -> Z/alt.rte"}, {{"alt.rte", kOldConverted}}},
    {"MissingInputFailsAlone", {{"alt.rte", kOld}}, {}, {"fehlt.rte", "alt.rte"}, kZ, Options(false),
     {"0 Failed -> Z/fehlt.rte: Datei fehlt.rte kann nicht geöffnet werden: Datei oder Ordner nicht vorhanden",
      "1 Converted -> Z/alt.rte"},
     {{"alt.rte", kOldConverted}}},
    {"StrictRefusesLosses", {{"verlust.rte", kLossy}, {"alt.rte", kOld}}, {}, {"verlust.rte", "alt.rte"}, kZ,
     Options(false, true),
     {"0 Failed -> Z/verlust.rte: verlust.rte: wegen --streng nicht umgewandelt (losses)",
      "1 Converted -> Z/alt.rte"},
     {{"alt.rte", kOldConverted}}},
    {"CheckOnlyWritesNothing", {{"verlust.rte", kLossy}, {"neu.rte", kNew}, {"alt.rte", kOld}}, {},
     {"verlust.rte", "neu.rte", "alt.rte"}, kZ, Options(false, false, true),
     {"0 Checked (losses)", "1 TakenOver", "2 Checked"}, {{"<none>", {}}}},
    {"SameNameTwice", {{"a/x.rte", kOld}, {"b/x.txt", kNew}}, {}, {"a/x.rte", "b/x.txt"}, kZ, Options(true),
     {"0 Converted -> Z/x.rte",
      "1 Failed -> Z/x.rte: Datei Z/x.rte ist in diesem Lauf schon das Ziel von a/x.rte; b/x.txt wird nicht umgewandelt"},
     {{"x.rte", kOldConverted}}},
    // b.rte leads to a.rte: the second input would replace the first's file.
    {"ClashThroughLink", {{"in/a.rte", kOld}, {"in/b.rte", kHalf}, {"Z/a.rte", kKept}}, {{"Z/b.rte", "a.rte"}},
     {"in/a.rte", "in/b.rte"}, kZ, Options(true),
     {"0 Converted -> Z/a.rte",
      "1 Failed -> Z/b.rte: Datei Z/b.rte ist in diesem Lauf schon das Ziel von in/a.rte; in/b.rte wird nicht umgewandelt"},
     {{"a.rte", kOldConverted}, {"b.rte", "<link>"}}},
    {"InputNeverWritten", {{"Z/alt.rte", kOld}}, {}, {"Z/alt.rte"}, kZ, Options(true),
     {"0 Failed -> Z/alt.rte: Datei Z/alt.rte ist eine Eingabedatei und wird nicht überschrieben"},
     {{"alt.rte", kOld}}},
    {"FolderOnlyMadeForAFile", {}, {}, {"fehlt.rte"}, kZ, Options(false),
     {"0 Failed -> Z/fehlt.rte: Datei fehlt.rte kann nicht geöffnet werden: Datei oder Ordner nicht vorhanden"},
     {{"<none>", {}}}},
    {"FolderBelowAFile", {{"alt.rte", kOld}}, {}, {"alt.rte"}, BatchTarget::InFolder("alt.rte/Z"), Options(false),
     {"0 Failed -> alt.rte/Z/alt.rte: Datei alt.rte/Z/alt.rte kann nicht erstellt werden: Ein Teil des Pfades ist kein "
      "Ordner"},
     {{"<none>", {}}}},
    {"OneFileTakenOver", {{"neu.rte", kNew}, {"Z/alt.rte", kKept}}, {}, {"neu.rte"}, BatchTarget::ToFile("Z/ziel.rte"),
     Options(false), {"0 TakenOver -> Z/ziel.rte"}, {{"alt.rte", kKept}, {"ziel.rte", kNewTakenOver}}},
};

// The batch runs in the temporary folder, so that the cases name files as
// a user types them.
class Engine : public rte_test::FolderTest, public ::testing::WithParamInterface<EngineCase> {
protected:
    void SetUp() override
    {
        FolderTest::SetUp();
        previous_ = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(dir_.path()));
    }
    void TearDown() override { QDir::setCurrent(previous_); }

    static void Put(const std::string& name, const QByteArray& bytes)
    {
        ASSERT_TRUE(WriteBytes(QString::fromStdString(name), bytes)) << name;
    }

    QString previous_;
};

std::vector<std::string> RunBatch(BatchConversion& batch)
{
    std::vector<std::string> outcomes;
    batch.Run([&](const BatchOutcome& o) { outcomes.push_back(Shown(o)); });
    return outcomes;
}

std::map<std::string, QByteArray> FolderContents(const QString& folder)
{
    std::map<std::string, QByteArray> contents;
    if (!QFileInfo(folder).isDir())
        return {{"<none>", {}}};
    for (const QFileInfo& entry : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        contents[entry.fileName().toStdString()] =
            entry.isSymLink() ? QByteArray("<link>") : ReadBytes(entry.filePath());
    }
    return contents;
}

TEST_P(Engine, GivesEachInputItsOutcome)
{
    const EngineCase& c = GetParam();
    for (const auto& [name, bytes] : c.files)
        Put(name, bytes);
    for (const auto& [name, target] : c.links) {
        QDir().mkpath(QFileInfo(QString::fromStdString(name)).path());
        ASSERT_EQ(::symlink(target.c_str(), name.c_str()), 0) << name;
    }
    QByteArrayList inputs;
    for (const char* input : c.inputs)
        inputs << input;

    BatchConversion batch(inputs, c.target, c.options);
    EXPECT_EQ(RunBatch(batch), c.outcomes);
    EXPECT_EQ(FolderContents(QStringLiteral("Z")), c.after);
}

INSTANTIATE_TEST_SUITE_P(Batch, Engine, ::testing::ValuesIn(kCases), [](const auto& info) { return info.param.name; });

TEST_F(Engine, SummaryCountsTheOutcomes)
{
    Put("alt.rte", kOld);
    Put("neu.rte", kNew);
    Put("verlust.rte", kLossy);
    Put("Z/alt.rte", kKept);
    BatchConversion batch({"alt.rte", "neu.rte", "verlust.rte", "fehlt.rte"}, kZ, Options(false));
    std::vector<qsizetype> progress;
    const rte::BatchSummary summary = batch.Run({}, [&](qsizetype done, qsizetype total) {
        EXPECT_EQ(total, 4);
        progress.push_back(done);
    });
    EXPECT_EQ(summary.converted, 1);
    EXPECT_EQ(summary.takenOver, 1);
    EXPECT_EQ(summary.targetExists, 1);
    EXPECT_EQ(summary.failed, 1);
    // verlust.rte, and neu.rte, taken over without the text after its NUL.
    EXPECT_EQ(summary.lossy, 2);
    EXPECT_FALSE(summary.cancelled);
    EXPECT_EQ(progress, (std::vector<qsizetype>{1, 2, 3, 4}));
}

// With commitWithin, a group of written files is committed once it has
// waited that long, also when the file after it wrote nothing; its outcomes
// and those behind it come then, not at the end. A progress handler that
// returns only once 50 ms have passed since it was called stands in for
// slow files: the group before it has then waited at least that long.
TEST_F(Engine, GroupCommittedOnceItWaitedLongEnough)
{
    Put("a.rte", kOld);
    Put("b.rte", kOld);
    Put("Z/b.rte", kKept);
    Put("c.rte", kOld);
    for (const int within : {0, 50}) {
        QDir(QStringLiteral("Z")).remove(QStringLiteral("a.rte"));
        QDir(QStringLiteral("Z")).remove(QStringLiteral("c.rte"));
        BatchOptions options = Options(false);
        options.commitWithin = std::chrono::milliseconds(within);
        BatchConversion batch({"a.rte", "b.rte", "c.rte"}, kZ, options);
        std::vector<std::string> events;
        batch.Run([&](const BatchOutcome& o) { events.push_back("outcome " + std::to_string(o.index)); },
                  [&](qsizetype done, qsizetype) {
                      const auto called = std::chrono::steady_clock::now();
                      events.push_back(std::to_string(done) + " done");
                      std::this_thread::sleep_until(called + std::chrono::milliseconds(50));
                  });
        const std::vector<std::string> atTheEnd{"1 done", "2 done", "3 done", "outcome 0", "outcome 1", "outcome 2"};
        const std::vector<std::string> onTime{"1 done", "outcome 0", "outcome 1", "2 done", "3 done", "outcome 2"};
        EXPECT_EQ(events, within == 0 ? atTheEnd : onTime) << "commitWithin " << within;
    }
}

// Cancelled during the third file: that one is finished, the files written
// so far are committed and reported, nothing after them is touched.
TEST_F(Engine, CancelStopsAfterTheCurrentFile)
{
    QByteArrayList inputs;
    for (int i = 0; i < 6; ++i) {
        const std::string name = "in/T" + std::to_string(i) + ".rte";
        Put(name, kOld);
        inputs << QByteArray::fromStdString(name);
    }
    BatchConversion batch(inputs, kZ, Options(false));
    std::vector<std::string> outcomes;
    const rte::BatchSummary summary = batch.Run([&](const BatchOutcome& o) { outcomes.push_back(Shown(o)); },
                                                [&](qsizetype done, qsizetype) {
                                                    if (done == 3)
                                                        batch.Cancel();
                                                });
    EXPECT_TRUE(summary.cancelled);
    EXPECT_EQ(outcomes, (std::vector<std::string>{"0 Converted -> Z/T0.rte", "1 Converted -> Z/T1.rte",
                                                  "2 Converted -> Z/T2.rte"}));
    EXPECT_EQ(FolderContents(QStringLiteral("Z")),
              (std::map<std::string, QByteArray>{{"T0.rte", kOldConverted}, {"T1.rte", kOldConverted},
                                                 {"T2.rte", kOldConverted}}));
}

// More than the engine holds while it decides: read once to check, once to
// take over.
TEST_F(Engine, LargeConvertedFileIsTakenOver)
{
    QByteArray large;
    while (large.size() < 6 * (1 << 20))
        large += "a|b|c|-|d|e|f|g|h|i|j|k|l|m|-|\n";
    Put("gross.rte", large);
    BatchConversion batch({"gross.rte"}, BatchTarget::ToFile("gross-42.rte"), Options(false));
    EXPECT_EQ(RunBatch(batch), std::vector<std::string>{"0 TakenOver -> gross-42.rte"});
    EXPECT_EQ(ReadBytes(QStringLiteral("gross-42.rte")), large.replace("\n", "\r\n"));
}

// "A.rte" and "a.rte" are one name on FAT: the second input is refused
// before it is written, and the first keeps its file.
TEST_F(Engine, CaseClashOnFat)
{
    const QString mkfs = QStandardPaths::findExecutable(QStringLiteral("mkfs.vfat"), {"/sbin", "/usr/sbin"});
    const QString fusefat = QStandardPaths::findExecutable(QStringLiteral("fusefat"));
    if (mkfs.isEmpty() || fusefat.isEmpty())
        GTEST_SKIP() << "mkfs.vfat or fusefat not installed";
    QFile image(QStringLiteral("fat.img"));
    ASSERT_TRUE(image.open(QIODevice::WriteOnly));
    ASSERT_TRUE(image.resize(8 << 20));
    image.close();
    ASSERT_TRUE(rte_test::RunChild(mkfs, rte_test::ChildCall({QStringLiteral("fat.img")})).Succeeded());
    QDir().mkdir(QStringLiteral("karte"));
    rte_test::MountedFolder card(QStringLiteral("karte"));
    if (const QString failure = card.MountFuse(fusefat, {QStringLiteral("-o"), QStringLiteral("rw+"),
                                                         QStringLiteral("fat.img"), QStringLiteral("karte")});
        !failure.isEmpty())
        GTEST_SKIP() << "cannot mount a FAT image through FUSE here (needs /dev/fuse and the right to mount): "
                     << failure.toStdString();

    Put("a/A.rte", kOld);
    Put("b/a.rte", kHalf);
    // Replacing: this holds whether or not the file system can refuse a taken name.
    BatchConversion batch({"a/A.rte", "b/a.rte"}, BatchTarget::InFolder("karte/Z"), Options(true));
    EXPECT_EQ(RunBatch(batch),
              (std::vector<std::string>{"0 Converted -> karte/Z/A.rte",
                                        "1 Failed -> karte/Z/a.rte: Datei karte/Z/a.rte ist in diesem Lauf schon das "
                                        "Ziel von a/A.rte; b/a.rte wird nicht umgewandelt"}));
    EXPECT_EQ(FolderContents(QStringLiteral("karte/Z")), (std::map<std::string, QByteArray>{{"A.rte", kOldConverted}}));

    // An input under another case is the input all the same.
    Put("karte/X.RTE", kOld);
    BatchConversion again({"karte/X.RTE"}, BatchTarget::InFolder("karte"), Options(true));
    EXPECT_EQ(RunBatch(again), std::vector<std::string>{"0 Failed -> karte/X.rte: Datei karte/X.rte ist eine "
                                                        "Eingabedatei und wird nicht überschrieben"});
}

} // namespace
