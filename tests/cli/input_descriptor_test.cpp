// An input too large to hold while it is decided whether it is converted
// already is read a second time through the descriptor opened once: a file
// put under its name in between is never read, nor written out unconverted.

#include "cli_folder.h"
#include "fault_shim/fault_injection.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using namespace cli_test;

// Over the 4 MiB held while deciding: read twice.
const QByteArray kInLayout = QByteArray("a|b|c|-|d|e|f|g|h|i|j|k|l|m|-|\r\n").repeated(150000);
const QByteArray kOldLayout = "Start|48.1|11.5|Weg|\r\n";

class InputDescriptor : public CliFolder {};

TEST_F(InputDescriptor, SecondReadIsOfTheFileOpened)
{
    MakeFolder(QStringLiteral("in"));
    Put(QStringLiteral("in/gross.rte"), kInLayout);
    Put(QStringLiteral("in/anders.rte"), kOldLayout);
    const QString go = Path(QStringLiteral("weiter"));
    // Held just after opening (QFile asks where the file stands): the name
    // leads to another file during both reads.
    rte_test::RunningChild run(KonvertBinary(),
                               CliCall({QStringLiteral("-o"), QStringLiteral("aus.rte"), QStringLiteral("in/gross.rte")})
                                   .In(Path(QStringLiteral(".")))
                                   .Environment(fault_test::PauseEnvironment({"lseek", 0, "in/gross.rte"}, go)));
    ASSERT_TRUE(fault_test::ReachedPause(go, [&] { return run.Ended(); })) << "never opened";
    ASSERT_EQ(::rename(Native(QStringLiteral("in/anders.rte")).constData(), Native(QStringLiteral("in/gross.rte")).constData()), 0);
    QFile(go).open(QIODevice::WriteOnly);
    const CliResult result = run.Finish();
    ASSERT_TRUE(result.finished);

    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.ErrLines(),
              QStringList{QStringLiteral("rte-konvert: in/gross.rte: schon im Format Velko|4.2 – unverändert übernommen")});
    EXPECT_TRUE(Get(QStringLiteral("aus.rte")) == kInLayout);
}

} // namespace
