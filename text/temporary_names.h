#pragma once

#include <QByteArray>

#include <signal.h>

namespace rte {

// The names of the run's temporary files, removed when SIGINT, SIGTERM,
// SIGHUP or SIGPIPE ends the run; the process then ends with the signal's
// own status. Installed once in main; a signal the process ignores (nohup,
// a job started in the background) stays ignored.
void RemoveTemporariesOnSignals();

// Registers a temporary file's name for the whole of its life.
class TemporaryName {
public:
    TemporaryName() = default;
    explicit TemporaryName(const QByteArray& path);
    ~TemporaryName();
    TemporaryName(TemporaryName&& other) noexcept;
    TemporaryName& operator=(TemporaryName&& other) noexcept;

    // The name is gone or belongs to the target now.
    void Release();

private:
    struct Slot* slot_ = nullptr;
};

// While it lives, those signals wait: a file written in place is then never
// left half old, half new by them.
class SignalsHeld {
public:
    SignalsHeld();
    ~SignalsHeld();
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t previous_ {};
};

} // namespace rte
