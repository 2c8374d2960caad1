// ScintillaTextPane on real QScintilla editors, held to the pane contract and
// against MemoryTextPane.

#include "text/failure.h"
#include "text/memory_text_pane.h"
#include "support/windows1252_text.h"
#include "text/windows1252_text.h"
#include "ui/panes/pane_editor.h"
#include "tests/ui/raw_scintilla.h"
#include "ui/panes/scintilla_text_pane.h"
#include "support/failure_message.h"
#include "support/readable_bytes.h"
#include "text/pane_contract.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using namespace std::string_view_literals;

using rte_test::Bytes;
using rte_test::Show;

// A widget pane and a memory pane that count their change notices.
struct Panes {
    // Both handlers capture this, so the counters work only while the object stays where it was
    // built. The counts start with the first call on either pane, so a test compares the two
    // counts after equal calls or sets them back to 0 first.
    Panes()
    {
        pane.OnChange = [this] { ++paneNotices; };
        memory.OnChange = [this] { ++memoryNotices; };
    }
    // The editor has to be declared before the pane: members are built in this order, and the pane
    // takes the editor's address. On destruction the pane goes first, while its editor is still
    // there.
    rte::PaneEditor edit {QStringLiteral("Testfeld")};
    rte::ScintillaTextPane pane {&edit};
    rte::MemoryTextPane memory;
    int paneNotices = 0;
    int memoryNotices = 0;
};

// Pane against reference: count, every line (and one past the end), text.
void ExpectSameText(const rte::TextPane& pane, const rte::TextPane& reference)
{
    const qsizetype count = reference.LineCount();
    // The counts must agree before the loop starts, because it runs up to and including count: the
    // last round asks both panes for a line that does not exist, and they must answer alike. A
    // failed ASSERT leaves only this helper, so a caller that must stop as well wraps the call in
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_EQ(pane.LineCount(), count) << Show(reference.WholeText()) << " vs " << Show(pane.WholeText());
    for (qsizetype i = 0; i <= count; ++i)
        ASSERT_EQ(pane.LineAt(i), reference.LineAt(i)) << "line " << i;
    ASSERT_EQ(pane.WholeText(), reference.WholeText());
}

// What the editor shows: its UTF-8 document as characters.
QString Shown(const rte::PaneEditor& edit)
{
    return edit.text();
}

// A pane with its own editor, made before the pane.
struct OwnEditor {
    rte::PaneEditor editor {QStringLiteral("Testfeld")};
};
// Base classes are built in the order listed, so OwnEditor comes first and the editor exists when
// ScintillaTextPane receives its address. As a member of this class the editor would be built only
// after the pane.
class EditorPane : private OwnEditor, public rte::ScintillaTextPane {
public:
    EditorPane()
        : ScintillaTextPane(&editor)
    {
    }
};

TEST(ScintillaTextPane, KeepsThePaneContract)
{
    // The contract gets a factory rather than a pane; each call makes a new pane with an editor of
    // its own, so no text is carried from one pane to the next.
    rte_test::RunPaneContract([] { return std::make_unique<EditorPane>(); });
}

TEST(ScintillaTextPane, WidgetShowsParagraphsAndWindows1252Characters)
{
    rte::PaneEditor edit(QStringLiteral("Testfeld"));
    rte::ScintillaTextPane pane(&edit);
    // The literal is split after \xdf because the following e would otherwise be read as another
    // hex digit. The two breaks give three lines, the last one empty.
    pane.AssignText("Stra\xdf" "e|\x80|\xa0|\r\n\x9f\r\n");
    EXPECT_EQ(edit.lines(), 3);
    EXPECT_EQ(Shown(edit), QStringLiteral(u"Straße|€|\u00a0|\r\nŸ\r\n"));

    // Every byte but the breaks and NUL, shown one to one and read back.
    QByteArray all;
    // CR and LF are left out because the pane turns a lone one into CR LF, so they would not come
    // back byte for byte. That leaves 253 values in a single line.
    for (int b = 1; b < 256; ++b) {
        if (b != '\r' && b != '\n')
            all.append(char(b));
    }
    pane.AssignText(all);
    EXPECT_EQ(Shown(edit), rte::Windows1252ToText(all));
    EXPECT_EQ(pane.WholeText(), all);
}

