// The window's panes through their widgets: focus, selection, wrapping, the
// round trip of every byte value, line numbers, the caret section, the
// way from one lossy line to the next with F8 and Shift+F8, and the check
// of the lower pane's lines.

#include "window_fixture.h"

#include "files/route_text_file.h"
#include "text/windows1252_text.h"
#include "ui/panes/caret_field_section.h"
#include "tests/ui/raw_scintilla.h"
#include "ui/panes/layout_marks.h"
#include "ui/panes/line_marks.h"
#include "ui/main_form.h"
#include "ui/panes/pane_editor.h"
#include "ui/panes/report_section.h"
#include "ui/panes/scintilla_text_pane.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>

#include <utility>

namespace {

// Every byte value but NUL, CR and LF, which the pane keeps as they are.
QByteArray OrdinaryBytes()
{
    QByteArray bytes;
    for (int b = 1; b < 256; ++b) {
        if (b != '\r' && b != '\n')
            bytes.append(char(b));
    }
    return bytes;
}

// Those of them that a key types: no control characters (text controls take
// none from the keyboard; they come in by loading and pasting).
QByteArray TypableBytes()
{
    QByteArray bytes;
    for (const char b : OrdinaryBytes()) {
        if (rte::Windows1252Character(static_cast<unsigned char>(b)) >= 0x20
            && QChar(rte::Windows1252Character(static_cast<unsigned char>(b))).category() != QChar::Other_Control)
            bytes.append(b);
    }
    return bytes;
}

// Where the caret is: line and character, counted from 0.
QPair<int, int> Caret(const rte::PaneEditor& edit)
{
    int line = 0;
    int index = 0;
    edit.getCursorPosition(&line, &index);
    return {line, index};
}

} // namespace

