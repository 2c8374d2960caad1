#pragma once

// Runs the built rte-konvert as a real process and gives back what it did.

#include <QByteArray>
#include <QByteArrayList>
#include <QString>
#include <QStringList>

#include "support/child_process.h"
#include "support/file_bytes.h"
#include "support/folder_fixture.h"
#include "support/readable_bytes.h"

namespace cli_test {

// One call of the program and what it did, as for any child process.
using CliCall = rte_test::ChildCall;
using CliResult = rte_test::ChildResult;

CliResult RunCli(const CliCall& call);
inline CliResult RunCli(const QStringList& args)
{
    return RunCli(CliCall(args));
}

// A call whose arguments are bytes as a shell passes them, such as names
// that are no valid UTF-8; standard input is empty.
CliResult RunCliWithByteArguments(const QByteArrayList& args, const QString& workingDirectory);

QString KonvertBinary();
QString FixturePath(const QString& name);

using rte_test::FolderEntries;

// "rte-konvert: " + message, with the final "." the program adds.
QString ErrorLine(const QString& messageWithPeriod);
// The failure lines, with the system's reason where the program names one.
QString OpenFailureLine(const QString& path, const QString& reason = {});
QString CreateFailureLine(const QString& path, const QString& reason = {});
// The write failure names the file it was writing.
QString WriteFailureLine(const QString& file, const QString& reason);

} // namespace cli_test
