// Window details driven as a user would: the caption, painting before a
// load, the "Extras" menu, converting again and the About box.

#include "window_fixture.h"

#include "ui/main_form.h"
#include "ui/panes/pane_editor.h"
#include "ui/panes/scintilla_text_pane.h"
#include "ui/panes/route_splitter.h"
#include "ui/user_guide_window.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QRubberBand>
#include <QScrollBar>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QWindow>

#include <cmath>
#include <memory>

using rte::TMainForm;

namespace {

// Thirteen fields, each closed by a bar, and a bare LF at the end, so that a conversion shows in
// the line end as well as in the fields.
const QByteArray kRouteFile = "a1|b2|c3|d4|e5|f6|g7|h8|i9|j10|k11|l12|m13|\n";
// The same line with 15 fields: one "-" after the third field, one after the thirteenth, and CRLF
// in place of LF.
const QByteArray kConverted = "a1|b2|c3|-|d4|e5|f6|g7|h8|i9|j10|k11|l12|m13|-|\r\n";

// Notes whether the window was painted while the upper pane was still empty
// and the caption already named the new file: between emptying and loading.
class PaintWatch : public QObject {
public:
    // The form is only borrowed. The watch lives on the test's stack and is gone before cleanup()
    // destroys the form; Qt drops an event filter when its object dies.
    PaintWatch(TMainForm* form, QString name)
        : form_(form)
        , name_(std::move(name))
    {
    }
    // Stays true once set; later paints, with the file loaded, do not take it back.
    bool paintedBeforeLoad = false;
    // Counts the paints seen, so that a test can wait until the pane has been drawn at least once.
    int paints = 0;

protected:
    // A filter runs before the watched widget gets the event, so what is read here is the state
    // this paint is about to draw.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        ++paints;
        // Both halves are needed: the caption rules out paints from before the open, the line
        // count those from after the load. The caption has the program's text in front of the
        // name, hence endsWith.
        if (form_->windowTitle().endsWith(name_) && form_->InPane().LineCount() == 0)
            paintedBeforeLoad = true;
        // False passes the event on; true would swallow the paint and leave the pane undrawn.
        return false;
    }

private:
    TMainForm* form_;
    QString name_;
};

} // namespace

// Qt Test finds the private slots through the meta-object, those of the base class too. A slot
// ending in _data fills the table for the slot of the same name, and init() and cleanup() run
// around each row, so every row gets its own window.
class WindowDetailsTest : public WindowTest {
    Q_OBJECT

private Q_SLOTS:
    // The caption shows the file's name as it is, "[*]" and all.
    void captionShowsNameAsItIs_data()
    {
        // The column's name and type must match the QFETCH in the test function, or the fetch
        // fails at run time.
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << QStringLiteral("Tour1.rte");
        QTest::newRow("marker") << QStringLiteral("Tour[*]1.rte");
        // Qt reads a doubled marker as one literal "[*]", so a name passed on unescaped would lose
        // half of it here, while the row with a single marker would show a "*" instead.
        QTest::newRow("two markers") << QStringLiteral("[*][*]Tour.rte");
        QTest::newRow("marker at the end") << QStringLiteral("Tour.rte[*]");
    }

    void captionShowsNameAsItIs()
    {
        QFETCH(QString, name);
        QVERIFY(WriteBytes(dir().filePath(name), kRouteFile));
        form_->setWindowModified(true); // where Qt would show its marker
        form_->OpenGivenFile(rte::NativeFileName::FromText(dir().filePath(name)));
        // The QWindow holds the title after Qt has resolved the markers, as the window system gets
        // it. The form's own windowTitle() would give back the unresolved text.
        QCOMPARE(form_->windowHandle()->title(), QStringLiteral("Routenkonverter Velko|4 zu Velko|4.2 ") + name);
    }

