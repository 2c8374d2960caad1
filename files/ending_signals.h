#pragma once

#include <signal.h>

namespace rte {

// Makes SIGINT, SIGTERM, SIGHUP and SIGPIPE remove the run's temporary
// files before they end the run; the process then ends with the signal's
// own status. Installed once in main; a signal the process ignores (nohup,
// a job started in the background) stays ignored.
void RemoveTemporariesOnSignals();

// Past a file size limit (ulimit -f) a write then fails with EFBIG and is
// reported, instead of SIGXFSZ ending the program with its unsaved work.
void KeepRunningPastFileSizeLimit();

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
