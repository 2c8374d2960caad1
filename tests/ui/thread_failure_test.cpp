// The window when the system gives no further thread (a task limit reached),
// made real by the fault shim's failing pthread_create: Open and a batch run
// end in the error box, both panes keep their texts, and the window and the
// dialog go on working once threads can be had again.

#include "window_fixture.h"

#include "ui/batch/batch_dialog.h"
#include "ui/batch/batch_file_list.h"
#include "ui/panes/scintilla_text_pane.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSemaphore>
#include <QThreadPool>

namespace {

const QByteArray kRoute = "a1|b2|c3|d4|e5|f6|g7|h8|i9|j10|k11|l12|m13|\r\n";
const QByteArray kConverted = "a1|b2|c3|-|d4|e5|f6|g7|h8|i9|j10|k11|l12|m13|-|\r\n";
const QByteArray kOther = "x|y|\r\n";
const QByteArray kOtherConverted = "x|y||-|||||||||||-|\r\n";

// Threads cannot be created while it lives: the shim reads its settings at
// every call. Qt paints large areas on the threads of its global pool, made
// when first needed: all of them are made first and kept, so that painting
// the error box never waits for a thread that cannot start, and only the
// window's own thread meets the failure.
class NoThreads {
public:
    NoThreads()
    {
        QThreadPool* pool = QThreadPool::globalInstance();
        pool->setExpiryTimeout(-1);
        const int all = pool->maxThreadCount();
        QSemaphore started;
        QSemaphore release;
        for (int i = 0; i < all; ++i)
            pool->start([&] {
                started.release();
                release.acquire();
            });
        ready_ = started.tryAcquire(all, 60000);
        release.release(all);
        ready_ = QTest::qWaitFor([pool] { return pool->activeThreadCount() == 0; }, 60000) && ready_;
        qputenv("RTE_FAULT_ERRNO", "EAGAIN");
        qputenv("RTE_FAULT_ANYWHERE", "pthread_create");
        qputenv("RTE_FAULT_CALLS", "pthread_create");
    }
    ~NoThreads() { qunsetenv("RTE_FAULT_CALLS"); }
    // Whether Qt's own threads were all there before.
    bool Ready() const { return ready_; }
    NoThreads(const NoThreads&) = delete;
    NoThreads& operator=(const NoThreads&) = delete;

private:
    bool ready_ = false;
};

struct ShownBox {
    QString text = QStringLiteral("-");
    QString reason;
};

// Records the next error box and closes it, as a user would.
void AnswerErrorBox(ShownBox& shown)
{
    WhenModal<QMessageBox>([&shown](QMessageBox* box) {
        shown = {box->text(), box->informativeText()};
        box->button(QMessageBox::Ok)->click();
    });
}

} // namespace

class ThreadFailureTest : public WindowTest {
    Q_OBJECT

private:
    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir().filePath(name);
        if (!WriteBytes(path, bytes))
            return {};
        return path;
    }

private Q_SLOTS:
    void openEndsInTheErrorBox()
    {
        const QString first = Write(QStringLiteral("a.rte"), kRoute);
        const QString second = Write(QStringLiteral("b.rte"), kOther);
        form_->OpenGivenFile(rte::NativeFileName::FromText(first));
        QCOMPARE(form_->InPane().WholeText(), kRoute);
        QCOMPARE(form_->OutPane().WholeText(), kConverted);

        ShownBox shown;
        AnswerErrorBox(shown);
        {
            NoThreads none;
            QVERIFY(none.Ready());
            form_->OpenGivenFile(rte::NativeFileName::FromText(second));
        }
        DropPendingAnswers();
        QCOMPARE(shown.text, QString::fromUtf8("Kein weiterer Thread möglich."));
        QCOMPARE(shown.reason, QString::fromUtf8("Ressource vorübergehend nicht verfügbar"));
        QCOMPARE(form_->InPane().WholeText(), kRoute);
        QCOMPARE(form_->OutPane().WholeText(), kConverted);
        QVERIFY(form_->isVisible());

        form_->OpenGivenFile(rte::NativeFileName::FromText(second));
        QCOMPARE(form_->OutPane().WholeText(), kOtherConverted);
    }

    void batchRunEndsInTheErrorBox()
    {
        QVERIFY(QDir(dir().path()).mkpath(QStringLiteral("Alt")));
        const QString input = Write(QStringLiteral("Alt/a.rte"), kRoute);
        QTest::keyClick(form_.get(), Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
        auto* dialog = form_->findChild<rte::BatchDialog*>();
        QVERIFY(dialog);
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        dialog->ShowWith({rte::NativeFileName::FromText(input)});
        const QString target = dir().filePath(QStringLiteral("Velko 4.2/a.rte"));

        ShownBox shown;
        AnswerErrorBox(shown);
        {
            NoThreads none;
            QVERIFY(none.Ready());
            ConvertButton(*dialog)->click();
        }
        DropPendingAnswers();
        QCOMPARE(shown.text, QString::fromUtf8("Kein weiterer Thread möglich."));
        QVERIFY(!dialog->Running());
        QCOMPARE(Files(*dialog)->OutcomeAt(0).text, QString());
        QCOMPARE(Summary(*dialog)->text(), QString());
        QVERIFY(ConvertButton(*dialog)->isEnabled());
        QVERIFY(!QFileInfo::exists(target));

        ConvertButton(*dialog)->click();
        QVERIFY(QTest::qWaitFor([dialog] { return !dialog->Running(); }, 60000));
        QCOMPARE(ReadBytes(target), kConverted);
        CloseButton(*dialog)->click();
        QTRY_VERIFY(!dialog->isVisible());
    }
};

QTEST_MAIN(ThreadFailureTest)
#include "thread_failure_test.moc"
