// A run over thousands of files ended by a real signal: it leaves no
// temporary file behind, ends with the signal's own status, and every file
// it already wrote is complete.

#include "cli_folder.h"
#include "fault_shim/fault_injection.h"
#include "support/child_process.h"
#include "support/sample_route.h"

#include <QDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

using namespace cli_test;

using rte_test::kConverted;
using rte_test::kRoute;
constexpr int kFiles = 3000;

enum class Temporaries { Named, Unnamed };

struct InterruptCase {
    const char* name;
    friend void PrintTo(const InterruptCase& c, std::ostream* os) { *os << c.name; }
    int signal;
    Temporaries temporaries;
};

// Named temporary files are what a file system without O_TMPFILE (FAT)
// gets; the fault shim refuses O_TMPFILE here to make them so, and fails
// nothing else. Unnamed ones survive not even SIGKILL.
const InterruptCase kCases[] = {
    {"InterruptNamed", SIGINT, Temporaries::Named},
    {"TerminateNamed", SIGTERM, Temporaries::Named},
    {"HangUpNamed", SIGHUP, Temporaries::Named},
    {"BrokenPipeNamed", SIGPIPE, Temporaries::Named},
    {"InterruptUnnamed", SIGINT, Temporaries::Unnamed},
    {"KillUnnamed", SIGKILL, Temporaries::Unnamed},
};

bool OffersUnnamedFiles(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_RDWR, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

class Interrupt : public CliFolder, public ::testing::WithParamInterface<InterruptCase> {};

TEST_P(Interrupt, LeavesNoTemporaryFileAndOnlyCompleteTargets)
{
    const InterruptCase& c = GetParam();
    if (c.temporaries == Temporaries::Unnamed && !OffersUnnamedFiles(Path(QStringLiteral("."))))
        GTEST_SKIP() << "the file system of " << Path(QString()).toStdString() << " has no O_TMPFILE";
    MakeFolder(QStringLiteral("in"));
    QStringList args {QStringLiteral("-q"), QStringLiteral("-d"), QStringLiteral("out")};
    for (int i = 0; i < kFiles; ++i) {
        const QString input = QStringLiteral("in/Tour%1.rte").arg(i, 4, 10, QLatin1Char('0'));
        Put(input, kRoute);
        args << input;
    }
    // Held by the fault shim at a write once a tenth of the files is
    // written: mid-run, with more on the way, however fast the machine.
    const QString resume = Path(QStringLiteral("weiter"));
    QProcessEnvironment env = fault_test::PauseEnvironment({"write", kFiles / 10}, resume);
    if (c.temporaries == Temporaries::Unnamed)
        env.remove(QStringLiteral("RTE_FAULT_NO_TMPFILE"));

    rte_test::SignalledChild run(KonvertBinary(), args, Path(QStringLiteral(".")), env);
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(fault_test::ReachedPause(resume, [&] { return !run.Running(); })) << "the run ended before the signal";
    run.Send(c.signal);
    EXPECT_EQ(run.EndingSignal(), c.signal);

    const QStringList written = Entries(QStringLiteral("out"));
    EXPECT_LT(written.size(), kFiles) << "the run was not interrupted";
    for (const QString& name : written) {
        EXPECT_FALSE(name.startsWith(u'.')) << "temporary file left: " << name.toStdString();
        EXPECT_EQ(Get(QStringLiteral("out/") + name), kConverted) << name.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Cli, Interrupt, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
