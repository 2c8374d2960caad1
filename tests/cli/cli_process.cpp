#include "cli_process.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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
        process.setStandardOutputFile(call.stdoutFile, call.stdoutAppend ? QIODevice::Append : QIODevice::Truncate);
    if (!call.stdinFile.isEmpty())
        process.setStandardInputFile(call.stdinFile);
    else if (!call.input)
        process.setStandardInputFile(QProcess::nullDevice());
    if (call.fileSizeLimit >= 0 || call.descriptorLimit >= 0 || call.addressSpaceLimit >= 0 || !call.closed.isEmpty()) {
        const long long fileSize = call.fileSizeLimit;
        const long long descriptors = call.descriptorLimit;
        const long long addressSpace = call.addressSpaceLimit;
        const QList<int> closed = call.closed;
        // Runs in the child before exec.
        process.setChildProcessModifier([fileSize, descriptors, addressSpace, closed] {
            for (int fd : closed)
                ::close(fd);
            if (fileSize >= 0) {
                const rlimit fsize{rlim_t(fileSize), rlim_t(fileSize)};
                ::setrlimit(RLIMIT_FSIZE, &fsize);
                // The default action ends the program: it must ignore the
                // signal itself to report the failed write.
                ::signal(SIGXFSZ, SIG_DFL);
            }
            if (descriptors >= 0) {
                const rlimit files{rlim_t(descriptors), rlim_t(descriptors)};
                ::setrlimit(RLIMIT_NOFILE, &files);
            }
            if (addressSpace >= 0) {
                const rlimit as{rlim_t(addressSpace), rlim_t(addressSpace)};
                ::setrlimit(RLIMIT_AS, &as);
            }
        });
    }
    if (call.environment)
        process.setProcessEnvironment(*call.environment);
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

// QProcess takes arguments as text and would encode them, so the child is
// started by hand with its output going to files.
CliResult RunCliWithByteArguments(const QByteArrayList& args, const QString& workingDirectory)
{
    CliResult result;
    QTemporaryDir outputs;
    if (!outputs.isValid()) {
        ADD_FAILURE() << "kein temporärer Ordner";
        return result;
    }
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
        if (in < 0 || out < 0 || err < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0
            || ::chdir(folder.constData()) != 0)
            ::_exit(127);
        ::alarm(kHangLimitMs / 1000);
        ::execv(binary.constData(), argv.data());
        ::_exit(127);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) {
        ADD_FAILURE() << "rte-konvert startet nicht";
        return result;
    }
    result.finished = WIFEXITED(status);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = ReadBytes(outputs.filePath(QStringLiteral("out")));
    result.err = ReadBytes(outputs.filePath(QStringLiteral("err")));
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

namespace {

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
