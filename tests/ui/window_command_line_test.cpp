// routenkonverter's command line, run as a process: help and version in
// German without any display, its usage line, its exit statuses as the
// manual page lists them.

#include "support/child_process.h"
#include "support/file_bytes.h"

#include <QFile>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// Starts the window program as a child process without any display settings and checks what it
// writes and the status it ends with. RunWindowProgram does the starting and packs the result into
// an Outcome, whose status stays -1 if the child never started. The tests cover the help and
// version texts, wrong options and an output that cannot be written. The last one reads the exit
// statuses out of the help and out of the manual page and holds the two sets against each other.
struct Outcome {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// No display of any kind: neither X, nor Wayland, nor Qt's offscreen one.
Outcome RunWindowProgram(const QStringList& arguments, const QString& outputFile = {})
{
    // This is a copy, so removing the variables affects the child and not the test process.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    rte_test::ChildCall call(arguments);
    call.Environment(environment).StdoutTo(outputFile);
    const rte_test::ChildResult child = rte_test::RunChild(QStringLiteral(RTE_WINDOW_PROGRAM), call);
    Outcome run;
    // The default status of -1 matches none of the expected ones, so a program that cannot be
    // started fails the status checks.
    if (!child.started)
        return run;
    run.out = child.out;
    run.err = child.err;
    // Adding 128 follows the shell's way of reporting a process ended by a signal, and keeps such
    // an end apart from the statuses 0 to 2.
    run.status = child.finished ? child.exitCode : 128 + child.exitCode;
    return run;
}

struct HelpCase {
    const char* argument;
    const char* firstLine;
};

// Only the first line of output is compared, so the rest of the help may change freely apart from
// the three headings looked for below.
TEST(WindowCommandLine, HelpAndVersionNeedNoDisplayAndAreGerman)
{
    const HelpCase cases[] = {
        {"--help", "Aufruf: routenkonverter [DATEI...]"},
        {"-h", "Aufruf: routenkonverter [DATEI...]"},
        {"--version", "routenkonverter " RTE_VERSION},
        {"-v", "routenkonverter " RTE_VERSION},
    };
    for (const HelpCase& c : cases) {
        SCOPED_TRACE(c.argument);
        const Outcome run = RunWindowProgram({QString::fromLatin1(c.argument)});
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        // split gives at least one element even for empty output, so constFirst has something to
        // return.
        EXPECT_EQ(run.out.split('\n').constFirst(), QByteArray(c.firstLine));
        EXPECT_EQ(run.err, QByteArray());
    }
    const QByteArray help = RunWindowProgram({QStringLiteral("--help")}).out;
    // The escapes are the UTF-8 bytes of ü. The literal is split there because the next letter, c,
    // would count as a hex digit.
    for (const char* part : {"Optionen:", "Argumente:", "R\xc3\xbc" "ckgabewerte:"})
        EXPECT_TRUE(help.contains(part)) << part;
}

// Where the process cannot have the threads the window starts for itself (a
// task limit reached, made real by the fault shim), the window says so and
// ends with status 1 instead of waiting for ever for one.
TEST(WindowStart, WithoutThreadsEndsWithAMessage)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(RTE_FAULT_SHIM));
    environment.insert(QStringLiteral("RTE_FAULT_CALLS"), QStringLiteral("pthread_create"));
    environment.insert(QStringLiteral("RTE_FAULT_ANYWHERE"), QStringLiteral("pthread_create"));
    environment.insert(QStringLiteral("RTE_FAULT_ERRNO"), QStringLiteral("EAGAIN"));
    // Under AddressSanitizer the shim comes first, which its check of the order would refuse.
    const QString asan = environment.value(QStringLiteral("ASAN_OPTIONS"));
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       asan + (asan.isEmpty() ? "" : ":") + QStringLiteral("verify_asan_link_order=0"));
    rte_test::ChildCall call({});
    call.Environment(environment).HangLimit(60000);
    const rte_test::ChildResult child = rte_test::RunChild(QStringLiteral(RTE_WINDOW_PROGRAM), call);
    ASSERT_TRUE(child.started) << child.problem.toStdString();
    ASSERT_TRUE(child.finished) << "still running after a minute";
    EXPECT_EQ(child.exitCode, 1);
    EXPECT_EQ(child.err, QByteArray("routenkonverter: Kein weiterer Thread m\xc3\xb6glich: "
                                    "Ressource vor\xc3\xbc" "bergehend nicht verf\xc3\xbc" "gbar\n"));
}

// A wrong call is told without a display, too; Qt's own options are no
// wrong call, and the help still wins over them.
TEST(WindowCommandLine, WrongCallNeedsNoDisplay)
{
    // In the second case the message names --bogus alone, so -platform and its value must have
    // been taken out before the options are judged.
    const struct {
        QStringList arguments;
        int status;
        QByteArray err;
    } cases[] = {
        {{QStringLiteral("--bogus")}, 2,
         "routenkonverter: Unbekannte Option --bogus.\nAufruf: routenkonverter [DATEI...]\n"},
        {{QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("--bogus"), QStringLiteral("a.rte")},
         2, "routenkonverter: Unbekannte Option --bogus.\nAufruf: routenkonverter [DATEI...]\n"},
        {{QStringLiteral("--style=fusion"), QStringLiteral("-style"), QStringLiteral("fusion"), QStringLiteral("-h")},
         0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const Outcome run = RunWindowProgram(c.arguments);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.err, c.err);
    }
}

// Every write to /dev/full fails as on a full disk, so a status of 0 here would mean that lost
// output went unnoticed.
TEST(WindowCommandLine, HelpIntoAFullOutputFails)
{
    const Outcome run = RunWindowProgram({QStringLiteral("--help")}, QStringLiteral("/dev/full"));
    EXPECT_EQ(run.status, 1);
}

// The statuses of the help, "  2  Falscher Aufruf ...", as the manual
// page's EXIT-STATUS section lists them, ".B 2".
TEST(WindowCommandLine, ManualPageListsTheExitStatusesOfTheHelp)
{
    QSet<QString> inHelp;
    const QString help = QString::fromUtf8(RunWindowProgram({QStringLiteral("--help")}).out);
    // Cutting at the heading keeps lines of the option list from being taken for statuses.
    const QString statuses = help.mid(help.indexOf(QStringLiteral("Rückgabewerte:")));
    for (const auto& match : QRegularExpression(QStringLiteral("^  (\\d)  "), QRegularExpression::MultilineOption)
                                 .globalMatch(statuses))
        inHelp.insert(match.captured(1));
    // Fixing the exact set also keeps the final comparison from passing with two empty sets.
    EXPECT_EQ(inHelp, (QSet<QString>{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}));

    const QByteArray page = ReadBytes(QStringLiteral(RTE_WINDOW_MANUAL_PAGE));
    ASSERT_NE(page, kNoFile);
    const QString text = QString::fromUtf8(page);
    const qsizetype start = text.indexOf(QStringLiteral(".SH EXIT-STATUS"));
    ASSERT_GE(start, 0);
    // The search for the next heading starts one character further on, or it would find this
    // section's own heading again and give an empty section.
    const QString section = text.mid(start, text.indexOf(QStringLiteral(".SH "), start + 1) - start);
    QSet<QString> inPage;
    for (const auto& match :
         QRegularExpression(QStringLiteral("^\\.B (\\d)$"), QRegularExpression::MultilineOption).globalMatch(section))
        inPage.insert(match.captured(1));
    EXPECT_EQ(inPage, inHelp);
}

} // namespace
