#pragma once

#include <cerrno>

#include <unistd.h>

namespace rte {

// An open file descriptor, closed when its owner goes; -1 owns nothing.
class OwnedDescriptor {
public:
    explicit OwnedDescriptor(int fd = -1)
        : fd_(fd)
    {
    }
    ~OwnedDescriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    OwnedDescriptor(const OwnedDescriptor&) = delete;
    OwnedDescriptor& operator=(const OwnedDescriptor&) = delete;

    int get() const { return fd_; }

    // Closes now, for a caller that must know how closing went or close
    // before a later step: 0 or the system's error.
    int Close()
    {
        const int result = ::close(fd_);
        fd_ = -1;
        return result == 0 ? 0 : errno;
    }

    // Hands the descriptor on to an owner that closes it itself.
    int Release()
    {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

} // namespace rte
