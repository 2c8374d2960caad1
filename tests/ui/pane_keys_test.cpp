// The panes take the keys of a plain text field and no others: keys that
// QScintilla binds besides, and Alt with a letter, leave the text as it is.

#include "window_fixture.h"

#include "ui/main_form.h"
#include "tests/ui/raw_scintilla.h"
#include "ui/panes/pane_editor.h"
#include "ui/panes/scintilla_text_pane.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QWheelEvent>

namespace {

// Offsets matter in these tests: "Ab|cd|" fills 0 to 5, CR and LF take 6 and 7, "Ef|gh|" fills 8
// to 13, and the text ends at 16. Once Prepare has typed "x" in front, everything stands one
// higher: the second line starts at 9 and the text ends at 17.
const QByteArray kText = "Ab|cd|\r\nEf|gh|\r\n";

long Zoom(rte::PaneEditor* edit)
{
    return Raw(edit).SendScintilla(QsciScintillaBase::SCI_GETZOOM);
}

bool Overtype(rte::PaneEditor* edit)
{
    return Raw(edit).SendScintilla(QsciScintillaBase::SCI_GETOVERTYPE) != 0;
}

// A byte offset from the start of the text, with CR and LF counted one each.
long Caret(rte::PaneEditor* edit)
{
    return Raw(edit).SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
}

} // namespace

