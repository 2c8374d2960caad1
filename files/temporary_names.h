#pragma once

#include <QByteArray>

namespace rte {

// Removes every registered name; async-signal-safe, for the handler of the
// signals that end a run (ending_signals.h).
void RemoveAllTemporaryNames();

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

} // namespace rte
