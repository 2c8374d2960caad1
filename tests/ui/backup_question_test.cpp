// Open and Save of a file that a save killed half way left with a backup:
// one box names both and offers the way back, answered through its real
// buttons; what each answer does is checked on the files once it closed.

#include "window_fixture.h"

#include "ui/main_form.h"
#include "ui/panes/scintilla_text_pane.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>

#include <memory>

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// What the killed save left: a file cut short, and the whole old version in
// the backup beside it, marked with the file's device and inode as the
// programs mark their backups.
const QByteArray kCutShort = "a1|b2|c3|d4|e5|f6|";
const QByteArray kWhole = "a1|b2|c3|d4|e5|f6|g7|h8|i9|j10|k11|l12|m13|\r\n";

QString U(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Both files are written first, because the mark needs the inode the file gets when it is created.
// False means that a step failed, also when the file system refuses the extended attribute.
bool PlantBackup(const QString& file, const QString& backup)
{
    if (!WriteBytes(file, kCutShort) || !WriteBytes(backup, kWhole))
        return false;
    struct stat status {};
    if (::stat(QFile::encodeName(file).constData(), &status) != 0)
        return false;
    // Device and inode in hex with a colon between them: device 2049 and inode 255 give "801:ff".
    const QByteArray mark =
        QByteArray::number(qulonglong(status.st_dev), 16) + ':' + QByteArray::number(qulonglong(status.st_ino), 16);
    return ::setxattr(QFile::encodeName(backup).constData(), "user.routenkonverter.sicherung_von", mark.constData(),
                      size_t(mark.size()), 0) == 0;
}

// What the box showed, copied while it was open; seen stays false if no box came, which CheckBox
// tests first.
struct BoxSeen {
    QString title;
    QString text;
    QString detail;
    QStringList buttons;
    bool seen = false;
};

// Records the box and clicks the button named answer.
void AnswerBackupBox(std::shared_ptr<BoxSeen> seen, const QString& answer)
{
    // Captured by value: this function returns before the box opens, so the record and the answer
    // must live on in the lambda.
    WhenModal<QMessageBox>([=](QMessageBox* box) {
        *seen = {box->windowTitle(), box->text(), box->informativeText(), {}, true};
        // The click waits until the loop is through, so that all buttons are recorded. If none
        // carries the answer, the box is rejected instead of staying open, and CheckBox then
        // reports the missing button.
        QAbstractButton* chosen = nullptr;
        for (QAbstractButton* button : box->buttons()) {
            seen->buttons << button->text();
            if (button->text() == answer)
                chosen = button;
        }
        if (chosen)
            chosen->click();
        else
            box->reject();
    });
}

} // namespace

class BackupQuestionTest : public WindowTest {
    Q_OBJECT

    QString File() { return dir().filePath(QStringLiteral("Tour.rte")); }
    QString Backup() { return File() + QStringLiteral(".sicherung"); }

    // The file is named as the user gave it, a link by the link's own path, while the backup is
    // named beside the real file. Three buttons in number and three found by name leave no room
    // for a fourth. A failed check returns from this helper only; the calling test is marked
    // failed but goes on.
    void CheckBox(const BoxSeen& seen, const QString& shownFile)
    {
        QVERIFY(seen.seen);
        QCOMPARE(seen.title, U("Velko4 to Velko4.2 Routenkonverter"));
        QCOMPARE(seen.text, U("Datei %1 ist vielleicht unvollständig.").arg(shownFile));
        QCOMPARE(seen.detail, U("Ein Überschreiben an Ort und Stelle endete vorher. Der Inhalt davor liegt vollständig "
                                "in der Sicherung %1.")
                                  .arg(Backup()));
        QCOMPARE(seen.buttons.size(), 3);
        for (const char* button : {"Sicherung zurückholen", "Sicherung löschen", "Abbrechen"})
            QVERIFY2(seen.buttons.contains(U(button)), button);
    }

