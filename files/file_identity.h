#pragma once

#include <QByteArray>

#include <cstddef>
#include <functional>
#include <optional>
#include <unordered_set>

#include <sys/stat.h>
#include <sys/types.h>

namespace rte {

// What makes a file the same file under every name, links included: its
// device and inode. Comparing these costs nothing per pair, unlike asking the
// file system whether two names are one file.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;

    bool operator==(const FileIdentity&) const = default;
};

struct FileIdentityHash {
    std::size_t operator()(const FileIdentity& id) const noexcept
    {
        return std::hash<unsigned long long>()((unsigned long long)id.inode * 1000003u ^ (unsigned long long)id.device);
    }
};

// The file a stat() described.
inline FileIdentity IdentityOfStatus(const struct stat& status)
{
    return {status.st_dev, status.st_ino};
}

using FileIdentities = std::unordered_set<FileIdentity, FileIdentityHash>;

// The file a name leads to, through links; none when there is none.
std::optional<FileIdentity> IdentityOf(const QByteArray& name);
// The file an open descriptor (standard input, a temporary file) is.
std::optional<FileIdentity> IdentityOfDescriptor(int fd);

} // namespace rte
