// Random byte lines: the rewrite keeps its shape whatever the line holds.

#include "conversion/route_line.h"
#include "support/readable_bytes.h"
#include "support/byte_text_generator.h"

#include <QList>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Fields 1..13: the text before each of the first 13 "|"; missing ones empty.
std::vector<QByteArray> InputFields(const QByteArray& line)
{
    // A field is stored when its "|" is met, so text after the last bar is dropped, as is
    // everything after the 13th. "a|b" gives "a" and twelve empty fields.
    std::vector<QByteArray> fields;
    qsizetype start = 0;
    for (qsizetype i = 0; i < line.size() && fields.size() < 13; ++i) {
        if (line[i] == '|') {
            fields.push_back(line.mid(start, i - start));
            start = i + 1;
        }
    }
    fields.resize(13);
    return fields;
}

TEST(RouteLineProperty, RandomLinesKeepFifteenFieldShape)
{
    rte_test::ByteTextGenerator random(8128);
    for (int n = 0; n < 2000; ++n) {
        const QByteArray line = random.Text();
        SCOPED_TRACE("line " + std::to_string(n) + ": " + rte_test::Show(line));
        const QByteArray out = rte::Bytes(rte::ConvertRouteLine(rte::View(line)));
        const std::vector<QByteArray> in = InputFields(line);

        qsizetype inputLength = 0;
        for (const auto& field : in)
            inputLength += field.size();
        ASSERT_EQ(out.count('|'), 15);
        // The 17 added bytes are the 15 bars and the two "-". For "a|b|c" the fields hold 2 bytes,
        // so the result has 19.
        ASSERT_EQ(out.size(), inputLength + 17);
        ASSERT_TRUE(out.endsWith('|'));

        // Without taking off the closing bar, split would return an empty 16th field.
        const QList<QByteArray> outFields = out.chopped(1).split('|');
        ASSERT_EQ(outFields.size(), 15);
        EXPECT_EQ(outFields[3], "-");
        EXPECT_EQ(outFields[14], "-");
        // The "-" in fourth place shifts the later fields by one: input fields 1 to 3 keep their
        // index, and 4 to 13 move to indices 4 to 13.
        for (int k = 0; k < 13; ++k)
            EXPECT_EQ(outFields[k < 3 ? k : k + 1], in[size_t(k)]) << "input field " << k + 1;

        // The appending form leaves what is already there alone.
        std::string appended = "prefix\r\n";
        rte::AppendConvertedRouteLine(appended, rte::View(line));
        ASSERT_EQ(rte::Bytes(appended), "prefix\r\n" + out);
    }
}

} // namespace
