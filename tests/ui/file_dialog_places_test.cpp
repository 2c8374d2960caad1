// The side bar and the dates of the window's file dialogs, made as the
// window makes them and shown offscreen: the usual places of a user's
// desktop, and modification dates with four-digit years.

#include "own_mount_namespace.h"

#include "support/file_bytes.h"

#include "ui/german_window_texts.h"
#include "ui/no_stored_settings.h"
#include "ui/route_file_dialog.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <QUrl>

#include <memory>
#include <vector>

namespace {

// Both dialogs of the window, each with its side bar.
std::vector<std::unique_ptr<rte::RouteFileDialog>> WindowDialogs()
{
    std::vector<std::unique_ptr<rte::RouteFileDialog>> dialogs;
    dialogs.emplace_back(rte::NewOpenDialog(nullptr));
    dialogs.emplace_back(rte::NewSaveDialog(nullptr));
    return dialogs;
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
        rte::UseGermanWindowTexts(*qApp);
        rte::KeepNoStoredSettings();
    }

    // Each row is a user's home: folders made in it, its user-dirs.dirs and
    // its GTK bookmarks; and the side bar both dialogs show for it, "~"
    // standing for the home folder's URL.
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

        for (const auto& dialog : WindowDialogs()) {
            dialog->setDirectory(folder.path());
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
            auto* view = dialog->findChild<QTreeView*>();
            QVERIFY(view);
            QTRY_COMPARE(view->model()->rowCount(view->rootIndex()), 1);
            QCOMPARE(view->model()->index(0, 3, view->rootIndex()).data().toString(), shown);
            dialog->hide();
        }
    }
};

QTEST_MAIN(FileDialogPlacesTest)
#include "file_dialog_places_test.moc"
