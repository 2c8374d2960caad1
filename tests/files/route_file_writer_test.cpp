// The writer on real files: what it replaces, what it keeps, and that a
// target never holds anything but its old or its complete new bytes.

#include "support/file_bytes.h"
#include "support/folder_fixture.h"

#include "text/failure.h"
#include "files/route_file_writer.h"
#include "files/route_text_file.h"
#include "text/memory_text_pane.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray kOld = "alt|\r\n";
const QByteArray kNew = "neu|1|\r\nneu|2|\r\n";

std::optional<rte::Failure> FailureOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const rte::Failure& failure) {
        return failure;
    }
    return std::nullopt;
}

class Writer : public rte_test::FolderTest {
protected:
    static void WriteWhole(const QString& target, rte::ExistingTarget existing)
    {
        rte::RouteFileWriter writer(target, existing);
        writer.Write(kNew);
        writer.Commit();
    }
};

// Every kind of entry that holds the name: a writer that keeps existing
// entries leaves each as it is, links that lead nowhere included.
TEST_F(Writer, KeepsEveryExistingEntry)
{
    Put(QStringLiteral("datei.rte"), kOld);
    Link("datei.rte", QStringLiteral("link.rte"));
    Link("fehlt/nirgends.rte", QStringLiteral("haengt.rte"));
    Link("schleife.rte", QStringLiteral("schleife.rte"));
    const QStringList before = Entries();

    for (const char* name : {"datei.rte", "link.rte", "haengt.rte", "schleife.rte"}) {
        SCOPED_TRACE(name);
        const QString target = Path(QString::fromLatin1(name));
        const auto failure = FailureOf([&] { WriteWhole(target, rte::ExistingTarget::Keep); });
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->message(), QStringLiteral("Datei %1 existiert bereits").arg(target));
        EXPECT_EQ(Entries(), before);
        EXPECT_EQ(Get(QStringLiteral("datei.rte")), kOld);
        EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("fehlt"))));
    }
}

// An entry that is no file cannot become one, with or without replacing;
// the reason says what it is.
TEST_F(Writer, RefusesEntriesThatAreNoFileAndSaysWhatTheyAre)
{
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("ordner")));
    ASSERT_EQ(::mkfifo(Native(QStringLiteral("fifo")).constData(), 0644), 0);
    Link("/dev/null", QStringLiteral("geraet"));
    Link("ordner", QStringLiteral("ordnerlink"));
    const QStringList before = Entries();
    const struct {
        const char* name;
        const char* reason;
    } cases[] = {
        {"ordner", "Ist ein Ordner"},
        {"fifo", "Ist eine benannte Pipe"},
        {"geraet", "Ist ein Gerät"},
        {"ordnerlink", "Ist ein Ordner"},
    };
    for (const auto& c : cases) {
        for (const auto existing : {rte::ExistingTarget::Replace, rte::ExistingTarget::Keep}) {
            SCOPED_TRACE(c.name);
            const QString target = Path(QString::fromLatin1(c.name));
            const auto failure = FailureOf([&] { WriteWhole(target, existing); });
            ASSERT_TRUE(failure);
            EXPECT_EQ(failure->message(), QString::fromUtf8("Datei %1 kann nicht erstellt werden").arg(target));
            EXPECT_EQ(failure->reason(), QString::fromUtf8(c.reason));
            EXPECT_EQ(Entries(), before);
            EXPECT_TRUE(QDir(Path(QStringLiteral("ordner"))).isEmpty());
        }
    }
}

