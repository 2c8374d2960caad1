// What the window keeps and tells when Open or Save fails, and when the
// upper pane no longer matches the lower one: real dialogs, real files, a
// real file size limit.

#include "window_fixture.h"

#include "ui/main_form.h"
#include "ui/panes/pane_editor.h"
#include "ui/panes/scintilla_text_pane.h"
#include "ui/panes/report_section.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>

#include <memory>

#include <sys/resource.h>

namespace {

const QByteArray kRouteFile = "a1|b2|c3|d4|e5|f6|g7|h8|i9|j10|k11|l12|m13|\n";

QString U(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// The soft limit only, so that the test can lift it again.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &before_);
        rlimit limited = before_;
        limited.rlim_cur = bytes;
        set_ = ::setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &before_); }
    bool IsSet() const { return set_; }

private:
    rlimit before_{};
    bool set_ = false;
};

struct BoxSeen {
    QString text;
    QString detail;
};

} // namespace

class FailedCommandsTest : public WindowTest {
    Q_OBJECT

    // Saves under name, answering the overwrite question (if any) with
    // replace and any error box with OK; returns the question and the error.
    std::pair<std::shared_ptr<BoxSeen>, std::shared_ptr<BoxSeen>> SaveAs(const QString& name, bool replace)
    {
        auto question = std::make_shared<BoxSeen>();
        auto error = std::make_shared<BoxSeen>();
        WhenModal<QFileDialog>([=](QFileDialog* dialog) {
            WhenModal<QMessageBox>([=](QMessageBox* box) {
                if (box->icon() == QMessageBox::Critical) {
                    *error = {box->text(), box->informativeText()};
                    box->button(QMessageBox::Ok)->click();
                    return;
                }
                *question = {box->text(), {}};
                if (!replace) {
                    WhenModal<QFileDialog>([](QFileDialog* again) { again->reject(); });
                    box->button(QMessageBox::No)->click();
                    return;
                }
                WhenModal<QMessageBox>([=](QMessageBox* failed) {
                    *error = {failed->text(), failed->informativeText()};
                    failed->button(QMessageBox::Ok)->click();
                });
                box->button(QMessageBox::Yes)->click();
            });
            EnterNameInFileDialog(dialog, name);
        });
        FileSaveAsItem(*form_)->trigger();
        DropPendingAnswers();
        return {question, error};
    }

