#pragma once

// Starts a test's child process with the fault shim loaded, so that chosen
// system calls really fail in it (see fault_shim.cpp for the variables).

#include <QFile>
#include <QProcessEnvironment>
#include <QString>
#include <QThread>

namespace fault_test {

struct Fault {
    const char* calls;          // "fdatasync", "write,close", ...
    const char* error = "EIO";  // errno name
    QString path = {};          // only calls on names containing this
    int after = 0;              // matching calls that still succeed first
    const char* anywhere = "";  // calls that fail whatever their name
};

inline QProcessEnvironment WithShim(QProcessEnvironment env)
{
    env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(RTE_FAULT_SHIM));
    // The faults pick the temporary file by its name.
    env.insert(QStringLiteral("RTE_FAULT_NO_TMPFILE"), QStringLiteral("1"));
    // A sanitizer runtime wants to come first; the shim passes every call on.
    QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
    if (!asan.isEmpty())
        asan += u':';
    asan += QStringLiteral("verify_asan_link_order=0");
    env.insert(QStringLiteral("ASAN_OPTIONS"), asan);
    return env;
}

inline QProcessEnvironment FaultEnvironment(const Fault& fault,
                                            QProcessEnvironment env = QProcessEnvironment::systemEnvironment())
{
    env.insert(QStringLiteral("RTE_FAULT_CALLS"), QString::fromLatin1(fault.calls));
    env.insert(QStringLiteral("RTE_FAULT_ERRNO"), QString::fromLatin1(fault.error));
    if (!fault.path.isEmpty())
        env.insert(QStringLiteral("RTE_FAULT_PATH"), fault.path);
    env.insert(QStringLiteral("RTE_FAULT_ANYWHERE"), QString::fromLatin1(fault.anywhere));
    if (fault.after > 0)
        env.insert(QStringLiteral("RTE_FAULT_AFTER"), QString::number(fault.after));
    return WithShim(env);
}

// The first of calls waits until file exists, after creating file.waiting.
inline QProcessEnvironment PauseEnvironment(const char* calls, const QString& file,
                                            QProcessEnvironment env = QProcessEnvironment::systemEnvironment())
{
    env.insert(QStringLiteral("RTE_PAUSE_CALLS"), QString::fromLatin1(calls));
    env.insert(QStringLiteral("RTE_PAUSE_FILE"), file);
    return WithShim(env);
}

// A pause at a later step: the call that comes after `after` others of
// calls (on names containing path, when given) waits.
struct Pause {
    const char* calls;
    int after = 0;
    const char* path = "";
};

inline QProcessEnvironment PauseEnvironment(const Pause& pause, const QString& file,
                                            QProcessEnvironment env = QProcessEnvironment::systemEnvironment())
{
    env = PauseEnvironment(pause.calls, file, env);
    if (pause.after > 0)
        env.insert(QStringLiteral("RTE_PAUSE_AFTER"), QString::number(pause.after));
    if (*pause.path)
        env.insert(QStringLiteral("RTE_PAUSE_PATH"), QString::fromUtf8(pause.path));
    return env;
}

// Waits at most a minute until the child is held (file.waiting exists);
// false when it was not, or when ended() says the child ended first.
template <typename Ended>
bool ReachedPause(const QString& file, Ended ended)
{
    const QString waiting = file + QStringLiteral(".waiting");
    for (int i = 0; i < 6000; ++i) {
        if (QFile::exists(waiting))
            return true;
        if (ended())
            return QFile::exists(waiting);
        QThread::msleep(10);
    }
    return false;
}

} // namespace fault_test
