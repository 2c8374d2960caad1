// The question before a save replaces a file: which file it names, its
// title, buttons and default, and what Yes and No do.

#include "window_fixture.h"

#include "ui/main_form.h"
#include "ui/panes/pane_editor.h"
#include "ui/panes/scintilla_text_pane.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

namespace {

const QByteArray kRouteFile = "a1|b2|c3|d4|e5|f6|g7|h8|i9|j10|k11|l12|m13|\n";
const QByteArray kConverted = "a1|b2|c3|-|d4|e5|f6|g7|h8|i9|j10|k11|l12|m13|-|\r\n";

} // namespace

class OverwriteQuestionTest : public WindowTest {
    Q_OBJECT

private Q_SLOTS:
    // The question names the file really written (".rte" added to the typed
    // name), in a box with the program's title and German buttons.
    void replacingAnExistingTargetIsAskedAboutTheFileReallyWritten()
    {
        form_->OutPane().AssignText("neu\r\n");
        const QString written = dir().filePath(QStringLiteral("Tour.rte"));
        const QString typed = dir().filePath(QStringLiteral("Tour.txt"));
        QVERIFY(WriteBytes(written, "alt"));
        QVERIFY(WriteBytes(typed, "txt"));

        // No: back to the dialog, which is then cancelled; nothing is written.
        auto question = std::make_shared<QString>();
        auto title = std::make_shared<QString>();
        auto buttons = std::make_shared<QStringList>();
        WhenModal<QFileDialog>([=](QFileDialog* dialog) {
            WhenModal<QMessageBox>([=](QMessageBox* box) {
                *question = box->text();
                *title = box->windowTitle();
                *buttons = {box->button(QMessageBox::Yes)->text(), box->button(QMessageBox::No)->text()};
                CancelFileDialog();
                box->button(QMessageBox::No)->click();
            });
            EnterNameInFileDialog(dialog, typed);
        });
        FileSaveAsItem(*form_)->trigger();
        QCOMPARE(*title, QStringLiteral("Velko4 to Velko4.2 Routenkonverter"));
        QCOMPARE(*buttons, (QStringList{QStringLiteral("&Ja"), QStringLiteral("&Nein")}));
        QVERIFY(question->contains(QStringLiteral("Tour.rte")));
        QCOMPARE(ReadBytes(written), QByteArray("alt"));

        // Yes: Tour.rte is replaced, Tour.txt stays as it was.
        WhenModal<QFileDialog>([=](QFileDialog* dialog) {
            WhenModal<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
            EnterNameInFileDialog(dialog, typed);
        });
        FileSaveAsItem(*form_)->trigger();
        QCOMPARE(ReadBytes(written), QByteArray("neu\r\n"));
        QCOMPARE(ReadBytes(typed), QByteArray("txt"));
    }

