/*
 * Runs the converter as a child process, gathers its outcome in a CliResult and builds the lines
 * the tests expect on its standard error. RunCli leaves the process work to rte_test::RunChild,
 * while RunCliWithByteArguments forks by itself and reads the output back from two files. Both
 * turn a failed start into a test failure on the spot, then still return a result, so callers go
 * on to check finished. The failure lines all pass through WithReason and ErrorLine, which set
 * their prefix and punctuation.
 */
#include "cli_process.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace cli_test {

QString KonvertBinary()
{
    return QStringLiteral(RTE_KONVERT_BINARY);
}

QString FixturePath(const QString& name)
{
    return QStringLiteral(RTE_CLI_FIXTURES "/") + name;
}

CliResult RunCli(const CliCall& call)
{
    const CliResult result = rte_test::RunChild(KonvertBinary(), call);
    if (!result.started)
        ADD_FAILURE() << result.problem.toStdString();
    return result;
}

// QProcess takes arguments as text and would encode them, so the child is
// started by hand with its output going to files.
CliResult RunCliWithByteArguments(const QByteArrayList& args, const QString& workingDirectory)
{
    CliResult result;
    QTemporaryDir outputs;
    if (!outputs.isValid()) {
        ADD_FAILURE() << "no temporary folder";
        return result;
    }
    // argv holds bare pointers into these byte arrays, so they need names that live until execv.
    const QByteArray binary = QFile::encodeName(KonvertBinary());
    const QByteArray folder = QFile::encodeName(workingDirectory);
    const QByteArray outName = QFile::encodeName(outputs.filePath(QStringLiteral("out")));
    const QByteArray errName = QFile::encodeName(outputs.filePath(QStringLiteral("err")));
    std::vector<char*> argv{const_cast<char*>(binary.constData())};
    for (const QByteArray& arg : args)
        argv.push_back(const_cast<char*>(arg.constData()));
    argv.push_back(nullptr);

    const pid_t pid = ::fork();
    if (pid == 0) {
        const int in = ::open("/dev/null", O_RDONLY);
        const int out = ::open(outName.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open(errName.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // A failed step ends the child with 127, which the parent sees as a finished run with that
        // exit code. _exit skips destructors, so the child does not remove the folder the parent
        // still reads.
        if (in < 0 || out < 0 || err < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0
            || ::chdir(folder.constData()) != 0)
            ::_exit(127);
        ::alarm(rte_test::kChildHangLimitMs / 1000);
        ::execv(binary.constData(), argv.data());
        ::_exit(127);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) {
        ADD_FAILURE() << "rte-konvert does not start";
        return result;
    }
    result.started = true;
    result.finished = WIFEXITED(status);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = ReadBytes(outputs.filePath(QStringLiteral("out")));
    result.err = ReadBytes(outputs.filePath(QStringLiteral("err")));
    return result;
}

QString ErrorLine(const QString& messageWithPeriod)
{
    return QStringLiteral("rte-konvert: ") + messageWithPeriod;
}

namespace {

// Message "M" with reason "R" gives "rte-konvert: M: R."; an empty reason drops the colon too and
// gives "rte-konvert: M."
QString WithReason(const QString& message, const QString& reason)
{
    return ErrorLine(message + (reason.isEmpty() ? QString() : QStringLiteral(": ") + reason) + u'.');
}

} // namespace

QString OpenFailureLine(const QString& path, const QString& reason)
{
    return WithReason(QString::fromUtf8("Datei %1 kann nicht geöffnet werden").arg(path), reason);
}

QString CreateFailureLine(const QString& path, const QString& reason)
{
    return WithReason(QString::fromUtf8("Datei %1 kann nicht erstellt werden").arg(path), reason);
}

QString WriteFailureLine(const QString& file, const QString& reason)
{
    return WithReason(file + QStringLiteral(": Stream-Write-Fehler"), reason);
}

} // namespace cli_test