// A name taken between the start of a writer and its commit stays with the
// one who took it.
TEST_F(Writer, NameTakenBeforeTheCommitStaysWithTheOther)
{
    const QString target = Path(QStringLiteral("ziel.rte"));
    const std::function<void()> takeName[] = {
        [&] { Put(QStringLiteral("ziel.rte"), kOld); },
        [&] { Link("fehlt.rte", QStringLiteral("ziel.rte")); },
    };
    for (const auto& take : takeName) {
        QFile::remove(target);
        rte::RouteFileWriter writer(target, rte::ExistingTarget::Keep);
        writer.Write(kNew);
        take();
        const auto failure = FailureOf([&] { writer.Commit(); });
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->message(), QStringLiteral("Datei %1 existiert bereits").arg(target));
        EXPECT_EQ(Entries(), QStringList{QStringLiteral("ziel.rte")});
        if (!QFileInfo(target).isSymLink()) {
            EXPECT_EQ(Get(QStringLiteral("ziel.rte")), kOld);
        }
    }
    EXPECT_TRUE(QFileInfo(target).isSymLink());
}

// Replacing follows links to a file and writes that file, so the link stays;
// a link that leads nowhere is replaced itself, and nothing appears where it
// pointed.
TEST_F(Writer, ReplacesThroughLinksToAFileButNeverThroughDanglingOnes)
{
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("unter")));
    Put(QStringLiteral("unter/datei.rte"), kOld);
    Link("unter/datei.rte", QStringLiteral("link.rte"));
    Link("link.rte", QStringLiteral("linklink.rte"));
    Link("unter/fehlt.rte", QStringLiteral("haengt.rte"));
    Link("schleife.rte", QStringLiteral("schleife.rte"));

    for (const char* name : {"link.rte", "linklink.rte"}) {
        Put(QStringLiteral("unter/datei.rte"), kOld);
        rte::MemoryTextPane pane;
        pane.AssignText(kNew);
        rte::SaveTextFile(pane, Path(QString::fromLatin1(name)));
        EXPECT_EQ(Get(QStringLiteral("unter/datei.rte")), kNew) << name;
        EXPECT_TRUE(QFileInfo(Path(QString::fromLatin1(name))).isSymLink()) << name;
    }
    for (const char* name : {"haengt.rte", "schleife.rte"}) {
        const QString target = Path(QString::fromLatin1(name));
        WriteWhole(target, rte::ExistingTarget::Replace);
        EXPECT_FALSE(QFileInfo(target).isSymLink()) << name;
        EXPECT_EQ(Get(QString::fromLatin1(name)), kNew) << name;
    }
    EXPECT_EQ(QDir(Path(QStringLiteral("unter"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("datei.rte")});
}

// Names up to the limit of 255 bytes are written, although a temporary name
// made longer from them would not fit.
TEST_F(Writer, WritesNamesOfTheLongestLength)
{
    const QString names[] = {
        QString(251, u'n') + QStringLiteral(".rte"),
        QString(125, u'\u00e4') + QStringLiteral(".rte"), // 254 bytes in UTF-8
    };
    for (const auto existing : {rte::ExistingTarget::Keep, rte::ExistingTarget::Replace}) {
        for (const QString& name : names) {
            ASSERT_LE(QFile::encodeName(name).size(), 255);
            Put(QStringLiteral("x"), kOld); // keeps the folder from being empty
            WriteWhole(Path(name), existing);
            EXPECT_EQ(Get(name), kNew);
            QStringList entries = Entries();
            entries.removeOne(QStringLiteral("x"));
            EXPECT_EQ(entries, QStringList{name});
            QFile::remove(Path(name));
        }
    }
}

// A replaced file keeps its permissions; a new one gets the usual ones.
TEST_F(Writer, ReplacedFileKeepsItsPermissions)
{
    Put(QStringLiteral("privat.rte"), kOld);
    ASSERT_EQ(::chmod(Native(QStringLiteral("privat.rte")).constData(), 0640), 0);
    WriteWhole(Path(QStringLiteral("privat.rte")), rte::ExistingTarget::Replace);
    WriteWhole(Path(QStringLiteral("neu.rte")), rte::ExistingTarget::Keep);

    const mode_t mask = ::umask(022);
    ::umask(mask);
    struct stat status {};
    ASSERT_EQ(::stat(Native(QStringLiteral("privat.rte")).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    ASSERT_EQ(::stat(Native(QStringLiteral("neu.rte")).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0666u & ~mask);
    EXPECT_EQ(Get(QStringLiteral("privat.rte")), kNew);
}

} // namespace
