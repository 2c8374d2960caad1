// The status line tells every warning whole: where the room is short the
// counts shorten and whole warnings give way to a count of them, the tool
// tip holds them all; the count of lower lines outside the 4.2 layout is
// right after every replacement of the lower pane's text, undo and redo;
// F8 at the last mark says so and starts again on the next press; a menu's
// hint has the line to itself.

#include "window_fixture.h"

#include "ui/main_form.h"
#include "ui/panes/caret_field_section.h"
#include "ui/panes/layout_marks.h"
#include "ui/panes/line_marks.h"
#include "ui/panes/pane_editor.h"
#include "ui/panes/report_section.h"
#include "ui/panes/scintilla_text_pane.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>

namespace {

QString U(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

const QString kDash = U(" – ");

// Three kinds of loss, in lines 2 to 4, between two lines kept whole.
const QByteArray kLossyRoute = "a|b|c|d|e|f|g|h|i|j|k|l|m|\r\n"
                               "x|y\r\n"
                               "1|2|3|4|5|6|7|8|9|10|11|12|13|14|15\r\n"
                               "ohne Strich\r\n"
                               "n|o|p|q|r|s|t|u|v|w|x|y|z|\r\n";
const QString kSummary = U("5 Punkte umgewandelt");
const QString kFirstWarningAndCount = U("1 Zeile gekürzt (Zeile 2) und 2 weitere Warnungen");
const QString kLowerLine1 = U("1 Zeile unten nicht im Format Velko|4.2 (Zeile 1)");
const QStringList kToolTip{
    U("5 Punkte umgewandelt"),
    U("1 Zeile um den Text nach dem letzten „|“ gekürzt (Zeile 2)"),
    U("1 Zeile um den Text nach dem 13. „|“ gekürzt (Zeile 3)"),
    U("1 Zeile ohne „|“ ergibt einen leeren Punkt (Zeile 4)"),
    U("1 Zeile unten nicht im Format Velko|4.2 (Zeile 1)"),
};

const QByteArray kValidRoute = "a1|b2|c3|d4|e5|f6|g7|h8|i9|j10|k11|l12|m13|\r\n"
                               "n1|o2|p3|q4|r5|s6|t7|u8|v9|w10|x11|y12|z13|\r\n"
                               "a1|b2|c3|d4|e5|f6|g7|h8|i9|j10|k11|l12|m13|\r\n";

} // namespace

class StatusLineTest : public WindowTest {
    Q_OBJECT

    rte::ReportSection& Section() { return *StatusReport(*form_); }

    QString OpenRoute(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir().filePath(name);
        if (!WriteBytes(path, bytes))
            return {};
        form_->OpenFile(path);
        return path;
    }

    // Takes the last "|" off a line of the lower pane, by the keyboard.
    void BreakLowerLine(int line)
    {
        rte::PaneEditor& out = *OutBox(*form_);
        out.setFocus();
        out.setCursorPosition(line, 0);
        QTest::keyClick(&out, Qt::Key_End);
        QTest::keyClick(&out, Qt::Key_Backspace);
    }

    // The lower lines marked as outside the layout, counted from 0.
    QList<int> OutOfLayoutMarked()
    {
        QList<int> at;
        for (int line = 0; line < OutBox(*form_)->lines(); ++line)
            if (OutLayoutMarks(*form_).IsMarked(line))
                at << line;
        return at;
    }

    // What the lower pane's marks and the status line say agree with the
    // lines expected outside the layout, once the pane's check has run.
    bool OutOfLayoutIs(const QList<int>& expected, const QString& told)
    {
        const auto agree = [&] {
            const QString shown = Section().PlainText();
            const bool toldRight = told.isEmpty() ? !shown.contains(U("unten nicht im Format")) : shown.contains(told);
            return OutOfLayoutMarked() == expected && OutLayoutMarks(*form_).Count() == expected.size() && toldRight;
        };
        if (!QTest::qWaitFor(agree, 5000)) {
            qWarning() << "marked" << OutOfLayoutMarked() << "count" << OutLayoutMarks(*form_).Count() << "shown"
                       << Section().PlainText();
            return false;
        }
        return true;
    }

private Q_SLOTS:
    void everyWarningWholeAtEachWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("whole"); // the line when it has the room, else empty
        QTest::newRow("800 px") << 800 << QString();
        QTest::newRow("1260 px") << 1260 << kSummary + kDash + kFirstWarningAndCount + kDash + kLowerLine1;
    }

