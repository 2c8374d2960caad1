// The window under a memory limit: a route file whose panes would not fit
// into what the process may still allocate is refused with the capacity
// message before loading, and the window goes on working; with room enough
// the same file opens. Each case runs the real window in a child process
// (open_under_limit), as the limit cannot be lifted once set.

#include "support/address_sanitizer.h"
#include "support/child_process.h"
#include "support/file_bytes.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

constexpr int kLines = 400000;

struct LimitCase {
    const char* name;
    int roomMiB;
    const char* message; // UTF-8; "-": no error box
    int upperLines;
    int lowerLines;
};

TEST(WindowMemoryLimit, FileThatDoesNotFitIsRefusedBeforeLoading)
{
    if (UnderAddressSanitizer())
        GTEST_SKIP() << "AddressSanitizer reserves far more address space than any limit here";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString big = dir.filePath(QStringLiteral("gross.rte"));
    const QString small = dir.filePath(QStringLiteral("klein.rte"));
    QByteArray text;
    for (int i = 0; i < kLines; ++i)
        text += "WP" + QByteArray::number(i) + "|48.1234|11.5678|Weg|Ort|1|2|\r\n";
    ASSERT_TRUE(WriteBytes(big, text));
    ASSERT_TRUE(WriteBytes(small, "a|b|\r\nc|d|\r\n"));

    const LimitCase cases[] = {
        // Some 17 MB of text: its panes need several hundred MB.
        {"TooLittleRoom", 100, "Text \xc3\xbc" "berschreitet Memo-Kapazit\xc3\xa4t.", 0, 0},
        {"EnoughRoom", 2000, "-", kLines, kLines},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.name);
        const rte_test::ChildResult child = rte_test::RunChild(
            QStringLiteral(RTE_OPEN_UNDER_LIMIT),
            rte_test::ChildCall({big, small, QString::number(c.roomMiB)}).HangLimit(300000));
        ASSERT_TRUE(child.started) << child.problem.toStdString();
        const QByteArray& err = child.err;
        ASSERT_TRUE(child.finished) << err.toStdString();
        EXPECT_EQ(child.exitCode, 0) << err.toStdString();
        const QByteArray expected = QByteArray("Meldung: ") + c.message + "\nOben: " + QByteArray::number(c.upperLines)
                                    + "\nUnten: " + QByteArray::number(c.lowerLines) + "\nDanach unten: 2\n";
        EXPECT_EQ(child.out, expected);
    }
}

} // namespace