    // Replacing the opened original is asked about as such, any other name
    // that is taken (a link to nothing, too) as existing; No (the default)
    // returns to the dialog and nothing is written.
    void replacingTheOpenedOriginalSaysSo_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("original");
        QTest::newRow("the original") << QStringLiteral("Tour1.rte") << true;
        QTest::newRow("the original through a link") << QStringLiteral("Verweis.rte") << true;
        QTest::newRow("another file") << QStringLiteral("Anders.rte") << false;
        QTest::newRow("a link to a missing file") << QStringLiteral("Verwaist.rte") << false;
    }

    void replacingTheOpenedOriginalSaysSo()
    {
        QFETCH(QString, target);
        QFETCH(bool, original);
        const QString input = dir().filePath(QStringLiteral("Tour1.rte"));
        QVERIFY(WriteBytes(input, kRouteFile));
        QVERIFY(WriteBytes(dir().filePath(QStringLiteral("Anders.rte")), "anders"));
        QVERIFY(QFile::link(input, dir().filePath(QStringLiteral("Verweis.rte"))));
        QVERIFY(QFile::link(dir().filePath(QStringLiteral("fehlt.rte")), dir().filePath(QStringLiteral("Verwaist.rte"))));
        form_->OpenGivenFile(rte::NativeFileName::FromText(input));
        QCOMPARE(form_->OutPane().WholeText(), kConverted);

        auto question = std::make_shared<QString>();
        auto defaultNo = std::make_shared<bool>(false);
        auto backInDialog = std::make_shared<bool>(false);
        const QString path = dir().filePath(target);
        WhenModal<QFileDialog>([=](QFileDialog* dialog) {
            WhenModal<QMessageBox>([=](QMessageBox* box) {
                *question = box->text();
                *defaultNo = box->defaultButton() == box->button(QMessageBox::No);
                WhenModal<QFileDialog>([=](QFileDialog* again) {
                    *backInDialog = true;
                    again->reject();
                });
                box->button(QMessageBox::No)->click();
            });
            EnterNameInFileDialog(dialog, path);
        });
        FileSaveAsItem(*form_)->trigger();
        QVERIFY(*defaultNo);
        QVERIFY(*backInDialog);
        const QString expected =
            original ? QString::fromUtf8("Die Datei %1 ist die geöffnete Originaldatei.\n"
                                         "Soll sie durch die umgewandelte Fassung ersetzt werden?")
                     : QString::fromUtf8("Die Datei %1 existiert bereits.\nSoll sie ersetzt werden?");
        QCOMPARE(*question, expected.arg(path));
        QCOMPARE(ReadBytes(input), kRouteFile);
        QCOMPARE(QFileInfo(dir().filePath(QStringLiteral("Verwaist.rte"))).symLinkTarget(),
                 dir().filePath(QStringLiteral("fehlt.rte")));
    }

    // No after a name typed with another folder: the dialog is back in that
    // folder with the name as typed, and Return asks again before anything
    // is written; the folder of the save before does not come back.
    void noReturnsToTheDialogAsItWasLeft()
    {
        form_->OutPane().AssignText("neu\r\n");
        QVERIFY(QDir(dir().path()).mkpath(QStringLiteral("Anderer Ordner")));
        const QString otherFolder = dir().filePath(QStringLiteral("Anderer Ordner"));
        const QString taken = otherFolder + QStringLiteral("/Ziel.rte");
        QVERIFY(WriteBytes(taken, "alt"));
        // A save before, so that the dialog starts in the temporary folder.
        AnswerFileDialog(dir().filePath(QStringLiteral("Erste")));
        FileSaveAsItem(*form_)->trigger();
        QVERIFY(QFile::exists(dir().filePath(QStringLiteral("Erste.rte"))));
        QVERIFY(WriteBytes(dir().filePath(QStringLiteral("Ziel.rte")), "hier"));

        auto questions = std::make_shared<QStringList>();
        auto folderAgain = std::make_shared<QString>();
        auto nameAgain = std::make_shared<QString>();
        WhenModal<QFileDialog>([=](QFileDialog* dialog) {
            QCOMPARE(dialog->directory().absolutePath(), dir().path());
            WhenModal<QMessageBox>([=](QMessageBox* box) {
                *questions << box->text();
                WhenModal<QFileDialog>([=](QFileDialog* again) {
                    *folderAgain = again->directory().absolutePath();
                    *nameAgain = FileNameEdit(again)->text();
                    WhenModal<QMessageBox>([=](QMessageBox* second) {
                        *questions << second->text();
                        CancelFileDialog();
                        second->button(QMessageBox::No)->click();
                    });
                    QApplication::setActiveWindow(again);
                    FileNameEdit(again)->setFocus();
                    QTest::keyClick(FileNameEdit(again), Qt::Key_Return);
                });
                box->button(QMessageBox::No)->click();
            });
            EnterNameInFileDialog(dialog, otherFolder + QStringLiteral("/Ziel"));
        });
        FileSaveAsItem(*form_)->trigger();
        QCOMPARE(*folderAgain, otherFolder);
        QCOMPARE(*nameAgain, QStringLiteral("Ziel"));
        const QString question = QString::fromUtf8("Die Datei %1 existiert bereits.\nSoll sie ersetzt werden?");
        QCOMPARE(*questions, (QStringList{question.arg(taken), question.arg(taken)}));
        QCOMPARE(ReadBytes(taken), QByteArray("alt"));
        QCOMPARE(ReadBytes(dir().filePath(QStringLiteral("Ziel.rte"))), QByteArray("hier"));
    }
};

QTEST_MAIN(OverwriteQuestionTest)
#include "overwrite_question_test.moc"