    void everyWarningWholeAtEachWidth()
    {
        QFETCH(int, width);
        QFETCH(QString, whole);
        form_->resize(width, form_->height());
        QTRY_COMPARE(form_->width(), width);
        QVERIFY(!OpenRoute(QStringLiteral("Tour1.rte"), kLossyRoute).isEmpty());
        BreakLowerLine(0);
        QTRY_VERIFY2(Section().PlainText().contains(kLowerLine1), qPrintable(Section().PlainText()));
        QTRY_COMPARE(Section().toolTip().split(u'\n'), kToolTip);
        QVERIFY(ShowsWarning(Section()));

        // Shown in its whole width, beside the caret's section.
        const QString shown = Section().PlainText();
        QTRY_VERIFY2(Section().fontMetrics().horizontalAdvance(shown) <= Section().contentsRect().width(),
                     qPrintable(QStringLiteral("%1 px for: %2").arg(Section().contentsRect().width()).arg(shown)));
        QVERIFY(Section().geometry().right() < StatusCaret(*form_)->geometry().left());
        QVERIFY(Section().geometry().left() >= 0);
        if (!whole.isEmpty())
            QCOMPARE(shown, whole);

        // Each part is a whole warning, a count of the others or the summary.
        const QStringList parts{kSummary,     kFirstWarningAndCount, kLowerLine1,
                                U("3 weitere Warnungen"), U("3 Warnungen"), U("4 Warnungen")};
        for (const QString& part : shown.split(kDash))
            QVERIFY2(parts.contains(part), qPrintable(part));
        QVERIFY2(shown.contains(kLowerLine1), qPrintable(shown));
    }

    // Shorter than the whole line, the summary goes first and the warnings
    // keep their words.
    void narrowLineCountsBeforeItCuts()
    {
        form_->resize(520, form_->height());
        QTRY_COMPARE(form_->width(), 520);
        QVERIFY(!OpenRoute(QStringLiteral("Tour1.rte"), kLossyRoute).isEmpty());
        BreakLowerLine(0);
        QTRY_VERIFY2(Section().PlainText().contains(kLowerLine1), qPrintable(Section().PlainText()));
        const QString shown = Section().PlainText();
        QVERIFY2(Section().fontMetrics().horizontalAdvance(shown) <= Section().contentsRect().width(),
                 qPrintable(shown));
        QVERIFY2(!shown.startsWith(kSummary), qPrintable(shown));
    }

