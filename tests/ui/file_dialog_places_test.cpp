// The side bar and the dates of the window's file and folder dialogs, made
// as the window makes them and shown offscreen: the usual places of a user's
// desktop with their labels, readable in full, removable media also when
// mounted through FUSE, and modification dates with four-digit years.

#include "own_mount_namespace.h"

#include "support/file_bytes.h"

#include "ui/window_process.h"
#include "ui/dialogs/route_file_dialog.h"
#include "ui/dialogs/route_folder_dialog.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QListView>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <QUrl>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <vector>

namespace {

// The file dialogs of the window and the folder dialogs of "Mehrere
// Dateien umwandeln", each with its side bar.
std::vector<std::unique_ptr<QFileDialog>> WindowDialogs()
{
    std::vector<std::unique_ptr<QFileDialog>> dialogs;
    dialogs.emplace_back(rte::NewOpenDialog(nullptr));
    dialogs.emplace_back(rte::NewSaveDialog(nullptr));
    dialogs.emplace_back(rte::NewAddFolderDialog(nullptr));
    dialogs.emplace_back(rte::NewTargetFolderDialog(nullptr));
    return dialogs;
}

bool SetModified(const QString& path, const QDateTime& modified)
{
    const timespec time{modified.toSecsSinceEpoch(), 0};
    const timespec times[2] = {time, time};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
}

// What the side bar shows in each row; and each row whose text does not fit.
struct SideBarShown {
    QStringList labels;
    QStringList cut;
};

SideBarShown ShownInSideBar(QFileDialog& dialog)
{
    SideBarShown shown;
    auto* sideBar = dialog.findChild<QListView*>(QStringLiteral("sidebar"));
    if (!sideBar)
        return shown;
    // The text, its margins and the icon with its margins.
    const int margin = sideBar->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, sideBar) + 1;
    for (int row = 0; row < sideBar->model()->rowCount(); ++row) {
        const QString label = sideBar->model()->index(row, 0).data().toString();
        shown.labels.append(label);
        const int needed = sideBar->fontMetrics().horizontalAdvance(label) + 4 * margin + sideBar->iconSize().width();
        if (sideBar->viewport()->width() < needed)
            shown.cut.append(QStringLiteral("'%1' %2 < %3").arg(label).arg(sideBar->viewport()->width()).arg(needed));
    }
    return shown;
}

QStringList Shown(const QList<QUrl>& urls, const QString& home)
{
    QStringList shown;
    for (const QUrl& url : urls)
        shown.append(url.toString().replace(QUrl::fromLocalFile(home).toString(), QStringLiteral("~")));
    return shown;
}

} // namespace

class FileDialogPlacesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        rte::SetUpWindowProcess();
        rte::SetUpWindowApplication(*qApp);
    }

    // Each row is a user's home: folders made in it, its user-dirs.dirs and
    // its GTK bookmarks; and the side bar both dialogs show for it, "~"
    // standing for the home folder's URL. No card or stick is mounted then,
    // whatever the machine has.
    void sideBarOffersTheUsualPlaces_data()
    {
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<QByteArray>("userDirs");
        QTest::addColumn<QByteArray>("bookmarks");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("home only") << QStringList() << QByteArray() << QByteArray()
                                   << QStringList{QStringLiteral("~"), QStringLiteral("file:")};
        QTest::newRow("English default folders")
            << QStringList{QStringLiteral("Desktop"), QStringLiteral("Documents"), QStringLiteral("Downloads"),
                           QStringLiteral("Music")}
            << QByteArray() << QByteArray()
            << QStringList{QStringLiteral("~"), QStringLiteral("~/Desktop"),
                           QStringLiteral("~/Documents"), QStringLiteral("~/Downloads"),
                           QStringLiteral("file:")};
        QTest::newRow("German user folders, one of them missing")
            << QStringList{QStringLiteral("Schreibtisch"), QStringLiteral("Dokumente"), QStringLiteral("Desktop")}
            << QByteArray("XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
                          "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n"
                          "XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n")
            << QByteArray()
            << QStringList{QStringLiteral("~"), QStringLiteral("~/Schreibtisch"),
                           QStringLiteral("~/Dokumente"), QStringLiteral("file:")};
        QTest::newRow("desktop folder is the home folder")
            << QStringList{QStringLiteral("Dokumente")}
            << QByteArray("XDG_DESKTOP_DIR=\"$HOME/\"\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n") << QByteArray()
            << QStringList{QStringLiteral("~"), QStringLiteral("~/Dokumente"),
                           QStringLiteral("file:")};
        QTest::newRow("GTK bookmarks: local folders with and without labels")
            << QStringList{QStringLiteral("Touren 2009"), QString::fromUtf8("Überführungen"),
                           QStringLiteral("Archiv")}
            << QByteArray()
            << QByteArray("file://~/Touren%202009 Touren\n"
                          "file://~/%C3%9Cberf%C3%BChrungen\n"
                          "sftp://server/routen Server\n"
                          "file://~/gel%C3%B6scht Weg\n"
                          "\n"
                          "file://~/Archiv\n"
                          "file://~/Archiv Doppelt\n")
            << QStringList{QStringLiteral("~"), QStringLiteral("~/Touren 2009"),
                           QString::fromUtf8("~/Überführungen"), QStringLiteral("~/Archiv"),
                           QStringLiteral("file:")};
    }

    void sideBarOffersTheUsualPlaces()
    {
        RTE_WITHOUT_MOUNTED_MEDIA();
        QFETCH(QStringList, folders);
        QFETCH(QByteArray, userDirs);
        QFETCH(QByteArray, bookmarks);
        QFETCH(QStringList, expected);
        QTemporaryDir home;
        QVERIFY(home.isValid());
        const QString config = home.filePath(QStringLiteral(".config"));
        qputenv("HOME", QFile::encodeName(home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
        for (const QString& folder : folders)
            QVERIFY(QDir(home.path()).mkpath(folder));
        if (!userDirs.isEmpty())
            QVERIFY(WriteBytes(config + QStringLiteral("/user-dirs.dirs"), userDirs));
        if (!bookmarks.isEmpty())
            QVERIFY(WriteBytes(config + QStringLiteral("/gtk-3.0/bookmarks"),
                               bookmarks.replace("file://~", QUrl::fromLocalFile(home.path()).toEncoded())));

        for (const auto& dialog : WindowDialogs())
            QCOMPARE(Shown(dialog->sidebarUrls(), home.path()), expected);
    }

    // GTK bookmarks are shown under their labels, other places under their
    // folders' names, and the side bar is wide enough for the longest.
    void sideBarShowsLabelsInFull()
    {
        RTE_WITHOUT_MOUNTED_MEDIA();
        QTemporaryDir home;
        QVERIFY(home.isValid());
        const QString config = home.filePath(QStringLiteral(".config"));
        qputenv("HOME", QFile::encodeName(home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
        for (const char* folder : {"Schreibtisch", "Dokumente", "Touren 2009", "Archiv"})
            QVERIFY(QDir(home.path()).mkpath(QString::fromUtf8(folder)));
        QVERIFY(WriteBytes(config + QStringLiteral("/user-dirs.dirs"),
                           "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n"));
        const QByteArray home_url = QUrl::fromLocalFile(home.path()).toEncoded();
        QVERIFY(WriteBytes(config + QStringLiteral("/gtk-3.0/bookmarks"),
                           home_url + "/Touren%202009 Touren im Sommer mit dem Rad \xc3\xbc" "ber die Alpen\n"
                           + home_url + "/Archiv\n"));

        for (const auto& dialog : WindowDialogs()) {
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
            const QStringList expected{QStringLiteral("Schreibtisch"), QStringLiteral("Dokumente"),
                                       QString::fromUtf8("Touren im Sommer mit dem Rad über die Alpen"),
                                       QStringLiteral("Archiv")};
            QTRY_COMPARE(ShownInSideBar(*dialog).labels.mid(1, 4), expected);
            const SideBarShown shown = ShownInSideBar(*dialog);
            QVERIFY2(shown.cut.isEmpty(), qPrintable(shown.cut.join(QStringLiteral("; "))));
            dialog->hide();
        }
    }

    // A memory card mounted through FUSE under /media (here a FAT image
    // through fusefat, in a mount namespace of the test's own) is offered;
    // Qt's own list of volumes leaves FUSE mounts out.
    void sideBarOffersCardMountedThroughFuse()
    {
        const QString card = QStringLiteral("/media/anna/NAVI KARTE");
        if (qEnvironmentVariableIsSet("RTE_FUSE_CARD_MOUNTED")) {
            struct Unmount {
                QString point;
                ~Unmount() { QProcess::execute(QStringLiteral("fusermount"), {QStringLiteral("-u"), QStringLiteral("-z"), point}); }
            } unmount{card};
            for (const auto& dialog : WindowDialogs()) {
                const QList<QUrl> places = dialog->sidebarUrls();
                QVERIFY2(places.contains(QUrl::fromLocalFile(card)),
                         qPrintable(Shown(places, QDir::homePath()).join(u' ')));
            }
            return;
        }
        if (const QString missing = NoOwnMountNamespace(); !missing.isEmpty())
            QSKIP(qPrintable(missing));
        const QString mkfs = QStandardPaths::findExecutable(QStringLiteral("mkfs.vfat"), {QStringLiteral("/sbin"), QStringLiteral("/usr/sbin")});
        if (mkfs.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("fusefat")).isEmpty()
            || ::access("/dev/fuse", R_OK | W_OK) != 0)
            QSKIP("needs mkfs.vfat, fusefat and /dev/fuse");
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString image = folder.filePath(QStringLiteral("karte.img"));
        QCOMPARE(QProcess::execute(mkfs, {QStringLiteral("-C"), image, QStringLiteral("2048")}), 0);
        const ChildRun child = RunInOwnMountNamespace(
            QStringLiteral("mount -t tmpfs tmpfs /media; mkdir -p \"$3\"; fusefat -o rw+ \"$2\" \"$3\""),
            QStringLiteral("sideBarOffersCardMountedThroughFuse"), QStringLiteral("RTE_FUSE_CARD_MOUNTED"),
            {image, card});
        QVERIFY2(child.passed, child.output.constData());
    }

    // Removable media mounted where the desktop mounts them are offered;
    // other mounts are not. Tmpfs mounts in a mount namespace of the test's
    // own stand for them, so nothing changes outside it.
    void sideBarOffersMountedRemovableMedia()
    {
        // Beside the test program: a tmpfs over /tmp would hide the program
        // itself when the build lies there.
        const QString elsewhere = QCoreApplication::applicationDirPath() + QStringLiteral("/rte-places-not-media");
        if (qEnvironmentVariableIsSet("RTE_MEDIA_MOUNTED")) {
            const auto dialogs = WindowDialogs();
            const QList<QUrl> places = dialogs.front()->sidebarUrls();
            QVERIFY2(places.contains(QUrl::fromLocalFile(QStringLiteral("/media/anna/STICK"))),
                     qPrintable(Shown(places, QDir::homePath()).join(u' ')));
            QVERIFY2(places.contains(QUrl::fromLocalFile(QStringLiteral("/run/media/anna/KARTE"))),
                     qPrintable(Shown(places, QDir::homePath()).join(u' ')));
            QVERIFY(!places.contains(QUrl::fromLocalFile(elsewhere)));
            QVERIFY(!places.contains(QUrl::fromLocalFile(QStringLiteral("/media"))));
            QCOMPARE(dialogs.back()->sidebarUrls(), places);
            return;
        }
        if (const QString missing = NoOwnMountNamespace(); !missing.isEmpty())
            QSKIP(qPrintable(missing));
        // /media and /run get a tmpfs first, so that the folders for the
        // mounts are made in the namespace only.
        const ChildRun child = RunInOwnMountNamespace(
            QStringLiteral("mount -t tmpfs tmpfs /media; mkdir -p /media/anna/STICK; mount -t tmpfs stick /media/anna/STICK; "
                           "mount -t tmpfs tmpfs /run; mkdir -p /run/media/anna/KARTE; "
                           "mount -t tmpfs karte /run/media/anna/KARTE; "
                           "mkdir -p \"$2\"; mount -t tmpfs anderswo \"$2\""),
            QStringLiteral("sideBarOffersMountedRemovableMedia"), QStringLiteral("RTE_MEDIA_MOUNTED"), {elsewhere});
        QVERIFY2(child.passed, child.output.constData());
    }

    // The detail view shows when a file was last changed with the year in
    // four digits, whatever the user's locale.
    void datesHaveFourDigitYears_data()
    {
        QTest::addColumn<QDateTime>("modified");
        QTest::addColumn<QString>("shown");
        QTest::newRow("last century") << QDateTime(QDate(1999, 12, 31), QTime(23, 59))
                                      << QStringLiteral("31.12.1999 23:59");
        QTest::newRow("this century") << QDateTime(QDate(2009, 5, 3), QTime(7, 8))
                                      << QStringLiteral("03.05.2009 07:08");
    }

    void datesHaveFourDigitYears()
    {
        QFETCH(QDateTime, modified);
        QFETCH(QString, shown);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("Tour.rte"));
        QVERIFY(WriteBytes(path, "a|\r\n"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
        file.close();
        const QString stage = folder.filePath(QStringLiteral("Etappen"));
        QVERIFY(QDir().mkdir(stage));
        QVERIFY(SetModified(stage, modified));

        for (const auto& dialog : WindowDialogs()) {
            dialog->setDirectory(folder.path());
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
            auto* view = dialog->findChild<QTreeView*>();
            QVERIFY(view);
            // The folder dialogs list the folder only.
            const int rows = dialog->fileMode() == QFileDialog::Directory ? 1 : 2;
            QTRY_COMPARE(view->model()->rowCount(view->rootIndex()), rows);
            for (int row = 0; row < rows; ++row)
                QCOMPARE(view->model()->index(row, 3, view->rootIndex()).data().toString(), shown);
            // Size, type and date as wide as their headers at least.
            QHeaderView* header = view->header();
            for (int column = 1; column < header->count(); ++column)
                QVERIFY2(view->columnWidth(column) >= header->sectionSizeHint(column),
                         qPrintable(QStringLiteral("%1: %2 < %3")
                                        .arg(header->model()->headerData(column, Qt::Horizontal).toString())
                                        .arg(view->columnWidth(column))
                                        .arg(header->sectionSizeHint(column))));
            dialog->hide();
        }
    }
};

QTEST_MAIN(FileDialogPlacesTest)
#include "file_dialog_places_test.moc"
