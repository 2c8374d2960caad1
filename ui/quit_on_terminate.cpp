#include "ui/quit_on_terminate.h"

#include <QCoreApplication>

#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace rte {

namespace {

int wakeFds[2] = {-1, -1};

// How long the event loop has to end the program after SIGTERM. A loop
// that does not come back (stuck in a call that waits, as Qt's painting
// does where no further thread can be made) must not keep the program from
// ending: it then ends by SIGTERM itself.
constexpr unsigned kGraceSeconds = 10;

// SIGTERM's handler before this one: it removes the writers' temporaries
// and ends the program.
struct sigaction beforeUs {};

void EndByTerminate(int)
{
    ::sigaction(SIGTERM, &beforeUs, nullptr);
    ::raise(SIGTERM);
}

// Only async-signal-safe work here; the event loop does the rest.
void OnTerminate(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(wakeFds[0], &byte, 1);
    ::alarm(kGraceSeconds);
}

} // namespace

void QuitOnTerminate(QCoreApplication& app)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, wakeFds) != 0)
        return;
    auto* notifier = new QSocketNotifier(wakeFds[1], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [] {
        char byte;
        [[maybe_unused]] const ssize_t got = ::read(wakeFds[1], &byte, 1);
        QCoreApplication::quit();
    });
    struct sigaction action {};
    action.sa_handler = OnTerminate;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, &beforeUs);
    struct sigaction late {};
    late.sa_handler = EndByTerminate;
    sigemptyset(&late.sa_mask);
    ::sigaction(SIGALRM, &late, nullptr);
}

} // namespace rte
