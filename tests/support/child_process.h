#pragma once

// A program run by a GoogleTest case as a real child process, and what it
// did: one runner for whatever the tests start (rte-konvert, a probe, the
// window's command line, mkfs, a shell).

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <csignal>
#include <initializer_list>
#include <optional>
#include <utility>

#include <sys/resource.h>
#include <unistd.h>

namespace rte_test {

// Only a safety net against a hanging child, never a measure of speed.
inline constexpr int kChildHangLimitMs = 120000;

// One call: ChildCall(args).In(folder).Stdin(bytes)...
struct ChildCall {
    explicit ChildCall(QStringList arguments) : args(std::move(arguments)) {}
    ChildCall& In(const QString& folder) { workingDirectory = folder; return *this; }
    ChildCall& Stdin(const QByteArray& bytes) { input = bytes; return *this; }
    ChildCall& StdinFrom(const QString& file) { stdinFile = file; return *this; }
    ChildCall& StdoutTo(const QString& file) { stdoutFile = file; return *this; }
    ChildCall& StdoutAppendTo(const QString& file) { stdoutFile = file; stdoutAppend = true; return *this; }
    ChildCall& FileSizeLimit(long long bytes) { fileSizeLimit = bytes; return *this; }
    ChildCall& AddressSpaceLimit(long long bytes) { addressSpaceLimit = bytes; return *this; }
    ChildCall& Environment(const QProcessEnvironment& env) { environment = env; return *this; }
    ChildCall& DescriptorLimit(long long count) { descriptorLimit = count; return *this; }
    // Standard streams the program starts without, as after ">&-".
    ChildCall& Closed(std::initializer_list<int> descriptors) { closed = descriptors; return *this; }
    ChildCall& HangLimit(int milliseconds) { hangLimitMs = milliseconds; return *this; }

    QStringList args;
    QString workingDirectory;          // empty: the test's own
    std::optional<QByteArray> input;   // bytes on standard input; none: empty
    QString stdinFile;                 // standard input redirected from this file
    QString stdoutFile;                // e.g. "/dev/full"; empty: captured
    bool stdoutAppend = false;         // ">>" instead of ">"
    long long fileSizeLimit = -1;      // RLIMIT_FSIZE of the child; SIGXFSZ as by default
    long long addressSpaceLimit = -1;  // RLIMIT_AS of the child (ulimit -v)
    std::optional<QProcessEnvironment> environment; // none: the test's own
    long long descriptorLimit = -1;    // RLIMIT_NOFILE of the child, soft and hard
    QList<int> closed;                 // of 0, 1, 2
    int hangLimitMs = kChildHangLimitMs;
};

struct ChildResult {
    bool started = false;
    bool finished = false; // ended by itself, not crashed or killed
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
    QString problem; // why it did not start; empty when it did

    bool Succeeded() const { return finished && exitCode == 0; }

    // Standard error as lines, without their line breaks.
    QStringList ErrLines() const
    {
        QString text = QString::fromUtf8(err);
        if (text.endsWith(u'\n'))
            text.chop(1);
        if (text.isEmpty())
            return {};
        return text.split(u'\n');
    }
};

// A child that does not end within its hang limit is killed and fails the
// test; one that cannot start is only told in problem, for optional tools.
inline ChildResult RunChild(const QString& program, const ChildCall& call)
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
    process.start(program, call.args);
    ChildResult result;
    if (!process.waitForStarted()) {
        result.problem = program + QStringLiteral(" does not start: ") + process.errorString();
        return result;
    }
    result.started = true;
    if (call.input) {
        process.write(*call.input);
        process.closeWriteChannel();
    }
    if (!process.waitForFinished(call.hangLimitMs)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << program.toStdString() << " does not end: " << call.args.join(u' ').toStdString();
    }
    result.finished = process.exitStatus() == QProcess::NormalExit;
    result.exitCode = process.exitCode();
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

// Empty when the program ran and succeeded, else what went wrong.
inline QString FailureOfChild(const QString& program, const ChildResult& result)
{
    if (!result.started)
        return result.problem;
    if (!result.finished)
        return program + QStringLiteral(" did not end normally");
    if (result.exitCode != 0)
        return program + QStringLiteral(": ") + QString::fromLocal8Bit(result.err).trimmed();
    return {};
}

} // namespace rte_test
