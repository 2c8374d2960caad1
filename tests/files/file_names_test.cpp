/*
 * Feeds tables of names to the rte helpers that split a path or build one, and compares each
 * result exactly. The helpers see plain strings, so no file or folder has to exist. Name,
 * extension and message helpers take QString, so their tables hold UTF-16 literals that are
 * converted at the call; the folder helpers take and return bytes. The checks in the loops are
 * expectations, so a failing row does not hide the rows after it.
 */
#include "text/failure.h"
#include "files/file_names.h"
#include "support/readable_bytes.h"

#include <gtest/gtest.h>

namespace {

struct NameCase {
    const char16_t* in;
    const char16_t* out;
};

TEST(NameWithoutFolder, AfterTheLastSlash)
{
    const NameCase cases[] = {
        {u"/Routen/Tour1.rte", u"Tour1.rte"},
        {u"tour.rte", u"tour.rte"},
        {u"Routen/unter/tour.rte", u"tour.rte"},
        {u"Tour1", u"Tour1"},
        {u"/Routen/", u""},
        {u"/home/fahrer/Routen/Tour1.rte", u"Tour1.rte"},
        {u"Routen\\Tour1.rte", u"Routen\\Tour1.rte"}, // a backslash is no delimiter
        {u"/home/fahrer/", u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rte::NameWithoutFolder(QString::fromUtf16(c.in)), QString::fromUtf16(c.out))
            << QString::fromUtf16(c.in).toStdString();
}

TEST(ReplaceExtension, Removing)
{
    // An extension starts at the last period of the name itself. "Tour1.alt.rte" loses just
    // ".rte", the period in the folder "Routen.2003" does not count, and a name that is all
    // extension becomes empty.
    const NameCase cases[] = {
        {u"Tour1.rte", u"Tour1"},
        {u"Tour1.alt.rte", u"Tour1.alt"},
        {u"/Routen.2003/Tour1", u"/Routen.2003/Tour1"},
        {u".rte", u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rte::ReplaceExtension(QString::fromUtf16(c.in), QString()), QString::fromUtf16(c.out))
            << QString::fromUtf16(c.in).toStdString();
}

TEST(ReplaceExtension, SettingRte)
{
    // The new extension brings its own period. It takes the place of an old one, of ".RTE" in
    // capitals and of a lone final period, so "Tour1." does not become "Tour1..rte"; a name
    // without an extension gets it appended.
    const NameCase cases[] = {
        {u"/Ziel/Tour1.rte", u"/Ziel/Tour1.rte"},
        {u"/Ziel/Tour1.txt", u"/Ziel/Tour1.rte"},
        {u"/Ziel/Tour1.alt.txt", u"/Ziel/Tour1.alt.rte"},
        {u"/Ziel/Tour1.RTE", u"/Ziel/Tour1.rte"},
        {u"/Ziel/Tour1.", u"/Ziel/Tour1.rte"},
        {u"/Ziel.neu/Tour1", u"/Ziel.neu/Tour1.rte"},
        {u"/home/fahrer/Tour1.txt", u"/home/fahrer/Tour1.rte"},
        {u"/home/routen.2003/Tour1", u"/home/routen.2003/Tour1.rte"},
        {u"ablage\\Tour1", u"ablage\\Tour1.rte"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rte::ReplaceExtension(QString::fromUtf16(c.in), QStringLiteral(".rte")), QString::fromUtf16(c.out))
            << QString::fromUtf16(c.in).toStdString();
}

TEST(PathInFolder, TheCurrentFolderStaysVisible)
{
    // An empty folder becomes "./" and not "/", which would move the file to the root.
    EXPECT_EQ(rte::PathInFolder("", "Tour.rte"), QByteArray("./Tour.rte"));
    EXPECT_EQ(rte::PathInFolder("Ziel", "Tour.rte"), QByteArray("Ziel/Tour.rte"));
    // A folder that already ends in "/" gets no second one.
    EXPECT_EQ(rte::PathInFolder("/", "Tour.rte"), QByteArray("/Tour.rte"));
    EXPECT_EQ(rte::PathInFolder("Ziel/", "Tour.rte"), QByteArray("Ziel/Tour.rte"));
}

// The folder part as a prefix keeps its "/", so that a name follows it
// directly; as a folder of its own it has none but the root's.
TEST(FolderOfAPath, AsPrefixAndAsFolder)
{
    struct FolderCase {
        const char* path;
        const char* prefix;
        const char* parent; // asked of absolute names only
    };
    // "/Routen/" counts as a folder with an empty name in it, so its parent is "/Routen" and not
    // "/".
    const FolderCase cases[] = {
        {"/x/a.rte", "/x/", "/x"},
        {"/a.rte", "/", "/"},
        {"/Routen/unter/Tour1.rte", "/Routen/unter/", "/Routen/unter"},
        {"/Routen/", "/Routen/", "/Routen"},
        {"Routen/Tour1.rte", "Routen/", nullptr},
        {"Tour1.rte", "", nullptr},
        {"Routen\\Tour1.rte", "", nullptr}, // a backslash is no delimiter
    };
    for (const FolderCase& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(rte::FolderPrefix(c.path), QByteArray(c.prefix));
        if (c.parent)
            EXPECT_EQ(rte::ParentFolder(c.path), QByteArray(c.parent));
    }
}

TEST(MessageWithPeriod, AddsPeriodAfterCharactersAbovePeriod)
{
    // The last character decides by its code: a period is added if that lies above U+002E. ":"
    // (U+003A), "?" (U+003F) and "3" (U+0033) get one; "!" (U+0021), "," (U+002C), "-" (U+002D),
    // ")" and a space do not, nor does a final period itself. An empty message has no last
    // character and stays empty.
    const NameCase cases[] = {
        {u"Datei x kann nicht geöffnet werden", u"Datei x kann nicht geöffnet werden."},
        {u"Fertig.", u"Fertig."},
        {u"Achtung!", u"Achtung!"},
        {u"Zeile,", u"Zeile,"},
        {u"Zeile-", u"Zeile-"},
        {u"(Zeile)", u"(Zeile)"},
        {u"Zeile ", u"Zeile "},
        {u"Fehler:", u"Fehler:."},
        {u"Wirklich?", u"Wirklich?."},
        {u"Zeile 3", u"Zeile 3."},
        {u"", u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rte::MessageWithPeriod(QString::fromUtf16(c.in)), QString::fromUtf16(c.out));
}

} // namespace
