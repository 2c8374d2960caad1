// The guide as a help window: read to its end at a small and a large size,
// closed by Esc and Ctrl+W, without Markdown's escapes, with an
// introduction and contents at its start, back and forth along its links
// with Alt+Left and Alt+Right, and Ctrl+F finding text.

#include "window_fixture.h"

#include "ui/main_form.h"
#include "ui/panes/pane_editor.h"
#include "ui/user_guide_window.h"

#include <QAbstractTextDocumentLayout>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>

namespace {

QString U(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

// Each test opens the guide through ShowGuide, checks the pointer, then drives the window's Text
// and FindField with simulated keys and clicks. What a key sets off is mostly polled with the
// QTRY_ macros, because focus, scrolling and closing may take effect only after further events.
class UserGuideTest : public WindowTest {
    Q_OBJECT

    rte::UserGuideWindow* ShowGuide()
    {
        // The key goes to the lower pane's editor, so the test also covers F1 being passed on from
        // there.
        QTest::keyClick(OutBox(*form_), Qt::Key_F1);
        auto* guide = form_->findChild<rte::UserGuideWindow*>();
        // The null check must stay first, as both waits need a window. A guide that is missing,
        // not exposed or not active in time gives nullptr, so callers verify the result before
        // using it. Active matters because hasFocus() is true only inside the active window.
        if (guide && QTest::qWaitForWindowExposed(guide) && QTest::qWaitForWindowActive(guide))
            return guide;
        return nullptr;
    }

    // Whether the document's last line lies in the visible part.
    static bool LastLineInView(QTextBrowser* text)
    {
        // The block's rectangle and the scroll value both count pixels from the document's top, so
        // they compare directly. At scroll value 700 with a viewport 300 high, a last block from
        // 980 to 1001 passes through the one pixel of tolerance; one ending at 1002 fails. A block
        // of no height counts as not in view.
        QAbstractTextDocumentLayout* layout = text->document()->documentLayout();
        const QRectF last = layout->blockBoundingRect(text->document()->lastBlock());
        const int top = text->verticalScrollBar()->value();
        const int bottom = top + text->viewport()->height();
        return last.height() > 0 && last.top() >= top && last.bottom() <= bottom + 1;
    }

private Q_SLOTS:
    void guideReadsToItsEndAndEscCloses_data()
    {
        QTest::addColumn<QSize>("size");
        // A default QSize is invalid (-1 by -1), so this row skips the resize and tests the size
        // the window opens with.
        QTest::newRow("first size") << QSize();
        QTest::newRow("small") << QSize(480, 320);
        QTest::newRow("large") << QSize(1400, 1000);
    }

    void guideReadsToItsEndAndEscCloses()
    {
        QFETCH(QSize, size);
        rte::UserGuideWindow* guide = ShowGuide();
        QVERIFY(guide);
        if (size.isValid()) {
            guide->resize(size);
            // The new size must be in force before scrolling, since another width wraps the text
            // anew and moves its end.
            QTRY_COMPARE(guide->size(), size);
        }
        QTextBrowser* text = guide->Text;
        // Nothing clicks into the text first: the guide has to give it the focus by itself.
        QTRY_VERIFY(text->hasFocus());
        QTest::keyClick(text, Qt::Key_End, Qt::ControlModifier);
        QTRY_VERIFY2(LastLineInView(text),
                     qPrintable(QStringLiteral("at %1 of %2, document %3 high")
                                    .arg(text->verticalScrollBar()->value())
                                    .arg(text->verticalScrollBar()->maximum())
                                    .arg(text->document()->size().height())));
        QVERIFY(text->document()->lastBlock().text().contains(U("")));
        QTest::keyClick(text, Qt::Key_Escape);
        QTRY_VERIFY(!guide->isVisible());
        QVERIFY(form_->isVisible());
    }

    void ctrlWCloses()
    {
        rte::UserGuideWindow* guide = ShowGuide();
        QVERIFY(guide);
        QTest::keyClick(guide->Text, Qt::Key_W, Qt::ControlModifier);
        QTRY_VERIFY(!guide->isVisible());
    }

    // The text as the README means it, after a short introduction and the contents.
    void guideStartsWithIntroductionAndContents()
    {
        rte::UserGuideWindow* guide = ShowGuide();
        QVERIFY(guide);
        const QString text = guide->Text->toPlainText();
        // Checked line by line so that a failure prints the offending line, not the whole guide.
        // The literal is a backslash followed by a bar.
        for (const QString& line : text.split(u'\n'))
            QVERIFY2(!line.contains(QStringLiteral("\\|")), qPrintable(line));
        QVERIFY(text.contains(U("weniger als 13 |")));
        QVERIFY(text.contains(U("mindestens 15 |")));
        // Among what was decided on purpose: no line is cut.
        QVERIFY(text.contains(U("Jede Zeile wird ganz umgewandelt")));
        QTextBlock block = guide->Text->document()->begin();
        QCOMPARE(block.text(), QStringLiteral("Anleitung"));
        QVERIFY(block.blockFormat().headingLevel() > 0);
        QVERIFY(text.indexOf(U("Inhalt:")) < text.indexOf(U("Was umgewandelt wird")));
        // Each entry of the contents leads to its section.
        QStringList entries;
        // Starts after the title and stops at the next heading, so only links in the introduction
        // and contents are followed.
        for (block = block.next(); block.isValid() && block.blockFormat().headingLevel() == 0; block = block.next()) {
            // A fragment is a run of one character format, so a link's text comes out apart from
            // the words around it.
            for (auto piece = block.begin(); !piece.atEnd(); ++piece) {
                const QString href = piece.fragment().charFormat().anchorHref();
                if (href.startsWith(u'#')) {
                    entries << piece.fragment().text();
                    // ShowSection takes the name without its "#": "#grenzen" is passed as
                    // "grenzen".
                    QVERIFY2(guide->ShowSection(href.mid(1)), qPrintable(href));
                }
            }
        }
        // Entries must match these titles whole; further entries are allowed.
        for (const char* section : {"Was umgewandelt wird", "Das Fenster", "Was die Warnungen bedeuten", "Grenzen"})
            QVERIFY2(entries.contains(U(section)), section);
    }

    // Alt+Left after a link goes back to where it was followed, Alt+Right forth again.
    void altLeftAndRightFollowTheLinks()
    {
        rte::UserGuideWindow* guide = ShowGuide();
        QVERIFY(guide);
        QTextBrowser* text = guide->Text;
        // Stays -1 until the first link to that section is found, which also ends both loops.
        int link = -1;
        for (QTextBlock block = text->document()->begin(); block.isValid() && link < 0; block = block.next())
            for (auto piece = block.begin(); !piece.atEnd() && link < 0; ++piece)
                if (piece.fragment().charFormat().anchorHref() == QStringLiteral("#grenzen"))
                    link = piece.fragment().position();
        QVERIFY(link >= 0);
        // Gives Alt+Left a known place to return to. It must come before the click, because
        // cursorRect depends on the scroll position.
        text->verticalScrollBar()->setValue(0);
        QTextCursor onLink(text->document());
        // One character into the link, so the click lands inside its text and not on its left
        // edge.
        onLink.setPosition(link + 1);
        QTest::mouseClick(text->viewport(), Qt::LeftButton, {}, text->cursorRect(onLink).center());
        QTRY_VERIFY(text->verticalScrollBar()->value() > 0);
        const int section = text->verticalScrollBar()->value();
        QTest::keyClick(text, Qt::Key_Left, Qt::AltModifier);
        QTRY_COMPARE(text->verticalScrollBar()->value(), 0);
        QTest::keyClick(text, Qt::Key_Right, Qt::AltModifier);
        QTRY_COMPARE(text->verticalScrollBar()->value(), section);
    }

    // Ctrl+F opens a field whose text is found and selected; Esc leaves
    // the field, a second Esc the window.
    void ctrlFFindsText()
    {
        rte::UserGuideWindow* guide = ShowGuide();
        QVERIFY(guide);
        QTest::keyClick(guide->Text, Qt::Key_F, Qt::ControlModifier);
        QTRY_VERIFY(guide->FindField->isVisible());
        QTRY_VERIFY(guide->FindField->hasFocus());
        QTest::keyClicks(guide->FindField, QStringLiteral("Grenzen"));
        // Typing alone must find the word; Return has not been pressed yet.
        QTRY_COMPARE(guide->Text->textCursor().selectedText(), QStringLiteral("Grenzen"));
        // Each hit selects the same word, so only the cursor's position tells the next hit from
        // the first. The guide must therefore contain the word at least twice.
        const int first = guide->Text->textCursor().position();
        QTest::keyClick(guide->FindField, Qt::Key_Return);
        QTRY_VERIFY(guide->Text->textCursor().position() != first);
        QCOMPARE(guide->Text->textCursor().selectedText(), QStringLiteral("Grenzen"));
        QTest::keyClick(guide->FindField, Qt::Key_Escape);
        QTRY_VERIFY(!guide->FindField->isVisible());
        QVERIFY(guide->isVisible());
        QTest::keyClick(guide->Text, Qt::Key_Escape);
        QTRY_VERIFY(!guide->isVisible());
    }
};

// Expands to main(), which runs the private slots, each once per row of its _data function where
// it has one. The moc include has to follow because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(UserGuideTest)
#include "user_guide_test.moc"
