#pragma once

// A program run by a GoogleTest case as a real child process, and what it
// did: one runner for whatever the tests start (rte-konvert, a probe, the
// window's command line, mkfs, a shell), one for a child the test ends with a
// real signal, and a check of the test's own run in a forked child.

#include <QByteArray>
#include <QDeadlineTimer>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QThread>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <exception>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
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

// A child started and left running while the test acts on it, e.g. one the
// fault shim holds at a call until the test lets it go on. Finish() waits
// for its end: a child that does not end within its hang limit is killed and
// fails the test; one that cannot start is only told in problem, for
// optional tools.
class RunningChild {
public:
    RunningChild(const QString& program, const ChildCall& call) : program_(program), call_(call)
    {
        if (!call.workingDirectory.isEmpty())
            process_.setWorkingDirectory(call.workingDirectory);
        if (!call.stdoutFile.isEmpty())
            process_.setStandardOutputFile(call.stdoutFile,
                                           call.stdoutAppend ? QIODevice::Append : QIODevice::Truncate);
        if (!call.stdinFile.isEmpty())
            process_.setStandardInputFile(call.stdinFile);
        else if (!call.input)
            process_.setStandardInputFile(QProcess::nullDevice());
        if (call.fileSizeLimit >= 0 || call.descriptorLimit >= 0 || call.addressSpaceLimit >= 0
            || !call.closed.isEmpty()) {
            const long long fileSize = call.fileSizeLimit;
            const long long descriptors = call.descriptorLimit;
            const long long addressSpace = call.addressSpaceLimit;
            const QList<int> closed = call.closed;
            // Runs in the child before exec.
            process_.setChildProcessModifier([fileSize, descriptors, addressSpace, closed] {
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
            process_.setProcessEnvironment(*call.environment);
        process_.start(program, call.args);
        if (!process_.waitForStarted()) {
            problem_ = program + QStringLiteral(" does not start: ") + process_.errorString();
            return;
        }
        started_ = true;
        if (call.input) {
            process_.write(*call.input);
            process_.closeWriteChannel();
        }
    }
    RunningChild(const RunningChild&) = delete;
    RunningChild& operator=(const RunningChild&) = delete;

    bool Started() const { return started_; }
    // Without waiting: true once the child is no longer running.
    bool Ended() { return process_.state() == QProcess::NotRunning || process_.waitForFinished(0); }
    // What it wrote to standard error so far, for a test's failure message.
    QByteArray ErrSoFar() { return process_.readAllStandardError(); }

    ChildResult Finish()
    {
        ChildResult result;
        if (!started_) {
            result.problem = problem_;
            return result;
        }
        result.started = true;
        if (!Ended() && !process_.waitForFinished(call_.hangLimitMs)) {
            process_.kill();
            process_.waitForFinished();
            ADD_FAILURE() << program_.toStdString() << " does not end: " << call_.args.join(u' ').toStdString();
        }
        result.finished = process_.exitStatus() == QProcess::NormalExit;
        result.exitCode = process_.exitCode();
        result.out = process_.readAllStandardOutput();
        result.err = process_.readAllStandardError();
        return result;
    }

private:
    QString program_;
    ChildCall call_;
    QProcess process_;
    bool started_ = false;
    QString problem_;
};

// A child run to its end.
inline ChildResult RunChild(const QString& program, const ChildCall& call)
{
    return RunningChild(program, call).Finish();
}

// A child that a test ends with a real signal, and how it ended: QProcess
// does not tell which signal ended a process.
class SignalledChild {
public:
    // Started in folder with env; the signals it is sent start with their
    // default action, whatever the test's own process ignores.
    SignalledChild(const QString& program, const QStringList& args, const QString& folder,
                   const QProcessEnvironment& env)
    {
        std::vector<QByteArray> argBytes {program.toLocal8Bit()};
        for (const QString& arg : args)
            argBytes.push_back(arg.toLocal8Bit());
        std::vector<QByteArray> envBytes;
        for (const QString& entry : env.toStringList())
            envBytes.push_back(entry.toLocal8Bit());
        std::vector<char*> argv;
        for (QByteArray& a : argBytes)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (QByteArray& e : envBytes)
            envp.push_back(e.data());
        envp.push_back(nullptr);

        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t defaults;
        sigemptyset(&defaults);
        for (const int s : {SIGINT, SIGTERM, SIGHUP, SIGPIPE})
            sigaddset(&defaults, s);
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigmask(&attributes, &none);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        const QByteArray cwd = folder.toLocal8Bit();
        posix_spawn_file_actions_addchdir_np(&actions, cwd.constData());
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        if (posix_spawn(&pid_, argv[0], &actions, &attributes, argv.data(), envp.data()) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
    }

    ~SignalledChild()
    {
        if (pid_ > 0 && !status_) {
            ::kill(pid_, SIGKILL);
            Wait();
        }
    }
    SignalledChild(const SignalledChild&) = delete;
    SignalledChild& operator=(const SignalledChild&) = delete;

    bool Started() const { return pid_ > 0; }
    bool Running()
    {
        if (status_)
            return false;
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_)
            status_ = status;
        return !status_;
    }
    void Send(int signal) { ::kill(pid_, signal); }
    // The signal that ended the child, 0 when it exited by itself. A child
    // still running after its hang limit is killed and fails the test.
    int EndingSignal(int hangLimitMs = kChildHangLimitMs)
    {
        if (!EndsWithin(hangLimitMs)) {
            ADD_FAILURE() << "the child does not end after its signal";
            ::kill(pid_, SIGKILL);
        }
        Wait();
        return WIFSIGNALED(*status_) ? WTERMSIG(*status_) : 0;
    }

private:
    // Whether the child ends within the time, told by the kernel through a
    // descriptor of the process; where there is none, it is asked again.
    bool EndsWithin(int milliseconds)
    {
        const int pidfd = int(::syscall(SYS_pidfd_open, pid_, 0));
        if (pidfd >= 0) {
            pollfd ended{pidfd, POLLIN, 0};
            int ready;
            do
                ready = ::poll(&ended, 1, milliseconds);
            while (ready < 0 && errno == EINTR);
            ::close(pidfd);
            return ready > 0;
        }
        QDeadlineTimer deadline(milliseconds);
        while (Running() && !deadline.hasExpired())
            QThread::msleep(5);
        return !Running();
    }

    void Wait()
    {
        while (!status_) {
            int status = 0;
            const pid_t ended = ::waitpid(pid_, &status, 0);
            if (ended == pid_)
                status_ = status;
            else if (errno != EINTR)
                status_ = 0;
        }
    }

    pid_t pid_ = -1;
    std::optional<int> status_;
};


// Runs check in a forked child under a watchdog, so that a call that blocks
// (a FIFO without writer) or needs process limits cannot hang or disturb the
// test process. check returns an empty string on success, else what went wrong.
inline std::string RunInChild(const std::function<std::string()>& check)
{
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return "pipe failed";
    const pid_t pid = ::fork();
    if (pid < 0)
        return "fork failed";
    if (pid == 0) {
        ::close(pipeFds[0]);
        ::alarm(30);
        std::string problem;
        try {
            problem = check();
        } catch (const std::exception& e) {
            problem = std::string("unexpected exception: ") + e.what();
        }
        if (!problem.empty())
            (void)!::write(pipeFds[1], problem.data(), problem.size());
        ::_exit(problem.empty() ? 0 : 1);
    }
    ::close(pipeFds[1]);
    std::string report;
    char buffer[256];
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, size_t(n));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFSIGNALED(status))
        return WTERMSIG(status) == SIGALRM ? "child blocked until the watchdog fired"
                                           : "child died from signal " + std::to_string(WTERMSIG(status));
    if (WEXITSTATUS(status) != 0)
        return report.empty() ? "child failed" : report;
    return {};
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