    // The window is painted, emptied upper pane and new caption, before the
    // file is loaded.
    void windowIsPaintedBeforeTheLoad()
    {
        const QString input = dir().filePath(QStringLiteral("Lang.rte"));
        QVERIFY(WriteBytes(input, kRouteFile));
        PaintWatch watch(form_.get(), QStringLiteral("Lang.rte"));
        // A scroll area draws its content on its viewport, so the paint events arrive there and
        // not at the editor itself.
        InBox(*form_)->viewport()->installEventFilter(&watch);
        // With a line in the pane the line count is not zero, so paints from before the open
        // cannot pass for the emptied pane.
        form_->InPane().AssignText("vorher|\r\n");
        // The old text is on the screen before the open begins.
        QTRY_VERIFY(watch.paints > 0);
        // The answer is arranged before trigger(), because the comparison after it does not wait:
        // the dialog and the load have to be over when trigger() returns.
        AnswerFileDialog(input);
        FileOpenItem(*form_)->trigger();
        QCOMPARE(form_->OutPane().WholeText(), kConverted);
        QVERIFY(watch.paintedBeforeLoad);
    }

    // A second menu after "Datei" with Convert again (F5), the next and the
    // previous loss (F8, Shift+F8) and Convert several files (Ctrl+Shift+O);
    // their hints show in the status line.
    void extrasMenuWithHints()
    {
        const QList<QAction*> menus = form_->menuBar()->actions();
        QCOMPARE(menus.size(), 3);
        QCOMPARE(menus[0]->menu(), FileMenu(*form_));
        QCOMPARE(menus[1]->menu(), ExtrasMenu(*form_));
        QCOMPARE(ExtrasMenu(*form_)->title(), QStringLiteral("&Extras"));
        // Compares the very actions and their order, so an added entry or a separator fails here
        // too. The Down keys below rely on this order.
        QCOMPARE(ExtrasMenu(*form_)->actions(),
                 (QList<QAction*>{ConvertAgainItem(*form_), NextLossItem(*form_), PreviousLossItem(*form_),
                                  BatchConvertItem(*form_)}));
        QCOMPARE(ConvertAgainItem(*form_)->text(), QStringLiteral("Neu &umwandeln"));
        QCOMPARE(ConvertAgainItem(*form_)->shortcut().toString(QKeySequence::NativeText), QStringLiteral("F5"));
        QCOMPARE(NextLossItem(*form_)->text(), QString::fromUtf8("&Nächster Verlust"));
        QCOMPARE(NextLossItem(*form_)->shortcut().toString(QKeySequence::NativeText), QStringLiteral("F8"));
        QCOMPARE(PreviousLossItem(*form_)->text(), QStringLiteral("&Vorheriger Verlust"));
        // NativeText is the translated form: "Umschalt" instead of "Shift" shows that Qt's own
        // German texts are loaded as well.
        QCOMPARE(PreviousLossItem(*form_)->shortcut().toString(QKeySequence::NativeText),
                 QStringLiteral("Umschalt+F8"));
        QCOMPARE(BatchConvertItem(*form_)->text(), QString::fromUtf8("&Mehrere Dateien umwandeln…"));
        QCOMPARE(BatchConvertItem(*form_)->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));

