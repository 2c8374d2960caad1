#include "cli_process.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace cli_test {

namespace {

// Only a safety net against a hanging child, never a measure of speed.
constexpr int kHangLimitMs = 120000;

} // namespace

QStringList CliResult::ErrLines() const
{
    QString text = QString::fromUtf8(err);
    if (text.endsWith(u'\n'))
        text.chop(1);
    if (text.isEmpty())
        return {};
    return text.split(u'\n');
}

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
    QProcess process;
    if (!call.workingDirectory.isEmpty())
        process.setWorkingDirectory(call.workingDirectory);
    if (!call.stdoutFile.isEmpty())
        process.setStandardOutputFile(call.stdoutFile);
    if (!call.stdinFile.isEmpty())
        process.setStandardInputFile(call.stdinFile);
    else if (!call.input)
        process.setStandardInputFile(QProcess::nullDevice());
    if (call.fileSizeLimit >= 0) {
        const rlim_t limit = rlim_t(call.fileSizeLimit);
        // Runs in the child before exec: a write past the limit then fails
        // with EFBIG instead of killing the program.
        process.setChildProcessModifier([limit] {
            const rlimit fsize{limit, limit};
            ::setrlimit(RLIMIT_FSIZE, &fsize);
            ::signal(SIGXFSZ, SIG_IGN);
        });
    }

    process.start(KonvertBinary(), call.args);
    CliResult result;
    if (!process.waitForStarted()) {
        ADD_FAILURE() << "rte-konvert startet nicht: " << process.errorString().toStdString();
        return result;
    }
    if (call.input) {
        process.write(*call.input);
        process.closeWriteChannel();
    }
    if (!process.waitForFinished(kHangLimitMs)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << "rte-konvert endet nicht: " << call.args.join(u' ').toStdString();
    }
    result.finished = process.exitStatus() == QProcess::NormalExit;
    result.exitCode = process.exitCode();
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "kann nicht lesen: " << path.toStdString();
        return {};
    }
    return file.readAll();
}

void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        ADD_FAILURE() << "kann nicht schreiben: " << path.toStdString();
}

QStringList FolderEntries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                  QDir::Name);
}

QString ErrorLine(const QString& messageWithPeriod)
{
    return QStringLiteral("rte-konvert: ") + messageWithPeriod;
}

QString OpenFailureLine(const QString& path)
{
    return ErrorLine(QString::fromUtf8("Datei %1 kann nicht geöffnet werden.").arg(path));
}

QString CreateFailureLine(const QString& path)
{
    return ErrorLine(QString::fromUtf8("Datei %1 kann nicht erstellt werden.").arg(path));
}

} // namespace cli_test
