// Loading and saving on real files in a temporary folder.

#include "conversion/conversion_pass.h"
#include "text/failure.h"
#include "text/memory_text_pane.h"
#include "files/route_text_file.h"
#include "support/child_process.h"
#include "support/file_bytes.h"
#include "support/folder_fixture.h"
#include "support/failure_message.h"
#include "support/readable_bytes.h"
#include "support/text_reference.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <string>
#include <string_view>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace std::string_view_literals;
using rte_test::Bytes;
using rte_test::Show;

using rte_test::CapacityText;
using rte_test::FailureMessage;

QString OpenFailureText(const QString& path)
{
    return QString::fromUtf8("Datei %1 kann nicht geöffnet werden").arg(path);
}

QString CreateFailureText(const QString& path)
{
    return QString::fromUtf8("Datei %1 kann nicht erstellt werden").arg(path);
}


// Fixture with a pane that counts its change notices, so that a test can tell a refused load from
// one that changed the pane and put the old text back.
class RouteTextFile : public rte_test::FolderTest {
protected:
    void SetUp() override
    {
        FolderTest::SetUp();
        pane_.OnChange = [this] { ++notices_; };
    }

    // Gives the pane a known text and forgets the notices it raised.
    void FillPane(const QByteArray& text)
    {
        pane_.AssignText(text);
        notices_ = 0;
    }

    // Holds only after FillPane() with the same text, which sets the notice count back to 0. The
    // line count is checked against a separate reference split, not against the pane's own idea of
    // lines.
    void ExpectPaneUntouched(const QByteArray& text)
    {
        EXPECT_EQ(pane_.WholeText(), text);
        EXPECT_EQ(pane_.LineCount(), qsizetype(rte_test::ReferenceLines(text).size()));
        EXPECT_EQ(notices_, 0);
    }

    rte::MemoryTextPane pane_;
    int notices_ = 0;
};

TEST_F(RouteTextFile, LoadMakesEveryLineBreakCrLf)
{
    // String views carry their length, so the rows with a NUL reach the file whole; a plain C
    // string would end at the NUL.
    struct Case {
        std::string_view file;
        std::string_view text;
        qsizetype count;
    };
    // CR LF is one break, a lone CR or LF is one as well. "a\n\rb" therefore has two breaks and 3
    // lines, and in "a\r\r\nb" the first CR stands alone while the second pairs with the LF. A
    // last line without a break still counts. The text ends at the first NUL: "ab\0cd..." leaves
    // one line "ab", and a NUL at the start leaves none.
    const Case cases[] = {
        {"a|\r\nb|\r\n"sv, "a|\r\nb|\r\n"sv, 2},
        {"a|\nb|\n"sv, "a|\r\nb|\r\n"sv, 2},
        {"a|\rb|\r"sv, "a|\r\nb|\r\n"sv, 2},
        {"a\n\rb"sv, "a\r\n\r\nb"sv, 3},
        {"a\r\r\nb"sv, "a\r\n\r\nb"sv, 3},
        {"a|\r\nb|"sv, "a|\r\nb|"sv, 2},
        {""sv, ""sv, 0},
        {"ab\0cd\r\nef\r\n"sv, "ab"sv, 1},
        {"\0abc"sv, ""sv, 0},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(Show(Bytes(c.file)));
        const QString path = Path(QStringLiteral("route%1.rte").arg(n++));
        ASSERT_TRUE(WriteBytes(path, Bytes(c.file)));
        rte::MemoryTextPane pane;
        rte::LoadTextFile(pane, path);
        EXPECT_EQ(pane.WholeText(), Bytes(c.text));
        EXPECT_EQ(pane.LineCount(), c.count);
    }
}

// Bytes are no characters here: high bytes and a UTF-8 BOM come back as read.
TEST_F(RouteTextFile, HighBytesAndBomSurviveLoadAndSave)
{
    QByteArray bytes = "\xef\xbb\xbfName|";
    // The counter is an int because an unsigned char would wrap from 0xff to 0 and the loop would
    // not end.
    for (int b = 0x80; b <= 0xff; ++b)
        bytes += char(b);
    // The breaks are CR LF already and there is no NUL, so loading has nothing to change and the
    // saved file can be compared byte for byte.
    bytes += "|\r\n\xe4\xf6\xfc\xdf|\x01\x7f|\r\n";
    const QString source = Path(QStringLiteral("quelle.rte"));
    const QString target = Path(QStringLiteral("ziel.rte"));
    ASSERT_TRUE(WriteBytes(source, bytes));

    rte::LoadTextFile(pane_, source);
    EXPECT_EQ(pane_.LineCount(), 2);
    rte::SaveTextFile(pane_, target);
    EXPECT_EQ(ReadBytes(target), bytes);
}

