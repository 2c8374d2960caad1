// Arguments survive the way through QCommandLineParser's text byte for byte.

#include "cli/argument_bytes.h"

#include <gtest/gtest.h>

#include <random>

namespace {

TEST(ArgumentBytes, EveryByteStringComesBackUnchanged)
{
    std::mt19937 random(6);
    // Short strings from a small alphabet of lead, continuation and ASCII
    // bytes hit the valid, cut-off and overlong sequences often.
    const unsigned char alphabet[] = {'a', '-', '/', 0x80, 0xBF, 0xC2, 0xC0, 0xE0, 0xED, 0xA0,
                                      0xF0, 0x90, 0xF4, 0x8F, 0xFF, 0xE4, 0x0A, 0xDC};
    for (int round = 0; round < 20000; ++round) {
        QByteArray bytes;
        for (int n = int(random() % 9); n > 0; --n)
            bytes += char(alphabet[random() % sizeof alphabet]);
        const QString text = rte::cli::ArgumentText(bytes);
        ASSERT_EQ(rte::cli::ArgumentBytes(text), bytes) << bytes.toHex().toStdString();
    }
}

TEST(ArgumentBytes, ValidUtf8IsReadAsText)
{
    for (const char* utf8 : {"Tour mit \xc3\x84.rte", "-d", "\xf0\x9f\x9a\xb2.rte", "\xe2\x82\xac"})
        EXPECT_EQ(rte::cli::ArgumentText(utf8), QString::fromUtf8(utf8)) << utf8;
    // The option letters stay recognisable next to a byte that is no UTF-8.
    EXPECT_TRUE(rte::cli::ArgumentText("-d\xe9").startsWith(QStringLiteral("-d")));
}

} // namespace
