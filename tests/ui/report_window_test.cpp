// What the window tells about a conversion: the status line's report
// section, the marks on the upper pane, the reason in the error box.

#include "window_fixture.h"

#include "ui/main_form.h"
#include "ui/plain_text_pane.h"
#include "ui/report_section.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTest>
#include <QTextBlock>

#include <sys/stat.h>

namespace {

QString U(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

class ReportWindowTest : public WindowTest {
    Q_OBJECT

private Q_SLOTS:
    void openShowsSummaryWarningsAndMarks_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("toolTipLines");
        QTest::addColumn<QList<int>>("marked"); // block numbers

        QTest::newRow("nothing lost") << QByteArray("1|2|3|4|5|6|7|8|9|10|11|12|13|\r\n\r\na|b|\r\n")
                                      << U("2 Punkte umgewandelt, 1 Zeile übersprungen")
                                      << QStringList{U("2 Punkte umgewandelt, 1 Zeile übersprungen"),
                                                     U("Nichts verloren")}
                                      << QList<int>{};
        QTest::newRow("shortened lines") << QByteArray("a|b|c\nok|\nx|y\n")
                                         << U("3 Punkte umgewandelt – 2 Zeilen gekürzt (Zeilen 1, 3)")
                                         << QStringList{U("3 Punkte umgewandelt"),
                                                        U("2 Zeilen um den Text nach dem letzten „|“ gekürzt "
                                                          "(Zeilen 1, 3)")}
                                         << QList<int>{0, 2};
        QTest::newRow("several kinds")
            << QByteArray("ohne Strich\n\n1|2|3|4|5|6|7|8|9|10|11|12|13|14|15\n\tx|\nStra\xc3\x9f" "e|\n")
            << U("3 Punkte umgewandelt, 2 Zeilen übersprungen – 1 Zeile nach dem 13. Feld gekürzt (Zeile 3) "
                 "und 3 weitere Warnungen")
            << QStringList{U("3 Punkte umgewandelt, 2 Zeilen übersprungen"),
                           U("1 Zeile um den Text nach dem 13. „|“ gekürzt (Zeile 3)"),
                           U("1 Zeile ohne „|“ ergibt einen leeren Punkt (Zeile 1)"),
                           U("1 Zeile mit „|“ übersprungen, weil sie mit einem Steuerzeichen beginnt (Zeile 4)"),
                           U("Datei ist anscheinend in UTF-8 kodiert: Umlaute erscheinen falsch (ab Zeile 5)")}
            << QList<int>{0, 2, 3};
        QTest::newRow("already converted")
            << QByteArray("a|b|c|-|d|e|f|g|h|i|j|k|l|m|-|\r\na|b|c|-|d|e|f|g|h|i|j|k|l|m|-|\r\n")
            << U("2 Punkte umgewandelt – Datei ist anscheinend schon im Format Velko|4.2: erneutes Umwandeln "
                 "verliert das 13. Feld")
            << QStringList{U("2 Punkte umgewandelt"),
                           U("Datei ist anscheinend schon im Format Velko|4.2: erneutes Umwandeln verliert das "
                             "13. Feld")}
            << QList<int>{0, 1};
        QTest::newRow("text cut at a NUL")
            << QByteArray("a|\r\nb|c\0rest|\r\n", 15)
            << U("2 Punkte umgewandelt – Text ab NUL-Byte in Zeile 2 verworfen und 1 weitere Warnung")
            << QStringList{U("2 Punkte umgewandelt"), U("Text ab dem NUL-Byte in Zeile 2 verworfen (8 Bytes)"),
                           U("1 Zeile um den Text nach dem letzten „|“ gekürzt (Zeile 2)")}
            << QList<int>{1};
        QTest::newRow("UTF-16") << QByteArray("V\0e\0|\0\r\0\n\0", 10)
                                << U("1 Punkt umgewandelt – Datei ist UTF-16-kodiert")
                                << QStringList{U("1 Punkt umgewandelt"),
                                               U("Datei ist UTF-16-kodiert – bitte zuerst als Windows-1252 (ANSI) "
                                                 "speichern")}
                                << QList<int>{0};
        QTest::newRow("empty file") << QByteArray()
                                    << U("0 Punkte umgewandelt – Keine umwandelbare Zeile")
                                    << QStringList{U("0 Punkte umgewandelt"),
                                                   U("Keine umwandelbare Zeile: das Ergebnis ist leer")}
                                    << QList<int>{};
    }

    void openShowsSummaryWarningsAndMarks()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        QFETCH(QStringList, toolTipLines);
        QFETCH(QList<int>, marked);

        const QString input = dir().filePath(QStringLiteral("Tour1.rte"));
        QVERIFY(WriteBytes(input, bytes));
        form_->OpenFile(input);

        rte::ReportSection* section = form_->StatusReport;
        QVERIFY(section->isVisible());
        QCOMPARE(section->PlainText(), shown);
        QCOMPARE(section->toolTip().split(u'\n'), toolTipLines);
        const bool warning = toolTipLines.size() > 1 && toolTipLines[1] != U("Nichts verloren");
        QCOMPARE(section->ShowsWarning(), warning);
        QCOMPARE(section->text().contains(rte::ReportSection::WarningColour().name()), warning);

        // The marks as painted: a marked line is coloured right to its end.
        QWidget* viewport = form_->InBox->viewport();
        QTRY_VERIFY(viewport->isVisible());
        const QImage image = viewport->grab().toImage();
        const QColor base = form_->InBox->palette().color(QPalette::Base);
        int blocks = 0;
        for (QTextBlock block = form_->InBox->document()->begin(); block.isValid(); block = block.next(), ++blocks) {
            const QRect line = form_->InBox->cursorRect(QTextCursor(block));
            const QPoint probe(viewport->width() - 3, line.center().y());
            if (probe.y() >= viewport->height())
                break;
            const QColor painted = image.pixelColor(probe * image.devicePixelRatio());
            if (marked.contains(block.blockNumber()))
                QVERIFY2(painted != base, qPrintable(QStringLiteral("line %1 unmarked").arg(block.blockNumber())));
            else
                QVERIFY2(painted == base, qPrintable(QStringLiteral("line %1 marked").arg(block.blockNumber())));
        }
        QVERIFY(blocks >= int(marked.size()));
    }