TEST_F(RouteTextFile, MissingFileNamesThePathAsPassed)
{
    FillPane("alt\r\n");
    // Relative paths resolve inside the temporary folder, where nothing exists.
    const QString previousCurrent = QDir::currentPath();
    // The current folder belongs to the whole process, so it is put back after the loop for the
    // tests that follow.
    ASSERT_TRUE(QDir::setCurrent(dir_.path()));
    // The message must show the path unresolved, with "unter/.." and "./" left in. The "%1" in a
    // file name must come through as text and not be taken for a place to fill in.
    const QString paths[] = {
        Path(QStringLiteral("fehlt.rte")),
        QStringLiteral("unter/../fehlt %1.rte"),
        QStringLiteral("./fehlt.rte"),
    };
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(FailureMessage([&] { rte::LoadTextFile(pane_, path); }), OpenFailureText(path));
        ExpectPaneUntouched("alt\r\n");
    }
    QDir::setCurrent(previousCurrent);
}

// None of these may be read, and none may block: a FIFO without a writer
// would wait forever in a plain open().
TEST_F(RouteTextFile, FolderFifoAndDeviceAreRefusedAtOnce)
{
    const QString fifo = Path(QStringLiteral("fifo.rte"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    const QString folder = Path(QStringLiteral("ordner.rte"));
    ASSERT_TRUE(QDir().mkdir(folder));

    for (const QString& path : {folder, fifo, QStringLiteral("/dev/zero")}) {
        SCOPED_TRACE(path.toStdString());
        // The attempt runs in a child process, which hands its finding back as text; an empty text
        // means that message and pane were both right. The pane is filled inside the child for the
        // same reason: its state is checked there.
        const std::string problem = rte_test::RunInChild([&]() -> std::string {
            FillPane("alt\r\n");
            const QString message = FailureMessage([&] { rte::LoadTextFile(pane_, path); });
            if (message != OpenFailureText(path))
                return "message: " + message.toStdString();
            if (pane_.WholeText() != "alt\r\n" || notices_ != 0)
                return "pane changed";
            return {};
        });
        EXPECT_EQ(problem, "");
    }
}

TEST_F(RouteTextFile, FileOverTwoGibibytesExceedsCapacity)
{
    const QString path = Path(QStringLiteral("riesig.rte"));
    {
        // The block closes the file before it is loaded. 2147483648 bytes is exactly 2 GiB, one
        // more than the largest signed 32-bit number, and is already refused.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(qint64(2147483648))); // sparse: no disk space used
    }
    FillPane("alt\r\n");
    // The file can be opened, so the failure names the capacity and not the path.
    EXPECT_EQ(FailureMessage([&] { rte::LoadTextFile(pane_, path); }), CapacityText());
    ExpectPaneUntouched("alt\r\n");
}

TEST_F(RouteTextFile, FileOverPaneCapacityAfterNormalisingIsRefused)
{
    const QString path = Path(QStringLiteral("route.rte"));
    ASSERT_TRUE(WriteBytes(path, "a\nb\nc")); // 5 bytes in the file, 7 in the pane
    // A capacity of 6 lies between the 5 bytes of the file and the 7 after both LFs have become CR
    // LF. A check of the file size alone would let this file through.
    rte::MemoryTextPane small(6);
    small.AssignText("alt");
    EXPECT_EQ(FailureMessage([&] { rte::LoadTextFile(small, path); }), CapacityText());
    EXPECT_EQ(small.WholeText(), "alt");
    EXPECT_EQ(small.LineCount(), 1);
}

TEST_F(RouteTextFile, SaveWritesThePaneTextExactly)
{
    rte::MemoryTextPane in;
    // The blank line is dropped by the conversion, so two lines are expected in the file, each
    // filled up with further fields and ended by CR LF.
    in.AssignText("x|y|\n\n 1|2|");
    ASSERT_TRUE(rte::ConvertPanes(in, pane_));
    const QString converted = Path(QStringLiteral("konvertiert.rte"));
    // The old contents are longer than the new, so a save that overwrote without cutting the file
    // would leave a tail behind.
    ASSERT_TRUE(WriteBytes(converted, "older and longer contents than the new ones will be\r\n"));
    rte::SaveTextFile(pane_, converted);
    EXPECT_EQ(ReadBytes(converted), "x|y||-|||||||||||-|\r\n 1|2||-|||||||||||-|\r\n");

    // Saving adds no break after a last line that has none.
    FillPane("a|\r\nb|");
    const QString unterminated = Path(QStringLiteral("ohne-umbruch.rte"));
    rte::SaveTextFile(pane_, unterminated);
    EXPECT_EQ(ReadBytes(unterminated), "a|\r\nb|");

    // An empty pane still creates its file, with a size of 0.
    const QString empty = Path(QStringLiteral("leer.rte"));
    rte::MemoryTextPane nothing;
    rte::SaveTextFile(nothing, empty);
    EXPECT_TRUE(QFile::exists(empty));
    EXPECT_EQ(QFile(empty).size(), 0);
}

// The writer takes bytes as they are, NUL and lone LF included, and only
// Commit() replaces the target.
TEST_F(RouteTextFile, WriterReplacesTargetOnlyOnCommit)
{
    const QString path = Path(QStringLiteral("ziel.rte"));
    ASSERT_TRUE(WriteBytes(path, "alt|\r\n"));
    {
        // The writer goes out of scope without Commit(), which must drop the new bytes and leave
        // no second file in the folder.
        rte::RouteFileWriter writer(path);
        writer.Write("neu|\r\n");
    }
    EXPECT_EQ(ReadBytes(path), "alt|\r\n");
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("ziel.rte")});

    {
        rte::RouteFileWriter writer(path);
        // Pieces are joined in the order of the calls and an empty one adds nothing: three bytes,
        // none, then three more give the six expected below.
        writer.Write(Bytes("a\0b"sv));
        writer.Write("");
        writer.Write("\nc\r");
        writer.Commit();
    }
    EXPECT_EQ(ReadBytes(path), Bytes("a\0b\nc\r"sv));
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("ziel.rte")});
}

