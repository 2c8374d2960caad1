/*
 * Removes the temporary names on an ending signal, then lets the signal end the process by its
 * default action. SignalsHeld delays this: it blocks the signals in its own thread and counts
 * itself in holders, so a handler run by another thread only stores the signal. The last holder to
 * go raises the stored one again.
 */
#include "files/ending_signals.h"

#include "files/temporary_names.h"

#include <atomic>
#include <cerrno>

#include <pthread.h>
#include <signal.h>

namespace rte {

namespace {

constexpr int kCleanedSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

std::atomic<int> holders {0};
std::atomic<int> heldSignal {0};

// Async-signal-safe only: atomics, unlink, sigaction, raise, sigprocmask.
void OnEndingSignal(int signal)
{
    if (holders.load() > 0) {
        // A later signal replaces an earlier one: after SIGINT, then SIGTERM, only SIGTERM is
        // raised again.
        heldSignal.store(signal); // another thread is writing in place
        return;
    }
    const int saved = errno;
    RemoveAllTemporaryNames();
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    ::sigaction(signal, &standard, nullptr);
    ::raise(signal);
    // The signal is blocked while its handler runs, so the raise above stays pending until this
    // unblocks it.
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    ::pthread_sigmask(SIG_UNBLOCK, &only, nullptr); // the process ends here
    errno = saved;
}

} // namespace

void RemoveTemporariesOnSignals()
{
    for (const int signal : kCleanedSignals) {
        struct sigaction current {};
        if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler == SIG_IGN)
            continue;
        struct sigaction action {};
        action.sa_handler = OnEndingSignal;
        sigemptyset(&action.sa_mask);
        for (const int other : kCleanedSignals)
            sigaddset(&action.sa_mask, other);
        // Where the handler only stores the signal and returns, restartable system calls it
        // interrupted resume instead of failing with EINTR.
        action.sa_flags = SA_RESTART;
        ::sigaction(signal, &action, nullptr);
    }
}

SignalsHeld::SignalsHeld()
{
    sigset_t cleaned;
    sigemptyset(&cleaned);
    for (const int signal : kCleanedSignals)
        sigaddset(&cleaned, signal);
    ::pthread_sigmask(SIG_BLOCK, &cleaned, &previous_);
    holders.fetch_add(1);
}

SignalsHeld::~SignalsHeld()
{
    if (holders.fetch_sub(1) == 1) {
        const int held = heldSignal.exchange(0);
        if (held != 0)
            ::raise(held); // waits for the mask below, like the others
    }
    ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

void KeepRunningPastFileSizeLimit()
{
    ::signal(SIGXFSZ, SIG_IGN);
}

} // namespace rte
