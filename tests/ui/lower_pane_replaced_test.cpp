// What becomes of the lower pane when a new conversion replaces it: F5, a
// drop and a double click in the batch dialog keep the old text one Ctrl+Z
// away and say when hand changes were replaced; Open starts afresh and shows
// the new file from its start.

#include "window_fixture.h"

#include "support/address_sanitizer.h"
#include "support/process_memory.h"

#include "ui/batch/batch_dialog.h"
#include "tests/ui/raw_scintilla.h"
#include "ui/panes/caret_field_section.h"
#include "ui/main_form.h"
#include "ui/panes/pane_editor.h"
#include "ui/panes/report_section.h"
#include "ui/panes/scintilla_text_pane.h"

#include <QAction>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QDragEnterEvent>
#include <QGroupBox>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <QTreeView>
#include <QUrl>

#include <sys/resource.h>

namespace {

// The strings belong in pairs. A converted line here has 15 fields: the first three, a "-", ten
// more and a closing "-". The 13 fields of the first route fill it exactly, 3 + 1 + 10 + 1. The
// second route has three fields, so ten empty ones stand between its dashes. The two results
// differ, so a comparison tells which conversion the lower pane holds.
const QByteArray kFirstRoute = "a1|b2|c3|d4|e5|f6|g7|h8|i9|j10|k11|l12|m13|\r\n";
const QByteArray kFirstConverted = "a1|b2|c3|-|d4|e5|f6|g7|h8|i9|j10|k11|l12|m13|-|\r\n";
const QByteArray kSecondRoute = "n1|o2|p3|\r\n";
const QByteArray kSecondConverted = "n1|o2|p3|-|||||||||||-|\r\n";
// Looked for with contains(), so the report may hold other text around it.
const QString kHandChangesReplaced =
    QString::fromUtf8("Änderungen von Hand im unteren Bereich ersetzt – Strg+Z holt sie zurück");

// The ways a new conversion reaches the lower pane other than Open; each has to leave the old text
// within reach of undo.
enum class Way { ConvertAgain, Drop, BatchDoubleClick };

// For Scintilla messages that take no arguments and answer with one number, such as the caret
// position or the scroll offset.
long Send(rte::PaneEditor* edit, unsigned int message)
{
    return Raw(edit).SendScintilla(message);
}

} // namespace

// Lets the test tables carry a Way in their columns. The macro specialises a Qt template, so it
// has to stand at global scope, after the unnamed namespace is closed.
Q_DECLARE_METATYPE(Way)

