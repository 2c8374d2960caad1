// Makes chosen system calls of a program fail for real, loaded with
// LD_PRELOAD. Set in the environment of the program:
//
//   RTE_FAULT_CALLS  calls to fail, comma-separated: write, pwrite, ftruncate,
//                    fsync, fdatasync, syncfs, close, rename, renameat2,
//                    link, linkat, unlink (unlinkat too), mkdir,
//                    lseek (a file read from its start again),
//                    open (openat too; only opens that may create), pthread_create (a
//                    thread has no name: list it in RTE_FAULT_ANYWHERE too;
//                    it returns the error)
//   RTE_FAULT_ERRNO  the error they fail with: EIO, ENOSPC, EFBIG, ... or a
//                    number; EIO when unset
//   RTE_FAULT_PATH   only calls on a path (or a descriptor of a file) whose
//                    name contains this text; without it every call but
//                    those on standard input, output and error
//   RTE_FAULT_AFTER  let this many matching calls succeed first
//   RTE_FAULT_FOLDERS_ONLY  calls on a descriptor fail only where it is one
//                    of a folder (a folder's fsync, not its files')
//   RTE_FAULT_ANYWHERE  calls of RTE_FAULT_CALLS that fail whatever name
//                    they are given (syncfs: any file of the file system)
//
//   RTE_FAULT_NO_TMPFILE  opens of an unnamed file (O_TMPFILE) fail with
//                    EOPNOTSUPP, as on a file system without them, so that
//                    every temporary file has a name the cases above can
//                    match
//
//   RTE_PAUSE_CALLS  calls to hold once (per pause file) before they run (same names)
//   RTE_PAUSE_FILE   the first of them creates <file>.waiting and waits
//                    (at most a minute) until <file> exists
//   RTE_PAUSE_PATH   only a call on a name (or a descriptor of a file) whose
//                    name contains this text is held
//   RTE_PAUSE_AFTER  let this many of those calls pass first, so that a
//                    later step of a sequence is held
//
// A matching call fails before it reaches the system, so nothing of what
// it would have done happens.

#include <atomic>
#include <mutex>
#include <cerrno>
#include <cstddef>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string_view>

#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace {

struct NamedErrno {
    const char* name;
    int value;
};

const NamedErrno kErrnos[] = {
    {"EIO", EIO},       {"ENOSPC", ENOSPC}, {"EFBIG", EFBIG},   {"EROFS", EROFS},   {"EACCES", EACCES},
    {"EPERM", EPERM},   {"EDQUOT", EDQUOT}, {"EEXIST", EEXIST}, {"EINVAL", EINVAL}, {"ENOSYS", ENOSYS},
    {"EXDEV", EXDEV},   {"ENOMEM", ENOMEM}, {"EINTR", EINTR},   {"ENAMETOOLONG", ENAMETOOLONG},
    {"EOPNOTSUPP", EOPNOTSUPP}, {"EAGAIN", EAGAIN}, {"EPIPE", EPIPE},
};

int FaultErrno()
{
    const char* text = std::getenv("RTE_FAULT_ERRNO");
    if (!text || !*text)
        return EIO;
    for (const NamedErrno& e : kErrnos) {
        if (std::strcmp(e.name, text) == 0)
            return e.value;
    }
    return std::atoi(text);
}

// True when list (comma-separated) holds name.
bool Listed(const char* list, const char* name)
{
    if (!list)
        return false;
    const size_t length = std::strlen(name);
    for (const char* p = list; *p;) {
        const char* end = std::strchr(p, ',');
        const size_t n = end ? size_t(end - p) : std::strlen(p);
        if (n == length && std::strncmp(p, name, n) == 0)
            return true;
        if (!end)
            break;
        p = end + 1;
    }
    return false;
}

bool NameMatches(const char* path)
{
    const char* filter = std::getenv("RTE_FAULT_PATH");
    if (!filter || !*filter)
        return true;
    return path && std::strstr(path, filter);
}

bool IsFolderDescriptor(int fd)
{
    struct stat status {};
    return ::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode);
}

bool DescriptorMatches(int fd)
{
    if (std::getenv("RTE_FAULT_FOLDERS_ONLY") && !IsFolderDescriptor(fd))
        return false;
    const char* filter = std::getenv("RTE_FAULT_PATH");
    if (!filter || !*filter)
        return fd > STDERR_FILENO;
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[4096];
    const ssize_t n = ::readlink(link, target, sizeof target - 1);
    if (n < 0)
        return false;
    target[n] = '\0';
    return std::strstr(target, filter);
}

std::atomic<long> matchingCalls{0};
// One pause per pause file: a test process that sets a new RTE_PAUSE_FILE
// (a window test's next case) may be held again.
std::mutex pauseMutex;
char pausedFor[4096] = "";
long pausableCalls = 0;
bool paused = false;

// The name of an open file, empty when unknown.
void DescriptorName(int fd, char* name, size_t size)
{
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = ::readlink(link, name, size - 1);
    name[n < 0 ? 0 : n] = '\0';
}