TEST(ScintillaTextPane, ManyLinesAddedInOneStep)
{
    QByteArray block;
    for (int i = 0; i < 20000; ++i)
        block.append("Zeile|").append(QByteArray::number(i)).append("|\r\n");
    // The three starts are an empty pane, a last line without a break and a last line that is
    // closed. The memory pane decides how the first added line joins each of them.
    for (const char* start : {"", "offen", "zu\r\n"}) {
        SCOPED_TRACE(start);
        Panes p;
        p.pane.AssignText(start);
        p.memory.AssignText(start);
        p.pane.AddLines(block);
        p.memory.AddLines(block);
        ExpectSameText(p.pane, p.memory);
        EXPECT_EQ(p.paneNotices, p.memoryNotices);
    }
}

// A new text filled on another thread while the pane goes on as it was;
// it changes the pane only when adopted, and one never adopted changes
// nothing.
TEST(ScintillaTextPane, TextFilledApartArrivesWholeWhenAdopted)
{
    QByteArray block;
    for (int i = 0; i < 5000; ++i)
        block.append("Stra\xdf" "e|").append(QByteArray::number(i)).append(i % 7 == 0 ? "|\x80\n" : "|\r\n");
    Panes p;
    p.pane.AssignText("alt\r\n");
    p.memory.AssignText(block);
    // Drops the notice for "alt", so that the counts below concern the prepared text alone.
    p.paneNotices = 0;

    rte::ScintillaTextPane::NewText text = p.pane.Prepare(block);
    // Only Fill runs on the second thread; Prepare and Adopt stay on the thread of the widget. The
    // join must come before Adopt, since the thread works on text by reference and Adopt moves
    // from it.
    std::thread filling([&text] { text.Fill(); });
    EXPECT_EQ(p.pane.WholeText(), "alt\r\n");
    filling.join();
    EXPECT_EQ(p.pane.WholeText(), "alt\r\n");
    EXPECT_EQ(p.paneNotices, 0);
    p.pane.Adopt(std::move(text));
    ExpectSameText(p.pane, p.memory);
    EXPECT_EQ(p.paneNotices, 1);

    // The same text again: nothing to change, no notice.
    p.pane.Adopt(p.pane.Prepare(block));
    // This second text went to Adopt without a call to Fill, and the pane must still hold the
    // whole block, which ExpectSameText checks below.
    EXPECT_EQ(p.paneNotices, 1);
    {
        // The inner block destroys the filled text before the checks, so they also cover what its
        // destruction does to the pane.
        rte::ScintillaTextPane::NewText dropped = p.pane.Prepare("neu\r\n");
        dropped.Fill();
    }
    ExpectSameText(p.pane, p.memory);
    EXPECT_EQ(p.paneNotices, 1);
}

TEST(ScintillaTextPane, TextBeyondCapacityFailsAndKeepsTheWidget)
{
    struct Case {
        std::string_view text;
        // Whether the text stays within the 8 bytes. "1234\n678" has 8 bytes but needs 9 once its
        // LF is CR LF; four LF come to exactly 8, five CR to 10. "1234567\0abc" is 11 bytes long
        // and still has to fit, with seven of them before the NUL.
        bool fits;
    };
    // A capacity of 8 bytes, counted after the breaks are made CR LF.
    const std::vector<Case> cases = {
        {"12345678"sv, true},
        {"123456789"sv, false},
        {"123\r\n567"sv, true},
        {"1234\n678"sv, false},
        {"\n\n\n\n"sv, true},
        {"\r\r\r\r\r"sv, false},
        {"1234567\0abc"sv, true},
    };
    for (const auto& c : cases) {
        const QByteArray text = Bytes(c.text);
        SCOPED_TRACE(Show(text));
        rte::PaneEditor edit(QStringLiteral("Testfeld"));
        rte::ScintillaTextPane pane(&edit, nullptr, 8);
        rte::MemoryTextPane memory(8);
        int notices = 0;
        pane.OnChange = [&] { ++notices; };
        pane.AssignText("bleibt");
        memory.AssignText("bleibt");
        notices = 0;
        QString message;
        // The message stays empty when nothing is thrown, which is how the fitting cases are told
        // from the failing ones below.
        try {
            pane.AssignText(text);
        } catch (const rte::Failure& failure) {
            message = failure.message();
        }
        // The memory pane has the same capacity and may throw for the same texts. Its message is
        // not looked at; what counts is the text it holds afterwards, compared at the end of the
        // round.
        try {
            memory.AssignText(text);
        } catch (const rte::Failure&) {
        }
        if (c.fits) {
            EXPECT_TRUE(message.isEmpty());
            EXPECT_EQ(notices, 1);
        } else {
            EXPECT_EQ(message, rte_test::CapacityText());
            EXPECT_EQ(Shown(edit), QStringLiteral("bleibt"));
            EXPECT_EQ(notices, 0);
        }
        ExpectSameText(pane, memory);
    }
}

