#include "files/temporary_names.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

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

} // namespace

void RemoveAllTemporaryNames()
{
    for (Chunk* chunk = &firstChunk; chunk; chunk = chunk->next.load()) {
        for (Slot& slot : chunk->entries) {
            int expected = kNamed;
            if (slot.state.compare_exchange_strong(expected, kRemoving))
                ::unlink(slot.path);
        }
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

} // namespace rte
