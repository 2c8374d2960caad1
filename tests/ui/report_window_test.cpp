// What the window tells about a conversion: the status line's report
// section, the marks on the upper pane, the reason in the error box.

#include "window_fixture.h"

#include "ui/panes/line_marks.h"
#include "tests/ui/raw_scintilla.h"
#include "ui/main_form.h"
#include "ui/panes/pane_editor.h"
#include "ui/panes/scintilla_text_pane.h"
#include "ui/panes/report_section.h"
#include "ui/panes/caret_field_section.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>

#include <sys/stat.h>

namespace {

QString U(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// The text marked as dropped on a line of the upper pane, found character by
// character.
QString DroppedOn(rte::TMainForm& form, int line)
{
    rte::PaneEditor& edit = *InBox(form);
    const long start = Raw(edit).SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
    // This position lies before the CR or LF, so a line end never becomes part of the dropped
    // text.
    const long end = Raw(edit).SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION, line);
    QByteArray dropped;
    for (long at = start; at < end; ++at) {
        // Marked bytes are joined without regard to gaps: two marked stretches on one line would
        // come out as one string.
        if (InMarks(form).IsDropped(at))
            dropped.append(char(Raw(edit).SendScintilla(QsciScintillaBase::SCI_GETCHARAT, at)));
    }
    // Decoded once the bytes are together, so that a character of several bytes is not torn apart.
    return QString::fromUtf8(dropped);
}

// Per line of the upper pane: the dropped text, and whether the margin marks it.
void ExpectMarks(rte::TMainForm& form, const QStringList& dropped)
{
    // The editor counts an empty line after a final line end, which the expected list leaves out.
    // "ok|\nohne Strich\n" has three lines there and two entries here; an empty text has one line
    // and no entry.
    QCOMPARE(InBox(form)->lines() - (InBox(form)->text(InBox(form)->lines() - 1).isEmpty() ? 1 : 0), dropped.size());
    for (int line = 0; line < dropped.size(); ++line) {
        QCOMPARE(DroppedOn(form, line), dropped[line]);
        // The margin mark and the marked text have to agree: a line has the one exactly when it
        // has the other.
        QCOMPARE(InMarks(form).IsMarked(line), !dropped[line].isEmpty());
    }
}

} // namespace

// The tests open small files through the form, as a user would, and compare what the window then
// says: the report section with its tool tip, the marks on the upper pane, the hint in the status
// line, or the text of an error box. Line numbers in the expected texts count from 1, those passed
// to the helpers from 0.
class ReportWindowTest : public WindowTest {
    Q_OBJECT

private Q_SLOTS:
    void openShowsSummaryWarningsAndMarks_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("toolTipLines");
        QTest::addColumn<QStringList>("dropped"); // marked text, line by line