// Random bytes of every value, heavy on fields, breaks, NUL and 0x80-0x9F.
class ByteTexts {
public:
    // The seed fixes the whole sequence, so a failure reported with its seed can be repeated. Each
    // draw moves the engine on, so adding or reordering draws changes all later texts of that
    // seed.
    explicit ByteTexts(std::uint32_t seed)
        : engine_(seed)
    {
    }

    QByteArray Text(unsigned maxLength, bool breaks)
    {
        QByteArray text;
        const unsigned length = Below(maxLength + 1);
        for (unsigned i = 0; i < length; ++i) {
            // Out of 100 draws about 18 give a field mark, 12 a CR, 12 an LF, 3 a NUL and 15 a
            // byte from 0x80 to 0x9F; the other 40 may be any byte.
            const unsigned r = Below(100);
            char c;
            if (r < 18)
                c = '|';
            else if (r < 30)
                c = '\r';
            else if (r < 42)
                c = '\n';
            else if (r < 45)
                c = '\0';
            else if (r < 60)
                c = char(0x80 + Below(32));
            else
                c = char(Below(256));
            // Checked after the choice and not within it, because the last branch can also hit CR
            // or LF by chance.
            if (!breaks && (c == '\r' || c == '\n'))
                c = ' ';
            text.append(c);
        }
        return text;
    }

    // A line for AddLine: no lone CR or LF, sometimes a CR LF inside.
    QByteArray Line()
    {
        QByteArray line = Text(12, false);
        // One line in eight gets a whole CR LF. The position runs from 0 to the size of the line,
        // so the break may also stand at the very start or end.
        if (Below(8) == 0)
            line.insert(Below(unsigned(line.size()) + 1), "\r\n");
        return line;
    }

    QByteArray Lines()
    {
        QByteArray lines;
        const unsigned count = Below(5);
        // Gives none to four lines, each closed by CR LF and about a quarter of them empty. With a
        // count of 0 the result is empty, so AddLines is also tried with nothing to add.
        for (unsigned i = 0; i < count; ++i)
            lines.append(Below(4) == 0 ? QByteArray() : Text(10, false)).append("\r\n");
        return lines;
    }

    // Gives a value from 0 to bound - 1; bound must not be 0.
    unsigned Below(unsigned bound) { return unsigned(engine_() % bound); }

private:
    std::mt19937 engine_;
};

TEST(ScintillaTextPane, RandomTextsGiveTheMemoryPaneResults)
{
    // One editor and one pane serve all 500 seeds, while the memory pane is new for each. The
    // widget therefore has to be cleared at the start of a round.
    rte::PaneEditor edit(QStringLiteral("Testfeld"));
    rte::ScintillaTextPane pane(&edit);
    int paneNotices = 0;
    pane.OnChange = [&] { ++paneNotices; };
    for (std::uint32_t seed = 1; seed <= 500; ++seed) {
        ByteTexts random(seed);
        rte::MemoryTextPane memory;
        int memoryNotices = 0;
        memory.OnChange = [&] { ++memoryNotices; };
        paneNotices = 0;
        pane.ClearText();

        // Ten of the 500 seeds may draw up to 3000 bytes, the others up to 200.
        const QByteArray text = random.Text(seed % 50 == 0 ? 3000 : 200, true);
        SCOPED_TRACE("seed " + std::to_string(seed) + ": " + Show(text));
        pane.AssignText(text);
        memory.AssignText(text);
        ASSERT_NO_FATAL_FAILURE(ExpectSameText(pane, memory));

        const unsigned steps = random.Below(5);
        for (unsigned s = 0; s < steps; ++s) {
            switch (random.Below(4)) {
            case 0: {
                const QByteArray line = random.Line();
                pane.AddLine(line);
                memory.AddLine(line);
                break;
            }
            case 1: {
                const QByteArray lines = random.Lines();
                pane.AddLines(lines);
                memory.AddLines(lines);
                break;
            }
            case 2: {
                // Half of these steps assign the text that is already there. Whether that counts
                // as a change is settled by the memory pane, through the comparison of notices at
                // the end of the round.
                const QByteArray again = random.Below(2) ? memory.WholeText() : random.Text(40, true);
                pane.AssignText(again);
                memory.AssignText(again);
                break;
            }
            default:
                // Reads between changes must not leave a stale answer.
                ASSERT_EQ(pane.LineCount(), memory.LineCount());
                break;
            }
            ASSERT_NO_FATAL_FAILURE(ExpectSameText(pane, memory)) << "after step " << s;
        }
        ASSERT_EQ(paneNotices, memoryNotices);
    }
}

