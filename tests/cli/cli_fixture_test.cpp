// Each fixture fixtures/NAME.rte converts to exactly fixtures/NAME.expected,
// whichever way the bytes go in and out.

#include "cli_process.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <tuple>

namespace {

using namespace cli_test;

const char* const kFixtures[] = {
    "example",               // skipped and kept blank lines side by side
    "breaks_crlf",
    "breaks_lone_cr",
    "breaks_lone_lf",
    "breaks_lf_cr",          // LF CR is two breaks: the CR does not start a line
    "breaks_cr_cr_lf",       // CR CR LF is two breaks
    "breaks_mixed_no_final", // last line without a break is converted too
    "nul",                   // text ends at the first NUL
    "nul_first",
    "high_bytes",            // 0x80-0xFF pass unchanged, also as first byte
    "bom",                   // a UTF-8 BOM is just bytes
    "skipped_lines",         // "", " ", control first; "  ", " \t" and DEL are kept
    "fields",                // too few "|", exactly 13, more than 13
    "empty",
    "only_skipped",
};

enum class Way {
    FileToFile,       // -o AUSGABE EINGABE
    FileToStdout,     // EINGABE
    FileToDash,       // -o - EINGABE
    StdinToStdout,    // -
    StdinToFile,      // -o AUSGABE -
};

const char* WayName(Way way)
{
    switch (way) {
    case Way::FileToFile: return "FileToFile";
    case Way::FileToStdout: return "FileToStdout";
    case Way::FileToDash: return "FileToDash";
    case Way::StdinToStdout: return "StdinToStdout";
    case Way::StdinToFile: return "StdinToFile";
    }
    return "?";
}

class Fixture : public ::testing::TestWithParam<std::tuple<const char*, Way>> {};

TEST_P(Fixture, ConvertsToExpectedBytes)
{
    const auto [name, way] = GetParam();
    const QString input = FixturePath(QString::fromLatin1(name) + QStringLiteral(".rte"));
    const QByteArray expected = ReadBytes(FixturePath(QString::fromLatin1(name) + QStringLiteral(".expected")));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString output = dir.filePath(QStringLiteral("ziel.rte"));

    QStringList args;
    switch (way) {
    case Way::FileToFile: args = {QStringLiteral("-o"), output, input}; break;
    case Way::FileToStdout: args = {input}; break;
    case Way::FileToDash: args = {QStringLiteral("-o"), QStringLiteral("-"), input}; break;
    case Way::StdinToStdout: args = {QStringLiteral("-")}; break;
    case Way::StdinToFile: args = {QStringLiteral("-o"), output, QStringLiteral("-")}; break;
    }
    args.prepend(QStringLiteral("-q")); // the warnings have tests of their own
    CliCall call(args);
    if (way == Way::StdinToStdout || way == Way::StdinToFile)
        call.Stdin(ReadBytes(input));

    const CliResult result = RunCli(call);
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, QByteArray());
    if (way == Way::FileToFile || way == Way::StdinToFile) {
        EXPECT_EQ(result.out, QByteArray());
        EXPECT_EQ(ReadBytes(output), expected);
        EXPECT_EQ(FolderEntries(dir.path()), QStringList{QStringLiteral("ziel.rte")});
    } else {
        EXPECT_EQ(result.out, expected);
        EXPECT_EQ(FolderEntries(dir.path()), QStringList());
    }
}

INSTANTIATE_TEST_SUITE_P(Cli, Fixture,
                         ::testing::Combine(::testing::ValuesIn(kFixtures),
                                            ::testing::Values(Way::FileToFile, Way::FileToStdout, Way::FileToDash,
                                                              Way::StdinToStdout, Way::StdinToFile)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param)) + "_" + WayName(std::get<1>(info.param));
                         });

// All fixtures in one run with -d: every input lands under its own name.
TEST(FixtureFolder, ConvertsEveryInputIntoTheTargetFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QStringList args{QStringLiteral("-q"), QStringLiteral("-d"), dir.path()};
    QStringList names;
    for (const char* name : kFixtures) {
        args << FixturePath(QString::fromLatin1(name) + QStringLiteral(".rte"));
        names << QString::fromLatin1(name) + QStringLiteral(".rte");
    }
    names.sort();

    const CliResult result = RunCli(args);
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, QByteArray());
    EXPECT_EQ(result.err, QByteArray());
    EXPECT_EQ(FolderEntries(dir.path()), names);
    for (const char* name : kFixtures) {
        EXPECT_EQ(ReadBytes(dir.filePath(QString::fromLatin1(name) + QStringLiteral(".rte"))),
                  ReadBytes(FixturePath(QString::fromLatin1(name) + QStringLiteral(".expected"))))
            << name;
    }
}

} // namespace
