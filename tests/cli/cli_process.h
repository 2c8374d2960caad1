#pragma once

// Runs the built rte-konvert as a real process and gives back what it did.

#include <QByteArray>
#include <QProcessEnvironment>
#include <QByteArrayList>
#include <QList>
#include <QString>
#include <QStringList>

#include "support/readable_bytes.h"

#include <optional>
#include <utility>

namespace cli_test {

// One call of the program: CliCall(args).In(folder).Stdin(bytes)...
struct CliCall {
    explicit CliCall(QStringList arguments) : args(std::move(arguments)) {}
    CliCall& In(const QString& folder) { workingDirectory = folder; return *this; }
    CliCall& Stdin(const QByteArray& bytes) { input = bytes; return *this; }
    CliCall& StdinFrom(const QString& file) { stdinFile = file; return *this; }
    CliCall& StdoutTo(const QString& file) { stdoutFile = file; return *this; }
    CliCall& StdoutAppendTo(const QString& file) { stdoutFile = file; stdoutAppend = true; return *this; }
    CliCall& FileSizeLimit(long long bytes) { fileSizeLimit = bytes; return *this; }
    CliCall& AddressSpaceLimit(long long bytes) { addressSpaceLimit = bytes; return *this; }
    CliCall& Environment(const QProcessEnvironment& env) { environment = env; return *this; }
    CliCall& DescriptorLimit(long long count) { descriptorLimit = count; return *this; }
    // Standard streams the program starts without, as after ">&-".
    CliCall& Closed(std::initializer_list<int> descriptors) { closed = descriptors; return *this; }

    QStringList args;
    QString workingDirectory;          // empty: the test's own
    std::optional<QByteArray> input;   // bytes on standard input; none: empty
    QString stdinFile;                 // standard input redirected from this file
    QString stdoutFile;                // e.g. "/dev/full"; empty: captured
    bool stdoutAppend = false;         // ">>" instead of ">"
    long long fileSizeLimit = -1;      // RLIMIT_FSIZE of the child; SIGXFSZ as by default
    long long addressSpaceLimit = -1;  // RLIMIT_AS of the child (ulimit -v)
    std::optional<QProcessEnvironment> environment; // none: the test's own
    long long descriptorLimit = -1;    // RLIMIT_NOFILE of the child, soft and hard
    QList<int> closed;                 // of 0, 1, 2
};

struct CliResult {
    bool finished = false; // ended by itself, not crashed or killed
    int exitCode = -1;
    QByteArray out;
    QByteArray err;

    // Standard error as lines, without their line breaks.
    QStringList ErrLines() const;
};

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

QByteArray ReadBytes(const QString& path);
void WriteBytes(const QString& path, const QByteArray& bytes);
// Every entry of a folder (also hidden ones), sorted by name.
QStringList FolderEntries(const QString& folder);

// "rte-konvert: " + message, with the final "." the program adds.
QString ErrorLine(const QString& messageWithPeriod);
// The failure lines, with the system's reason where the program names one.
QString OpenFailureLine(const QString& path, const QString& reason = {});
QString CreateFailureLine(const QString& path, const QString& reason = {});
// The write failure names the file it was writing.
QString WriteFailureLine(const QString& file, const QString& reason);

} // namespace cli_test
