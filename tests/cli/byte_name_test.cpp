// File names that are bytes, not text: a Windows-1252 name from a memory
// card, a line break in a name. They are opened, written and reported with
// their exact bytes; messages escape what cannot be shown on one line.

#include "cli_process.h"
#include "support/sample_route.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace cli_test;

using rte_test::kConverted;
using rte_test::kRoute;
const QByteArray kOld = "alt|\r\n";

// Arguments and names are byte arrays because a QString holds UTF-16 text and cannot be relied on
// to carry a lone byte such as e4 unchanged. An empty err demands silence.
struct ByteNameCase {
    const char* name;
    friend void PrintTo(const ByteNameCase& c, std::ostream* os) { *os << c.name; }
    QByteArrayList args;
    QByteArrayList oldFiles;    // exist with kOld before the call
    int exitCode;
    QByteArray out;
    QByteArrayList converted;   // hold kConverted afterwards
    QByteArray err;
};

// Present in every case: the inputs and a target folder, all named in bytes.
const QByteArray kInput = "Tour\xe4.rte";
const QByteArray kFolder = "Z\xe9";
// With -d the folder part is dropped and ".txt" becomes ".rte", so this input lands as
// "Weg\x01\xff.rte" directly in the target folder.
const QByteArray kOtherInput = "unter/Weg\x01\xff.txt";

// Messages escape control characters and bytes that are no valid UTF-8: the line break becomes
// \x0a and the lone e4 becomes \xe4. The pair c3 84 is a printable letter and stays, while c2 85
// is valid UTF-8 but a control character, so both its bytes are escaped. Literals such as
// "ge\xc3\xb6" "ffnet" are split because a hex escape takes in every hex digit that follows, here
// the two letters f.
const ByteNameCase kCases[] = {
    {"ToStandardOutput", {kInput}, {}, 0, kConverted, {}, {}},
    {"IntoOutputFile", {"-o", "Ziel\xfc.rte", kInput}, {}, 0, {}, {"Ziel\xfc.rte"}, {}},
    {"IntoTargetFolder", {"-q", "-d", kFolder, kInput, kOtherInput}, {}, 0, {},
     {kFolder + "/Tour\xe4.rte", kFolder + "/Weg\x01\xff.rte"}, {}},
    {"ReplacedWithForce", {"-f", "-o", "Ziel\xfc.rte", kInput}, {"Ziel\xfc.rte"}, 0, {}, {"Ziel\xfc.rte"}, {}},
    {"MissingWithLineBreak", {"zwei\nZeilen\xe4.rte"}, {}, 1, {}, {},
     "rte-konvert: Datei zwei\\x0aZeilen\\xe4.rte kann nicht ge\xc3\xb6" "ffnet werden: Datei oder Ordner nicht vorhanden.\n"},
    {"ValidUtf8IsKeptControlCharactersAreNot", {"Tour mit \xc3\x84\t\xc2\x85.rte"}, {}, 1, {}, {},
     "rte-konvert: Datei Tour mit \xc3\x84\\x09\\xc2\\x85.rte kann nicht ge\xc3\xb6" "ffnet werden: Datei oder Ordner nicht vorhanden.\n"},
    {"TargetExists", {"-o", "Ziel\xfc.rte", kInput}, {"Ziel\xfc.rte"}, 1, {}, {},
     "rte-konvert: Datei Ziel\\xfc.rte existiert bereits (ersetzen mit -f)\n"},
    {"InputAsTarget", {"-f", "-o", "./" + kInput, kInput}, {}, 1, {}, {},
     "rte-konvert: Datei ./Tour\\xe4.rte ist eine Eingabedatei und wird nicht \xc3\xbc" "berschrieben.\n"},
    {"TargetFolderBelowFile", {"-d", kInput + "/Z\xe9", kInput}, {}, 1, {}, {},
     "rte-konvert: Datei Tour\\xe4.rte/Z\\xe9/Tour\\xe4.rte kann nicht erstellt werden: "
     "Ein Teil des Pfades ist kein Ordner.\n"},
};