    QString OpenFailing(const QString& path)
    {
        auto message = std::make_shared<QString>();
        WhenModal<QMessageBox>([=](QMessageBox* box) {
            *message = box->text();
            box->button(QMessageBox::Ok)->click();
        });
        form_->OpenGivenFile(rte::NativeFileName::FromText(path));
        DropPendingAnswers();
        return *message;
    }

private Q_SLOTS:
    // Past "ulimit -f" the write fails: the error box names it, the window
    // goes on, nothing is left in the folder, and the report says so.
    void saveBeyondFileSizeLimitFailsAndLeavesNothing()
    {
        QByteArray lines;
        for (int i = 0; i < 200; ++i)
            lines += "a|b|c|-|d|e|f|g|h|i|j|k|l|m|-|\r\n";
        form_->OutPane().AssignText(lines);
        const QString target = dir().filePath(QStringLiteral("Ziel.rte"));
        std::shared_ptr<BoxSeen> error;
        {
            FileSizeLimit limit(1024);
            QVERIFY(limit.IsSet());
            error = SaveAs(target, true).second;
        }
        QCOMPARE(error->text, U("Stream-Write-Fehler."));
        QCOMPARE(error->detail, U("Datei zu groß"));
        QCOMPARE(QDir(dir().path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 QStringList());
        QCOMPARE(StatusReport(*form_)->PlainText(), U("Speichern von Ziel.rte fehlgeschlagen – nichts gespeichert"));
        QVERIFY(form_->isVisible());
        QVERIFY(FileSaveAsItem(*form_)->isEnabled());
    }

    // A file of the user's that is named like a backup is none: Open says
    // nothing of it, Save writes the file, and it stays as it was.
    void usersFileNamedLikeABackupIsNone()
    {
        const QString route = dir().filePath(QStringLiteral("Tour1.rte"));
        const QString backup = route + QStringLiteral(".sicherung");
        QVERIFY(WriteBytes(route, kRouteFile));
        QVERIFY(WriteBytes(backup, "Notizen\n"));

        form_->OpenGivenFile(rte::NativeFileName::FromText(route));
        QCOMPARE(StatusReport(*form_)->PlainText(), U("1 Punkt umgewandelt"));
        QVERIFY(FileSaveAsItem(*form_)->isEnabled());
        const auto [question, error] = SaveAs(route, true);
        QCOMPARE(error->text, QString());
        QCOMPARE(ReadBytes(route), form_->OutPane().WholeText());
        QCOMPARE(ReadBytes(backup), QByteArray("Notizen\n"));
    }

    // A failed Open leaves the lower pane as it was; the report says what it
    // holds, and the overwrite question calls only the file that text was
    // really converted from the opened original.
    void failedOpenTellsWhatTheLowerPaneStillHolds_data()
    {
        QTest::addColumn<bool>("openedBefore");
        QTest::addColumn<QString>("report");
        QTest::newRow("after Tour1.rte") << true
                                         << U("Öffnen von Tour2.rte fehlgeschlagen – unten steht weiter die "
                                              "Umwandlung von Tour1.rte");
        QTest::newRow("nothing before") << false << U("Öffnen von Tour2.rte fehlgeschlagen");
    }

    void failedOpenTellsWhatTheLowerPaneStillHolds()
    {
        QFETCH(bool, openedBefore);
        QFETCH(QString, report);
        const QString first = dir().filePath(QStringLiteral("Tour1.rte"));
        const QString second = dir().filePath(QStringLiteral("Tour2.rte"));
        QVERIFY(WriteBytes(first, kRouteFile));
        {
            // Beyond what a pane holds, without taking the room on disk.
            QFile big(second);
            QVERIFY(big.open(QIODevice::WriteOnly));
            QVERIFY(big.resize(qint64(3) << 30));
        }
        if (openedBefore)
            form_->OpenGivenFile(rte::NativeFileName::FromText(first));
        const QByteArray lowerBefore = form_->OutPane().WholeText();

        QCOMPARE(OpenFailing(second), U("Text überschreitet Memo-Kapazität."));
        QCOMPARE(form_->OutPane().WholeText(), lowerBefore);
        QCOMPARE(StatusReport(*form_)->PlainText(), report);
        if (!openedBefore)
            return;

        // Save is offered again once the lower pane is edited.
        OutBox(*form_)->setFocus();
        QTest::keyClick(OutBox(*form_), Qt::Key_X);
        const QString existing = U("Die Datei %1 existiert bereits.\nSoll sie ersetzt werden?");
        const QString original = U("Die Datei %1 ist die geöffnete Originaldatei.\n"
                                   "Soll sie durch die umgewandelte Fassung ersetzt werden?");
        QCOMPARE(SaveAs(second, false).first->text, existing.arg(second));
        QCOMPARE(SaveAs(first, false).first->text, original.arg(first));
        QCOMPARE(QFileInfo(second).size(), qint64(3) << 30);
    }

    // An edit of the upper pane is noted until F5 or the next Open, also
    // after a save.
    void editOfUpperPaneSaysLowerIsOutOfDate()
    {
        const QString input = dir().filePath(QStringLiteral("Tour1.rte"));
        QVERIFY(WriteBytes(input, kRouteFile));
        form_->OpenGivenFile(rte::NativeFileName::FromText(input));
        const QString converted = StatusReport(*form_)->PlainText();
        QCOMPARE(converted, U("1 Punkt umgewandelt"));

        const QString outOfDate = U("Oberer Bereich geändert – F5 wandelt neu um");
        InBox(*form_)->setFocus();
        QTest::keyClick(InBox(*form_), Qt::Key_X);
        QCOMPARE(StatusReport(*form_)->PlainText(), outOfDate);
        SaveAs(dir().filePath(QStringLiteral("Ziel.rte")), true);
        QCOMPARE(StatusReport(*form_)->PlainText(), U("Gespeichert: Ziel.rte, 1 Zeile – ") + outOfDate);
        ConvertAgainItem(*form_)->trigger();
        QVERIFY2(!StatusReport(*form_)->PlainText().contains(U("Oberer")), qPrintable(StatusReport(*form_)->PlainText()));

        InBox(*form_)->setFocus();
        QTest::keyClick(InBox(*form_), Qt::Key_Y);
        QCOMPARE(StatusReport(*form_)->PlainText(), outOfDate);
        form_->OpenGivenFile(rte::NativeFileName::FromText(input));
        QCOMPARE(StatusReport(*form_)->PlainText(), converted);
    }
};

QTEST_MAIN(FailedCommandsTest)
#include "failed_commands_test.moc"
