// Window details driven as a user would: the caption, the splitter's bar,
// painting before a load, the "Extras" menu, and the overwrite question
// about the opened original.

#include "window_fixture.h"

#include "ui/about_box.h"
#include "ui/main_form.h"
#include "ui/pane_editor.h"
#include "ui/scintilla_text_pane.h"
#include "ui/route_splitter.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QRubberBand>
#include <QStatusBar>
#include <QWindow>

#include <memory>

using rte::TMainForm;

namespace {

const QByteArray kRouteFile = "a1|b2|c3|d4|e5|f6|g7|h8|i9|j10|k11|l12|m13|\n";
const QByteArray kConverted = "a1|b2|c3|-|d4|e5|f6|g7|h8|i9|j10|k11|l12|m13|-|\r\n";

// Notes whether the window was painted while the upper pane was still empty
// and the caption already named the new file: between emptying and loading.
class PaintWatch : public QObject {
public:
    PaintWatch(TMainForm* form, QString name)
        : form_(form)
        , name_(std::move(name))
    {
    }
    bool paintedBeforeLoad = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && form_->windowTitle().endsWith(name_)
            && form_->InPane().LineCount() == 0)
            paintedBeforeLoad = true;
        return false;
    }

private:
    TMainForm* form_;
    QString name_;
};

} // namespace