TEST_F(RouteTextFile, ReaderDeliversFileInPiecesUpToItsSize)
{
    const QString path = Path(QStringLiteral("route.rte"));
    QByteArray bytes;
    // The product is cut to its low 8 bits. As 37 is odd, the 100 values all differ, so a lost,
    // repeated or swapped piece shows up in the comparison.
    for (int i = 0; i < 100; ++i)
        bytes += char(i * 37);
    ASSERT_TRUE(WriteBytes(path, bytes));

    rte::RouteFileReader reader(rte::NativeFileName::FromText(path));
    QByteArray buffer;
    QByteArray got;
    // An empty piece marks the end of the file. Each piece is copied into got before the next
    // call, which is handed the same buffer.
    for (QByteArrayView piece; !(piece = reader.ReadPiece(buffer, 7)).isEmpty();) {
        ASSERT_LE(piece.size(), 7);
        got += piece;
    }
    EXPECT_EQ(got, bytes);

    // A file that shrinks after opening delivers less than its size.
    rte::RouteFileReader shrinking(rte::NativeFileName::FromText(path));
    // The reader was opened on 100 bytes and now finds 10. Coming up short is a read failure, not
    // an early end, so a cut-off route is not taken for a whole one.
    ASSERT_TRUE(QFile::resize(path, 10));
    EXPECT_EQ(FailureMessage([&] { shrinking.ReadPiece(buffer, 100); }),
              QString::fromUtf8("Datei %1 kann nicht gelesen werden").arg(path));
}