class LowerPaneReplacedTest : public WindowTest {
    Q_OBJECT

private:
    // Writes a route file into the test's folder and returns its full path. It returns a value, so
    // QVERIFY, which leaves with a plain return, cannot be used here; a failed write ends the
    // whole run with qFatal instead.
    QString Route(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir().filePath(name);
        if (!WriteBytes(path, bytes))
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    // Types as a user would, so the text counts as a change by hand, unlike AssignText. Ctrl+End
    // first puts the caret behind the last line break. An empty string types nothing and leaves
    // the text as it was, which the rows without hand changes rely on.
    void TypeAtEndOfLowerPane(const QString& typed)
    {
        OutBox(*form_)->setFocus();
        QTest::keyClick(OutBox(*form_), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(OutBox(*form_), typed);
    }

    // Drops on the group box rather than on the text area. The file is not opened within this
    // call, so callers have to wait for the result with a QTRY macro.
    void DropOnWindow(const QString& path)
    {
        DropUrls(GroupBox2(*form_), {QUrl::fromLocalFile(path)});
    }

    // Brings the dialog up by its shortcut, gives it one file and double-clicks row 0. A failed
    // check returns from this helper only, so callers still compare the lower pane themselves.
    void DoubleClickInBatchDialog(const QString& path)
    {
        QTest::keyClick(form_.get(), Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
        auto* dialog = form_->findChild<rte::BatchDialog*>();
        QVERIFY(dialog);
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        dialog->ShowWith({rte::NativeFileName::FromText(path)});
        const QPoint at = FileList(*dialog)->visualRect(FileList(*dialog)->model()->index(0, 0)).center();
        // A double click arrives as press, release, double-click event and a last release; the
        // three calls send that whole sequence, so no button stays down.
        QTest::mouseClick(FileList(*dialog)->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(FileList(*dialog)->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(FileList(*dialog)->viewport(), Qt::LeftButton, {}, at);
    }

private Q_SLOTS:
    // Each way comes twice: over an untouched conversion, where nothing may be reported, and over
    // one with "x|" typed behind it, where the report is due.
    void replacedConversionIsOneUndoAway_data()
    {
        QTest::addColumn<Way>("way");
        QTest::addColumn<QString>("handTyped"); // into the lower pane before
        QTest::newRow("F5") << Way::ConvertAgain << QString();
        QTest::newRow("F5 over hand changes") << Way::ConvertAgain << QStringLiteral("x|");
        QTest::newRow("drop") << Way::Drop << QString();
        QTest::newRow("drop over hand changes") << Way::Drop << QStringLiteral("x|");
        QTest::newRow("double click") << Way::BatchDoubleClick << QString();
        QTest::newRow("double click over hand changes") << Way::BatchDoubleClick << QStringLiteral("x|");
    }

    // Converts a first file, changes it by hand if the row says so, replaces it in the given way,
    // then goes one step back and one step forward in the undo history.
    void replacedConversionIsOneUndoAway()
    {
        QFETCH(Way, way);
        QFETCH(QString, handTyped);
        form_->OpenFile(Route(QStringLiteral("Tour1.rte"), kFirstRoute));
        QCOMPARE(form_->OutPane().WholeText(), kFirstConverted);
        TypeAtEndOfLowerPane(handTyped);
        // What a single Ctrl+Z has to restore later: the conversion together with the typed "x|",
        // not the bare conversion.
        const QByteArray before = form_->OutPane().WholeText();
        QCOMPARE(before, kFirstConverted + handTyped.toLatin1());

        switch (way) {
        case Way::ConvertAgain:
            // Only the upper pane gets the new text here; the lower one still holds the old
            // conversion until F5 replaces it.
            form_->InPane().AssignText(kSecondRoute);
            QTest::keyClick(InBox(*form_), Qt::Key_F5);
            break;
        case Way::Drop:
            DropOnWindow(Route(QStringLiteral("Tour2.rte"), kSecondRoute));
            break;
        case Way::BatchDoubleClick:
            DoubleClickInBatchDialog(Route(QStringLiteral("Tour2.rte"), kSecondRoute));
            break;
        }
        // Waits, because a drop is handled after the drop event has returned.
        QTRY_COMPARE(form_->OutPane().WholeText(), kSecondConverted);
        // Checks both directions at once: the notice must be there after hand changes and must be
        // missing without them.
        QCOMPARE(StatusReport(*form_)->PlainText().contains(kHandChangesReplaced), !handTyped.isEmpty());

        // The batch dialog may hold the active window at this point; without activation the pane
        // would not get the focus that the next lines wait for.
        form_->activateWindow();
        OutBox(*form_)->setFocus();
        QTRY_VERIFY(OutBox(*form_)->hasFocus());
        QTest::keyClick(OutBox(*form_), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(form_->OutPane().WholeText(), before);
        QVERIFY(FileSaveAsItem(*form_)->isEnabled());
        // Redo must bring the new conversion back whole, so the replacement is one step in both
        // directions.
        QTest::keyClick(OutBox(*form_), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(form_->OutPane().WholeText(), kSecondConverted);
    }

    // Into a window that has converted nothing yet, a dropped or
    // double-clicked file is the first text of the lower pane: Ctrl+Z has
    // nothing to bring back and leaves the conversion.
    void firstConversionIntoAnEmptyWindowIsNoUndoStep_data()
    {
        QTest::addColumn<Way>("way");
        QTest::newRow("drop") << Way::Drop;
        QTest::newRow("double click") << Way::BatchDoubleClick;
    }

    // Starts without OpenFile, unlike the test above, so the lower pane is still empty when the
    // file arrives.
    void firstConversionIntoAnEmptyWindowIsNoUndoStep()
    {
        QFETCH(Way, way);
        const QString tour = Route(QStringLiteral("Tour1.rte"), kFirstRoute);
        if (way == Way::Drop)
            DropOnWindow(tour);
        else
            DoubleClickInBatchDialog(tour);
        QTRY_COMPARE(form_->OutPane().WholeText(), kFirstConverted);
        // Text is present but the undo history is empty; otherwise the Ctrl+Z below would blank
        // the pane and take the conversion away.
        QVERIFY(!OutBox(*form_)->isUndoAvailable());
        form_->activateWindow();
        OutBox(*form_)->setFocus();
        QTRY_VERIFY(OutBox(*form_)->hasFocus());
        QTest::keyClick(OutBox(*form_), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(form_->OutPane().WholeText(), kFirstConverted);
        QVERIFY(FileSaveAsItem(*form_)->isEnabled());
    }

    // Hand changes undone are no hand changes; F5 again after F5 finds none.
    void handChangesAreThoseLeftSinceTheConversion()
    {
        // Goes through three conversions: after a change that was undone, after a change that was
        // left, and after no change at all. The notice may appear for the second alone.
        form_->OpenFile(Route(QStringLiteral("Tour1.rte"), kFirstRoute));
        TypeAtEndOfLowerPane(QStringLiteral("x"));
        QTest::keyClick(OutBox(*form_), Qt::Key_Z, Qt::ControlModifier);
        form_->InPane().AssignText(kSecondRoute);
        QTest::keyClick(InBox(*form_), Qt::Key_F5);
        QCOMPARE(form_->OutPane().WholeText(), kSecondConverted);
        QVERIFY(!StatusReport(*form_)->PlainText().contains(kHandChangesReplaced));

        // This "y" stays in the pane, so the next F5 does replace a hand change and has to say so.
        TypeAtEndOfLowerPane(QStringLiteral("y"));
        form_->InPane().AssignText(kFirstRoute);
        QTest::keyClick(InBox(*form_), Qt::Key_F5);
        QCOMPARE(form_->OutPane().WholeText(), kFirstConverted);
        QVERIFY(StatusReport(*form_)->PlainText().contains(kHandChangesReplaced));
        // Nothing was typed since the last F5, so the earlier notice must also be gone from the
        // report, not merely not repeated.
        QTest::keyClick(InBox(*form_), Qt::Key_F5);
        QVERIFY(!StatusReport(*form_)->PlainText().contains(kHandChangesReplaced));
    }

    // Replacing in place keeps the old text for undo. Where memory would
    // run out halfway, F5 is refused before the lower pane is touched: its
    // text and its undo history stay as they were. The limit is the soft
    // one, lifted again at the end.
    void convertAgainWithoutRoomLeavesTheLowerPane()
    {
        if (UnderAddressSanitizer())
            QSKIP("AddressSanitizer reserves far more address space than the limit here");
        // 200000 lines of up to 39 bytes, about 7.7 MB, so that the copies made by a replacement
        // weigh clearly against the limit set below.
        QByteArray upper;
        for (int line = 0; line < 200000; ++line)
            upper += "WP" + QByteArray::number(line) + "|48.1234|11.5678|Weg|Ort|1|2|\r\n";
        form_->InPane().AssignText(upper);
        QTest::keyClick(InBox(*form_), Qt::Key_F5);
        const QByteArray converted = form_->OutPane().WholeText();
        QCOMPARE(form_->OutPane().LineCount(), 200000);
        TypeAtEndOfLowerPane(QStringLiteral("x"));
        // One line more than before, so the conversion that succeeds at the end shows 200001 lines
        // and cannot be mistaken for the old 200000.
        form_->InPane().AssignText(upper + "a|b|\r\n");
        auto shown = std::make_shared<QString>();
        // Arranged before F5, because the key click does not return until the message box is
        // closed.
        WhenModal<QMessageBox>([shown](QMessageBox* box) {
            *shown = box->text();
            box->button(QMessageBox::Ok)->click();
        });

        rlimit before{};
        QCOMPARE(::getrlimit(RLIMIT_AS, &before), 0);
        // Room for converting the text, not for the copies an undoable
        // replacement takes besides.
        const rlim_t room = rlim_t(VmSizeBytes() + 4 * converted.size());
        rlimit limited = before;
        // The soft limit may not exceed the hard one, hence the smaller of the two where a hard
        // limit is set. The hard limit itself stays as it was, so the process may raise the soft
        // one again.
        limited.rlim_cur = before.rlim_max == RLIM_INFINITY ? room : std::min(room, before.rlim_max);
        QCOMPARE(::setrlimit(RLIMIT_AS, &limited), 0);
        // Between the two setrlimit calls no check may leave the function, or the later tests
        // would run under the limit.
        QTest::keyClick(InBox(*form_), Qt::Key_F5);
        QCOMPARE(::setrlimit(RLIMIT_AS, &before), 0);

        QCOMPARE(*shown, QString::fromUtf8("Text überschreitet Memo-Kapazität."));
        QCOMPARE(form_->OutPane().WholeText(), converted + "x");
        OutBox(*form_)->setFocus();
        // Undo takes back exactly the typed "x": the refused F5 left neither a step of its own nor
        // an emptied history.
        QTest::keyClick(OutBox(*form_), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(form_->OutPane().WholeText(), converted);
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        QTest::keyClick(InBox(*form_), Qt::Key_F5);
        QCOMPARE(form_->OutPane().LineCount(), 200001);
    }

    // Open keeps nothing of the file before: not its text, even where the
    // new conversion is the same, nor its undo history, and says nothing
    // of hand changes.
    void openStartsAfresh()
    {
        const QString tour = Route(QStringLiteral("Tour1.rte"), kFirstRoute);
        form_->OpenFile(tour);
        // Typing a letter and deleting it leaves the same text but a filled undo history, so the
        // next Open has something to clear although the conversion does not change.
        TypeAtEndOfLowerPane(QStringLiteral("x"));
        QTest::keyClick(OutBox(*form_), Qt::Key_Backspace);
        QCOMPARE(form_->OutPane().WholeText(), kFirstConverted);
        QVERIFY(OutBox(*form_)->isUndoAvailable());

        AnswerFileDialog(tour);
        QTest::keyClick(InBox(*form_), Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(form_->OutPane().WholeText(), kFirstConverted);
        QVERIFY(!OutBox(*form_)->isUndoAvailable());
        QVERIFY(!InBox(*form_)->isUndoAvailable());

        TypeAtEndOfLowerPane(QStringLiteral("x"));
        // This time a hand change is still in the pane, yet Open must replace it without the
        // notice.
        form_->OpenFile(Route(QStringLiteral("Tour2.rte"), kSecondRoute));
        QCOMPARE(form_->OutPane().WholeText(), kSecondConverted);
        QVERIFY(!OutBox(*form_)->isUndoAvailable());
        QVERIFY(!StatusReport(*form_)->PlainText().contains(kHandChangesReplaced));
    }

    // A file scrolled to its end, right and bottom, and zoomed: the next
    // file shows from its start in both panes.
    void openShowsTheNewFileFromItsStart()
    {
        // 300 short lines make the panes scroll down, and one line of 35000 characters makes them
        // scroll sideways.
        QByteArray longFile;
        for (int line = 0; line < 300; ++line)
            longFile += QByteArray::number(line) + "|b|c|\r\n";
        longFile += QByteArray(35000, 'x') + "|\r\n";
        form_->OpenFile(Route(QStringLiteral("Lang.rte"), longFile));
        for (rte::PaneEditor* edit : {InBox(*form_), OutBox(*form_)}) {
            edit->setFocus();
            // Ctrl+End lands on the empty line behind the last line break; Up and End then reach
            // the end of the long line, which forces the sideways scroll.
            QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier);
            QTest::keyClick(edit, Qt::Key_Up);
            QTest::keyClick(edit, Qt::Key_End);
            Raw(edit).SendScintilla(QsciScintillaBase::SCI_SETZOOM, 3L);
            edit->repaint();
            // Proves that the view really was scrolled; without this the zeros expected below
            // would say nothing.
            QVERIFY(Send(edit, QsciScintillaBase::SCI_GETXOFFSET) > 0);
            QVERIFY(Send(edit, QsciScintillaBase::SCI_GETFIRSTVISIBLELINE) > 0);
        }

        form_->OpenFile(Route(QStringLiteral("Kurz.rte"), kSecondRoute + kSecondRoute + kSecondRoute));
        for (rte::PaneEditor* edit : {InBox(*form_), OutBox(*form_)}) {
            edit->repaint();
            // Caret and anchor both at 0 mean that the caret is at the start and nothing is
            // selected.
            QCOMPARE(Send(edit, QsciScintillaBase::SCI_GETCURRENTPOS), 0L);
            QCOMPARE(Send(edit, QsciScintillaBase::SCI_GETANCHOR), 0L);
            QCOMPARE(Send(edit, QsciScintillaBase::SCI_GETXOFFSET), 0L);
            QCOMPARE(Send(edit, QsciScintillaBase::SCI_GETFIRSTVISIBLELINE), 0L);
            QCOMPARE(Send(edit, QsciScintillaBase::SCI_GETZOOM), 0L);
            QCOMPARE(edit->horizontalScrollBar()->value(), 0);
            // Room for the short lines only, not the long line before.
            QVERIFY2(edit->horizontalScrollBar()->maximum() < 1000,
                     qPrintable(QString::number(edit->horizontalScrollBar()->maximum())));
        }
        QCOMPARE(StatusCaret(*form_)->text(), QStringLiteral("Zeile 1, Feld 1"));
    }

    // The caret section after Open and F5 with the caret already in the
    // lower pane, where no focus change tells it.
    void caretSectionFollowsOpenAndConvertAgain()
    {
        form_->OpenFile(Route(QStringLiteral("Tour1.rte"), kFirstRoute + kFirstRoute + kFirstRoute));
        OutBox(*form_)->setFocus();
        QTRY_VERIFY(OutBox(*form_)->hasFocus());
        QTest::keyClick(OutBox(*form_), Qt::Key_Down);
        QTest::keyClick(OutBox(*form_), Qt::Key_Down);
        QTest::keyClick(OutBox(*form_), Qt::Key_End);
        // The caret stands behind the fifteenth and last "|", which still counts as field 15, not
        // 16.
        QTRY_COMPARE(StatusCaret(*form_)->text(), QStringLiteral("Zeile 3, Feld 15"));

        form_->InPane().AssignText(kSecondRoute + kSecondRoute + kSecondRoute);
        // F5 goes to the lower pane itself, so the focus never moves and the section must follow
        // the replaced text.
        QTest::keyClick(OutBox(*form_), Qt::Key_F5);
        QCOMPARE(form_->OutPane().WholeText(), kSecondConverted + kSecondConverted + kSecondConverted);
        QCOMPARE(StatusCaret(*form_)->text(), QStringLiteral("Zeile 1, Feld 1"));

        QTest::keyClick(OutBox(*form_), Qt::Key_Down);
        QTest::keyClick(OutBox(*form_), Qt::Key_End);
        QTRY_COMPARE(StatusCaret(*form_)->text(), QStringLiteral("Zeile 2, Feld 15"));
        form_->OpenFile(Route(QStringLiteral("Tour2.rte"), kFirstRoute));
        // Compared without waiting: the section has to be right as soon as OpenFile returns.
        QCOMPARE(StatusCaret(*form_)->text(), QStringLiteral("Zeile 1, Feld 1"));
    }
};

QTEST_MAIN(LowerPaneReplacedTest)
#include "lower_pane_replaced_test.moc"