    // Nothing of the user's own state folder is looked at.
    void OwnStateFolder() { qputenv("XDG_STATE_HOME", QFile::encodeName(dir().path())); }

private Q_SLOTS:
    void openAsks_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("throughLink");
        QTest::addColumn<QByteArray>("fileAfter");
        QTest::addColumn<bool>("backupAfter");
        QTest::addColumn<bool>("opened");
        // Only cancelling keeps the backup and leaves the file unopened; removing the backup opens
        // the file as it is, cut short.
        QTest::newRow("restore") << U("Sicherung zurückholen") << false << kWhole << false << true;
        QTest::newRow("restore through a link") << U("Sicherung zurückholen") << true << kWhole << false << true;
        QTest::newRow("remove") << U("Sicherung löschen") << false << kCutShort << false << true;
        QTest::newRow("cancel") << U("Abbrechen") << false << kCutShort << true << false;
    }

    void openAsks()
    {
        QFETCH(QString, answer);
        QFETCH(bool, throughLink);
        QFETCH(QByteArray, fileAfter);
        QFETCH(bool, backupAfter);
        QFETCH(bool, opened);
        OwnStateFolder();
        QVERIFY(PlantBackup(File(), Backup()));
        // A second hard link to the same inode. It shows the restored text only if the restore
        // writes into the existing file; putting a new file in its place would leave this name
        // with the cut text.
        QCOMPARE(::link(QFile::encodeName(File()).constData(), QFile::encodeName(dir().filePath(QStringLiteral("hart.rte"))).constData()), 0);
        const QString opening = throughLink ? dir().filePath(QStringLiteral("verweis.rte")) : File();
        // A symbolic link in the same folder: the backup has to be found from the file it points
        // to, as there is none named after the link.
        if (throughLink)
            QVERIFY(QFile::link(File(), opening));
        // A cancelled open must leave the window title as it was.
        const QString titleBefore = form_->windowTitle();

        auto seen = std::make_shared<BoxSeen>();
        // Set up before the open call, since the checks below expect the box to have been answered
        // by the time that call returns.
        AnswerBackupBox(seen, answer);
        form_->OpenGivenFile(rte::NativeFileName::FromText(opening));
        DropPendingAnswers();

        CheckBox(*seen, opening);
        QCOMPARE(ReadBytes(File()), fileAfter);
        QCOMPARE(ReadBytes(dir().filePath(QStringLiteral("hart.rte"))), fileAfter);
        QCOMPARE(QFile::exists(Backup()), backupAfter);
        if (opened)
            QCOMPARE(form_->InPane().WholeText(), fileAfter);
        else
            QCOMPARE(form_->windowTitle(), titleBefore);
    }

    // Save over the file: restoring opens the restored file instead of
    // saving, removing saves, cancelling changes nothing.
    void saveAsks_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QByteArray>("fileAfter"); // empty: the lower pane's text
        QTest::addColumn<bool>("backupAfter");
        QTest::newRow("restore") << U("Sicherung zurückholen") << kWhole << false;
        // The empty array stands for the lower pane's text, which is known only once the test has
        // filled the pane.
        QTest::newRow("remove") << U("Sicherung löschen") << QByteArray() << false;
        QTest::newRow("cancel") << U("Abbrechen") << kCutShort << true;
    }

    void saveAsks()
    {
        QFETCH(QString, answer);
        QFETCH(QByteArray, fileAfter);
        QFETCH(bool, backupAfter);
        OwnStateFolder();
        QVERIFY(PlantBackup(File(), Backup()));
        form_->OutPane().AssignText("neu|\r\n");
        // Read back from the pane, so that the file is compared with what the pane really holds
        // and not with the literal above.
        const QByteArray lower = form_->OutPane().WholeText();

        auto seen = std::make_shared<BoxSeen>();
        // Recorded apart from the backup's box, to prove that the usual overwrite question was
        // still asked.
        auto question = std::make_shared<bool>(false);
        const QString file = File();
        WhenModal<QFileDialog>([seen, question, answer, file](QFileDialog* dialog) {
            // The overwrite question first, then the backup's.
            WhenModal<QMessageBox>([seen, question, answer](QMessageBox* box) {
                *question = true;
                // The backup's answer must be waiting before Yes is clicked, because that click
                // lets the save go on to the second box.
                AnswerBackupBox(seen, answer);
                box->button(QMessageBox::Yes)->click();
            });
            EnterNameInFileDialog(dialog, file);
        });
        FileSaveAsItem(*form_)->trigger();
        DropPendingAnswers();

        QVERIFY(*question);
        CheckBox(*seen, File());
        QCOMPARE(ReadBytes(File()), fileAfter.isEmpty() ? lower : fileAfter);
        QCOMPARE(QFile::exists(Backup()), backupAfter);
        // The right bytes on disk do not show that the file was opened too; the pane does.
        if (answer == U("Sicherung zurückholen"))
            QCOMPARE(form_->InPane().WholeText(), kWhole);
    }
};

// Runs the private slots as tests, each fed by the slot of the same name ending in _data. The moc
// output is included below because the Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_MAIN(BackupQuestionTest)
#include "backup_question_test.moc"