TEST(ScintillaTextPane, LoneBreakInAnAddedLineBecomesALineBreak)
{
    // In the last case the CR ends the line "a", and AddLine then closes the empty line after it,
    // which makes two breaks.
    const std::vector<std::pair<std::string_view, QByteArray>> cases = {
        {"a\nb"sv, "a\r\nb\r\n"},
        {"a\rb"sv, "a\r\nb\r\n"},
        {"a\r"sv, "a\r\n\r\n"},
    };
    for (const auto& [line, text] : cases) {
        rte::PaneEditor edit(QStringLiteral("Testfeld"));
        rte::ScintillaTextPane pane(&edit);
        pane.AddLine(Bytes(line));
        EXPECT_EQ(pane.WholeText(), text) << Show(Bytes(line));
        EXPECT_EQ(rte_test::TextToWindows1252(edit.text()), text);
    }
}

// User edits go to a shown window, as in the program.
class UserEdit : public ::testing::Test {
protected:
    void SetUp() override
    {
        edit.show();
        edit.activateWindow();
        edit.setFocus();
        // The text is read inside the notice, so seen shows whether the pane is already up to date
        // when its handler runs, not just after the edit has returned.
        pane.OnChange = [this] {
            ++notices;
            seen = pane.WholeText();
        };
    }

    // Key by key, each with its character; keyClicks would only send Latin-1.
    void Type(const QString& text)
    {
        for (qsizetype i = 0; i < text.size(); ++i) {
            // A surrogate pair is sent as one key event with both halves, and i then skips the
            // second half. "a😀" has three UTF-16 units and gives two events.
            const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            QTest::sendKeyEvent(QTest::Click, &edit, Qt::Key_unknown, text.mid(i, length), Qt::NoModifier);
            i += length - 1;
        }
    }

    // A character as an input method commits it, surrogate pairs whole.
    void Commit(const QString& text)
    {
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(&edit, &event);
    }

    // Positions count characters of the one-byte text the tests use.
    void SetCaret(int position) { Raw(edit).SendScintilla(QsciScintillaBase::SCI_GOTOPOS, position); }
    void MoveToEnd() { Raw(edit).SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND); }

    void ExpectSavable()
    {
        const QString shown = Shown(edit);
        // NUL is ruled out separately from the test for a Windows-1252 character, so an edit that
        // leaves one in the widget fails here.
        for (QChar c : shown)
            EXPECT_TRUE(c.unicode() != 0 && rte::IsWindows1252(c.unicode())) << "U+" << std::hex << unsigned(c.unicode());
        // What the pane saves is what the widget shows.
        EXPECT_EQ(pane.WholeText(), rte_test::TextToWindows1252(shown));
    }

    rte::PaneEditor edit {QStringLiteral("Testfeld")};
    rte::ScintillaTextPane pane {&edit};
    int notices = 0;
    QByteArray seen; // the text as the last change notice found it
};