        // Alt+E is the mnemonic from "&Extras". A menu opened by keyboard has its first entry
        // selected, so the first hint is expected without a Down key.
        QTest::keyClick(form_.get(), Qt::Key_E, Qt::AltModifier);
        QTRY_VERIFY(ExtrasMenu(*form_)->isVisible());
        const auto status = [&] { return form_->statusBar()->currentMessage(); };
        QTRY_COMPARE(status(), QStringLiteral("Oberen Text erneut umwandeln"));
        QTest::keyClick(ExtrasMenu(*form_), Qt::Key_Down);
        QCOMPARE(status(), QString::fromUtf8("Zur nächsten Zeile mit Textverlust springen"));
        QTest::keyClick(ExtrasMenu(*form_), Qt::Key_Down);
        QCOMPARE(status(), QStringLiteral("Zur vorherigen Zeile mit Textverlust springen"));
        QTest::keyClick(ExtrasMenu(*form_), Qt::Key_Down);
        QCOMPARE(status(), QStringLiteral("Viele Routendateien auf einmal in einen Ordner umwandeln"));
        QTest::keyClick(ExtrasMenu(*form_), Qt::Key_Escape);
        // The first Escape closes the menu, but the menu bar can keep the keyboard; the second one
        // releases it, so that no entry stays selected and the hint can go.
        QTest::keyClick(form_->menuBar(), Qt::Key_Escape);
        QTRY_VERIFY(!ExtrasMenu(*form_)->isVisible());
        QVERIFY(status().isEmpty());
    }

    // "Hilfe", the last menu, with the guide (F1) and About; their hints
    // show in the status line, the separator has none.
    void helpMenuWithHints()
    {
        const QList<QAction*> menus = form_->menuBar()->actions();
        QCOMPARE(menus.size(), 3);
        QCOMPARE(menus[2]->menu(), HelpMenu(*form_));
        QCOMPARE(HelpMenu(*form_)->title(), QStringLiteral("&Hilfe"));
        QCOMPARE(HelpMenu(*form_)->actions().size(), 3);
        QCOMPARE(HelpMenu(*form_)->actions().at(0), UserGuideItem(*form_));
        QVERIFY(HelpMenu(*form_)->actions().at(1)->isSeparator());
        QCOMPARE(HelpMenu(*form_)->actions().at(2), AboutItem(*form_));
        QCOMPARE(UserGuideItem(*form_)->text(), QStringLiteral("&Anleitung"));
        QCOMPARE(UserGuideItem(*form_)->shortcut().toString(QKeySequence::NativeText), QStringLiteral("F1"));
        QCOMPARE(AboutItem(*form_)->text(), QString::fromUtf8("Ü&ber Routenkonverter…"));

        QTest::keyClick(form_.get(), Qt::Key_H, Qt::AltModifier);
        QTRY_VERIFY(HelpMenu(*form_)->isVisible());
        const auto status = [&] { return form_->statusBar()->currentMessage(); };
        QTRY_COMPARE(status(), QStringLiteral("Anleitung zum Routenkonverter anzeigen"));
        // One Down is enough to get from the guide to About, as the keyboard skips the separator.
        QTest::keyClick(HelpMenu(*form_), Qt::Key_Down);
        QCOMPARE(status(), QStringLiteral("Version und Lizenz anzeigen"));
        const QRect separator = HelpMenu(*form_)->actionGeometry(HelpMenu(*form_)->actions().at(1));
        // Only the mouse can reach the separator. The hint of About is showing at this point, so
        // the empty status line is a real change.
        QTest::mouseMove(HelpMenu(*form_), separator.center());
        QTRY_VERIFY(status().isEmpty());
        QTest::keyClick(HelpMenu(*form_), Qt::Key_Escape);
        QTest::keyClick(form_->menuBar(), Qt::Key_Escape);
        QTRY_VERIFY(!HelpMenu(*form_)->isVisible());
        QVERIFY(status().isEmpty());
    }

    // F1, wherever the keyboard is in the window, shows the users' part of
    // the README in a window of its own, built in: its sections and
    // pictures, not the installation, rte-konvert's options or the
    // developers' part. A second F1 brings back the same window.
    void f1ShowsTheGuide()
    {
        QTest::keyClick(OutBox(*form_), Qt::Key_F1);
        // The guide is found as a child of the main window, which therefore owns it; isWindow()
        // below checks that it still is a window of its own and not embedded.
        auto* guide = form_->findChild<rte::UserGuideWindow*>();
        QVERIFY(guide);
        QVERIFY(QTest::qWaitForWindowExposed(guide));
        QCOMPARE(guide->windowTitle(), QString::fromUtf8("Anleitung – Routenkonverter"));
        QVERIFY(guide->isWindow());
        QTRY_COMPARE(QApplication::activeWindow(), guide);
        const QString text = guide->Text->toPlainText();
        for (const char* shown : {"Was umgewandelt wird", "Das Fenster", "Mehrere Dateien umwandeln",
                                  "Was die Warnungen bedeuten", "Grenzen"})
            QVERIFY2(text.contains(QString::fromUtf8(shown)), shown);
        for (const char* left : {"Einrichten und starten", "Als Debian-Paket", "Optionen", "Ergebnis auf die Standardausgabe",
                                 "Plattformen", "Für Entwickler"})
            QVERIFY2(!text.contains(QString::fromUtf8(left)), left);
        // Headings are headings, not "##" in the text.
        QVERIFY(!text.contains(QStringLiteral("## ")));
        // The address is relative, as the text has it. An invalid result would mean that the
        // picture is not built in, and the guide would show a gap.
        QVERIFY(!guide->Text->loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("docs/fenster.png")))
                     .isNull());

        // The main window has to be in front again, otherwise the guide would be active already
        // and the second F1 would prove nothing.
        form_->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), form_.get());
        // This time from the upper pane, after the lower one above, so the key is tried from both.
        QTest::keyClick(InBox(*form_), Qt::Key_F1);
        QTRY_COMPARE(QApplication::activeWindow(), guide);
        QCOMPARE(form_->findChildren<rte::UserGuideWindow*>().size(), 1);
        guide->close();
        QVERIFY(form_->isVisible());
    }

    // The pictures never make the guide scroll sideways: they shrink to the
    // text's width when the window is narrower than they are (here still
    // wide enough for its tables), keeping their shape.
    void guidePicturesFitTheWindow()
    {
        QTest::keyClick(OutBox(*form_), Qt::Key_F1);
        auto* guide = form_->findChild<rte::UserGuideWindow*>();
        QVERIFY(guide);
        QVERIFY(QTest::qWaitForWindowExposed(guide));
        // The list is made before the first resize, so the first round uses the width the guide
        // opens with and the second one 600.
        for (const int width : {guide->width(), 600}) {
            guide->resize(width, guide->height());
            // A maximum of 0 means there is nothing to scroll to. It is polled, since the layout
            // may follow the resize later.
            QTRY_COMPARE(guide->Text->horizontalScrollBar()->maximum(), 0);
        }
        // A text document holds an inline picture as the single character U+FFFC. The cursor that
        // find() returns ends just behind it, and charFormat() describes the character before the
        // cursor: the picture. Without a match the format is invalid and the next check fails.
        const QTextImageFormat picture = guide->Text->document()
                                              ->find(QRegularExpression(QStringLiteral("\\x{fffc}")))
                                              .charFormat()
                                              .toImageFormat();
        QVERIFY(picture.isValid());
        QVERIFY(picture.width() < 600);
        const QImage own(QStringLiteral(":/anleitung/") + picture.name());
        // The format's width is floating point, so nothing is cut off in the division. A picture
        // of 1200 by 800 shown 550 wide should be 366.7 high, and 366 and 367 both pass. A picture
        // that does not load has width 0, which gives NaN and fails.
        QVERIFY(std::abs(picture.height() - own.height() * picture.width() / own.width()) < 1);
        guide->close();
    }

    // A click on a link to a section of the guide scrolls that section to
    // the top. Every such link finds its section, except those to the
    // README's parts the guide leaves out.
    void guideLinksLeadToTheirSections()
    {
        QTest::keyClick(OutBox(*form_), Qt::Key_F1);
        auto* guide = form_->findChild<rte::UserGuideWindow*>();
        QVERIFY(guide);
        QVERIFY(QTest::qWaitForWindowExposed(guide));
        QTextBrowser* text = guide->Text;
        // Sections that links still name although the guide leaves them out; for these, and only
        // these, ShowSection() has to return false.
        const QStringList leftOut{QStringLiteral("installieren"), QStringLiteral("rte-konvert"),
                                  QStringLiteral("die-zusammenfassung"), QString::fromUtf8("für-entwickler")};
        int warningsLink = -1;
        for (QTextBlock block = text->document()->begin(); block.isValid(); block = block.next()) {
            // A fragment is a run of text in one format, so a link never shares one with the plain
            // text around it.
            for (auto piece = block.begin(); !piece.atEnd(); ++piece) {
                const QTextCharFormat format = piece.fragment().charFormat();
                const QString href = format.anchorHref();
                if (!format.isAnchor() || !href.startsWith(u'#'))
                    continue;
                const QString section = href.mid(1);
                // With two bools, != means exactly one is true: a section is either shown or on
                // the list. A dead link fails, and so does a listed section that is found after
                // all.
                QVERIFY2(guide->ShowSection(section) != leftOut.contains(section), qPrintable(href));
                // Keeps the first link to this section only; -1 stands for none found yet.
                if (section == QStringLiteral("was-die-warnungen-bedeuten") && warningsLink < 0)
                    warningsLink = piece.fragment().position();
            }
        }
        QVERIFY(warningsLink >= 0);

        // Back to the top after the ShowSection() calls of the loop, so that the position checked
        // at the end comes from the click.
        text->verticalScrollBar()->setValue(0);
        QTextCursor onLink(text->document());
        // One character into the link, so that the click lands on its text and not on its edge.
        // cursorRect() is in viewport coordinates, which is why the click goes to the viewport.
        onLink.setPosition(warningsLink + 1);
        text->setTextCursor(onLink);
        text->ensureCursorVisible();
        const QPoint link = text->cursorRect(onLink).center();
        QTest::mouseClick(text->viewport(), Qt::LeftButton, {}, link);
        QTextBlock heading = text->document()->begin();
        // The link may have the same words as the heading, so the text alone is not enough; an
        // ordinary paragraph has heading level 0 and is passed over.
        while (heading.isValid()
               && (heading.blockFormat().headingLevel() == 0 || heading.text() != QStringLiteral("Was die Warnungen bedeuten")))
            heading = heading.next();
        QVERIFY(heading.isValid());
        const int top = int(text->document()->documentLayout()->blockBoundingRect(heading).top());
        // A section near the end cannot reach the top: with its heading at 3000 and a maximum of
        // 2500, the bar stops at 2500.
        QTRY_COMPARE(text->verticalScrollBar()->value(), qMin(top, text->verticalScrollBar()->maximum()));
        // Without this, a guide that needs no scrolling would pass with 0 on both sides.
        QVERIFY(text->verticalScrollBar()->value() > 0);
        guide->close();
    }

    // F5 converts the upper pane as edited, with the Save rule.
    void convertAgainUsesTheEditedUpperPane_data()
    {
        QTest::addColumn<QByteArray>("upper");
        QTest::addColumn<QByteArray>("lower");
        QTest::newRow("corrected line") << kRouteFile << kConverted;
        // An empty line and a line that begins with a tab give no output, so the lower pane ends
        // up empty although the upper one is not.
        QTest::newRow("only skipped lines") << QByteArray("\r\n\tx|\r\n") << QByteArray();
        QTest::newRow("empty") << QByteArray() << QByteArray();
    }

    void convertAgainUsesTheEditedUpperPane()
    {
        QFETCH(QByteArray, upper);
        QFETCH(QByteArray, lower);
        // Old text below, so that the rows with an empty result show that it is cleared and not
        // just left alone.
        form_->OutPane().AssignText("alt|\r\n");
        form_->InPane().AssignText(upper);
        // Save as has to be on beforehand; only then do the empty rows show that F5 turns it off.
        QVERIFY(FileSaveAsItem(*form_)->isEnabled());
        QTest::keyClick(InBox(*form_), Qt::Key_F5);
        QCOMPARE(form_->OutPane().WholeText(), lower);
        QCOMPARE(FileSaveAsItem(*form_)->isEnabled(), !lower.isEmpty());
    }

    void aboutNamesVersionProgramsAndLicence()
    {
        // The lambda copies these pointers, so the strings stay alive for as long as it does, even
        // if it were to run after this function has returned early.
        auto text = std::make_shared<QString>();
        auto title = std::make_shared<QString>();
        WhenModal<QMessageBox>([=](QMessageBox* box) {
            *text = box->text();
            *title = box->windowTitle();
            // Clicked last: the texts are read while the box is surely still there, and the click
            // ends the modal box that trigger() is waiting in.
            box->button(QMessageBox::Ok)->click();
        });
        AboutItem(*form_)->trigger();
        QCOMPARE(*title, QString::fromUtf8("Über Routenkonverter"));
        // The version and the licence are joined to the text by the preprocessor, so both macros
        // have to be string literals.
        QCOMPARE(*text, QStringLiteral("Routenkonverter " RTE_VERSION "\n\n"
                                       "Wandelt Routendateien von Velko|4.0 und 4.1 in das Format von Velko|4.2 um: "
                                       "jeder Routenpunkt bekommt zu seinen 13 Feldern die zwei neuen Felder \"-\". "
                                       "Das Fenster \"routenkonverter\" zeigt die Datei und ihre Umwandlung zum "
                                       "Nachbessern, \"rte-konvert\" wandelt auf der Kommandozeile einzelne Dateien "
                                       "und ganze Ordner um.\n\n"
                                       "Lizenz: " RTE_LICENSE));
    }

};

// Makes the QApplication before any test function runs. The class has Q_OBJECT in a .cpp file, so
// the moc output has to be included below it.
QTEST_MAIN(WindowDetailsTest)
#include "window_details_test.moc"
