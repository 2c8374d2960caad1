#include "text/temporary_names.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <pthread.h>
#include <unistd.h>

namespace rte {

// A slot is taken with one atomic step, so the handler, which may run on
// any thread at any moment, sees either a whole name or none, and never one
// that is being freed: whoever moves a slot out of kNamed owns its name.
enum SlotState : int { kFree, kFilling, kNamed, kRemoving };

struct Slot {
    std::atomic<int> state {kFree};
    char* path = nullptr;
};

namespace {

constexpr int kSlotsPerChunk = 256;

// Chunks are only ever added, never freed: the handler walks them without
// a lock.
struct Chunk {
    Slot entries[kSlotsPerChunk];
    std::atomic<Chunk*> next {nullptr};
};

Chunk firstChunk;

Slot* TakeSlot()
{
    for (Chunk* chunk = &firstChunk;;) {
        for (Slot& slot : chunk->entries) {
            int expected = kFree;
            if (slot.state.load(std::memory_order_relaxed) == kFree &&
                slot.state.compare_exchange_strong(expected, kFilling))
                return &slot;
        }
        Chunk* next = chunk->next.load();
        if (!next) {
            auto* added = new Chunk;
            if (chunk->next.compare_exchange_strong(next, added))
                next = added;
            else
                delete added; // another thread added one first
        }
        chunk = next;
    }
}

constexpr int kCleanedSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

std::atomic<int> holders {0};
std::atomic<int> heldSignal {0};

void RemoveAll()
{
    for (Chunk* chunk = &firstChunk; chunk; chunk = chunk->next.load()) {
        for (Slot& slot : chunk->entries) {
            int expected = kNamed;
            if (slot.state.compare_exchange_strong(expected, kRemoving))
                ::unlink(slot.path);
        }
    }
}

// Async-signal-safe only: atomics, unlink, sigaction, raise, sigprocmask.
void OnEndingSignal(int signal)
{
    if (holders.load() > 0) {
        heldSignal.store(signal); // another thread is writing in place
        return;
    }
    const int saved = errno;
    RemoveAll();
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    ::sigaction(signal, &standard, nullptr);
    ::raise(signal);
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
        action.sa_flags = SA_RESTART;
        ::sigaction(signal, &action, nullptr);
    }
}

TemporaryName::TemporaryName(const QByteArray& path)
    : slot_(TakeSlot())
{
    slot_->path = ::strdup(path.constData());
    slot_->state.store(slot_->path ? kNamed : kFree);
    if (!slot_->path)
        slot_ = nullptr;
}

TemporaryName::~TemporaryName()
{
    Release();
}

TemporaryName::TemporaryName(TemporaryName&& other) noexcept
    : slot_(other.slot_)
{
    other.slot_ = nullptr;
}

TemporaryName& TemporaryName::operator=(TemporaryName&& other) noexcept
{
    if (this != &other) {
        Release();
        slot_ = other.slot_;
        other.slot_ = nullptr;
    }
    return *this;
}

void TemporaryName::Release()
{
    if (!slot_)
        return;
    int expected = kNamed;
    if (slot_->state.compare_exchange_strong(expected, kFilling)) {
        std::free(slot_->path);
        slot_->path = nullptr;
        slot_->state.store(kFree);
    } // else the handler has it: the process is ending
    slot_ = nullptr;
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

} // namespace rte