class PaneWindowTest : public WindowTest {
    Q_OBJECT

private Q_SLOTS:
    void tabAndShiftTabMoveTheFocusBetweenThePanes()
    {
        QCOMPARE(QApplication::focusWidget(), InBox(*form_));
        QTest::keyClick(InBox(*form_), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), OutBox(*form_));
        QTest::keyClick(OutBox(*form_), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), InBox(*form_));
        QCOMPARE(form_->InPane().WholeText(), QByteArray());
        QCOMPARE(form_->OutPane().WholeText(), QByteArray());
    }

    void selectionIsHiddenWhileThePaneHasNoFocus()
    {
        form_->InPane().AssignText("abcdefghijklmnopqrstuvwxyz|0123456789|\r\n");
        OutBox(*form_)->setFocus();
        QTRY_VERIFY(!InBox(*form_)->hasFocus());
        QWidget* viewport = InBox(*form_)->viewport();
        const QImage unselected = viewport->grab().toImage();
        InBox(*form_)->selectAll();
        QVERIFY(InBox(*form_)->hasSelectedText());
        QCOMPARE(viewport->grab().toImage(), unselected);

        InBox(*form_)->setFocus();
        QTRY_VERIFY(InBox(*form_)->hasFocus());
        QVERIFY(viewport->grab().toImage() != unselected);
        QVERIFY(InBox(*form_)->hasSelectedText());
    }

    void longLinesAreNotWrapped()
    {
        const QByteArray line = QByteArray("1|2|3|").append(QByteArray(3000, 'x'));
        form_->InPane().AssignText(line + "\r\nzwei|\r\n");
        QCOMPARE(form_->InPane().LineCount(), 2);
        QCOMPARE(Raw(InBox(*form_)).SendScintilla(QsciScintillaBase::SCI_WRAPCOUNT, 0UL), 1L);
        QCOMPARE(Raw(InBox(*form_)).SendScintilla(QsciScintillaBase::SCI_WRAPCOUNT, 1UL), 1L);
        QTRY_VERIFY(InBox(*form_)->horizontalScrollBar()->isVisible());
        QVERIFY(InBox(*form_)->verticalScrollBar()->isVisible());
        QTRY_VERIFY(InBox(*form_)->horizontalScrollBar()->maximum() > 0);
    }

    // Each byte value survives loading and saving, typing its character and
    // pasting all of them; NUL ends the loaded text and is pasted as "?".
    void everyByteValueRoundTrips()
    {
        const QByteArray ordinary = OrdinaryBytes();
        const QString loaded = dir().filePath(QStringLiteral("Alle.rte"));
        QVERIFY(WriteBytes(loaded, ordinary + "\r\n" + ordinary + QByteArray(1, '\0') + "weg"));
        rte::LoadTextFile(form_->InPane(), loaded);
        QCOMPARE(form_->InPane().WholeText(), ordinary + "\r\n" + ordinary);
        const QString saved = dir().filePath(QStringLiteral("Gespeichert.rte"));
        rte::SaveTextFile(form_->InPane(), saved);
        QCOMPARE(ReadBytes(saved), ordinary + "\r\n" + ordinary);

        OutBox(*form_)->setFocus();
        const QByteArray typable = TypableBytes();
        QCOMPARE(typable.size(), 218); // less the other 29 C0 controls, DEL and the five open bytes
        for (const char byte : typable) {
            const QString character(rte::Windows1252ToText(QByteArray(1, byte)));
            QTest::sendKeyEvent(QTest::Click, OutBox(*form_), Qt::Key_unknown, character, Qt::NoModifier);
        }
        QCOMPARE(form_->OutPane().WholeText(), typable);

        form_->OutPane().ClearText();
        QApplication::clipboard()->setText(rte::Windows1252ToText(ordinary + "\r\n" + ordinary)
                                           + QChar(0));
        OutBox(*form_)->paste();
        QCOMPARE(form_->OutPane().WholeText(), ordinary + "\r\n" + ordinary + "?");
    }

    void panesWriteInArialOfTenPoints()
    {
        for (rte::PaneEditor* pane : {InBox(*form_), OutBox(*form_)}) {
            QCOMPARE(Raw(pane).SendScintilla(QsciScintillaBase::SCI_STYLEGETSIZE, QsciScintillaBase::STYLE_DEFAULT), 10L);
            char family[64] = {};
            Raw(pane).SendScintilla(QsciScintillaBase::SCI_STYLEGETFONT, QsciScintillaBase::STYLE_DEFAULT, family);
            QCOMPARE(QByteArray(family), QByteArray("Arial"));
        }
    }

    void bothPanesNumberTheirLines()
    {
        for (rte::PaneEditor* pane : {InBox(*form_), OutBox(*form_)}) {
            QCOMPARE(pane->marginType(rte::kLineNumberMargin), QsciScintilla::NumberMargin);
            QVERIFY(pane->marginWidth(rte::kLineNumberMargin) > 0);
        }
        // The margin grows with the number of digits.
        const int narrow = InBox(*form_)->marginWidth(rte::kLineNumberMargin);
        form_->InPane().AssignText(QByteArray(100000, '\n'));
        QVERIFY(InBox(*form_)->marginWidth(rte::kLineNumberMargin) > narrow);
    }

    void marksHaveTheirOwnMarginBesideTheNumbers()
    {
        // Losses mark the upper pane; losses and lines out of the layout the lower one.
        const std::pair<rte::PaneEditor*, int> panes[] = {{InBox(*form_), 1 << 1}, {OutBox(*form_), 1 << 1 | 1 << 2}};
        for (const auto& [pane, markers] : panes) {
            QCOMPARE(pane->marginMarkerMask(rte::kLineNumberMargin), 0);
            QCOMPARE(pane->marginType(rte::kMarkMargin), QsciScintilla::SymbolMargin);
            QCOMPARE(pane->marginMarkerMask(rte::kMarkMargin), markers);
            QCOMPARE(pane->marginWidth(rte::kMarkMargin), 10);
            for (int margin = rte::kMarkMargin + 1; margin < pane->margins(); ++margin)
                QCOMPARE(pane->marginWidth(margin), 0);
        }
    }

    void caretSectionCountsLinesAndFields()
    {
        rte::CaretFieldSection* section = StatusCaret(*form_);
        QVERIFY(section->isVisible());
        // An empty line has no field.
        QTRY_COMPARE(section->text(), QStringLiteral("Zeile 1"));
        InBox(*form_)->setFocus();
        QTest::keyClicks(InBox(*form_), QStringLiteral("a|b"));
        QTRY_COMPARE(section->text(), QStringLiteral("Zeile 1, Feld 2"));
        QTest::keyClick(InBox(*form_), Qt::Key_Return);
        for (const QChar c : QString::fromUtf8("ä|ö|ü||"))
            QTest::sendKeyEvent(QTest::Click, InBox(*form_), Qt::Key_unknown, QString(c), Qt::NoModifier);
        // After the line's last "|" the caret ends its last field.
        QTRY_COMPARE(section->text(), QStringLiteral("Zeile 2, Feld 4"));
        QTest::keyClick(InBox(*form_), Qt::Key_Left);
        QTest::keyClick(InBox(*form_), Qt::Key_Left);
        QTRY_COMPARE(section->text(), QStringLiteral("Zeile 2, Feld 3"));
        QTest::keyClick(InBox(*form_), Qt::Key_Home);
        QTRY_COMPARE(section->text(), QStringLiteral("Zeile 2, Feld 1"));

        // The section follows the pane that has the focus.
        form_->OutPane().AssignText("1|2|3|\r\n4|5|6|7|8|\r\n");
        QTest::keyClick(InBox(*form_), Qt::Key_Tab);
        QTRY_COMPARE(section->text(), QStringLiteral("Zeile 1, Feld 1"));
        QTest::keyClick(OutBox(*form_), Qt::Key_Down);
        QTest::keyClick(OutBox(*form_), Qt::Key_End);
        QTRY_COMPARE(section->text(), QStringLiteral("Zeile 2, Feld 5"));
    }

    void f8AndShiftF8GoFromLossToLoss()
    {
        const QString input = dir().filePath(QStringLiteral("Verluste.rte"));
        QVERIFY(WriteBytes(input, "1|2|3|4|5|6|7|8|9|10|11|12|13|\r\n"
                                  "a|b|kurz\r\n"
                                  "ok|\r\n"
                                  "ohne Strich\r\n"
                                  "1|2|3|4|5|6|7|8|9|10|11|12|13|14|15\r\n"));
        form_->OpenFile(input);
        InBox(*form_)->setFocus();
        QCOMPARE(Caret(*InBox(*form_)), qMakePair(0, 0));

        // Each step lands where the dropped text of the line starts.
        const QList<QPair<QPair<int, int>, QString>> forward = {
            {{1, 4}, QStringLiteral("Zeile 2, Feld 3")},
            {{3, 0}, QStringLiteral("Zeile 4, Feld 1")},
            {{4, 30}, QStringLiteral("Zeile 5, Feld 14")},
        };
        for (const auto& [caret, shown] : forward) {
            QTest::keyClick(InBox(*form_), Qt::Key_F8);
            QCOMPARE(Caret(*InBox(*form_)), caret);
            QTRY_COMPARE(StatusCaret(*form_)->text(), shown);
        }
        // No lossy line after the last one: the caret stays.
        QTest::keyClick(InBox(*form_), Qt::Key_F8);
        QCOMPARE(Caret(*InBox(*form_)), qMakePair(4, 30));

        QTest::keyClick(InBox(*form_), Qt::Key_F8, Qt::ShiftModifier);
        QCOMPARE(Caret(*InBox(*form_)), qMakePair(3, 0));
        QTest::keyClick(InBox(*form_), Qt::Key_F8, Qt::ShiftModifier);
        QCOMPARE(Caret(*InBox(*form_)), qMakePair(1, 4));
        QTest::keyClick(InBox(*form_), Qt::Key_F8, Qt::ShiftModifier);
        QCOMPARE(Caret(*InBox(*form_)), qMakePair(1, 4));

        // In the lower pane F8 visits the lines the lossy ones became.
        OutBox(*form_)->setFocus();
        QTest::keyClick(OutBox(*form_), Qt::Key_F8);
        QCOMPARE(QApplication::focusWidget(), OutBox(*form_));
        QCOMPARE(Caret(*OutBox(*form_)), qMakePair(1, 0));
        QCOMPARE(Caret(*InBox(*form_)), qMakePair(1, 4));
    }

    // Lines of the lower pane that a hand edit takes out of the 4.2 layout
    // are marked in its margin as the user types, told in the report
    // section, and visited by F8 and Shift+F8 with the lines that came from
    // lossy input lines; saving is offered and writes them as they are.
    void lowerLinesOutOfLayoutAreMarkedAsTyped()
    {
        // Line 2 is skipped; line 6 loses "kurz" and becomes the 5th converted line.
        const QString file = dir().filePath(QStringLiteral("Tour.rte"));
        QVERIFY(WriteBytes(file, "p1|2|3|4|5|6|7|8|9|10|11|12|13|\r\n"
                                 "\r\n"
                                 "p3|2|3|4|5|6|7|8|9|10|11|12|13|\r\n"
                                 "p4|2|3|4|5|6|7|8|9|10|11|12|13|\r\n"
                                 "p5|2|3|4|5|6|7|8|9|10|11|12|13|\r\n"
                                 "a|b|kurz\r\n"
                                 "p7|2|3|4|5|6|7|8|9|10|11|12|13|\r\n"
                                 "p8|2|3|4|5|6|7|8|9|10|11|12|13|\r\n"
                                 "p9|2|3|4|5|6|7|8|9|10|11|12|13|\r\n"
                                 "p10|2|3|4|5|6|7|8|9|10|11|12|13|\r\n"));
        form_->OpenFile(file);
        rte::PaneEditor& out = *OutBox(*form_);
        const QByteArray converted = form_->OutPane().WholeText();
        const auto lossMarked = [&] {
            QList<int> at;
            for (int line = 0; line < out.lines(); ++line)
                if (OutMarks(*form_).IsMarked(line))
                    at << line;
            return at;
        };
        const auto outOfLayout = [&] {
            QList<int> at;
            for (int line = 0; line < out.lines(); ++line)
                if (OutLayoutMarks(*form_).IsMarked(line))
                    at << line;
            return at;
        };
        QCOMPARE(lossMarked(), QList<int>{4});
        QCOMPARE(outOfLayout(), QList<int>{});

        // A "|" deleted at the end of line 3, a field typed into field 4 of line 9.
        out.setFocus();
        out.setCursorPosition(2, 0);
        QTest::keyClick(&out, Qt::Key_End);
        QTest::keyClick(&out, Qt::Key_Backspace);
        QTRY_VERIFY2(StatusReport(*form_)->PlainText().endsWith(
                         QString::fromUtf8("1 Zeile unten nicht im Format Velko|4.2 (Zeile 3)")),
                     qPrintable(StatusReport(*form_)->PlainText()));
        QCOMPARE(outOfLayout(), QList<int>{2});
        out.setCursorPosition(8, 8);
        QTest::keyClicks(&out, QStringLiteral("x"));
        QTRY_VERIFY2(StatusReport(*form_)->PlainText().endsWith(
                         QString::fromUtf8("2 Zeilen unten nicht im Format Velko|4.2 (Zeilen 3, 9)")),
                     qPrintable(StatusReport(*form_)->PlainText()));
        QCOMPARE(outOfLayout(), (QList<int>{2, 8}));
        QVERIFY(ShowsWarning(*StatusReport(*form_)));

        // An empty line typed above is out of the layout too, and moves the others down.
        out.setCursorPosition(0, 0);
        QTest::keyClick(&out, Qt::Key_Return);
        QTRY_VERIFY2(StatusReport(*form_)->PlainText().endsWith(
                         QString::fromUtf8("3 Zeilen unten nicht im Format Velko|4.2 (Zeilen 1, 4, 10)")),
                     qPrintable(StatusReport(*form_)->PlainText()));
        QCOMPARE(outOfLayout(), (QList<int>{0, 3, 9}));
        QCOMPARE(lossMarked(), QList<int>{5});

        // F8 and Shift+F8 visit both kinds in the lower pane.
        QCOMPARE(Caret(out), qMakePair(1, 0));
        for (const int line : {3, 5, 9, 9}) {
            QTest::keyClick(&out, Qt::Key_F8);
            QCOMPARE(Caret(out).first, line);
        }
        for (const int line : {5, 3, 0, 0}) {
            QTest::keyClick(&out, Qt::Key_F8, Qt::ShiftModifier);
            QCOMPARE(Caret(out).first, line);
        }
        QCOMPARE(QApplication::focusWidget(), &out);

        // Saving is offered and writes the lines as they stand.
        QVERIFY(FileSaveAsItem(*form_)->isEnabled());
        AnswerFileDialog(dir().filePath(QStringLiteral("Ziel")));
        FileSaveAsItem(*form_)->trigger();
        QCOMPARE(ReadBytes(dir().filePath(QStringLiteral("Ziel.rte"))), form_->OutPane().WholeText());

        // Undone, nothing is out of the layout any more.
        out.setFocus();
        for (int undo = 0; undo < 10 && form_->OutPane().WholeText() != converted; ++undo)
            QTest::keyClick(&out, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(form_->OutPane().WholeText(), converted);
        QTRY_VERIFY2(!StatusReport(*form_)->PlainText().contains(QStringLiteral("unten")),
                     qPrintable(StatusReport(*form_)->PlainText()));
        QCOMPARE(outOfLayout(), QList<int>{});
    }
};

QTEST_MAIN(PaneWindowTest)
#include "pane_window_test.moc"