    void marksFollowTheirLineAndGoWithTheNextFile()
    {
        const QString first = dir().filePath(QStringLiteral("a.rte"));
        QVERIFY(WriteBytes(first, "ok|\nohne Strich\n"));
        form_->OpenFile(first);
        const auto markColour = [this](int blockNumber) {
            const QTextBlock block = form_->InBox->document()->findBlockByNumber(blockNumber);
            const QRect line = form_->InBox->cursorRect(QTextCursor(block));
            const QImage image = form_->InBox->viewport()->grab().toImage();
            return image.pixelColor(QPoint(form_->InBox->viewport()->width() - 3, line.center().y())
                                    * image.devicePixelRatio());
        };
        const QColor base = form_->InBox->palette().color(QPalette::Base);
        QVERIFY(markColour(1) != base);

        // A line typed above moves the mark down with its line.
        form_->InBox->setFocus();
        form_->InBox->moveCursor(QTextCursor::Start);
        QTest::keyClicks(form_->InBox, QStringLiteral("neu|"));
        QTest::keyClick(form_->InBox, Qt::Key_Return);
        QCOMPARE(markColour(1), base);
        QVERIFY(markColour(2) != base);

        // The next file brings its own marks only.
        const QString second = dir().filePath(QStringLiteral("b.rte"));
        QVERIFY(WriteBytes(second, "x\ny|\nz|\n"));
        form_->OpenFile(second);
        QVERIFY(markColour(0) != base);
        QCOMPARE(markColour(1), base);
        QCOMPARE(markColour(2), base);
    }

    void hintShowsWhileTheReportStays()
    {
        const QString input = dir().filePath(QStringLiteral("Tour1.rte"));
        QVERIFY(WriteBytes(input, "a|b|c\n"));
        form_->OpenFile(input);
        const QString report = form_->StatusReport->PlainText();
        QVERIFY(form_->StatusLine->currentMessage().isEmpty());

        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        QTest::keyClick(form_.get(), Qt::Key_D, Qt::AltModifier);
        QTRY_VERIFY(form_->FileMenu->isVisible());
        QTRY_COMPARE(form_->StatusLine->currentMessage(), U("Existierende Datei öffnen"));
        QVERIFY(form_->StatusReport->isVisible());
        QCOMPARE(form_->StatusReport->PlainText(), report);
        // The hint has its own room left of the report.
        QVERIFY(form_->StatusReport->x() > form_->StatusLine->width() / 3);

        QTest::keyClick(form_->FileMenu, Qt::Key_Escape);
        QTest::keyClick(form_->MainMenu, Qt::Key_Escape);
        QTRY_VERIFY(!form_->FileMenu->isVisible());
        QVERIFY(form_->StatusLine->currentMessage().isEmpty());
        QCOMPARE(form_->StatusReport->PlainText(), report);
    }

    void saveTellsWhatWasWritten()
    {
        const QString input = dir().filePath(QStringLiteral("Tour1.rte"));
        QVERIFY(WriteBytes(input, "a|b|c\n\nd|\n"));
        form_->OpenFile(input);
        QVERIFY(form_->StatusReport->ShowsWarning());

        AnswerFileDialog(dir().filePath(QStringLiteral("Ziel")));
        form_->FileSaveAsItem->trigger();
        QVERIFY(QFile::exists(dir().filePath(QStringLiteral("Ziel.rte"))));
        QCOMPARE(form_->StatusReport->PlainText(), U("Gespeichert: Ziel.rte, 2 Zeilen"));
        QVERIFY(!form_->StatusReport->ShowsWarning());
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
        QTest::newRow("given folder") << QStringLiteral("given") << QStringLiteral("Ordner.rte")
                                      << U("Datei %1 kann nicht geöffnet werden.") << U("Ist ein Ordner");
        QTest::newRow("given pipe") << QStringLiteral("given") << QStringLiteral("Rohr.rte")
                                    << U("Datei %1 kann nicht geöffnet werden.") << U("Ist eine benannte Pipe");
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
        QVERIFY(QDir(dir().path()).mkpath(QStringLiteral("Ordner.rte")));
        const QString path = dir().filePath(name);
        if (name == QStringLiteral("Rohr.rte"))
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);

        auto shown = std::make_shared<QStringList>();
        WhenModal<QMessageBox>([shown](QMessageBox* box) {
            *shown = QStringList{box->text(), box->informativeText()};
            box->button(QMessageBox::Ok)->click();
        });
        if (how == QStringLiteral("save")) {
            form_->OutPane().AssignText("x|\r\n");
            AnswerFileDialog(path);
            form_->FileSaveAsItem->trigger();
        } else if (how == QStringLiteral("given")) {
            form_->OpenGivenFile(path);
        } else {
            AnswerFileDialog(path);
            form_->FileOpenItem->trigger();
        }
        QCOMPARE(*shown, (QStringList{message.arg(path), reason}));
    }
};

QTEST_MAIN(ReportWindowTest)
#include "report_window_test.moc"