class WindowDetailsTest : public WindowTest {
    Q_OBJECT

private Q_SLOTS:
    // The caption shows the file's name as it is, "[*]" and all.
    void captionShowsNameAsItIs_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << QStringLiteral("Tour1.rte");
        QTest::newRow("marker") << QStringLiteral("Tour[*]1.rte");
        QTest::newRow("two markers") << QStringLiteral("[*][*]Tour.rte");
        QTest::newRow("marker at the end") << QStringLiteral("Tour.rte[*]");
    }

    void captionShowsNameAsItIs()
    {
        QFETCH(QString, name);
        WriteFile(dir().filePath(name), kRouteFile);
        form_->setWindowModified(true); // where Qt would show its marker
        form_->OpenGivenFile(dir().filePath(name));
        QCOMPARE(form_->windowHandle()->title(), QStringLiteral("Routenkonverter Velko|4 zu Velko|4.2 ") + name);
    }

    // While the splitter is dragged past its minimum, the bar stays at the
    // clamped position; the panel closes on release.
    void splitterBarStaysAtTheClampedPosition_data()
    {
        QTest::addColumn<int>("dy");
        QTest::addColumn<int>("bar");
        QTest::addColumn<int>("upper");
        QTest::newRow("above the minimum") << -150 << 75 << 75;
        QTest::newRow("to the minimum") << -195 << 30 << 0;
        QTest::newRow("past the minimum") << -400 << 30 << 0;
        QTest::newRow("past the maximum") << 1000 << -1 << -1; // -1: splitter height - 9 - 30
    }

    void splitterBarStaysAtTheClampedPosition()
    {
        QFETCH(int, dy);
        QFETCH(int, bar);
        QFETCH(int, upper);
        const int maximum = form_->Splitter1->height() - 9 - 30;
        if (bar < 0)
            bar = maximum;
        if (upper < 0)
            upper = maximum;
        QCOMPARE(form_->Splitter1->UpperHeight(), 225);
        QWidget* handle = form_->Splitter1->handle(1);
        const QPoint grip = handle->rect().center();
        QTest::mousePress(handle, Qt::LeftButton, {}, grip);
        QMouseEvent move(QEvent::MouseMove, QPointF(grip.x(), grip.y() + dy),
                         handle->mapToGlobal(QPointF(grip.x(), grip.y() + dy)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(handle, &move);
        auto* band = form_->Splitter1->findChild<QRubberBand*>();
        QVERIFY(band && band->isVisible());
        QCOMPARE(band->y(), bar);
        QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(grip.x(), grip.y() + dy));
        QVERIFY(!band->isVisible());
        QCOMPARE(form_->Splitter1->UpperHeight(), upper);
    }

    // The window is painted, emptied upper pane and new caption, before the
    // file is loaded.
    void windowIsPaintedBeforeTheLoad()
    {
        const QString input = dir().filePath(QStringLiteral("Lang.rte"));
        WriteFile(input, kRouteFile);
        PaintWatch watch(form_.get(), QStringLiteral("Lang.rte"));
        form_->InBox->viewport()->installEventFilter(&watch);
        form_->InPane().AssignText("vorher|\r\n");
        QTest::qWait(50);
        AnswerFileDialog(input);
        form_->FileOpenItem->trigger();
        QCOMPARE(form_->OutPane().WholeText(), kConverted);
        QVERIFY(watch.paintedBeforeLoad);
    }

    // A second menu after "Datei" with Convert again (F5), the next and the
    // previous loss (F8, Shift+F8) and About; their hints show in the status line.
    void extrasMenuWithHints()
    {
        const QList<QAction*> menus = form_->MainMenu->actions();
        QCOMPARE(menus.size(), 2);
        QCOMPARE(menus[0]->menu(), form_->FileMenu);
        QCOMPARE(menus[1]->menu(), form_->ExtrasMenu);
        QCOMPARE(form_->ExtrasMenu->title(), QStringLiteral("&Extras"));
        QCOMPARE(form_->ConvertAgainItem->text(), QStringLiteral("Neu &umwandeln"));
        QCOMPARE(form_->ConvertAgainItem->shortcut().toString(QKeySequence::NativeText), QStringLiteral("F5"));
        QCOMPARE(form_->NextLossItem->text(), QString::fromUtf8("&Nächster Verlust"));
        QCOMPARE(form_->NextLossItem->shortcut().toString(QKeySequence::NativeText), QStringLiteral("F8"));
        QCOMPARE(form_->PreviousLossItem->text(), QStringLiteral("&Vorheriger Verlust"));
        QCOMPARE(form_->PreviousLossItem->shortcut().toString(QKeySequence::NativeText),
                 QStringLiteral("Umschalt+F8"));
        QCOMPARE(form_->AboutItem->text(), QString::fromUtf8("Ü&ber Routenkonverter…"));

        QTest::keyClick(form_.get(), Qt::Key_E, Qt::AltModifier);
        QTRY_VERIFY(form_->ExtrasMenu->isVisible());
        const auto status = [&] { return form_->StatusLine->currentMessage(); };
        QTRY_COMPARE(status(), QStringLiteral("Oberen Text erneut umwandeln"));
        QTest::keyClick(form_->ExtrasMenu, Qt::Key_Down);
        QCOMPARE(status(), QString::fromUtf8("Zur nächsten Zeile mit Textverlust springen"));
        QTest::keyClick(form_->ExtrasMenu, Qt::Key_Down);
        QCOMPARE(status(), QStringLiteral("Zur vorherigen Zeile mit Textverlust springen"));
        QTest::keyClick(form_->ExtrasMenu, Qt::Key_Down);
        QCOMPARE(status(), QStringLiteral("Version und Lizenz anzeigen"));
        const QRect separator = form_->ExtrasMenu->actionGeometry(form_->ExtrasMenu->actions().at(3));
        QTest::mouseMove(form_->ExtrasMenu, separator.center());
        QTRY_VERIFY(status().isEmpty());
        QTest::keyClick(form_->ExtrasMenu, Qt::Key_Escape);
        QTest::keyClick(form_->MainMenu, Qt::Key_Escape);
        QTRY_VERIFY(!form_->ExtrasMenu->isVisible());
        QVERIFY(status().isEmpty());
    }

    // F5 converts the upper pane as edited, with the Save rule.
    void convertAgainUsesTheEditedUpperPane_data()
    {
        QTest::addColumn<QByteArray>("upper");
        QTest::addColumn<QByteArray>("lower");
        QTest::newRow("corrected line") << kRouteFile << kConverted;
        QTest::newRow("only skipped lines") << QByteArray("\r\n\tx|\r\n") << QByteArray();
        QTest::newRow("empty") << QByteArray() << QByteArray();
    }

    void convertAgainUsesTheEditedUpperPane()
    {
        QFETCH(QByteArray, upper);
        QFETCH(QByteArray, lower);
        form_->OutPane().AssignText("alt|\r\n");
        form_->InPane().AssignText(upper);
        QVERIFY(form_->FileSaveAsItem->isEnabled());
        QTest::keyClick(form_->InBox, Qt::Key_F5);
        QCOMPARE(form_->OutPane().WholeText(), lower);
        QCOMPARE(form_->FileSaveAsItem->isEnabled(), !lower.isEmpty());
    }

    void aboutNamesVersionProgramsAndLicence()
    {
        auto text = std::make_shared<QString>();
        auto title = std::make_shared<QString>();
        WhenModal<QMessageBox>([=](QMessageBox* box) {
            *text = box->text();
            *title = box->windowTitle();
            box->button(QMessageBox::Ok)->click();
        });
        form_->AboutItem->trigger();
        QCOMPARE(*title, QString::fromUtf8("Über Routenkonverter"));
        QCOMPARE(*text, rte::AboutText());
        for (const QString& part : {QStringLiteral(RTE_VERSION), QStringLiteral("routenkonverter"),
                                    QStringLiteral("rte-konvert"), QStringLiteral("Lizenz: " RTE_LICENSE)})
            QVERIFY2(text->contains(part), qPrintable(part));
    }

    // Replacing the opened original is asked about as such; No (the
    // default) returns to the dialog and nothing is written.
    void replacingTheOpenedOriginalSaysSo_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("original");
        QTest::newRow("the original") << QStringLiteral("Tour1.rte") << true;
        QTest::newRow("the original through a link") << QStringLiteral("Verweis.rte") << true;
        QTest::newRow("another file") << QStringLiteral("Anders.rte") << false;
    }

    void replacingTheOpenedOriginalSaysSo()
    {
        QFETCH(QString, target);
        QFETCH(bool, original);
        const QString input = dir().filePath(QStringLiteral("Tour1.rte"));
        WriteFile(input, kRouteFile);
        WriteFile(dir().filePath(QStringLiteral("Anders.rte")), "anders");
        QVERIFY(QFile::link(input, dir().filePath(QStringLiteral("Verweis.rte"))));
        form_->OpenGivenFile(input);
        QCOMPARE(form_->OutPane().WholeText(), kConverted);

        auto question = std::make_shared<QString>();
        auto defaultNo = std::make_shared<bool>(false);
        auto backInDialog = std::make_shared<bool>(false);
        const QString path = dir().filePath(target);
        WhenModal<QFileDialog>([=](QFileDialog* dialog) {
            WhenModal<QMessageBox>([=](QMessageBox* box) {
                *question = box->text();
                *defaultNo = box->defaultButton() == box->button(QMessageBox::No);
                WhenModal<QFileDialog>([=](QFileDialog* again) {
                    *backInDialog = true;
                    again->reject();
                });
                box->button(QMessageBox::No)->click();
            });
            EnterNameInFileDialog(dialog, path);
        });
        form_->FileSaveAsItem->trigger();
        QVERIFY(*defaultNo);
        QVERIFY(*backInDialog);
        const QString expected =
            original ? QString::fromUtf8("Die Datei %1 ist die geöffnete Originaldatei.\n"
                                         "Soll sie durch die umgewandelte Fassung ersetzt werden?")
                     : QString::fromUtf8("Die Datei %1 existiert bereits.\nSoll sie ersetzt werden?");
        QCOMPARE(*question, expected.arg(path));
        QCOMPARE(ReadFile(input), kRouteFile);
    }
};

QTEST_MAIN(WindowDetailsTest)
#include "window_details_test.moc"
