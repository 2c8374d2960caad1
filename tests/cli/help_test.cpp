// The help as a user reads it, whatever path the program was started by.

#include "cli_process.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace cli_test;

// The program under another name and path, as a link would start it.
CliResult RunAs(const QString& program, const QStringList& args)
{
    const CliResult started = rte_test::RunChild(program, CliCall(args));
    // The failure is only added here because a fatal assertion needs a function that returns void.
    // The caller still gets the result, so its own checks go on and fail beside this message.
    if (!started.finished)
        ADD_FAILURE() << program.toStdString() << " did not run to its end";
    return started;
}

TEST(Help, IsGermanOnStandardOutput)
{
    for (const char* option : {"-h", "--help"}) {
        const CliResult result = RunCli({QString::fromLatin1(option)});
        // An unfinished run has no meaningful exit code or output, so nothing after this is
        // compared for it.
        ASSERT_TRUE(result.finished);
        EXPECT_EQ(result.exitCode, 0) << option;
        // Asked-for help is no error: it goes wholly to standard output, where it can be piped.
        EXPECT_EQ(result.err, QByteArray()) << option;
        const QString help = QString::fromUtf8(result.out);
        EXPECT_TRUE(help.startsWith(QStringLiteral("Aufruf: "))) << help.toStdString();
        for (const char* word : {"EINGABE", "AUSGABE", "ZIELORDNER", "-o, --ausgabe", "-f, --ersetzen", "Optionen:",
                                 "Standardausgabe"})
            EXPECT_TRUE(help.contains(QString::fromUtf8(word))) << word << " missing in:\n" << help.toStdString();
        // The earlier name still works, unlisted.
        EXPECT_FALSE(help.contains(QStringLiteral("--force")));
        // These are words from the English help of QCommandLineParser. The search minds case and
        // punctuation, so "Optionen:" does not count as "Options:".
        for (const char* english : {"Usage:", "Options:", "Displays"})
            EXPECT_FALSE(help.contains(QString::fromUtf8(english))) << english;
    }
}

TEST(Help, ListsEveryFormOfCallExitStatusesAndExamples)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString link = dir.filePath(QStringLiteral("anders-genannt"));
    // On Unix this makes a symbolic link, so the same program starts with a different name and
    // folder in its first argument.
    ASSERT_TRUE(QFile::link(KonvertBinary(), link));

    // One call by the real path is the reference. The six calls below, two paths with three
    // options each, must repeat it byte for byte, so the checks on its text hold for all of them.
    const QByteArray help = RunAs(KonvertBinary(), {QStringLiteral("--help")}).out;
    for (const QString& program : {KonvertBinary(), link}) {
        for (const char* option : {"-h", "--help", "--help-all"}) {
            SCOPED_TRACE(program.toStdString() + " " + option);
            const CliResult started = RunAs(program, {QString::fromLatin1(option)});
            EXPECT_EQ(started.exitCode, 0);
            EXPECT_EQ(started.err, QByteArray());
            EXPECT_EQ(started.out, help);
        }
    }

    const QString text = QString::fromUtf8(help);
    // Neither the link's folder, its name nor the real path may show up: the usage lines carry a
    // fixed program name, not the one the program was started by.
    EXPECT_FALSE(text.contains(dir.path())) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("anders"))) << text.toStdString();
    EXPECT_FALSE(text.contains(KonvertBinary())) << text.toStdString();
    const QStringList lines = text.split(u'\n');
    ASSERT_GE(lines.size(), 5);
    // Compared whole, so the order of the forms and the indent under "Aufruf: " count too.
    EXPECT_EQ(lines.mid(0, 5), QStringList({QStringLiteral("Aufruf: rte-konvert [-f] [-q] [--streng] [--erneut] [-o AUSGABE] EINGABE"),
                                            QStringLiteral("       rte-konvert [-f] [-q] [--streng] [--erneut] -d ZIELORDNER EINGABE..."),
                                            QStringLiteral("       rte-konvert [-q] [--erneut] --pruefen EINGABE..."),
                                            QStringLiteral("       rte-konvert -h | --help"),
                                            QStringLiteral("       rte-konvert -v | --version")}));
    // The leading line break ties each part to the start of a line. The literal with the umlaut is
    // split because the "c" after \xbc is itself a hex digit and would be read into the escape.
    const char* const mustHave[] = {
        "\nOptionen:\n", "\nArgumente:\n", "\nR\xc3\xbc" "ckgabewerte:\n", "\n  0  ", "\n  1  ", "\n  2  ", "\n  3  ",
        "\nBeispiele:\n", "\n  rte-konvert -o Tour1-42.rte Tour1.rte\n", "\n  rte-konvert -d velko42 alt\n",
        "\n  rte-konvert --pruefen alt\n", "\n  -q, --leise ", "\n  --streng ", "\n  --pruefen ",
    };
    for (const char* part : mustHave)
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part;
    // Offered options all work: --help-all is not listed as Qt's would be.
    EXPECT_FALSE(text.contains(QStringLiteral("--help-all")));
    EXPECT_FALSE(text.contains(QStringLiteral("Qt")));
}

} // namespace
