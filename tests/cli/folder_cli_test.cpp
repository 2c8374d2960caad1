// A folder given to rte-konvert with -d or --pruefen stands for its entries
// ending in ".rte" in any case, in name order; an entry that cannot be
// opened fails with its reason instead of being left out. Run as root, the
// entry nobody may read with a second user (nobody) through setpriv.

#include "cli_folder.h"


#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace cli_test;

// Thirteen fields become fifteen: a "-" goes in after the third and another at the end.
const QByteArray kRoute = "a1|b2|c3|d4|e5|f6|g7|h8|i9|j10|k11|l12|m13|\r\n";
const QByteArray kConverted = "a1|b2|c3|-|d4|e5|f6|g7|h8|i9|j10|k11|l12|m13|-|\r\n";

enum class User { Root, Nobody };

// One call and all it must leave behind: lines is compared in order and in full, and so is
// written.
struct FolderCase {
    const char* name;
    friend void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.name; }
    User user;
    std::vector<const char*> args;
    int exitCode;
    std::vector<const char*> lines; // standard error, without "rte-konvert: "
    std::vector<const char*> written; // in Z
};

// The link's target nirgends.rte is never created, so opening the entry fails even for root. The
// entry still counts as one error in each case that converts or checks alt.
const char kDangling[] = "Datei alt/kaputt.rte kann nicht geöffnet werden: Datei oder Ordner nicht vorhanden.";

// Messages follow the name order without regard to case (a.rte, DONAU.RTE, gesperrt.rte), but
// written follows the folder listing, where capitals come first. DONAU.RTE is written with its
// ending in small letters. An empty folder alone gets a notice and exit code 0.
const FolderCase kCases[] = {
    {"IntoTargetFolder", User::Root, {"-d", "Z", "alt"}, 1,
     {kDangling, "3 Dateien umgewandelt, 1 Fehler"}, {"DONAU.rte", "a.rte", "gesperrt.rte"}},
    {"EntryWithoutPermissionFailsWithItsReason", User::Nobody, {"-d", "Z", "alt"}, 1,
     {"Datei alt/gesperrt.rte kann nicht geöffnet werden: Keine Berechtigung.", kDangling,
      "2 Dateien umgewandelt, 2 Fehler"},
     {"DONAU.rte", "a.rte"}},
    {"Checked", User::Root, {"--pruefen", "alt/"}, 1,
     {"alt/a.rte: nichts ginge verloren", "alt/DONAU.RTE: nichts ginge verloren",
      "alt/gesperrt.rte: nichts ginge verloren", kDangling, "3 Dateien geprüft, 1 Fehler"},
     {}},
    {"WithOtherInputs", User::Root, {"-d", "Z", "einzeln.rte", "alt", "leer"}, 1,
     {"Ordner leer enthält keine Routendatei (.rte)", kDangling, "4 Dateien umgewandelt, 1 Fehler"},
     {"DONAU.rte", "a.rte", "einzeln.rte", "gesperrt.rte"}},
    {"EmptyFolder", User::Root, {"-d", "Z", "leer"}, 0, {"Ordner leer enthält keine Routendatei (.rte)"}, {}},
    {"FolderNeedsTargetFolder", User::Root, {"alt"}, 1,
     {"Datei alt kann nicht geöffnet werden: Ist ein Ordner.", "für alle Routen eines Ordners: rte-konvert -d ZIEL ORDNER"},
     {}},
};

class Folder : public CliFolder, public ::testing::WithParamInterface<FolderCase> {
protected:
    // Root means no switch: the child keeps the user of the test process.
    CliResult RunAs(User user, const QStringList& args) const
    {
        if (user == User::Root)
            return Run(args);
        const QStringList asNobody{QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                                   QStringLiteral("--clear-groups"), KonvertBinary()};
        // setpriv is the program here and the converter its argument, so RunCli does not fit.
        // RunChild is called directly and adds no test failure of its own, which lets the test
        // skip when the switch of user does not work.
        return rte_test::RunChild(QStringLiteral("setpriv"), CliCall(asNobody + args).In(Path(QStringLiteral("."))));
    }
};

// Builds the same folders for each case, then compares exit code, messages and the contents of Z.
// The entries of alt cover a plain route, an ending in capitals, an unreadable file, another
// ending, a subfolder and a dangling link.
TEST_P(Folder, StandsForItsRouteFiles)
{
    const FolderCase& c = GetParam();
    if (c.user == User::Nobody && ::geteuid() != 0)
        GTEST_SKIP() << "needs root to run as a second user";
    MakeFolder(QStringLiteral("alt/unter"));
    MakeFolder(QStringLiteral("leer"));
    Put(QStringLiteral("alt/a.rte"), kRoute);
    Put(QStringLiteral("alt/DONAU.RTE"), kRoute);
    Put(QStringLiteral("alt/gesperrt.rte"), kRoute);
    Put(QStringLiteral("alt/notiz.txt"), kRoute);
    // A route one level down: no case expects it, so a folder's subfolders must not be searched.
    Put(QStringLiteral("alt/unter/u.rte"), kRoute);
    Put(QStringLiteral("leer/notiz.txt"), kRoute);
    Put(QStringLiteral("einzeln.rte"), kRoute);
    Link("nirgends.rte", QStringLiteral("alt/kaputt.rte"));
    // Mode 0 stops nobody but not root, so the same file is converted in one case and refused in
    // the other.
    ASSERT_EQ(::chmod(Native(QStringLiteral("alt/gesperrt.rte")).constData(), 0), 0);
    // nobody may enter the folder and write the target folder, but not read gesperrt.rte.
    ASSERT_EQ(::chmod(Native(QStringLiteral(".")).constData(), 0777), 0);
    if (c.user == User::Nobody) {
        // The binary may lie below a folder nobody cannot enter. A harmless call finds that out
        // first, so such a setup skips the case instead of looking like a wrong conversion.
        const CliResult reachable = RunAs(User::Nobody, {QStringLiteral("--version")});
        if (!reachable.finished || reachable.exitCode != 0)
            GTEST_SKIP() << "user nobody cannot run " << KonvertBinary().toStdString();
    }

    QStringList args;
    for (const char* arg : c.args)
        args << QString::fromUtf8(arg);
    const CliResult result = RunAs(c.user, args);
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, c.exitCode) << result.err.toStdString();
    QStringList lines;
    for (const char* line : c.lines)
        lines << QStringLiteral("rte-konvert: ") + QString::fromUtf8(line);
    EXPECT_EQ(result.ErrLines(), lines);
    EXPECT_EQ(result.out, QByteArray());
    QStringList written;
    for (const char* name : c.written) {
        written << QString::fromUtf8(name);
        EXPECT_EQ(Get(QStringLiteral("Z/") + QString::fromUtf8(name)), kConverted) << name;
    }
    // The full listing also proves that notiz.txt, u.rte and the failed entries left nothing in Z,
    // not even a temporary file.
    EXPECT_EQ(Entries(QStringLiteral("Z")), written);
}

INSTANTIATE_TEST_SUITE_P(Cli, Folder, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
