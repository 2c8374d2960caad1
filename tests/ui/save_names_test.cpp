// The names the window puts into its dialogs and the file a save writes:
// a name that is no UTF-8 is proposed as Windows-1252 text, and a typed name
// keeps its dots.

#include "window_fixture.h"

#include "ui/main_form.h"
#include "ui/panes/scintilla_text_pane.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QScopeGuard>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

namespace {

const QByteArray kRouteFile = "a1|b2|c3|d4|e5|f6|g7|h8|i9|j10|k11|l12|m13|\n";
const QByteArray kConverted = "a1|b2|c3|-|d4|e5|f6|g7|h8|i9|j10|k11|l12|m13|-|\r\n";

// Writes a file under a name given as bytes, which need not be text.
bool WriteByteNamed(const QByteArray& path, const QByteArray& bytes)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, bytes.constData(), size_t(bytes.size())) == ssize_t(bytes.size());
    return ::close(fd) == 0 && written;
}

// The names in a folder, as bytes.
QList<QByteArray> NamesIn(const QByteArray& folder)
{
    QList<QByteArray> names;
    for (const QString& name : QDir(QFile::decodeName(folder)).entryList(QDir::Files | QDir::NoDotAndDotDot))
        names << QFile::encodeName(name);
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

class SaveNamesTest : public WindowTest {
    Q_OBJECT

private Q_SLOTS:
    // A file given by bytes (the command line, a drop) whose name, or whose
    // folder's name, is Windows-1252: Save proposes the name as text, and
    // the open dialog starts without a name that would open nothing.
    void windows1252NamesAreProposedAsText_data()
    {
        QTest::addColumn<QByteArray>("folder");
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("proposal");
        QTest::addColumn<QString>("written"); // the name saved when the proposal is confirmed
        QTest::addColumn<bool>("openNamesFile");
        QTest::newRow("Windows-1252 name") << QByteArray() << QByteArray("R\xfc" "desheim.rte")
                                           << QString::fromUtf8("Rüdesheim") << QString::fromUtf8("Rüdesheim.rte")
                                           << false;
        QTest::newRow("Windows-1252 folder") << QByteArray("Fl\xfc" "sse") << QByteArray("Rhein.rte")
                                             << QStringLiteral("Rhein") << QStringLiteral("Rhein.rte") << false;
        QTest::newRow("UTF-8 name") << QByteArray() << QByteArray("M\xc3\xbcnchen.rte")
                                    << QString::fromUtf8("München") << QString::fromUtf8("München.rte") << true;
    }

    void windows1252NamesAreProposedAsText()
    {
        QFETCH(QByteArray, folder);
        QFETCH(QByteArray, name);
        QFETCH(QString, proposal);
        QFETCH(QString, written);
        QFETCH(bool, openNamesFile);
        const QByteArray top = QFile::encodeName(dir().path());
        const QByteArray inFolder = folder.isEmpty() ? top : top + '/' + folder;
        QVERIFY(folder.isEmpty() || ::mkdir(inFolder.constData(), 0755) == 0);
        const QByteArray input = inFolder + '/' + name;
        QVERIFY(WriteByteNamed(input, kRouteFile));
        form_->OpenGivenFile(rte::NativeFileName::FromBytes(input));
        QCOMPARE(form_->OutPane().WholeText(), kConverted);

        // The names Qt cannot list are removed by hand.
        const auto removeInput = qScopeGuard([=] {
            ::unlink(input.constData());
            ::rmdir(inFolder.constData());
        });

        auto proposed = std::make_shared<QString>();
        const QString target = dir().filePath(QStringLiteral("Ziel"));
        QVERIFY(QDir(dir().path()).mkdir(QStringLiteral("Ziel")));
        WhenModal<QFileDialog>([=](QFileDialog* dialog) {
            *proposed = FileNameEdit(dialog)->text();
            dialog->setDirectory(target);
            EnterNameInFileDialog(dialog, FileNameEdit(dialog)->text());
        });
        FileSaveAsItem(*form_)->trigger();
        QCOMPARE(*proposed, proposal);
        // Saved under the proposal, in UTF-8; never a name with "\xfc" in it.
        QCOMPARE(ReadBytes(QDir(target).filePath(written)), kConverted);
        QCOMPARE(NamesIn(QFile::encodeName(target)), QList<QByteArray>{QFile::encodeName(written)});

        auto openName = std::make_shared<QString>(QStringLiteral("<not run>"));
        auto openFolder = std::make_shared<QString>();
        WhenModal<QFileDialog>([=](QFileDialog* dialog) {
            *openName = FileNameEdit(dialog)->text();
            *openFolder = dialog->directory().absolutePath();
            dialog->reject();
        });
        FileOpenItem(*form_)->trigger();
        if (openNamesFile) {
            QVERIFY2(QFile::encodeName(QDir(*openFolder).filePath(*openName)) == input, qPrintable(*openName));
        } else {
            QCOMPARE(*openName, QString());
            // The file's folder where a dialog can name it, else the nearest above.
            QCOMPARE(*openFolder, dir().path());
        }
    }

    // ".rte" replaces only an extension the dialogs offer; any other name
    // keeps its dots and gets ".rte" appended; the overwrite question names
    // the file that is really written.
    void savedNameKeepsItsDots_data()
    {
        QTest::addColumn<QString>("typed"); // empty: the proposal as it stands
        QTest::addColumn<QString>("written");
        QTest::newRow("a date") << QStringLiteral("Rhein-Tour 12.05.2023")
                                << QStringLiteral("Rhein-Tour 12.05.2023.rte");
        QTest::newRow("the proposal Neckar-4.2") << QString() << QStringLiteral("Neckar-4.2.rte");
        QTest::newRow("another extension") << QStringLiteral("Tour.gpx") << QStringLiteral("Tour.gpx.rte");
        QTest::newRow(".txt") << QStringLiteral("Tour.txt") << QStringLiteral("Tour.rte");
        QTest::newRow(".TXT") << QStringLiteral("Tour.TXT") << QStringLiteral("Tour.rte");
        QTest::newRow(".Rte") << QStringLiteral("Tour.Rte") << QStringLiteral("Tour.rte");
        QTest::newRow("a bare dot") << QStringLiteral("Tour.") << QStringLiteral("Tour.rte");
        QTest::newRow("no extension") << QStringLiteral("Tour") << QStringLiteral("Tour.rte");
    }

    void savedNameKeepsItsDots()
    {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        QVERIFY(QDir(dir().path()).mkdir(QStringLiteral("ein")));
        QVERIFY(WriteBytes(dir().filePath(QStringLiteral("ein/Neckar-4.2.rte")), kRouteFile));
        form_->OpenGivenFile(rte::NativeFileName::FromText(dir().filePath(QStringLiteral("ein/Neckar-4.2.rte"))));
        QCOMPARE(form_->OutPane().WholeText(), kConverted);
        // Each target exists, so the question shows which file is replaced.
        const QString target = dir().filePath(written);
        QVERIFY(WriteBytes(target, "alt"));

        auto question = std::make_shared<QString>();
        const QString name = typed.isEmpty() ? QString() : dir().filePath(typed);
        const QString folder = dir().path();
        WhenModal<QFileDialog>([=](QFileDialog* dialog) {
            WhenModal<QMessageBox>([=](QMessageBox* box) {
                *question = box->text();
                box->button(QMessageBox::Yes)->click();
            });
            dialog->setDirectory(folder);
            EnterNameInFileDialog(dialog, name.isEmpty() ? FileNameEdit(dialog)->text() : name);
        });
        FileSaveAsItem(*form_)->trigger();
        QCOMPARE(*question, QString::fromUtf8("Die Datei %1 existiert bereits.\nSoll sie ersetzt werden?").arg(target));
        QCOMPARE(ReadBytes(target), kConverted);
        QCOMPARE(QDir(dir().path()).entryList(QDir::Files), QStringList{written});
    }
};

QTEST_MAIN(SaveNamesTest)
#include "save_names_test.moc"