// The name of an open file for RTE_PAUSE_PATH; looked up only when that is set.
const char* PauseName(int fd)
{
    static thread_local char name[4096];
    const char* only = std::getenv("RTE_PAUSE_PATH");
    if (!only || !*only)
        return nullptr;
    DescriptorName(fd, name, sizeof name);
    return name;
}

// A name relative to an open folder (the *at calls) as the whole path, so
// that RTE_FAULT_PATH and RTE_PAUSE_PATH match it as they would the path.
const char* AtName(int dir, const char* path, char* name, size_t size)
{
    if (dir == AT_FDCWD || !path || path[0] == '/')
        return path;
    DescriptorName(dir, name, size);
    const size_t used = std::strlen(name);
    std::snprintf(name + used, size - used, "/%s", path);
    return name;
}

void PauseIfAsked(const char* call, const char* path = nullptr)
{
    const char* only = std::getenv("RTE_PAUSE_PATH");
    if (only && *only && (!path || !std::strstr(path, only)))
        return;
    if (!Listed(std::getenv("RTE_PAUSE_CALLS"), call))
        return;
    const char* file = std::getenv("RTE_PAUSE_FILE");
    {
        const std::lock_guard lock(pauseMutex);
        const char* key = file ? file : "";
        if (std::strcmp(pausedFor, key) != 0) {
            std::snprintf(pausedFor, sizeof pausedFor, "%s", key);
            pausableCalls = 0;
            paused = false;
        }
        if (paused)
            return;
        const char* after = std::getenv("RTE_PAUSE_AFTER");
        if (after && pausableCalls++ < std::atol(after))
            return;
        paused = true;
    }
    if (!file)
        return;
    char waiting[4096];
    std::snprintf(waiting, sizeof waiting, "%s.waiting", file);
    const int fd = ::open(waiting, O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0)
        ::close(fd);
    struct stat status;
    const timespec step{0, 5'000'000};
    for (int i = 0; i < 12'000 && ::stat(file, &status) != 0; ++i)
        ::nanosleep(&step, nullptr);
}

// True when this call is to fail; errno is set then. path names the file
// the call is about, for the pause.
bool Fails(const char* call, bool matches, const char* path = nullptr)
{
    PauseIfAsked(call, path);
    matches = matches || Listed(std::getenv("RTE_FAULT_ANYWHERE"), call);
    if (!matches || !Listed(std::getenv("RTE_FAULT_CALLS"), call))
        return false;
    const char* after = std::getenv("RTE_FAULT_AFTER");
    if (after && matchingCalls.fetch_add(1) < std::atol(after))
        return false;
    errno = FaultErrno();
    return true;
}

template <typename Function>
Function Next(const char* name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" {

ssize_t write(int fd, const void* buffer, size_t count)
{
    static const auto next = Next<ssize_t (*)(int, const void*, size_t)>("write");
    if (Fails("write", DescriptorMatches(fd), PauseName(fd)))
        return -1;
    return next(fd, buffer, count);
}

int fsync(int fd)
{
    static const auto next = Next<int (*)(int)>("fsync");
    if (Fails("fsync", DescriptorMatches(fd), PauseName(fd)))
        return -1;
    return next(fd);
}

int fdatasync(int fd)
{
    static const auto next = Next<int (*)(int)>("fdatasync");
    if (Fails("fdatasync", DescriptorMatches(fd), PauseName(fd)))
        return -1;
    return next(fd);
}

int syncfs(int fd)
{
    static const auto next = Next<int (*)(int)>("syncfs");
    if (Fails("syncfs", DescriptorMatches(fd), PauseName(fd)))
        return -1;
    return next(fd);
}

int close(int fd)
{
    static const auto next = Next<int (*)(int)>("close");
    if (Fails("close", DescriptorMatches(fd), PauseName(fd))) {
        const int saved = errno;
        next(fd); // the descriptor is gone either way, as after a real failure
        errno = saved;
        return -1;
    }
    return next(fd);
}

int rename(const char* from, const char* to)
{
    static const auto next = Next<int (*)(const char*, const char*)>("rename");
    if (Fails("rename", NameMatches(from) || NameMatches(to), to))
        return -1;
    return next(from, to);
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags)
{
    static const auto next = Next<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
    char fromName[4096];
    char toName[4096];
    const char* fromPath = AtName(fromDir, from, fromName, sizeof fromName);
    const char* toPath = AtName(toDir, to, toName, sizeof toName);
    if (Fails("renameat2", NameMatches(fromPath) || NameMatches(toPath), toPath))
        return -1;
    return next(fromDir, from, toDir, to, flags);
}

int link(const char* from, const char* to)
{
    static const auto next = Next<int (*)(const char*, const char*)>("link");
    if (Fails("link", NameMatches(from) || NameMatches(to), to))
        return -1;
    return next(from, to);
}

int linkat(int fromDir, const char* from, int toDir, const char* to, int flags)
{
    static const auto next = Next<int (*)(int, const char*, int, const char*, int)>("linkat");
    char fromName[4096];
    char toName[4096];
    const char* fromPath = AtName(fromDir, from, fromName, sizeof fromName);
    const char* toPath = AtName(toDir, to, toName, sizeof toName);
    if (Fails("linkat", NameMatches(fromPath) || NameMatches(toPath), toPath))
        return -1;
    return next(fromDir, from, toDir, to, flags);
}

int unlink(const char* path)
{
    static const auto next = Next<int (*)(const char*)>("unlink");
    if (Fails("unlink", NameMatches(path), path))
        return -1;
    return next(path);
}

int unlinkat(int dir, const char* path, int flags)
{
    static const auto next = Next<int (*)(int, const char*, int)>("unlinkat");
    char name[4096];
    const char* whole = AtName(dir, path, name, sizeof name);
    if (Fails("unlink", NameMatches(whole), whole))
        return -1;
    return next(dir, path, flags);
}

ssize_t pwrite(int fd, const void* buffer, size_t count, off_t offset)
{
    static const auto next = Next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    if (Fails("pwrite", DescriptorMatches(fd), PauseName(fd)))
        return -1;
    return next(fd, buffer, count, offset);
}

ssize_t pwrite64(int fd, const void* buffer, size_t count, off64_t offset)
{
    static const auto next = Next<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64");
    if (Fails("pwrite", DescriptorMatches(fd), PauseName(fd)))
        return -1;
    return next(fd, buffer, count, offset);
}

off_t lseek(int fd, off_t offset, int whence)
{
    static const auto next = Next<off_t (*)(int, off_t, int)>("lseek");
    if (Fails("lseek", DescriptorMatches(fd), PauseName(fd)))
        return -1;
    return next(fd, offset, whence);
}

off64_t lseek64(int fd, off64_t offset, int whence)
{
    static const auto next = Next<off64_t (*)(int, off64_t, int)>("lseek64");
    if (Fails("lseek", DescriptorMatches(fd), PauseName(fd)))
        return -1;
    return next(fd, offset, whence);
}

int ftruncate(int fd, off_t length)
{
    static const auto next = Next<int (*)(int, off_t)>("ftruncate");
    if (Fails("ftruncate", DescriptorMatches(fd), PauseName(fd)))
        return -1;
    return next(fd, length);
}

int ftruncate64(int fd, off64_t length)
{
    static const auto next = Next<int (*)(int, off64_t)>("ftruncate64");
    if (Fails("ftruncate", DescriptorMatches(fd), PauseName(fd)))
        return -1;
    return next(fd, length);
}

int mkdir(const char* path, mode_t mode)
{
    static const auto next = Next<int (*)(const char*, mode_t)>("mkdir");
    if (Fails("mkdir", NameMatches(path), path))
        return -1;
    return next(path, mode);
}

// Whether an open of the whole name path is to fail (errno set then): an
// unnamed file where they are switched off, or an open that may create.
static bool OpenFails(const char* path, int flags)
{
    if ((flags & O_TMPFILE) == O_TMPFILE && std::getenv("RTE_FAULT_NO_TMPFILE")) {
        errno = EOPNOTSUPP;
        return true;
    }
    return (flags & O_CREAT) && Fails("open", NameMatches(path), path);
}

// open and open64 are one function in 64-bit glibc; both names are caught.
static int OpenCall(const char* symbol, const char* path, int flags, mode_t mode)
{
    using OpenFunction = int (*)(const char*, int, ...);
    static const auto nextOpen = Next<OpenFunction>("open");
    static const auto nextOpen64 = Next<OpenFunction>("open64");
    if (OpenFails(path, flags))
        return -1;
    return (std::strcmp(symbol, "open") == 0 ? nextOpen : nextOpen64)(path, flags, mode);
}

int open(const char* path, int flags, ...)
{
    mode_t mode = 0;
    if (flags & (O_CREAT | O_TMPFILE)) {
        va_list args;
        va_start(args, flags);
        mode = mode_t(va_arg(args, int));
        va_end(args);
    }
    return OpenCall("open", path, flags, mode);
}

int open64(const char* path, int flags, ...)
{
    mode_t mode = 0;
    if (flags & (O_CREAT | O_TMPFILE)) {
        va_list args;
        va_start(args, flags);
        mode = mode_t(va_arg(args, int));
        va_end(args);
    }
    return OpenCall("open64", path, flags, mode);
}

int openat(int dir, const char* path, int flags, ...)
{
    static const auto next = Next<int (*)(int, const char*, int, ...)>("openat");
    mode_t mode = 0;
    if (flags & (O_CREAT | O_TMPFILE)) {
        va_list args;
        va_start(args, flags);
        mode = mode_t(va_arg(args, int));
        va_end(args);
    }
    char name[4096];
    if (OpenFails(AtName(dir, path, name, sizeof name), flags))
        return -1;
    return next(dir, path, flags, mode);
}

int pthread_create(pthread_t* thread, const pthread_attr_t* attributes, void* (*start)(void*), void* argument)
{
    static const auto next =
        Next<int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*)>("pthread_create");
    if (Fails("pthread_create", false))
        return errno;
    return next(thread, attributes, start, argument);
}

} // extern "C"
