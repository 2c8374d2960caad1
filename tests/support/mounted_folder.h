#pragma once

// A file system mounted over a test's folder, unmounted when the test ends:
// a kernel one (tmpfs, ramfs) through mount(2), which needs root, or a FUSE
// one through the program that serves it (fusefat, mount.exfat-fuse).

#include "support/child_process.h"

#include <QByteArray>
#include <QFile>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <utility>

#include <sys/mount.h>

namespace rte_test {

class MountedFolder {
public:
    explicit MountedFolder(QString folder) : folder_(std::move(folder)) {}
    MountedFolder(const MountedFolder&) = delete;
    MountedFolder& operator=(const MountedFolder&) = delete;
    ~MountedFolder() { Unmount(); }

    // Empty when mounted, else why not (for the test's skip message).
    QString MountKernel(const char* type, const char* options = nullptr)
    {
        if (::mount(type, Native().constData(), type, 0, options) != 0)
            return QString::fromLocal8Bit(std::strerror(errno));
        kind_ = Kind::Kernel;
        return {};
    }

    // The program's whole call, folder included.
    QString MountFuse(const QString& program, const QStringList& args)
    {
        const QString failure = FailureOfChild(program, RunChild(program, ChildCall(args)));
        if (failure.isEmpty())
            kind_ = Kind::Fuse;
        return failure;
    }

    void Unmount()
    {
        switch (kind_) {
        case Kind::None:
            return;
        case Kind::Kernel:
            // Lazily: a file the program still holds open cannot keep it.
            ::umount2(Native().constData(), MNT_DETACH);
            break;
        case Kind::Fuse:
            UnmountFuse();
            break;
        }
        kind_ = Kind::None;
    }

private:
    enum class Kind { None, Kernel, Fuse };

    QByteArray Native() const { return QFile::encodeName(folder_); }

    void UnmountFuse() const
    {
        QStringList unmounters;
        for (const char* name : {"fusermount", "fusermount3"}) {
            const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
            if (!found.isEmpty())
                unmounters << found;
        }
        // The server is still busy right after the test's last process.
        for (int attempt = 0; attempt < 50; ++attempt) {
            for (const QString& unmounter : unmounters) {
                if (RunChild(unmounter, ChildCall({QStringLiteral("-u"), folder_})).Succeeded())
                    return;
            }
            QThread::msleep(100);
        }
        ::umount2(Native().constData(), MNT_DETACH);
    }

    QString folder_;
    Kind kind_ = Kind::None;
};

} // namespace rte_test
