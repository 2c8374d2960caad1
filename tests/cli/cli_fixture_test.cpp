// Each fixture fixtures/NAME.rte converts to exactly fixtures/NAME.expected,
// whichever way the bytes go in and out.

#include "cli_process.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace cli_test;

// Every fixture in the folder, by name without ".rte", in name order: a new
// pair runs without being listed anywhere (fixtures/README.md tells what
// each shows).
std::vector<std::string> FixtureNames()
{
    std::vector<std::string> names;
    const QDir folder(FixturePath(QString()));
    // chopped(4) takes off the four characters of ".rte", so "abc.rte" gives "abc".
    for (const QString& file : folder.entryList({QStringLiteral("*.rte")}, QDir::Files, QDir::Name))
        names.push_back(file.chopped(4).toStdString());
    return names;
}

// Read from the folder during static initialisation, because GoogleTest needs the parameter values
// when it registers the tests, before the first one runs.
const std::vector<std::string> kFixtures = FixtureNames();

enum class Way {
    FileToFile,       // -o AUSGABE EINGABE
    FileToStdout,     // EINGABE
    FileToDash,       // -o - EINGABE
    StdinToStdout,    // -
    StdinToFile,      // -o AUSGABE -
};

const char* WayName(Way way)
{
    // There is no default, so compilers can warn when a new Way lacks its case. The "?" below
    // would be refused by GoogleTest as part of a test name.
    switch (way) {
    case Way::FileToFile: return "FileToFile";
    case Way::FileToStdout: return "FileToStdout";
    case Way::FileToDash: return "FileToDash";
    case Way::StdinToStdout: return "StdinToStdout";
    case Way::StdinToFile: return "StdinToFile";
    }
    return "?";
}

class Fixture : public ::testing::TestWithParam<std::tuple<std::string, Way>> {};

// The folder holds pairs only, and enough of them: none is lost to a typo.
TEST(FixtureFiles, EachInputHasItsExpectedBytes)
{
    const QDir folder(FixturePath(QString()));
    QStringList inputs = folder.entryList({QStringLiteral("*.rte")}, QDir::Files, QDir::Name);
    QStringList expected = folder.entryList({QStringLiteral("*.expected")}, QDir::Files, QDir::Name);
    inputs.replaceInStrings(QStringLiteral(".rte"), QString());
    expected.replaceInStrings(QStringLiteral(".expected"), QString());
    // Both lists are sorted and stripped of their endings, so an input without its .expected file,
    // or the reverse, makes them differ.
    EXPECT_EQ(inputs, expected);
    // Two empty lists would be equal as well; the lower bound catches a wrong or empty folder.
    EXPECT_GE(inputs.size(), 15);
}

// Runs one fixture in one way. The expected bytes are the same for all five ways, so a difference
// points to how the bytes were read or written.
TEST_P(Fixture, ConvertsToExpectedBytes)
{
    const auto [name, way] = GetParam();
    const QString input = FixturePath(QString::fromStdString(name) + QStringLiteral(".rte"));
    const QByteArray expected = ReadBytes(FixturePath(QString::fromStdString(name) + QStringLiteral(".expected")));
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
    // With -q a successful run must print nothing, which is why standard error can be compared
    // with an empty array below.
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
        // The target must be the only entry: a temporary file left beside it would fail here.
        EXPECT_EQ(FolderEntries(dir.path()), QStringList{QStringLiteral("ziel.rte")});
    } else {
        EXPECT_EQ(result.out, expected);
        // The output path was not passed to the program in these ways, so the folder must stay
        // empty.
        EXPECT_EQ(FolderEntries(dir.path()), QStringList());
    }
}

// Combine crosses each fixture with each way: 15 fixtures would give 75 tests.
INSTANTIATE_TEST_SUITE_P(Cli, Fixture,
                         ::testing::Combine(::testing::ValuesIn(kFixtures),
                                            ::testing::Values(Way::FileToFile, Way::FileToStdout, Way::FileToDash,
                                                              Way::StdinToStdout, Way::StdinToFile)),
                         [](const auto& info) {
                             // A fixture "abc" run as FileToDash is named "abc_FileToDash".
                             // Fixture file names may therefore hold only letters, digits and
                             // underscores before the ending, or GoogleTest rejects the test name.
                             return std::get<0>(info.param) + "_" + WayName(std::get<1>(info.param));
                         });

// All fixtures in one run with -d: every input lands under its own name.
TEST(FixtureFolder, ConvertsEveryInputIntoTheTargetFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QStringList args{QStringLiteral("-q"), QStringLiteral("-d"), dir.path()};
    QStringList names;
    for (const std::string& name : kFixtures) {
        args << FixturePath(QString::fromStdString(name) + QStringLiteral(".rte"));
        names << QString::fromStdString(name) + QStringLiteral(".rte");
    }
    // Only the expected names are sorted for the comparison; the arguments keep their order.
    names.sort();

    const CliResult result = RunCli(args);
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, QByteArray());
    // -q has to silence the summary of a run over many files, too.
    EXPECT_EQ(result.err, QByteArray());
    EXPECT_EQ(FolderEntries(dir.path()), names);
    for (const std::string& name : kFixtures) {
        // The same .expected files serve as for single calls, so a run over many files must give
        // the same bytes as converting each alone.
        EXPECT_EQ(ReadBytes(dir.filePath(QString::fromStdString(name) + QStringLiteral(".rte"))),
                  ReadBytes(FixturePath(QString::fromStdString(name) + QStringLiteral(".expected"))))
            << name;
    }
}

} // namespace