        // The empty line is skipped and counted, but that is no loss. Neither are the missing
        // fields of "a|b|", since nothing follows its last "|".
        QTest::newRow("nothing lost") << QByteArray("1|2|3|4|5|6|7|8|9|10|11|12|13|\r\n\r\na|b|\r\n")
                                      << U("2 Punkte umgewandelt, 1 Zeile übersprungen")
                                      << QStringList{U("2 Punkte umgewandelt, 1 Zeile übersprungen"),
                                                     U("Nichts verloren")}
                                      << QStringList{U(""), U(""), U("")};
        // The text after a line's last "|" is lost, here "c" and "y"; "ok|" ends with its "|" and
        // loses nothing. Lines ending in a bare LF are told apart just as those with CR LF.
        QTest::newRow("shortened lines") << QByteArray("a|b|c\nok|\nx|y\n")
                                         << U("3 Punkte umgewandelt – 2 Zeilen gekürzt (Zeilen 1, 3)")
                                         << QStringList{U("3 Punkte umgewandelt"),
                                                        U("2 Zeilen um den Text nach dem letzten „|“ gekürzt "
                                                          "(Zeilen 1, 3)")}
                                         << QStringList{U("c"), U(""), U("y")};
        QTest::newRow("several kinds")
            << QByteArray("ohne Strich\n\n1|2|3|4|5|6|7|8|9|10|11|12|13|14|15\n\tx|\nStra\xc3\x9f" "e|\n")
            << U("3 Punkte umgewandelt, 2 Zeilen übersprungen – 1 Zeile nach dem 13. Feld gekürzt (Zeile 3) "
                 "und 3 weitere Warnungen")
            << QStringList{U("3 Punkte umgewandelt, 2 Zeilen übersprungen"),
                           U("1 Zeile um den Text nach dem 13. „|“ gekürzt (Zeile 3)"),
                           U("1 Zeile ohne „|“ ergibt einen leeren Punkt (Zeile 1)"),
                           U("1 Zeile mit „|“ übersprungen, weil sie mit einem Steuerzeichen beginnt (Zeile 4)"),
                           U("Datei ist anscheinend in UTF-8 kodiert: Umlaute erscheinen falsch (ab Zeile 5)")}
            << QStringList{U("ohne Strich"), U(""), U("14|15"), U("\tx|"), U("")};
        // The 13th "|" follows "l", so "m|-|" is marked as dropped on both lines. The report names
        // the likely cause in place of the usual warning about shortened lines.
        QTest::newRow("already converted")
            << QByteArray("a|b|c|-|d|e|f|g|h|i|j|k|l|m|-|\r\na|b|c|-|d|e|f|g|h|i|j|k|l|m|-|\r\n")
            << U("2 Punkte umgewandelt – Datei ist anscheinend schon im Format Velko|4.2: erneutes Umwandeln "
                 "verliert das 13. Feld")
            << QStringList{U("2 Punkte umgewandelt"),
                           U("Datei ist anscheinend schon im Format Velko|4.2: erneutes Umwandeln verliert das "
                             "13. Feld")}
            << QStringList{U("m|-|"), U("m|-|")};
        QTest::newRow("text cut at a NUL")
            << QByteArray("a|\r\nb|c\0rest|\r\n", 15)
            << U("2 Punkte umgewandelt – Text ab NUL-Byte in Zeile 2 verworfen und 1 weitere Warnung")
            << QStringList{U("2 Punkte umgewandelt"), U("Text ab dem NUL-Byte in Zeile 2 verworfen (8 Bytes)"),
                           U("1 Zeile um den Text nach dem letzten „|“ gekürzt (Zeile 2)")}
            << QStringList{U(""), U("c")};
        // The second byte is already a NUL, so only "V" reaches the pane, and without a "|" it is
        // dropped whole. The tool tip gives the encoding as the one warning and lists neither the
        // NUL nor the missing "|".
        QTest::newRow("UTF-16") << QByteArray("V\0e\0|\0\r\0\n\0", 10)
                                << U("1 Punkt umgewandelt – Datei ist UTF-16-kodiert")
                                << QStringList{U("1 Punkt umgewandelt"),
                                               U("Datei ist UTF-16-kodiert – bitte zuerst als Windows-1252 (ANSI) "
                                                 "speichern")}
                                << QStringList{U("V")};
        // Without any line there is nothing to mark, yet the empty result still counts as a
        // warning.
        QTest::newRow("empty file") << QByteArray()
                                    << U("0 Punkte umgewandelt – Keine umwandelbare Zeile")
                                    << QStringList{U("0 Punkte umgewandelt"),
                                                   U("Keine umwandelbare Zeile: das Ergebnis ist leer")}
                                    << QStringList{};
    }

    void openShowsSummaryWarningsAndMarks()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        QFETCH(QStringList, toolTipLines);
        QFETCH(QStringList, dropped);

        const QString input = dir().filePath(QStringLiteral("Tour1.rte"));
        QVERIFY(WriteBytes(input, bytes));
        form_->OpenFile(input);

        rte::ReportSection* section = StatusReport(*form_);
        QVERIFY(section->isVisible());
        QCOMPARE(section->PlainText(), shown);
        // Compares the whole list, so an additional warning or a different order fails too.
        QCOMPARE(section->toolTip().split(u'\n'), toolTipLines);
        // The first line of the tool tip is the summary. A warning is expected when a second line
        // follows that says something other than that nothing was lost.
        const bool warning = toolTipLines.size() > 1 && toolTipLines[1] != U("Nichts verloren");
        QCOMPARE(ShowsWarning(*section), warning);

        ExpectMarks(*form_, dropped);
    }

    void marksFollowTheirLineAndGoWithTheNextFile()
    {
        const QString first = dir().filePath(QStringLiteral("a.rte"));
        QVERIFY(WriteBytes(first, "ok|\nohne Strich\n"));
        form_->OpenFile(first);
        ExpectMarks(*form_, {U(""), U("ohne Strich")});

        // A line typed above moves the mark down with its line.
        InBox(*form_)->setFocus();
        // Without this the new line could be typed somewhere else than above the marked one.
        Raw(InBox(*form_)).SendScintilla(QsciScintillaBase::SCI_DOCUMENTSTART);
        QTest::keyClicks(InBox(*form_), QStringLiteral("neu|"));
        QTest::keyClick(InBox(*form_), Qt::Key_Return);
        ExpectMarks(*form_, {U(""), U(""), U("ohne Strich")});

        // The next file brings its own marks only.
        const QString second = dir().filePath(QStringLiteral("b.rte"));
        QVERIFY(WriteBytes(second, "x\ny|\nz|\n"));
        form_->OpenFile(second);
        ExpectMarks(*form_, {U("x"), U(""), U("")});
    }

    // At the starting width a report with losses and the caret section left
    // the hint a few letters; while the menu is open they step back, and
    // the report returns unchanged.
    void hintTakesTheLineAndTheReportReturns()
    {
        const QString input = dir().filePath(QStringLiteral("Tour1.rte"));
        // Three kinds of loss make the report long: "n|o|p|" behind the 13th field, "z" behind the
        // last "|", and "w" on a line without any "|".
        QVERIFY(WriteBytes(input, "a|b|c|d|e|f|g|h|i|j|k|l|m|n|o|p|\nx|y|z\nw\n"));
        form_->OpenFile(input);
        const QString report = StatusReport(*form_)->PlainText();
        QVERIFY(form_->statusBar()->currentMessage().isEmpty());
        QVERIFY(StatusReport(*form_)->isVisible());
        QVERIFY(StatusCaret(*form_)->isVisible());

        form_->activateWindow();
        // Qt matches a mnemonic such as Alt+D only in the active window, so the key has to wait
        // for the activation.
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        QTest::keyClick(form_.get(), Qt::Key_D, Qt::AltModifier);
        QTRY_VERIFY(FileMenu(*form_)->isVisible());
        const QString hint = U("Existierende Datei öffnen");
        QTRY_COMPARE(form_->statusBar()->currentMessage(), hint);
        QVERIFY(!StatusReport(*form_)->isVisible());
        QVERIFY(!StatusCaret(*form_)->isVisible());
        // Nothing shown in the line covers the hint's width.
        const int hintEnd = 6 + form_->statusBar()->fontMetrics().horizontalAdvance(hint);
        // Looks at whatever the status bar holds directly, not just the two sections checked
        // above; a visible widget has to start to the right of the hint. On failure the widget's
        // class is named.
        for (QWidget* shown : form_->statusBar()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (shown->isVisible())
                QVERIFY2(shown->x() > hintEnd, shown->metaObject()->className());
        }

        // The first Escape closes the menu, the second takes the keyboard focus off the menu bar,
        // so that no entry stays highlighted and keeps its hint in the line.
        QTest::keyClick(FileMenu(*form_), Qt::Key_Escape);
        QTest::keyClick(form_->menuBar(), Qt::Key_Escape);
        QTRY_VERIFY(!FileMenu(*form_)->isVisible());
        QVERIFY(form_->statusBar()->currentMessage().isEmpty());
        QTRY_VERIFY(StatusReport(*form_)->isVisible());
        QVERIFY(StatusCaret(*form_)->isVisible());
        QCOMPARE(StatusReport(*form_)->PlainText(), report);
    }

    void saveTellsWhatWasWritten()
    {
        const QString input = dir().filePath(QStringLiteral("Tour1.rte"));
        QVERIFY(WriteBytes(input, "a|b|c\n\nd|\n"));
        form_->OpenFile(input);
        QVERIFY(ShowsWarning(*StatusReport(*form_)));

        // Set up before the trigger, because the dialog is modal and the trigger does not return
        // until it has been answered. The name is given without an ending; the file has to appear
        // as "Ziel.rte".
        AnswerFileDialog(dir().filePath(QStringLiteral("Ziel")));
        FileSaveAsItem(*form_)->trigger();
        QVERIFY(QFile::exists(dir().filePath(QStringLiteral("Ziel.rte"))));
        // The loss stays told: the file written lacks that text too.
        QCOMPARE(StatusReport(*form_)->PlainText(), U("Gespeichert: Ziel.rte, 2 Zeilen – 1 Zeile gekürzt (Zeile 1)"));
        QVERIFY(ShowsWarning(*StatusReport(*form_)));
        // The status line puts the saved file in place of the conversion's summary, while the tool
        // tip keeps both and adds the warning after them. Two lines are written because the empty
        // one was skipped.
        QCOMPARE(StatusReport(*form_)->toolTip().split(u'\n'),
                 (QStringList{U("2 Punkte umgewandelt, 1 Zeile übersprungen"), U("Gespeichert: Ziel.rte, 2 Zeilen"),
                              U("1 Zeile um den Text nach dem letzten „|“ gekürzt (Zeile 1)")}));
    }

    void errorBoxAddsTheSystemsReason_data()
    {
        QTest::addColumn<QString>("how"); // "open", "given" (argument or drop), "save"
        QTest::addColumn<QString>("name"); // in the temporary folder
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("reason");

        QTest::newRow("open missing") << QStringLiteral("open") << QStringLiteral("fehlt.rte")
                                      << U("Datei %1 kann nicht geöffnet werden.")
                                      << U("Datei oder Ordner nicht vorhanden");
        // The folder's name ends like a route file's, so the name alone does not give it away.
        QTest::newRow("given folder") << QStringLiteral("given") << QStringLiteral("Ordner.rte")
                                      << U("Datei %1 kann nicht geöffnet werden.") << U("Ist ein Ordner");
        // Opening a pipe for reading normally waits until someone writes to it. The error has to
        // come without such a wait, or the test would hang here.
        QTest::newRow("given pipe") << QStringLiteral("given") << QStringLiteral("Rohr.rte")
                                    << U("Datei %1 kann nicht geöffnet werden.") << U("Ist eine benannte Pipe");
        // The folder "fehlt" does not exist, so creating the file fails for the same reason as
        // opening a missing one, but with the message for saving.
        QTest::newRow("save into a missing folder") << QStringLiteral("save") << QStringLiteral("fehlt/Ziel.rte")
                                                    << U("Datei %1 kann nicht erstellt werden.")
                                                    << U("Datei oder Ordner nicht vorhanden");
    }

    void errorBoxAddsTheSystemsReason()
    {
        QFETCH(QString, how);
        QFETCH(QString, name);
        QFETCH(QString, message);
        QFETCH(QString, reason);
        // Made for every row, though one row opens it; each row needs a folder that exists before
        // the path is used.
        QVERIFY(QDir(dir().path()).mkpath(QStringLiteral("Ordner.rte")));
        const QString path = dir().filePath(name);
        if (name == QStringLiteral("Rohr.rte"))
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);

        // Shared with the handler below, which runs later from the box's own event loop and keeps
        // the list alive for as long as it exists itself.
        auto shown = std::make_shared<QStringList>();
        // Registered before the action that fails: the box blocks that action until Ok is clicked,
        // so nothing after it could answer.
        WhenModal<QMessageBox>([shown](QMessageBox* box) {
            *shown = QStringList{box->text(), box->informativeText()};
            box->button(QMessageBox::Ok)->click();
        });
        if (how == QStringLiteral("save")) {
            // Saving writes the text of the lower pane, so it is filled directly, without opening
            // a file first.
            form_->OutPane().AssignText("x|\r\n");
            AnswerFileDialog(path);
            FileSaveAsItem(*form_)->trigger();
        } else if (how == QStringLiteral("given")) {
            // This way has no file dialog, so the folder and the pipe reach the opening code by
            // name.
            form_->OpenGivenFile(rte::NativeFileName::FromText(path));
        } else {
            AnswerFileDialog(path);
            FileOpenItem(*form_)->trigger();
        }
        // Checks the main text and the reason separately. If no box came up the list is still
        // empty, and the comparison fails.
        QCOMPARE(*shown, (QStringList{message.arg(path), reason}));
    }
};

QTEST_MAIN(ReportWindowTest)
#include "report_window_test.moc"