// At, Put, Get and Entries work on bytes through system calls, so no name is decoded on its way to
// the disk or back.
class ByteName : public rte_test::FolderTest, public ::testing::WithParamInterface<ByteNameCase> {
protected:
    void SetUp() override
    {
        FolderTest::SetUp();
        ASSERT_EQ(::mkdir(At(kFolder).constData(), 0755), 0);
        ASSERT_EQ(::mkdir(At("unter").constData(), 0755), 0);
        // A failed assertion inside Put leaves only Put, but GoogleTest still skips the test body,
        // since the fatal failure happened during SetUp.
        Put(kInput, kRoute);
        Put(kOtherInput, kRoute);
    }

    // QTemporaryDir cannot remove names that are no valid UTF-8.
    void TearDown() override
    {
        std::error_code error;
        std::filesystem::remove_all(QFile::encodeName(dir_.path()).toStdString(), error);
    }

    // Only the temporary folder's path is encoded; the relative name is appended byte for byte.
    QByteArray At(const QByteArray& relative) const { return QFile::encodeName(dir_.path()) + '/' + relative; }

    void Put(const QByteArray& relative, const QByteArray& bytes) const
    {
        const int fd = ::open(At(relative).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0) << relative.toStdString();
        ASSERT_EQ(::write(fd, bytes.constData(), size_t(bytes.size())), bytes.size());
        ::close(fd);
    }

    QByteArray Get(const QByteArray& relative) const
    {
        const int fd = ::open(At(relative).constData(), O_RDONLY);
        if (fd < 0)
            return kNoFile;
        QByteArray bytes;
        char buffer[4096];
        for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
            bytes.append(buffer, n);
        ::close(fd);
        return bytes;
    }

    // Every entry below the folder as relative byte names, sorted.
    QByteArrayList Entries(const QByteArray& relative = {}) const
    {
        QByteArrayList entries;
        // Both branches point into temporary byte arrays that live until this statement ends.
        // Keeping the pointer in a variable first would leave it dangling.
        DIR* folder = ::opendir(relative.isEmpty() ? QFile::encodeName(dir_.path()).constData() : At(relative).constData());
        // This entry matches no real listing, so a missing folder shows up as a failed comparison.
        if (!folder)
            return {"<kein Ordner>"};
        while (const dirent* entry = ::readdir(folder)) {
            const QByteArray name(entry->d_name);
            // Following "." or ".." would make the recursion below endless or lead out of the
            // folder.
            if (name == "." || name == "..")
                continue;
            const QByteArray path = relative.isEmpty() ? name : relative + '/' + name;
            entries << path;
            if (entry->d_type == DT_DIR)
                entries << Entries(path);
        }
        ::closedir(folder);
        // readdir promises no order, and the comparisons need one.
        std::sort(entries.begin(), entries.end());
        return entries;
    }
};

TEST_P(ByteName, IsUsedAndReportedWithItsBytes)
{
    const ByteNameCase& c = GetParam();
    for (const QByteArray& old : c.oldFiles)
        Put(old, kOld);
    // Taken after the old files are in place and before the run: what is there now plus the newly
    // written names must be the full listing afterwards.
    QByteArrayList expectedEntries = Entries();
    for (const QByteArray& written : c.converted) {
        // A replaced target is in the listing already, as "Ziel\xfc.rte" is with -f, and must not
        // be expected twice.
        if (!expectedEntries.contains(written))
            expectedEntries << written;
    }
    std::sort(expectedEntries.begin(), expectedEntries.end());

    const CliResult result = RunCliWithByteArguments(c.args, dir_.path());
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, c.exitCode);
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, c.err);
    for (const QByteArray& written : c.converted)
        EXPECT_EQ(Get(written), kConverted) << written.toPercentEncoding().toStdString();
    for (const QByteArray& old : c.oldFiles) {
        if (!c.converted.contains(old)) {
            EXPECT_EQ(Get(old), kOld) << old.toPercentEncoding().toStdString();
        }
    }
    // Holds for InputAsTarget too, where -f must not let the program overwrite its own input.
    EXPECT_EQ(Get(kInput), kRoute);
    EXPECT_EQ(Entries(), expectedEntries);
}

INSTANTIATE_TEST_SUITE_P(Cli, ByteName, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
