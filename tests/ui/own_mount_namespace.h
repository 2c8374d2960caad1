#pragma once

// Runs a test function of this program again in a child process that has a
// mount namespace of its own, so that a test can mount file systems over the
// machine's folders without changing them for anyone else.

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <QByteArrayList>
#include <QFile>
#include <QTest>

#include <algorithm>

#include <sys/mount.h>
#include <unistd.h>

// Why a child cannot get a mount namespace here, or an empty text.
inline QString NoOwnMountNamespace()
{
    if (geteuid() != 0)
        return QStringLiteral("needs root to mount file systems in a mount namespace");
    if (QStandardPaths::findExecutable(QStringLiteral("unshare")).isEmpty())
        return QStringLiteral("unshare is missing");
    return {};
}

struct ChildRun {
    bool passed = false;
    QByteArray output;
};

// Runs the shell commands in mounts, then function. In the commands, "$1" is
// this program and "$2" on are the arguments; the child has marker set to 1
// in its environment.
inline ChildRun RunInOwnMountNamespace(const QString& mounts, const QString& function, const QString& marker,
                                       const QStringList& arguments = {})
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(marker, QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QStringLiteral("unshare"),
                QStringList{QStringLiteral("-m"), QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"),
                            QStringLiteral("set -e; %1; exec \"$1\" %2").arg(mounts, function), QStringLiteral("sh"),
                            QCoreApplication::applicationFilePath()}
                    + arguments);
    const bool finished = child.waitForFinished(60000);
    return {finished && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, child.readAll()};
}

// The folders where a desktop mounts a user's cards and sticks.
inline bool IsRemovableMediaMount(const QByteArray& point)
{
    return point.startsWith("/media/") || point.startsWith("/run/media/");
}

// Mount points under those folders, as this process sees them now; read
// here, not through the window's own reading, so that a test can tell what
// the machine holds.
inline QStringList MountedMediaHere()
{
    QFile mounts(QStringLiteral("/proc/self/mountinfo"));
    if (!mounts.open(QIODevice::ReadOnly))
        return {};
    QStringList points;
    for (const QByteArray& line : mounts.readAll().split('\n')) {
        const QByteArrayList fields = line.split(' ');
        if (fields.size() < 5)
            continue;
        // Blanks and other odd bytes are written as three octal digits.
        QByteArray point;
        const QByteArray& field = fields[4];
        for (qsizetype i = 0; i < field.size(); ++i) {
            if (field[i] == '\\' && i + 3 < field.size()) {
                point += char(field.mid(i + 1, 3).toInt(nullptr, 8));
                i += 3;
            } else {
                point += field[i];
            }
        }
        if (IsRemovableMediaMount(point))
            points.append(QFile::decodeName(point));
    }
    return points;
}

// The marker of a child that runs without removable media.
inline constexpr char kNoMediaMarker[] = "RTE_NO_MEDIA_MOUNTED";

// Unmounts every card and stick in this process's own mount namespace, the
// deepest first; what stays mounted.
inline QStringList UnmountMediaInOwnNamespace()
{
    QStringList points = MountedMediaHere();
    std::sort(points.begin(), points.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    for (const QString& point : points)
        ::umount2(QFile::encodeName(point).constData(), MNT_DETACH);
    return MountedMediaHere();
}

struct MediaFreeRun {
    bool ranHere = false; // the caller goes on with its test
    bool passed = false;
    QString skipped;      // why it could not run without media
    QByteArray output;
};

// Makes the current test function and data row see no removable media,
// whatever the machine has mounted: it runs here when nothing is mounted
// under /media or /run/media or when this already is such a child, else
// again in a child with a mount namespace of its own, where the cards and
// sticks are unmounted.
inline MediaFreeRun RunWithoutMountedMedia()
{
    if (qEnvironmentVariableIsSet(kNoMediaMarker)) {
        if (const QStringList left = UnmountMediaInOwnNamespace(); !left.isEmpty())
            return {false, false, QStringLiteral("cannot unmount ") + left.join(u' '), {}};
        return {true, true, {}, {}};
    }
    const QStringList mounted = MountedMediaHere();
    if (mounted.isEmpty())
        return {true, true, {}, {}};
    if (const QString missing = NoOwnMountNamespace(); !missing.isEmpty())
        return {false, false, mounted.join(u' ') + QStringLiteral(" mounted: ") + missing, {}};
    QString function = QString::fromLatin1(QTest::currentTestFunction());
    if (const char* tag = QTest::currentDataTag(); tag && *tag)
        function += u':' + QString::fromUtf8(tag);
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kNoMediaMarker), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QStringLiteral("unshare"),
                {QStringLiteral("-m"), QStringLiteral("--"), QCoreApplication::applicationFilePath(), function});
    const bool finished = child.waitForFinished(60000);
    return {false, finished && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, {},
            child.readAll()};
}

// Ends the test function where it runs in a child or cannot run without
// media; goes on where it may.
#define RTE_WITHOUT_MOUNTED_MEDIA()                                                     \
    do {                                                                                 \
        const MediaFreeRun media_free = RunWithoutMountedMedia();                        \
        if (!media_free.skipped.isEmpty())                                               \
            QSKIP(qPrintable(media_free.skipped));                                       \
        if (!media_free.ranHere) {                                                       \
            QVERIFY2(media_free.passed, media_free.output.constData());                  \
            return;                                                                      \
        }                                                                                \
    } while (false)