// The two row-driven tests run each row on both panes, starting from the state that Prepare sets
// up. Keys that must do nothing are judged by the text, the overtype mode and the zoom; the keys
// of a text field by the text and the caret they leave behind.
class PaneKeysTest : public WindowTest {
    Q_OBJECT

private:
    // The text, one typed edit to undo, and a selection for keys to act on.
    void Prepare(rte::PaneEditor* edit, rte::ScintillaTextPane& pane)
    {
        pane.AssignText(kText);
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        // This is the one undo step that Ctrl+Z takes back in the rows below; a stray undo would
        // show as a missing "x".
        QTest::keyClick(edit, 'x');
        // The anchor is 2 and the caret 5. Keys that ignore the selection act from its end, and
        // Shift with a movement extends it from 2.
        Raw(edit).SendScintilla(QsciScintillaBase::SCI_SETSEL, 2UL, 5L); // "b|c"
    }

private Q_SLOTS:
    void keysThatMustNotChangeTheText_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text"); // as the keyboard sends it along
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        const Qt::KeyboardModifiers alt = Qt::AltModifier;
        const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
        const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
        const auto row = [](const char* name, int key, const QString& text, Qt::KeyboardModifiers modifiers) {
            QTest::newRow(name) << key << text << modifiers;
        };
        row("Alt+X", Qt::Key_X, QStringLiteral("x"), alt);
        row("Alt+W", Qt::Key_W, QStringLiteral("w"), alt);
        row("Alt+Q", Qt::Key_Q, QStringLiteral("q"), alt);
        row("Alt+K", Qt::Key_K, QStringLiteral("k"), alt);
        row("Alt+S", Qt::Key_S, QStringLiteral("s"), alt);
        row("Alt+Shift+Y", Qt::Key_Y, QStringLiteral("Y"), alt | Qt::ShiftModifier);
        row("Alt+|", Qt::Key_Bar, QStringLiteral("|"), alt);
        row("Alt+1", Qt::Key_1, QStringLiteral("1"), alt);
        row("Windows key+X", Qt::Key_X, QStringLiteral("x"), Qt::MetaModifier);
        // Scintilla's default binding for this key is undo, which would take away the "x" that
        // Prepare typed.
        row("Alt+Backspace", Qt::Key_Backspace, QString(), alt);
        row("Alt+Shift+Down", Qt::Key_Down, QString(), alt | Qt::ShiftModifier);
        // Ctrl with a letter arrives as the control character at the letter's place in the
        // alphabet: U is the 21st, so \x15. On the selected "Ef|g", Scintilla's lower case for
        // Ctrl+U would give "ef|g" and its upper case for Ctrl+Shift+U "EF|G", so either one would
        // show in the text.
        row("Ctrl+U", Qt::Key_U, QStringLiteral("\x15"), ctrl);
        row("Ctrl+Shift+U", Qt::Key_U, QStringLiteral("\x15"), ctrlShift);
        row("Ctrl+L", Qt::Key_L, QStringLiteral("\x0c"), ctrl);
        row("Ctrl+Shift+L", Qt::Key_L, QStringLiteral("\x0c"), ctrlShift);
        // Scintilla swaps the caret's line with the one above, which needs a line above; so the
        // selection is on the second line.
        row("Ctrl+T", Qt::Key_T, QStringLiteral("\x14"), ctrl);
        row("Ctrl+Shift+T", Qt::Key_T, QStringLiteral("\x14"), ctrlShift);
        row("Ctrl+D", Qt::Key_D, QStringLiteral("\x04"), ctrl);
        row("Ctrl+Shift+Delete", Qt::Key_Delete, QString(), ctrlShift);
        row("Ctrl+Shift+Backspace", Qt::Key_Backspace, QString(), ctrlShift);
        row("Ctrl+Tab", Qt::Key_Tab, QStringLiteral("\t"), ctrl);
        // The text is a plain "w" in place of a control character, so the Ctrl modifier itself has
        // to keep the letter out.
        row("Ctrl+W as a letter", Qt::Key_W, QStringLiteral("w"), ctrl);
        // Scintilla toggles overtype on Insert. That changes no text by itself, so the "z" typed
        // afterwards and the check of the mode have to reveal it.
        row("Insert", Qt::Key_Insert, QString(), {});
        row("Escape", Qt::Key_Escape, QStringLiteral("\x1b"), {});
        // Zooming leaves the bytes alone as well; a step in or out shows in the zoom level, which
        // is 0 at the normal size.
        row("Ctrl+Plus", Qt::Key_Plus, QStringLiteral("+"), ctrl);
        row("Ctrl+Minus", Qt::Key_Minus, QStringLiteral("-"), ctrl);
        row("Ctrl+Keypad Plus", Qt::Key_Plus, QStringLiteral("+"), ctrl | Qt::KeypadModifier);
        row("Ctrl+Keypad Divide", Qt::Key_Slash, QStringLiteral("/"), ctrl | Qt::KeypadModifier);
    }

    void keysThatMustNotChangeTheText()
    {
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        for (auto [edit, pane] : {std::pair{InBox(*form_), &form_->InPane()}, std::pair{OutBox(*form_), &form_->OutPane()}}) {
            Prepare(edit, *pane);
            // Checks the starting state before the key is sent, so that a setup gone wrong is not
            // taken for the key's doing.
            QCOMPARE(pane->WholeText(), "x" + kText);
            // "Ef|g" on the second line, for the keys that change case or move lines.
            Raw(edit).SendScintilla(QsciScintillaBase::SCI_SETSEL, 9UL, 13L);

            // Built by hand because the row decides which text goes with the key, such as "x" with
            // Alt. Sent straight to the editor, the press also skips the lookup of menu shortcuts.
            QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
            QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
            QApplication::sendEvent(edit, &press);
            QApplication::sendEvent(edit, &release);
            // Typed after the key: overtype would replace the selection's end.
            Raw(edit).SendScintilla(QsciScintillaBase::SCI_SETEMPTYSELECTION, 1UL);
            // The caret is at 1, so inserting gives "xzAb|cd|"; in overtype mode "z" would take
            // the place of "A".
            QTest::keyClick(edit, 'z');

            QCOMPARE(pane->WholeText(), "xz" + kText);
            QVERIFY(!Overtype(edit));
            QCOMPARE(Zoom(edit), 0L);
        }
    }

    // What a plain text field does, and Pos1 to the very start of the line.
    void keysOfAPlainTextField_data()
    {
        QTest::addColumn<QList<QKeyCombination>>("keys");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<long>("caret");
        const QByteArray typed = "x" + kText; // "xAb|cd|", "b|c" selected
        // A braced list cannot stand to the right of <<, so this makes a QList of it first.
        const auto keys = [](std::initializer_list<QKeyCombination> list) { return QList<QKeyCombination>(list); };
        // CR and LF replace the selection from 2 to 5, which leaves the caret behind the LF at 2 +
        // 2 = 4.
        QTest::newRow("Return") << keys({Qt::Key_Return}) << QByteArray("xA\r\nd|\r\nEf|gh|\r\n") << 4L;
        QTest::newRow("Shift+Return") << keys({Qt::ShiftModifier | Qt::Key_Return})
                                      << QByteArray("xA\r\nd|\r\nEf|gh|\r\n") << 4L;
        QTest::newRow("Keypad Enter") << keys({Qt::KeypadModifier | Qt::Key_Enter})
                                      << QByteArray("xA\r\nd|\r\nEf|gh|\r\n") << 4L;
        QTest::newRow("Delete") << keys({Qt::Key_Delete}) << QByteArray("xAd|\r\nEf|gh|\r\n") << 2L;
        QTest::newRow("Backspace") << keys({Qt::Key_Backspace}) << QByteArray("xAd|\r\nEf|gh|\r\n") << 2L;
        QTest::newRow("Shift+Backspace") << keys({Qt::ShiftModifier | Qt::Key_Backspace})
                                         << QByteArray("xAd|\r\nEf|gh|\r\n") << 2L;
        // One undo takes back the typed "x" and no more: the text that AssignText loaded has to
        // stay.
        QTest::newRow("Ctrl+Z") << keys({Qt::ControlModifier | Qt::Key_Z}) << kText << 0L;
        QTest::newRow("Ctrl+Z, Ctrl+Y") << keys({Qt::ControlModifier | Qt::Key_Z, Qt::ControlModifier | Qt::Key_Y})
                                        << typed << 1L;
        // The cut leaves "xAd|" with the caret at 2; two pastes of "b|c" then end at 2 + 3 + 3 =
        // 8.
        QTest::newRow("Ctrl+X, Ctrl+V twice")
            << keys({Qt::ControlModifier | Qt::Key_X, Qt::ControlModifier | Qt::Key_V, Qt::ControlModifier | Qt::Key_V})
            << QByteArray("xAb|cb|cd|\r\nEf|gh|\r\n") << 8L;
        QTest::newRow("Shift+Delete, Shift+Insert twice")
            << keys({Qt::ShiftModifier | Qt::Key_Delete, Qt::ShiftModifier | Qt::Key_Insert,
                     Qt::ShiftModifier | Qt::Key_Insert})
            << QByteArray("xAb|cb|cd|\r\nEf|gh|\r\n") << 8L;
        // End drops the selection and goes to 7, before the CR; the three pasted bytes end at 10.
        QTest::newRow("Ctrl+C, End, Ctrl+V") << keys({Qt::ControlModifier | Qt::Key_C, Qt::Key_End,
                                                     Qt::ControlModifier | Qt::Key_V})
                                              << QByteArray("xAb|cd|b|c\r\nEf|gh|\r\n") << 10L;
        QTest::newRow("Ctrl+Insert, End, Shift+Insert")
            << keys({Qt::ControlModifier | Qt::Key_Insert, Qt::Key_End, Qt::ShiftModifier | Qt::Key_Insert})
            << QByteArray("xAb|cd|b|c\r\nEf|gh|\r\n") << 10L;
        QTest::newRow("Ctrl+A, Delete") << keys({Qt::ControlModifier | Qt::Key_A, Qt::Key_Delete}) << QByteArray() << 0L;
        // A word from the caret, at the selection's end.
        QTest::newRow("Ctrl+Delete") << keys({Qt::ControlModifier | Qt::Key_Delete})
                                     << QByteArray("xAb|c|\r\nEf|gh|\r\n") << 5L;
        // The selection is not what gets deleted: left of the caret at 5 the word is "c", so "b|"
        // stays and the caret ends at 4.
        QTest::newRow("Ctrl+Backspace") << keys({Qt::ControlModifier | Qt::Key_Backspace})
                                        << QByteArray("xAb|d|\r\nEf|gh|\r\n") << 4L;
        QTest::newRow("Down, Pos1") << keys({Qt::Key_Down, Qt::Key_Home}) << typed << 9L;
        QTest::newRow("Ctrl+End, Ctrl+Pos1") << keys({Qt::ControlModifier | Qt::Key_End, Qt::ControlModifier | Qt::Key_Home})
                                             << typed << 0L;
        QTest::newRow("Ctrl+End") << keys({Qt::ControlModifier | Qt::Key_End}) << typed << 17L;
        // The anchor stays at 2 while the caret goes to 7, so "b|cd|" is deleted and the line end
        // stays.
        QTest::newRow("Shift+End, Delete") << keys({Qt::ShiftModifier | Qt::Key_End, Qt::Key_Delete})
                                           << QByteArray("xA\r\nEf|gh|\r\n") << 2L;
        // The caret moves on from 5 over "d" to 6, where the "|" ends the word; Delete then takes
        // "b|cd".
        QTest::newRow("Ctrl+Shift+Right, Delete") << keys({Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_Right,
                                                           Qt::Key_Delete})
                                                  << QByteArray("xA|\r\nEf|gh|\r\n") << 2L;
        // The text is shorter than a page, so the caret goes to its very end and not just to the
        // last line with text.
        QTest::newRow("Page down") << keys({Qt::Key_PageDown}) << typed << 17L;
        QTest::newRow("Ctrl+End, Shift+Page up, Delete")
            << keys({Qt::ControlModifier | Qt::Key_End, Qt::ShiftModifier | Qt::Key_PageUp, Qt::Key_Delete})
            << QByteArray() << 0L;
    }

    void keysOfAPlainTextField()
    {
        QFETCH(QList<QKeyCombination>, keys);
        QFETCH(QByteArray, text);
        QFETCH(long, caret);
        for (auto [edit, pane] : {std::pair{InBox(*form_), &form_->InPane()}, std::pair{OutBox(*form_), &form_->OutPane()}}) {
            // Text left from an earlier row or pane would let a paste succeed although this row's
            // copy or cut had failed.
            QGuiApplication::clipboard()->clear();
            Prepare(edit, *pane);
            for (const QKeyCombination key : keys)
                QTest::keyClick(edit, key.key(), key.keyboardModifiers());
            QCOMPARE(pane->WholeText(), text);
            QCOMPARE(Caret(edit), caret);
        }
    }

    // Ctrl with the wheel scrolls, as in a text field; it does not zoom.
    void ctrlAndWheelDoNotZoom()
    {
        // 1200 bytes make 200 groups of six, and each becomes one line of six bytes: 200 lines,
        // enough to scroll.
        form_->InPane().AssignText(QByteArray(200 * 6, 'x').replace("xxxxxx", "a|b|\r\n"));
        const QPoint at = InBox(*form_)->viewport()->rect().center();
        // One notch up and two down: taken as zoom steps they would not cancel out but end at -1.
        for (const int delta : {120, -120, -120}) {
            QWheelEvent wheel(at, InBox(*form_)->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                              Qt::ControlModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(InBox(*form_)->viewport(), &wheel);
        }
        QCOMPARE(Zoom(InBox(*form_)), 0L);
        // At the top this is 0, so the check fails if the wheel was merely ignored and did not
        // scroll.
        QVERIFY(Raw(InBox(*form_)).SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE) > 0);
    }
};

// Creates the QApplication that widgets need and runs the private slots. The .moc file is included
// below because a class with Q_OBJECT is defined in this .cpp.
QTEST_MAIN(PaneKeysTest)
#include "pane_keys_test.moc"
