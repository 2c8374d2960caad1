#include "text/native_file_name.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST(ShownFileName, OneLineWithEveryByteRecognisable)
{
    const struct {
        QByteArray bytes;
        const char* shown; // UTF-8
    } cases[] = {
        {"C/Routen/Tour1.rte", "C/Routen/Tour1.rte"},
        {"Tour mit \xc3\x84 und \xe2\x82\xac.rte", "Tour mit \xc3\x84 und \xe2\x82\xac.rte"},
        {"Tour\xe4.rte", "Tour\\xe4.rte"},                    // Windows-1252
        {"zwei\nZeilen\r.rte", "zwei\\x0aZeilen\\x0d.rte"},
        {"Tab\t\x7f\x1b[2J", "Tab\\x09\\x7f\\x1b[2J"},         // no terminal control
        {"\xc2\x85\xe2\x80\xa8", "\\xc2\\x85\\xe2\\x80\\xa8"}, // NEL, line separator
        {"\xc0\xaf", "\\xc0\\xaf"},                            // overlong "/"
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},                   // a surrogate
        {"\xe2\x82", "\\xe2\\x82"},                            // cut short
        {"\xf0\x9f\x9a\xb2", "\xf0\x9f\x9a\xb2"},              // beyond 16 bits
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rte::ShownFileName(c.bytes), QString::fromUtf8(c.shown)) << c.bytes.toHex().toStdString();
}

TEST(NativeFileName, TextNamesAreShownAsGiven)
{
    const QString name = QString::fromUtf8("/tmp/Tour\tmit \xc3\x84.rte");
    const rte::NativeFileName native = rte::NativeFileName::FromText(name);
    EXPECT_EQ(native.shown, name);
    EXPECT_EQ(native.bytes, QByteArray("/tmp/Tour\tmit \xc3\x84.rte"));
}

// A proposal to edit is text, never escapes: UTF-8 as it is, anything else
// read as Windows-1252; only text that reaches the same bytes may name the file.
TEST(EditableFileName, Windows1252WhereNoUtf8)
{
    const struct {
        QByteArray bytes;
        const char* editable; // UTF-8
        bool namesFile;
    } cases[] = {
        {"R\xfc" "desheim", "R\xc3\xbc" "desheim", false},
        {"R\xc3\xbc" "desheim", "R\xc3\xbc" "desheim", true},
        {"\x80 \x9f \xe4", "\xe2\x82\xac \xc5\xb8 \xc3\xa4", false}, // euro sign, Y with diaeresis, a-umlaut
        {"\xc3\xbc und \xfc", "\xc3\x83\xc2\xbc und \xc3\xbc", false}, // one stray byte: all of it Windows-1252
        {"Tour 12.05.2023", "Tour 12.05.2023", true},
        {"", "", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rte::EditableFileName(c.bytes), QString::fromUtf8(c.editable)) << c.bytes.toHex().toStdString();
        EXPECT_EQ(rte::TextNaming(c.bytes).has_value(), c.namesFile) << c.bytes.toHex().toStdString();
    }
}

} // namespace

// A relative name counts from the current folder byte for byte, also from a
// folder named in Windows-1252 (a terminal in a memory card's folder).
TEST(AbsoluteName, CountsFromTheCurrentFolderByteForByte)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray folder = QFile::encodeName(dir.path()) + "/Stra\xdf" "e";
    ASSERT_EQ(::mkdir(folder.constData(), 0700), 0);
    const int before = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(before, 0);
    ASSERT_EQ(::chdir(folder.constData()), 0);
    const rte::NativeFileName absolute = rte::AbsoluteName(rte::NativeFileName::FromBytes("Tour1.rte"));
    EXPECT_EQ(::fchdir(before), 0);
    ::close(before);
    ::rmdir(folder.constData());
    EXPECT_EQ(absolute.bytes, folder + "/Tour1.rte");
    EXPECT_EQ(absolute.shown, rte::ShownFileName(folder + "/Tour1.rte"));
}
