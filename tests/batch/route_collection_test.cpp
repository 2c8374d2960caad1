// What names of files and folders stand for in a run over many files, on
// real folders: the entries ending in ".rte" in any case, in name order,
// those that cannot be opened included; and the one summary of a run.

#include "batch/batch_conversion.h"
#include "batch/batch_summary_text.h"
#include "batch/route_collection.h"
#include "support/folder_fixture.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Named in bytes: a name may be no UTF-8.
class RouteCollectionTest : public rte_test::FolderTest {
protected:
    // Only the folder's path goes through encodeName; the name is appended as raw bytes, so a byte
    // such as 0xFC reaches the file system unchanged.
    QByteArray Path(const char* name) const { return QFile::encodeName(dir_.path()) + '/' + name; }
    // O_EXCL makes a name that already exists fail here instead of reusing its file, for example
    // b.rte and B.rte on a file system that ignores case. A failed ASSERT leaves only this helper,
    // not the calling test.
    void Put(const char* name)
    {
        const int fd = ::open(Path(name).constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        ASSERT_GE(fd, 0) << name;
        ASSERT_EQ(::write(fd, "a|\r\n", 4), 4);
        ::close(fd);
    }
    // mkpath also creates missing parents and succeeds if the folder is already there. It takes
    // text, so the name is decoded first and should be one that survives decoding.
    void Folder(const char* name) { ASSERT_TRUE(QDir().mkpath(QFile::decodeName(Path(name)))); }
};

TEST_F(RouteCollectionTest, FolderStandsForItsRouteEntriesThoseThatCannotBeOpenedIncluded)
{
    Folder("alt");
    Put("alt/b.rte");
    Put("alt/DONAU.RTE");
    Put("alt/c.Rte");
    Put("alt/notiz.txt");
    // Has no dot, so it does not end in ".rte" and must be left out.
    Put("alt/rte");
    Put("alt/gesperrt.rte");
    ASSERT_EQ(::chmod(Path("alt/gesperrt.rte").constData(), 0), 0);
    ASSERT_EQ(::symlink("nirgends.rte", Path("alt/kaputt.rte").constData()), 0);
    // Opening a pipe for reading would wait for a writer, so it has to be listed without being
    // opened.
    ASSERT_EQ(::mkfifo(Path("alt/rohr.rte").constData(), 0644), 0);
    // The target is relative to alt and is created on the next line. As a link to a folder it is
    // not listed, despite its ending.
    ASSERT_EQ(::symlink("unter", Path("alt/verweis.rte").constData()), 0);
    Folder("alt/unter");
    Put("alt/unter/x.rte");
    // A folder is no route even when named like one, and y.rte inside it must not turn up either,
    // as subfolders are not searched.
    Folder("alt/ordner.rte");
    Put("alt/ordner.rte/y.rte");
    Put("einzeln.txt");
    Folder("leer");
    Put("leer/notiz.txt");

    const rte::RouteCollection collection = rte::CollectRouteFiles(
        {Path("einzeln.txt"), Path("alt"), "-", Path("fehlt.rte"), Path("leer") + '/'});

    // The entries of alt stand where alt was named, between einzeln.txt and "-". A file named
    // directly is kept whatever its ending, and so is the missing fehlt.rte. DONAU.RTE sorts
    // between c.Rte and gesperrt.rte because case is ignored.
    const QByteArrayList expected{Path("einzeln.txt"),      Path("alt/b.rte"),      Path("alt/c.Rte"),
                                  Path("alt/DONAU.RTE"),    Path("alt/gesperrt.rte"), Path("alt/kaputt.rte"),
                                  Path("alt/rohr.rte"),     "-",                    Path("fehlt.rte")};
    EXPECT_EQ(collection.inputs, expected);
    // The folder is reported as it was given, with its trailing slash.
    EXPECT_EQ(collection.foldersWithoutRoutes, QByteArrayList{Path("leer") + '/'});
}

// Names that differ only in case keep a fixed order; bytes that are no
// UTF-8 are kept as they are.
TEST_F(RouteCollectionTest, OrderIgnoresCaseAndKeepsBytes)
{
    Folder("karte");
    for (const char* name : {"b.rte", "B.rte", "a.RTE", "M\xfc" "nchen.rte", "Zug.rte"})
        Put(QByteArray("karte/").append(name).constData());

    const QByteArrayList inputs = rte::CollectRouteFiles({Path("karte")}).inputs;

    // A plain byte order would put B.rte, M and Zug.rte before a.RTE. Here case decides only
    // between b.rte and B.rte, where the capital (0x42 before 0x62) comes first, although it was
    // created second.
    const QByteArrayList expected{Path("karte/a.RTE"), Path("karte/B.rte"), Path("karte/b.rte"),
                                  Path("karte/M\xfc" "nchen.rte"), Path("karte/Zug.rte")};
    // A mismatch does not end the test here, so the unlink below still runs.
    EXPECT_EQ(inputs, expected);
    // QTemporaryDir cannot remove a name that is no UTF-8.
    ::unlink(Path("karte/M\xfc" "nchen.rte").constData());
}

// The name becomes part of the test's name, so it has to be unique and made of letters and digits
// only.
struct SummaryCase {
    const char* name;
    rte::BatchSummary summary;
    const char* text;
};

// The first six counts share one type, so swapped arguments would still compile; their order is
// that of the assignments below. alreadyThere is not set and keeps its default.
rte::BatchSummary Summary(qsizetype converted, qsizetype takenOver, qsizetype checked, qsizetype targetExists,
                          qsizetype failed, qsizetype lossy, bool cancelled, qsizetype inputs, bool checkOnly)
{
    rte::BatchSummary summary;
    summary.converted = converted;
    summary.takenOver = takenOver;
    summary.checked = checked;
    summary.targetExists = targetExists;
    summary.failed = failed;
    summary.lossy = lossy;
    summary.cancelled = cancelled;
    summary.inputs = inputs;
    summary.checkOnly = checkOnly;
    return summary;
}

// Lossy files are already among the other counts: in Converted, 12 + 3 + 1 + 1 gives the 17 inputs
// without the 2 lossy ones. In a check, the files taken over count as checked too, 2 + 1 = 3. A
// cancelled run names the files it got to, 2 + 1 = 3 of 10.
const SummaryCase kSummaryCases[] = {
    {"Converted", Summary(12, 3, 0, 1, 1, 2, false, 17, false),
     "12 Dateien umgewandelt, 3 unverändert übernommen, 1 nicht geschrieben, 1 Fehler, 2 mit Verlusten"},
    {"OneFile", Summary(1, 0, 0, 0, 0, 0, false, 1, false), "1 Datei umgewandelt"},
    {"NothingConverted", Summary(0, 0, 0, 2, 0, 0, false, 2, false), "0 Dateien umgewandelt, 2 nicht geschrieben"},
    {"Checked", Summary(0, 1, 2, 0, 1, 1, false, 4, true),
     "3 Dateien geprüft, 1 schon im Format Velko|4.2, 1 Fehler, 1 mit Verlusten"},
    {"Cancelled", Summary(2, 0, 0, 1, 0, 0, true, 10, false),
     "Abgebrochen nach 3 von 10 Dateien: 2 Dateien umgewandelt, 1 nicht geschrieben"},
};

class SummaryText : public ::testing::TestWithParam<SummaryCase> {};

TEST_P(SummaryText, IsOneTextForBothPrograms)
{
    EXPECT_EQ(rte::BatchSummaryText(GetParam().summary), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Batch, SummaryText, ::testing::ValuesIn(kSummaryCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
