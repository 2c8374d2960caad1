#include "text/failure.h"
#include "files/file_names.h"
#include "support/readable_bytes.h"

#include <gtest/gtest.h>

namespace {

struct NameCase {
    const char16_t* in;
    const char16_t* out;
};

constexpr QStringView kWindowsDelimiters = u"\\:";

// "/" is no delimiter here, so "C:/Routen/tour.rte" keeps its slashes.
TEST(NameWithoutFolder, WindowsDelimiters)
{
    const NameCase cases[] = {
        {u"C:\\Routen\\Tour1.rte", u"Tour1.rte"},
        {u"C:tour.rte", u"tour.rte"},
        {u"C:/Routen/tour.rte", u"/Routen/tour.rte"},
        {u"Tour1", u"Tour1"},
        {u"C:\\Routen\\", u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rte::NameWithoutFolder(QString::fromUtf16(c.in), kWindowsDelimiters), QString::fromUtf16(c.out))
            << QString::fromUtf16(c.in).toStdString();
}

TEST(ReplaceExtension, RemovingWithWindowsDelimiters)
{
    const NameCase cases[] = {
        {u"Tour1.rte", u"Tour1"},
        {u"Tour1.alt.rte", u"Tour1.alt"},
        {u"C:\\Routen.2003\\Tour1", u"C:\\Routen.2003\\Tour1"},
        {u".rte", u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rte::ReplaceExtension(QString::fromUtf16(c.in), QString(), kWindowsDelimiters),
                  QString::fromUtf16(c.out))
            << QString::fromUtf16(c.in).toStdString();
}

TEST(ReplaceExtension, SettingRteWithWindowsDelimiters)
{
    const NameCase cases[] = {
        {u"C:\\Ziel\\Tour1.rte", u"C:\\Ziel\\Tour1.rte"},
        {u"C:\\Ziel\\Tour1.txt", u"C:\\Ziel\\Tour1.rte"},
        {u"C:\\Ziel\\Tour1.alt.txt", u"C:\\Ziel\\Tour1.alt.rte"},
        {u"C:\\Ziel\\Tour1.RTE", u"C:\\Ziel\\Tour1.rte"},
        {u"C:\\Ziel\\Tour1.", u"C:\\Ziel\\Tour1.rte"},
        {u"C:\\Ziel.neu\\Tour1", u"C:\\Ziel.neu\\Tour1.rte"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rte::ReplaceExtension(QString::fromUtf16(c.in), QStringLiteral(".rte"), kWindowsDelimiters),
                  QString::fromUtf16(c.out))
            << QString::fromUtf16(c.in).toStdString();
}

TEST(FileNames, PlatformDelimitersOnLinux)
{
    const NameCase names[] = {
        {u"/home/fahrer/Routen/Tour1.rte", u"Tour1.rte"},
        {u"Routen\\Tour1.rte", u"Routen\\Tour1.rte"},
        {u"/home/fahrer/", u""},
    };
    for (const auto& c : names)
        EXPECT_EQ(rte::NameWithoutFolder(QString::fromUtf16(c.in)), QString::fromUtf16(c.out));

    const NameCase withRte[] = {
        {u"/home/fahrer/Tour1.txt", u"/home/fahrer/Tour1.rte"},
        {u"/home/routen.2003/Tour1", u"/home/routen.2003/Tour1.rte"},
        {u"ablage\\Tour1", u"ablage\\Tour1.rte"},
    };
    for (const auto& c : withRte)
        EXPECT_EQ(rte::ReplaceExtension(QString::fromUtf16(c.in), QStringLiteral(".rte")), QString::fromUtf16(c.out));
}

TEST(MessageWithPeriod, AddsPeriodAfterCharactersAbovePeriod)
{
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
