// Text that never reaches the conversion: everything from the first NUL on,
// and a UTF-16 file, of which only a byte or two come before the first NUL.
// Each is a loss like the others: warned about, failing --streng, counted
// by --pruefen.

#include "cli_process.h"
#include "support/nul_route.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace cli_test;

using rte_test::NulAfterTenLines;

// Two fields filled, the other eleven empty: a result line has 15 fields, with "-" as the 4th and
// the 15th. For i = 1 it is "x1|y||-|||||||||||-|".
QByteArray TenLinesConverted()
{
    QByteArray bytes;
    for (int i = 1; i <= 10; ++i)
        bytes += "x" + QByteArray::number(i) + "|y||-|||||||||||-|\r\n";
    return bytes;
}

const char* const kUtf16 =
    "Datei ist UTF-16-kodiert \xe2\x80\x93 bitte zuerst als Windows-1252 (ANSI) speichern";

// The friend PrintTo makes GoogleTest name a failing case by its name instead of dumping every
// member with its raw bytes.
struct CutCase {
    std::string name;
    friend void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }
    QByteArray bytes;
    bool fromStdin;         // through a pipe
    QByteArray out;         // on standard output without --streng
    QStringList warnings;   // after "rte-konvert: <name>: "
};

std::vector<CutCase> Cases()
{
    using namespace std::string_literals;
    // Inputs holding a NUL are given with their length, as a plain literal would end at the first
    // one. The discarded bytes include the NUL itself: "c|d\0rest|\r\n" loses 8. What stands
    // before the NUL is still converted, so little endian "V\0" leaves a line "V" without "|" and
    // gives one empty point, while big endian starts with the NUL and gives nothing. The UTF-16
    // hint stands alone, in place of the warnings about the NUL and the missing "|".
    return {
        {"NulAfterTenLines", NulAfterTenLines(), false, TenLinesConverted(),
         {QStringLiteral("Text ab dem NUL-Byte in Zeile 11 verworfen (12.871 Bytes)")}},
        {"NulAfterTenLinesFromPipe", NulAfterTenLines(), true, TenLinesConverted(),
         {QStringLiteral("Text ab dem NUL-Byte in Zeile 11 verworfen (12.871 Bytes)")}},
        {"NulInsideALine", QByteArray("a|b|\r\nc|d\0rest|\r\n", 17), false, "a|b||-|||||||||||-|\r\nc|||-|||||||||||-|\r\n",
         {QStringLiteral("Text ab dem NUL-Byte in Zeile 2 verworfen (8 Bytes)"),
          QString::fromUtf8("1 Zeile um den Text nach dem letzten \xe2\x80\x9e|\xe2\x80\x9c gek\xc3\xbcrzt (Zeile 2)")}},
        {"NulAsLastByte", QByteArray("a|b|\r\n\0", 7), false, "a|b||-|||||||||||-|\r\n",
         {QStringLiteral("Text ab dem NUL-Byte in Zeile 2 verworfen (1 Byte)")}},
        {"Utf16LittleEndian", QByteArray("V\0e\0l\0k\0o\0|\0A\0|\0\r\0\n\0", 20), false, "|||-|||||||||||-|\r\n",
         {QString::fromUtf8(kUtf16)}},
        {"Utf16BigEndianFromPipe", QByteArray("\0V\0e\0l\0k\0o\0|\0A\0|\0\r\0\n", 20), true, {},
         {QString::fromUtf8(kUtf16)}},
        {"Utf16LittleEndianWithMark", QByteArray("\xff\xfeV\0|\0", 6), false, "|||-|||||||||||-|\r\n",
         {QString::fromUtf8(kUtf16)}},
        {"Utf16BigEndianWithMark", QByteArray("\xfe\xff\0V\0|", 6), false, "|||-|||||||||||-|\r\n",
         {QString::fromUtf8(kUtf16)}},
    };
}

class TextCut : public ::testing::TestWithParam<CutCase> {};

// Every case runs in four modes. Warnings alone leave the exit code at 0, --streng turns them into
// 1 and --pruefen into 3, both without output, and -q drops the warnings but keeps the output.
TEST_P(TextCut, IsALossForWarningsStrictAndCheck)
{
    const CutCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    WriteBytes(dir.filePath(QStringLiteral("cut.rte")), c.bytes);
    // "-" makes the program read the pipe; its messages then speak of "Standardeingabe" instead of
    // a file name.
    const QString input = c.fromStdin ? QStringLiteral("-") : QStringLiteral("cut.rte");
    const QString shown = c.fromStdin ? QStringLiteral("Standardeingabe") : input;
    QStringList warned;
    for (const QString& warning : c.warnings)
        warned << QStringLiteral("rte-konvert: %1: %2").arg(shown, warning);

    const struct {
        const char* option;
        int exitCode;
        QStringList err;
        QByteArray out;
    } modes[] = {
        {nullptr, 0, warned, c.out},
        {"--streng", 1, warned + QStringList{QStringLiteral("rte-konvert: %1: wegen --streng nicht umgewandelt.").arg(shown)}, {}},
        {"--pruefen", 3, warned, {}},
        {"-q", 0, {}, c.out},
    };
    for (const auto& mode : modes) {
        SCOPED_TRACE(mode.option ? mode.option : "(plain)");
        QStringList args{input};
        if (mode.option)
            args.prepend(QString::fromLatin1(mode.option));
        // Run inside the temporary directory, so that the bare name "cut.rte" is found and is also
        // what the messages show.
        CliCall call = CliCall(args).In(dir.path());
        if (c.fromStdin)
            call.Stdin(c.bytes);
        const CliResult result = RunCli(call);
        // Exit code and output mean something only if the process came to its end.
        ASSERT_TRUE(result.finished);
        EXPECT_EQ(result.exitCode, mode.exitCode);
        EXPECT_EQ(result.ErrLines(), mode.err);
        EXPECT_EQ(result.out, mode.out);
    }
}

INSTANTIATE_TEST_SUITE_P(Cli, TextCut, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

} // namespace
