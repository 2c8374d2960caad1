/*
 * Spawns a program with posix_spawn, signals it by pid and reaps it with waitpid, whose raw status
 * names the ending signal. The constructor keeps the pid, or -1 when the start failed. Running
 * polls without blocking, EndingSignal blocks in Wait, and both store the result in status_. Once
 * status_ is set the child is reaped and is not waited for again.
 */
#pragma once

// A child process that a test ends with a real signal, and how it ended:
// QProcess does not tell which signal ended a process.

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <cerrno>
#include <csignal>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace signal_test {

class SignalledChild {
public:
    // Started in folder with env; the signals it is sent start with their
    // default action, whatever the test's own process ignores.
    SignalledChild(const QString& program, const QStringList& args, const QString& folder,
                   const QProcessEnvironment& env)
    {
        // argBytes and envBytes own the strings, while argv and envp only point into them. Each
        // list is complete before its pointers are taken, as a later push_back could move the
        // strings.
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
        // A signal mask is inherited over a spawn, so a signal blocked in the test would stay
        // pending in the child without the empty mask.
        posix_spawnattr_setsigmask(&attributes, &none);
        // Without these flags posix_spawn ignores both signal sets.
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
        // A reaped child's pid may belong to another process by now, so only a child without a
        // status is killed.
        if (pid_ > 0 && !status_) {
            ::kill(pid_, SIGKILL);
            Wait();
        }
    }

    bool Started() const { return pid_ > 0; }
    bool Running()
    {
        if (status_)
            return false;
        int status = 0;
        // WNOHANG makes waitpid return 0 while the child still runs, which leaves status_ empty.
        if (::waitpid(pid_, &status, WNOHANG) == pid_)
            status_ = status;
        return !status_;
    }
    void Send(int signal) { ::kill(pid_, signal); }
    // The signal that ended the child, 0 when it exited by itself.
    int EndingSignal()
    {
        Wait();
        return WIFSIGNALED(*status_) ? WTERMSIG(*status_) : 0;
    }

private:
    void Wait()
    {
        // An interrupted wait is repeated. Any other failure stores 0, which ends the loop and
        // reads as a normal exit.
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

} // namespace signal_test