    void outOfLayoutCountAfterEachReplacement()
    {
        // Room for the whole line, whatever the caret's section says.
        form_->resize(1260, form_->height());
        QTRY_COMPARE(form_->width(), 1260);
        rte::PaneEditor& out = *OutBox(*form_);
        QVERIFY(!OpenRoute(QStringLiteral("Tour1.rte"), kValidRoute).isEmpty());
        BreakLowerLine(1);
        QVERIFY(OutOfLayoutIs({1}, U("1 Zeile unten nicht im Format Velko|4.2 (Zeile 2)")));

        // Open: a new lower pane without such lines.
        const QString second = OpenRoute(QStringLiteral("Tour2.rte"), kValidRoute);
        QVERIFY(OutOfLayoutIs({}, {}));

        // A drop (the given file's way) keeps the old text one Ctrl+Z away.
        BreakLowerLine(2);
        QVERIFY(OutOfLayoutIs({2}, U("1 Zeile unten nicht im Format Velko|4.2 (Zeile 3)")));
        form_->OpenGivenFile(rte::NativeFileName::FromText(second));
        QVERIFY(OutOfLayoutIs({}, {}));

        // F5, then Ctrl+Z brings back the edited text with its mark and its
        // status; Ctrl+Y the conversion again.
        BreakLowerLine(0);
        QVERIFY(OutOfLayoutIs({0}, kLowerLine1));
        const QString editedStatus = Section().PlainText();
        QTest::keyClick(&out, Qt::Key_F5);
        QVERIFY(OutOfLayoutIs({}, {}));
        const QString convertedStatus = Section().PlainText();
        QVERIFY2(convertedStatus.contains(U("Änderungen von Hand im unteren Bereich ersetzt")),
                 qPrintable(convertedStatus));
        QTest::keyClick(&out, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(OutOfLayoutIs({0}, kLowerLine1));
        QCOMPARE(Section().PlainText(), editedStatus);
        QTest::keyClick(&out, Qt::Key_Y, Qt::ControlModifier);
        QVERIFY(OutOfLayoutIs({}, {}));
        QCOMPARE(Section().PlainText(), convertedStatus);

        // All of it replaced by a letter, undone and redone.
        QTest::keyClick(&out, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&out, Qt::Key_Delete);
        QVERIFY(OutOfLayoutIs({}, {}));
        QTest::keyClicks(&out, QStringLiteral("x"));
        QVERIFY(OutOfLayoutIs({0}, kLowerLine1));
        QTest::keyClick(&out, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(OutOfLayoutIs({}, {}));
        QTest::keyClick(&out, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(OutOfLayoutIs({}, {}));
        QCOMPARE(out.lines(), 4);
        QTest::keyClick(&out, Qt::Key_Y, Qt::ControlModifier);
        QVERIFY(OutOfLayoutIs({}, {}));
        QTest::keyClick(&out, Qt::Key_Y, Qt::ControlModifier);
        QVERIFY(OutOfLayoutIs({0}, kLowerLine1));
        QTest::keyClick(&out, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(&out, QStringLiteral("y"));
        QVERIFY(OutOfLayoutIs({0}, kLowerLine1));
        QTest::keyClick(&out, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(OutOfLayoutIs({0}, kLowerLine1));
        QTest::keyClick(&out, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(OutOfLayoutIs({}, {}));
        QTest::keyClick(&out, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(OutOfLayoutIs({}, {}));
        QCOMPARE(out.lines(), 4);
    }

    // Ctrl+Z after F5 brings back the text before with its loss marks and
    // its status; Ctrl+Y the new conversion with its own.
    void undoAfterConvertAgainBringsBackMarksAndStatus()
    {
        form_->resize(1260, form_->height());
        QTRY_COMPARE(form_->width(), 1260);
        QVERIFY(!OpenRoute(QStringLiteral("Tour1.rte"), kLossyRoute).isEmpty());
        const auto lossMarked = [this] {
            QList<int> at;
            for (int line = 0; line < OutBox(*form_)->lines(); ++line)
                if (OutMarks(*form_).IsMarked(line))
                    at << line;
            return at;
        };
        QCOMPARE(lossMarked(), (QList<int>{1, 2, 3}));
        // Line 2 mended above: it loses nothing now.
        rte::PaneEditor& in = *InBox(*form_);
        in.setFocus();
        in.setCursorPosition(1, 0);
        QTest::keyClick(&in, Qt::Key_End);
        QTest::keyClicks(&in, QStringLiteral("|"));
        const QString before = Section().PlainText();
        QVERIFY2(before.contains(U("Oberer Bereich geändert")), qPrintable(before));
        QTest::keyClick(&in, Qt::Key_F5);
        QCOMPARE(lossMarked(), (QList<int>{2, 3}));
        const QString after = Section().PlainText();
        QVERIFY2(after.startsWith(U("5 Punkte umgewandelt – 1 Zeile nach dem 13. Feld gekürzt (Zeile 3)")),
                 qPrintable(after));

        rte::PaneEditor& out = *OutBox(*form_);
        out.setFocus();
        QTest::keyClick(&out, Qt::Key_Z, Qt::ControlModifier);
        QTRY_COMPARE(lossMarked(), (QList<int>{1, 2, 3}));
        QCOMPARE(Section().PlainText(), before);
        QTest::keyClick(&out, Qt::Key_Y, Qt::ControlModifier);
        QTRY_COMPARE(lossMarked(), (QList<int>{2, 3}));
        QCOMPARE(Section().PlainText(), after);
    }

    void lossStepsSayTheEndAndStartAgain()
    {
        QVERIFY(!OpenRoute(QStringLiteral("Tour1.rte"), kLossyRoute).isEmpty());
        rte::PaneEditor& in = *InBox(*form_);
        in.setFocus();
        const auto line = [&] {
            int at = 0;
            int index = 0;
            in.getCursorPosition(&at, &index);
            return at;
        };
        const QString last = U("Letzte markierte Zeile – F8 beginnt wieder oben");
        const QString first = U("Erste markierte Zeile – Umschalt+F8 beginnt wieder unten");
        for (const int expected : {1, 2, 3}) {
            QTest::keyClick(&in, Qt::Key_F8);
            QCOMPARE(line(), expected);
        }
        QTest::keyClick(&in, Qt::Key_F8);
        QCOMPARE(line(), 3);
        QVERIFY2(Section().PlainText().startsWith(last), qPrintable(Section().PlainText()));
        QTest::keyClick(&in, Qt::Key_F8);
        QCOMPARE(line(), 1);
        QVERIFY2(!Section().PlainText().contains(last), qPrintable(Section().PlainText()));

        QTest::keyClick(&in, Qt::Key_F8, Qt::ShiftModifier);
        QCOMPARE(line(), 1);
        QVERIFY2(Section().PlainText().startsWith(first), qPrintable(Section().PlainText()));
        QTest::keyClick(&in, Qt::Key_F8, Qt::ShiftModifier);
        QCOMPARE(line(), 3);
        QVERIFY2(!Section().PlainText().contains(first), qPrintable(Section().PlainText()));
    }

    // At the end of a line of 15 fields the caret stands in field 15.
    void caretSectionNamesOnlyTheLinesFields_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("after the last |") << QByteArray("a|b|c|-|d|e|f|g|h|i|j|k|l|m|-|") << U("Zeile 1, Feld 15");
        QTest::newRow("in an open last field") << QByteArray("a|b|c") << U("Zeile 1, Feld 3");
        QTest::newRow("empty line") << QByteArray() << U("Zeile 1");
    }

    void caretSectionNamesOnlyTheLinesFields()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, shown);
        form_->OutPane().AssignText(text + "\r\n");
        rte::PaneEditor& out = *OutBox(*form_);
        out.setFocus();
        out.setCursorPosition(0, 0);
        QTest::keyClick(&out, Qt::Key_End);
        QTRY_COMPARE(StatusCaret(*form_)->text(), shown);
    }

    // With a menu open, on an entry, on the separator or beside the menu,
    // the line holds the hint alone.
    void openMenuLeavesTheLineToItsHint()
    {
        QVERIFY(!OpenRoute(QStringLiteral("Tour1.rte"), kLossyRoute).isEmpty());
        QVERIFY(Section().isVisible());
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        QTest::keyClick(form_.get(), Qt::Key_D, Qt::AltModifier);
        QMenu* menu = FileMenu(*form_);
        QTRY_VERIFY(menu->isVisible());
        QTRY_COMPARE(form_->statusBar()->currentMessage(), U("Existierende Datei öffnen"));
        QVERIFY(!Section().isVisible());

        QAction* separator = nullptr;
        for (QAction* action : menu->actions())
            if (action->isSeparator())
                separator = action;
        QVERIFY(separator);
        QTest::mouseMove(menu, menu->actionGeometry(separator).center());
        QTRY_VERIFY(form_->statusBar()->currentMessage().isEmpty());
        QVERIFY(!Section().isVisible());
        QVERIFY(!StatusCaret(*form_)->isVisible());
        QTest::mouseMove(menu, QPoint(menu->width() + 20, menu->height() + 20));
        QVERIFY(!Section().isVisible());
        QVERIFY(!StatusCaret(*form_)->isVisible());

        QTest::keyClick(menu, Qt::Key_Escape);
        QTest::keyClick(form_->menuBar(), Qt::Key_Escape);
        QTRY_VERIFY(!menu->isVisible());
        QTRY_VERIFY(Section().isVisible());
        QVERIFY(StatusCaret(*form_)->isVisible());
    }
};

QTEST_MAIN(StatusLineTest)
#include "status_line_test.moc"