TEST_F(UserEdit, TypedCharactersAreSavedAsShown)
{
    struct Case {
        const char* name;
        QString typed;
        QByteArray saved;
    };
    const std::vector<Case> cases = {
        {"letters and fields", QStringLiteral(u"ab|1|"), "ab|1|"},
        {"umlauts", QStringLiteral(u"Straße ä"), "Stra\xdf" "e \xe4"},
        {"euro", QStringLiteral(u"5€"), "5\x80"},
        {"arrow", QStringLiteral(u"a→b"), "a?b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pane.ClearText();
        notices = 0;
        Type(c.typed);
        EXPECT_EQ(pane.WholeText(), c.saved);
        EXPECT_EQ(seen, c.saved);
        // size() counts UTF-16 units, which equals the number of keys only because no case here
        // holds a surrogate pair.
        EXPECT_EQ(notices, c.typed.size()); // one per key
        ExpectSavable();
    }
}

TEST_F(UserEdit, CommittedEmojiIsOneQuestionMark)
{
    Type(QStringLiteral("a"));
    notices = 0;
    Commit(QStringLiteral(u"😀"));
    EXPECT_EQ(Shown(edit), QStringLiteral("a?"));
    EXPECT_EQ(pane.WholeText(), "a?");
    EXPECT_EQ(notices, 1);
    Commit(QStringLiteral(u"x→😀y"));
    EXPECT_EQ(pane.WholeText(), "a?x??y");
    EXPECT_EQ(notices, 2);
    // The cursor stays after the inserted text.
    Type(QStringLiteral("z"));
    EXPECT_EQ(pane.WholeText(), "a?x??yz");
    ExpectSavable();
}

TEST_F(UserEdit, EmojiKeyIsOneQuestionMark)
{
    Type(QStringLiteral(u"😀"));
    EXPECT_EQ(pane.WholeText(), "?");
    EXPECT_EQ(Shown(edit), QStringLiteral("?"));
    EXPECT_EQ(notices, 1);
}

TEST_F(UserEdit, EnterIsCrLfAndLinesFollowEdits)
{
    pane.AssignText("a|b|\r\nc|d|");
    EXPECT_EQ(pane.LineCount(), 2);
    notices = 0;
    MoveToEnd();
    QTest::keyClick(&edit, Qt::Key_Return);
    Type(QStringLiteral("e|"));
    EXPECT_EQ(pane.WholeText(), "a|b|\r\nc|d|\r\ne|");
    EXPECT_EQ(pane.LineCount(), 3);
    EXPECT_EQ(pane.LineAt(2), "e|");
    EXPECT_EQ(notices, 3);

    // The three keys remove the field mark, the "e" and then the break. CR LF goes as one, so the
    // last key joins the lines and the count falls from 3 to 2.
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(pane.WholeText(), "a|b|\r\nc|d|");
    EXPECT_EQ(pane.LineCount(), 2);
    EXPECT_EQ(notices, 6);
}

TEST_F(UserEdit, UndoTakesBackTheReplacedCharacterWhole)
{
    pane.AssignText("ab");
    MoveToEnd();
    Type(QStringLiteral(u"→"));
    EXPECT_EQ(pane.WholeText(), "ab?");
    notices = 0;
    // Typing the arrow and its replacement by "?" must form a single undo step: one undo leads
    // straight to "ab", with one notice, and the arrow never shows up on the way.
    const std::vector<std::pair<void (rte::PaneEditor::*)(), QByteArray>> steps = {
        {&rte::PaneEditor::undo, "ab"},
        {&rte::PaneEditor::redo, "ab?"},
        {&rte::PaneEditor::undo, "ab"},
        {&rte::PaneEditor::redo, "ab?"},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        (edit.*steps[i].first)();
        EXPECT_EQ(pane.WholeText(), steps[i].second) << "step " << i;
        EXPECT_EQ(notices, int(i) + 1);
        ExpectSavable();
    }
}

TEST_F(UserEdit, UndoAndRedoPassReplacedPastes)
{
    pane.AssignText("ab");
    const auto pasteAt = [this](int position, const QString& text) {
        SetCaret(position);
        QApplication::clipboard()->setText(text);
        edit.paste();
    };
    // Positions count the text after replacement. "ab" becomes "ab1?\r\n", then "?2ab1?\r\n" with
    // the emoji as one character, so position 3 lies between "a" and "b".
    pasteAt(2, QStringLiteral(u"1→\n"));
    pasteAt(0, QStringLiteral(u"😀2"));
    pasteAt(3, QStringLiteral(u"3"));
    EXPECT_EQ(pane.WholeText(), "?2a3b1?\r\n");
    notices = 0;
    const std::vector<std::pair<void (rte::PaneEditor::*)(), QByteArray>> steps = {
        {&rte::PaneEditor::undo, "?2ab1?\r\n"},
        {&rte::PaneEditor::undo, "ab1?\r\n"},
        {&rte::PaneEditor::undo, "ab"},
        {&rte::PaneEditor::redo, "ab1?\r\n"},
        {&rte::PaneEditor::redo, "?2ab1?\r\n"},
        {&rte::PaneEditor::undo, "ab1?\r\n"},
        {&rte::PaneEditor::redo, "?2ab1?\r\n"},
        {&rte::PaneEditor::redo, "?2a3b1?\r\n"},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        (edit.*steps[i].first)();
        EXPECT_EQ(pane.WholeText(), steps[i].second) << "step " << i;
        EXPECT_EQ(notices, int(i) + 1);
        ExpectSavable();
    }
    // An edit after undoing drops the redo steps as usual.
    edit.undo();
    // The undo has just removed the "3", leaving "?2ab1?\r\n". The new paste puts its question
    // mark in front of that, and the "3" can no longer be redone.
    pasteAt(0, QStringLiteral(u"→"));
    EXPECT_EQ(pane.WholeText(), "??2ab1?\r\n");
    EXPECT_FALSE(edit.isRedoAvailable());
}

TEST_F(UserEdit, PastedTextIsSavedAsShown)
{
    struct Case {
        const char* name;
        QString clipboard;
        QByteArray saved;
    };
    const std::vector<Case> cases = {
        {"LF", QStringLiteral("a\nb"), "xa\r\nby"},
        {"CR LF", QStringLiteral("a\r\nb\r\n"), "xa\r\nb\r\ny"},
        {"lone CR", QStringLiteral("a\rb"), "xa\r\nby"},
        {"line separator", QStringLiteral(u"a\u2028b"), "xa\r\nby"},
        {"paragraph separator", QStringLiteral(u"a\u2029b"), "xa\r\nby"},
        {"unsavable", QStringLiteral(u"ä€→😀Ā"), "x\xe4\x80???y"},
        {"NUL", QString::fromUtf16(u"a\0b", 3), "xa?by"},
        {"mixed", QStringLiteral(u"1|→|\r\n2|😀|\n"), "x1|?|\r\n2|?|\r\ny"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pane.AssignText("xy");
        // Puts the cursor between "x" and "y", so each case shows that the text on both sides of
        // the paste is kept.
        SetCaret(1);
        QApplication::clipboard()->setText(c.clipboard);
        notices = 0;
        edit.paste();
        EXPECT_EQ(pane.WholeText(), c.saved);
        EXPECT_EQ(seen, c.saved);
        EXPECT_EQ(notices, 1);
        ExpectSavable();
        // The cursor stays after the pasted text.
        Type(QStringLiteral("|"));
        // The expected text has the field mark just before the closing "y": "xa\r\nby" becomes
        // "xa\r\nb|y". A cursor left too early, for instance by a break that grew to CR LF, would
        // put it elsewhere.
        EXPECT_EQ(pane.WholeText(), QByteArray(c.saved).insert(c.saved.size() - 1, '|'));
    }
}

TEST_F(UserEdit, PasteOverSelectionIsOneChange)
{
    pane.AssignText("a|alt|\r\nb");
    // Selects "alt", positions 2 up to but not including 5. Removing it, inserting the new text
    // and replacing the arrow must together give one notice.
    Raw(edit).SendScintilla(QsciScintillaBase::SCI_SETSEL, 2, 5);
    QApplication::clipboard()->setText(QStringLiteral(u"neu→"));
    notices = 0;
    edit.paste();
    EXPECT_EQ(pane.WholeText(), "a|neu?|\r\nb");
    EXPECT_EQ(notices, 1);
}

} // namespace

int main(int argc, char** argv)
{
    // A platform chosen in the environment is kept; otherwise the tests run without a display.
    // This has to be set before QApplication is built, since that is when Qt picks its platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    // Qt needs the application object before any widget exists. The editors are made inside the
    // tests, so building it ahead of RUN_ALL_TESTS is early enough.
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
