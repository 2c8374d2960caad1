#pragma once

// Runs a test function of this program again in a child process that has a
// mount namespace of its own, so that a test can mount file systems over the
// machine's folders without changing them for anyone else.

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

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
