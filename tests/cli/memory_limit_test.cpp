// rte-konvert under a memory limit (ulimit -v): lines far longer than the
// memory left convert, as only the field being read is held; a field that
// does not fit fails its own file with the capacity message, and the run
// goes on with the next file.

#include "cli_process.h"
#include "support/address_sanitizer.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace cli_test;

constexpr long long kMiB = 1 << 20;
// About twice what the program needs for a short file (some 55 MB of
// address space with Qt loaded), far below the long line.
constexpr long long kLimit = 120 * kMiB;

// head, then fill bytes of 'x', then tail, written piece by piece.
void WriteLongLine(const QString& path, const QByteArray& head, long long fill, const QByteArray& tail)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(head), head.size());
    const QByteArray piece(kMiB, 'x');
    for (long long left = fill; left > 0; left -= piece.size())
        ASSERT_EQ(file.write(piece.constData(), std::min<long long>(left, piece.size())), std::min<long long>(left, piece.size()));
    ASSERT_EQ(file.write(tail), tail.size());
}

const QByteArray kLongTailHead = "a|b|c|d|e|f|g|h|i|j|k|l|m|";
const QByteArray kLongTailConverted = "a|b|c|-|d|e|f|g|h|i|j|k|l|m|-|\r\nn|||-|||||||||||-|\r\n";

class MemoryLimit : public rte_test::FolderTest {
protected:
    void SetUp() override
    {
        if (UnderAddressSanitizer())
            GTEST_SKIP() << "AddressSanitizer reserves far more address space than the limit";
        FolderTest::SetUp();
        // 150 MiB after the 13th "|": more than the limit, and none of it output.
        WriteLongLine(Path("lang-hinten.rte"), kLongTailHead, 150 * kMiB, "|\r\nn|\r\n");
    }
};

TEST_F(MemoryLimit, LineLongerThanTheMemoryLeftConverts)
{
    const struct {
        const char* name;
        QStringList args;
        bool fromStdin;
    } cases[] = {
        {"FromFile", {QStringLiteral("-q"), QStringLiteral("-o"), QStringLiteral("ziel.rte"), QStringLiteral("lang-hinten.rte")}, false},
        {"FromStandardInput", {QStringLiteral("-q"), QStringLiteral("-o"), QStringLiteral("ziel.rte"), QStringLiteral("-")}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(Path("ziel.rte"));
        CliCall call = CliCall(c.args).In(dir_.path()).AddressSpaceLimit(kLimit);
        if (c.fromStdin)
            call.StdinFrom(Path("lang-hinten.rte"));
        const CliResult result = RunCli(call);
        ASSERT_TRUE(result.finished);
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.err, QByteArray());
        EXPECT_EQ(ReadBytes(Path("ziel.rte")), kLongTailConverted);
    }
}

TEST_F(MemoryLimit, FieldThatDoesNotFitFailsOnlyItsFile)
{
    // A second field of 100 MiB must be held whole until its "|".
    WriteLongLine(Path("langes-feld.rte"), "a|", 100 * kMiB, "|\r\n");
    ASSERT_TRUE(WriteBytes(Path("kurz.rte"), "Start|48.1|11.5|\r\n"));

    const CliResult result = RunCli(CliCall({QStringLiteral("-q"), QStringLiteral("-d"), QStringLiteral("Z"), QStringLiteral("langes-feld.rte"),
                                             QStringLiteral("lang-hinten.rte"), QStringLiteral("kurz.rte")})
                                        .In(dir_.path())
                                        .AddressSpaceLimit(kLimit));
    ASSERT_TRUE(result.finished) << result.err.toStdString();
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.ErrLines(),
              QStringList{ErrorLine(QString::fromUtf8("langes-feld.rte: Text überschreitet Memo-Kapazität."))});
    EXPECT_EQ(FolderEntries(Path("Z")), QStringList({QStringLiteral("kurz.rte"), QStringLiteral("lang-hinten.rte")}));
    EXPECT_EQ(ReadBytes(Path("Z/lang-hinten.rte")), kLongTailConverted);
    EXPECT_EQ(ReadBytes(Path("Z/kurz.rte")), "Start|48.1|11.5|-|||||||||||-|\r\n");
}

} // namespace