// The system reports a size of 0 for these; they are read to their end all
// the same, by the whole-file load and piece by piece.
TEST_F(RouteTextFile, SystemFileWithSizeZeroIsReadToItsEnd)
{
    for (const char* name : {"/proc/version", "/proc/self/status", "/proc/cpuinfo"}) {
        SCOPED_TRACE(name);
        const QString path = QString::fromUtf8(name);
        const QByteArray content = ReadBytes(path);
        ASSERT_GT(content.size(), 0);
        // Confirms what the test rests on: a reader that trusted this size would deliver nothing.
        EXPECT_EQ(QFileInfo(path).size(), 0);

        FillPane("alt\r\n");
        rte::LoadTextFile(pane_, path);
        // Values in these files can change between two reads, so the line count and the first line
        // are compared, not the whole text. The first line is taken without its LF, since the pane
        // holds CR LF there.
        EXPECT_EQ(pane_.LineCount(), content.count('\n')); // every line ends with LF
        EXPECT_TRUE(pane_.WholeText().startsWith(content.left(content.indexOf('\n'))));

        rte::RouteFileReader reader(rte::NativeFileName::FromText(path));
        QByteArray buffer;
        QByteArray got;
        for (QByteArrayView piece; !(piece = reader.ReadPiece(buffer, 100)).isEmpty();)
            got += piece;
        EXPECT_EQ(got.count('\n'), content.count('\n'));
    }
}

TEST_F(RouteTextFile, ReadOnlyTargetIsNotOverwritten)
{
    const QString path = Path(QStringLiteral("schreibgeschuetzt.rte"));
    ASSERT_TRUE(WriteBytes(path, "alt|\r\n"));
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
    FillPane("neu|\r\n");

    // Replacing a file by renaming needs write permission on the folder alone, and the folder here
    // grants it. The refusal therefore has to come from the target's own permissions.
    EXPECT_EQ(FailureMessage([&] { rte::SaveTextFile(pane_, path); }), CreateFailureText(path));
    EXPECT_EQ(ReadBytes(path), "alt|\r\n");
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("schreibgeschuetzt.rte")});
}

TEST_F(RouteTextFile, TargetInMissingFolderOrOnFolderCannotBeCreated)
{
    FillPane("neu|\r\n");
    const QString inMissing = Path(QStringLiteral("fehlt/ziel.rte"));
    // The save does not create missing folders on the way to its target.
    EXPECT_EQ(FailureMessage([&] { rte::SaveTextFile(pane_, inMissing); }), CreateFailureText(inMissing));
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("fehlt"))));

    const QString folder = Path(QStringLiteral("ordner.rte"));
    ASSERT_TRUE(QDir().mkdir(folder));
    // A folder that holds the target's name gives the same message and stays in place.
    EXPECT_EQ(FailureMessage([&] { rte::SaveTextFile(pane_, folder); }), CreateFailureText(folder));
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("ordner.rte")});
}

// The file size limit makes the write fail part-way, for a text a few times
// the limit and one many times it; the old file must survive whole and no
// half-written file may be left behind.
TEST_F(RouteTextFile, FailedWriteKeepsOldTarget)
{
    const QString path = Path(QStringLiteral("ziel.rte"));
    const QByteArray old = "alt|1|\r\nalt|2|\r\n";
    ASSERT_TRUE(WriteBytes(path, old));

    // With the limit of 1024 bytes set below, 400 lines make 3890 bytes, almost four times the
    // limit, and 6000 lines make 64890, about 63 times.
    for (const int lines : {400, 6000}) {
        SCOPED_TRACE(lines);
        // The signal setting and the limit apply to a whole process, and a lowered hard limit
        // cannot normally be raised again, so both are kept to a child.
        const std::string problem = rte_test::RunInChild([&]() -> std::string {
            QByteArray big;
            for (int i = 0; i < lines; ++i)
                big += "neu|" + QByteArray::number(i) + "|\r\n";
            FillPane(big);
            ::signal(SIGXFSZ, SIG_IGN);
            // By default SIGXFSZ ends a process that writes past the limit. With the signal
            // ignored, the write returns an error instead, which the save has to report.
            const rlimit limit{1024, 1024};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
                return "setrlimit failed";
            const QString message = FailureMessage([&] { rte::SaveTextFile(pane_, path); });
            if (message != QStringLiteral("Stream-Write-Fehler"))
                return "message: " + message.toStdString();
            return {};
        });
        EXPECT_EQ(problem, "");
        // Checked after the child has ended, so this is what a failed save leaves on disk.
        EXPECT_EQ(ReadBytes(path), old);
        EXPECT_EQ(Entries(), QStringList{QStringLiteral("ziel.rte")});
    }
}

} // namespace
