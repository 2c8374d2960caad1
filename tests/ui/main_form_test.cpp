// The main window driven as a user would: menu, shortcuts, dialogs, panes.

#include "window_fixture.h"

#include "ui/batch/batch_dialog.h"
#include "ui/batch/batch_file_list.h"
#include "ui/main_form.h"
#include "ui/panes/pane_editor.h"
#include "ui/panes/scintilla_text_pane.h"
#include "ui/panes/route_splitter.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QMimeData>
#include <QUrl>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

namespace {

// A route file with awkward spots: bare "\n" line ends, an empty line, a line that starts with a
// tab, an umlaut as the single byte 0xfc and no line break at the end.
const QByteArray kRouteFile = "a1|b2|c3|d4|e5|f6|g7|h8|i9|j10|k11|l12|m13|\n"
                              "\n"
                              "\t1|2|3|\n"
                              "M\xfcnchen|2|";
// Two of the four lines remain: the empty one and the one starting with a tab are dropped.
// "München|2|" has two fields, so it gets an empty third, a "-", ten empty fields and a closing
// "-", 15 in all. The byte 0xfc passes unchanged and lines end in "\r\n".
const QByteArray kConverted = "a1|b2|c3|-|d4|e5|f6|g7|h8|i9|j10|k11|l12|m13|-|\r\n"
                              "M\xfcnchen|2||-|||||||||||-|\r\n";

} // namespace

// Dialogs run modally: a trigger or key click returns only after the dialog has closed. The answer
// is therefore arranged first, with WhenModal, AnswerFileDialog or CancelFileDialog. What an
// answer sees is kept in shared pointers captured by copy, so it stays valid whenever the answer
// runs, and is compared after the dialog is gone.
class MainFormTest : public WindowTest {
    Q_OBJECT

private Q_SLOTS:
    void namesItselfAsTheProgramDoes()
    {
        // The desktop entry, the about box and the window manager read these.
        QCOMPARE(QApplication::applicationName(), QStringLiteral("Velko4 to Velko4.2 Routenkonverter"));
        // The expected text comes from a macro set outside this file, so a new version needs no
        // change here.
        QCOMPARE(QApplication::applicationVersion(), QStringLiteral(RTE_VERSION));
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("example.routenkonverter.Routenkonverter"));
        QVERIFY(!QApplication::windowIcon().isNull());
        // An icon can be set and still hold no picture; sizes on offer show that there are images
        // behind it.
        QVERIFY(!form_->windowIcon().availableSizes().isEmpty());
    }

    // The state before any input. The pixel sizes belong to the window's starting layout, so a
    // change of its default size or margins shows up here.
    void startsEmptyWithSaveDisabled()
    {
        QCOMPARE(form_->windowTitle(), QStringLiteral("Routenkonverter Velko|4 zu Velko|4.2"));
        QCOMPARE(form_->InPane().WholeText(), QByteArray());
        QCOMPARE(form_->OutPane().WholeText(), QByteArray());
        QVERIFY(!FileSaveAsItem(*form_)->isEnabled());
        QVERIFY(form_->statusBar()->currentMessage().isEmpty());
        // The upper pane has the focus, so a user can type or paste a route at once.
        QCOMPARE(QApplication::focusWidget(), InBox(*form_));
        QCOMPARE(GroupBox1(*form_)->title(), QStringLiteral("Velko|4.0 oder 4.1 Routendatei"));
        QCOMPARE(GroupBox2(*form_)->title(), QStringLiteral("Velko|4.2 Routendatei"));
        QCOMPARE(form_->statusBar()->height(), 23);
        QCOMPARE(Splitter1(*form_)->handleWidth(), 9);
        QCOMPARE(Panel1(*form_)->height(), 225);
        QCOMPARE(Panel2(*form_)->height(), 167);

        // Ctrl+S does nothing while there is nothing to save.
        QTest::keyClick(InBox(*form_), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    // Texts are compared with their "&", so a moved mnemonic fails too. The order of the entries
    // matters as well: the highlight test below walks through it with the arrow key and takes the
    // separator by its index.
    void menuShowsGermanCaptionsAndShortcuts()
    {
        QCOMPARE(FileMenu(*form_)->title(), QStringLiteral("&Datei"));
        const QList<QAction*> entries = FileMenu(*form_)->actions();
        QCOMPARE(entries.size(), 4);
        QCOMPARE(entries[0], FileOpenItem(*form_));
        QCOMPARE(entries[1], FileSaveAsItem(*form_));
        QVERIFY(entries[2]->isSeparator());
        QCOMPARE(entries[3], FileExitItem(*form_));
        QCOMPARE(FileOpenItem(*form_)->text(), QString::fromUtf8("Ö&ffnen..."));
        QCOMPARE(FileSaveAsItem(*form_)->text(), QStringLiteral("&Speichern"));
        QCOMPARE(FileExitItem(*form_)->text(), QStringLiteral("&Beenden"));
        // NativeText gives the key names in the language of Qt's own texts, so "Strg" instead of
        // "Ctrl" also shows that Qt's German translation is loaded.
        QCOMPARE(FileOpenItem(*form_)->shortcut().toString(QKeySequence::NativeText), QStringLiteral("Strg+O"));
        QCOMPARE(FileSaveAsItem(*form_)->shortcut().toString(QKeySequence::NativeText), QStringLiteral("Strg+S"));
        QVERIFY(FileExitItem(*form_)->shortcut().isEmpty());
    }

    // Save depends on whether the lower pane holds text. Typing in the upper pane must not enable
    // it, and clearing the upper pane must not disable it.
    void saveRuleFollowsEditsOfTheLowerPaneOnly()
    {
        QTest::keyClicks(InBox(*form_), QStringLiteral("x|y|"));
        QVERIFY(!FileSaveAsItem(*form_)->isEnabled());

        OutBox(*form_)->setFocus();
        // One character is enough to enable Save, and removing it disables Save again, so the rule
        // looks at the present content and not at whether anything was ever typed.
        QTest::keyClick(OutBox(*form_), Qt::Key_A);
        QVERIFY(FileSaveAsItem(*form_)->isEnabled());
        QTest::keyClick(OutBox(*form_), Qt::Key_Backspace);
        QVERIFY(!FileSaveAsItem(*form_)->isEnabled());

        // A lone line break is one line.
        QTest::keyClick(OutBox(*form_), Qt::Key_Return);
        QCOMPARE(form_->OutPane().WholeText(), QByteArray("\r\n"));
        QVERIFY(FileSaveAsItem(*form_)->isEnabled());

        // The lower pane still holds its line break, so emptying the upper one may change neither
        // that text nor Save.
        InBox(*form_)->clear();
        QVERIFY(FileSaveAsItem(*form_)->isEnabled());
        QCOMPARE(form_->OutPane().WholeText(), QByteArray("\r\n"));
    }

    void menuHighlightShowsHintsInStatusLine()
    {
        // Alt+D is the mnemonic of "&Datei". Opened by keyboard, the menu highlights its first
        // entry at once, which is why the hint for Open is expected without an arrow key.
        QTest::keyClick(form_.get(), Qt::Key_D, Qt::AltModifier);
        QTRY_VERIFY(FileMenu(*form_)->isVisible());
        QMenu* menu = FileMenu(*form_);
        // A function rather than a value, so that each check, and each retry of the QTRY macros,
        // reads the status line anew.
        const auto status = [&] { return form_->statusBar()->currentMessage(); };

        QTRY_COMPARE(status(), QString::fromUtf8("Existierende Datei öffnen"));
        QTest::keyClick(menu, Qt::Key_Down);
        QCOMPARE(status(), QStringLiteral("Aktuelle Datei Speichern")); // shown though disabled
        QTest::keyClick(menu, Qt::Key_Down);
        QCOMPARE(status(), QStringLiteral("Diese Anwendung beenden"));

        // The mouse over the separator empties the line.
        const QRect separator = menu->actionGeometry(menu->actions().at(2));
        QTest::mouseMove(menu, separator.center());
        QTRY_VERIFY(status().isEmpty());

        // The first Escape closes the menu, the second takes the keyboard away from the menu bar,
        // so that no entry stays highlighted and the status line is empty.
        QTest::keyClick(menu, Qt::Key_Escape);
        QTest::keyClick(form_->menuBar(), Qt::Key_Escape);
        QTRY_VERIFY(!menu->isVisible());
        QVERIFY(status().isEmpty());
    }

    // Runs the whole way of a file: Open converts it into the lower pane, Save proposes a name and
    // writes the converted bytes.
    void openConvertsAndSaveWritesWithForcedExtension()
    {
        // Two dots in the name tell whether only the last extension is removed for the proposal:
        // "Tour1.alt.rte" must become "Tour1.alt", not "Tour1".
        const QString input = dir().filePath(QStringLiteral("Tour1.alt.rte"));
        QVERIFY(WriteBytes(input, kRouteFile));

        AnswerFileDialog(input);
        QTest::keyClick(InBox(*form_), Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(form_->windowTitle(), QStringLiteral("Routenkonverter Velko|4 zu Velko|4.2 Tour1.alt.rte"));
        QCOMPARE(form_->CurrentFileName(), input);
        // The upper pane shows the file as read, including the two lines that the conversion
        // drops.
        QCOMPARE(form_->InPane().LineCount(), 4);
        QCOMPARE(form_->OutPane().WholeText(), kConverted);
        // Open moves the focus to the lower pane, where the result stands.
        QCOMPARE(form_->focusWidget(), OutBox(*form_));
        QVERIFY(FileSaveAsItem(*form_)->isEnabled());
        QVERIFY(form_->statusBar()->currentMessage().isEmpty());

        // The proposal is the input's name without folder and extension.
        auto proposal = std::make_shared<QString>();
        // Typed with another extension on purpose: the file must appear as "Ziel.rte", and nothing
        // may be written under "Ziel.txt".
        const QString typed = dir().filePath(QStringLiteral("Ziel.txt"));
        WhenModal<QFileDialog>([proposal, typed](QFileDialog* dialog) {
            *proposal = FileNameEdit(dialog)->text();
            EnterNameInFileDialog(dialog, typed);
        });
        QTRY_VERIFY(form_->isActiveWindow()); // shortcuts reach the active window only
        QTest::keyClick(OutBox(*form_), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(*proposal, QStringLiteral("Tour1.alt"));
        QCOMPARE(ReadBytes(dir().filePath(QStringLiteral("Ziel.rte"))), kConverted);
        QVERIFY(!QFile::exists(typed));
    }

    // A completer popup left over from the Open dialog would take the next key press, so Ctrl+S
    // would never reach the window. The test types a path key by key and then checks that Ctrl+S
    // still brings up the save dialog.
    void typedPathLeavesNoPopupThatSwallowsShortcuts()
    {
        const QString input = dir().filePath(QStringLiteral("Tour.rte"));
        QVERIFY(WriteBytes(input, kRouteFile));
        // Typed key by key, the dialog's completer opens its popup.
        auto focused = std::make_shared<bool>(false);
        WhenModal<QFileDialog>([input, focused](QFileDialog* dialog) {
            QLineEdit* edit = FileNameEdit(dialog);
            // The focus in the name field, as when a user types: without it
            // Qt puts the name it selects in the list into the field.
            QApplication::setActiveWindow(dialog);
            // The result of the wait is stored and checked after the dialog, because a failed
            // QVERIFY in here would leave only the callback, with the dialog still open.
            edit->setFocus();
            *focused = QTest::qWaitFor([edit] { return edit->hasFocus(); });
            edit->clear();
            // Key by key and not with setText, since only typing makes the completer open its
            // popup.
            QTest::keyClicks(edit, input);
            QTest::keyClick(edit, Qt::Key_Return);
        });
        QTest::keyClick(InBox(*form_), Qt::Key_O, Qt::ControlModifier);
        QVERIFY(*focused);
        QCOMPARE(form_->OutPane().WholeText(), kConverted);
        QVERIFY(QApplication::activePopupWidget() == nullptr);

        QTRY_VERIFY(form_->isActiveWindow());
        // This answer stays pending if the shortcut is swallowed; the last line of the test looks
        // for that.
        CancelFileDialog();
        QTest::keyClick(OutBox(*form_), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(PendingAnswers().constFirst().isNull()); // the save dialog came and was answered
    }

    // Runs a cancelled Open twice, with an empty lower pane and with text in it. Save must follow
    // the content each time, and neither title nor file name may change.
    void cancelledOpenReappliesSaveRule()
    {
        CancelFileDialog();
        FileOpenItem(*form_)->trigger();
        QVERIFY(!FileSaveAsItem(*form_)->isEnabled());
        QCOMPARE(form_->windowTitle(), QStringLiteral("Routenkonverter Velko|4 zu Velko|4.2"));

        form_->OutPane().AssignText("x|\r\n");
        CancelFileDialog();
        FileOpenItem(*form_)->trigger();
        QVERIFY(FileSaveAsItem(*form_)->isEnabled());
        QVERIFY(form_->CurrentFileName().isEmpty());
    }

    // After a failed Open the window is split on purpose: title, current name and the emptied
    // upper pane belong to the file that could not be read, while the lower pane keeps its old
    // text. Save is off although that text is there, and only a new change to the lower pane turns
    // it on again.
    void failedOpenShowsErrorBoxAndKeepsLowerPane()
    {
        form_->InPane().AssignText("alt\r\n");
        form_->OutPane().AssignText("vorher\r\n");
        const QString missing = dir().filePath(QStringLiteral("fehlt.rte"));
        // Two answers are arranged for one trigger: this one confirms the file dialog, the next
        // one closes the error box that follows it.
        AnswerFileDialog(missing);
        auto message = std::make_shared<QString>();
        auto proper = std::make_shared<bool>(false);
        WhenModal<QMessageBox>([=](QMessageBox* box) {
            *proper = box->icon() == QMessageBox::Critical
                      && box->windowTitle() == QStringLiteral("Velko4 to Velko4.2 Routenkonverter");
            *message = box->text();
            box->button(QMessageBox::Ok)->click();
        });
        FileOpenItem(*form_)->trigger();

        QVERIFY(*proper);
        QCOMPARE(*message, QString::fromUtf8("Datei %1 kann nicht geöffnet werden.").arg(missing));
        QVERIFY(!FileSaveAsItem(*form_)->isEnabled());
        QCOMPARE(form_->windowTitle(), QStringLiteral("Routenkonverter Velko|4 zu Velko|4.2 fehlt.rte"));
        // The failed file stays the current one, which is why Save proposes "fehlt" further down.
        QCOMPARE(form_->CurrentFileName(), missing);
        QCOMPARE(form_->InPane().WholeText(), QByteArray());
        QCOMPARE(form_->OutPane().WholeText(), QByteArray("vorher\r\n"));

        // A later Save, once the lower pane changed, proposes the file that failed to load.
        OutBox(*form_)->setFocus();
        // A change by hand in the lower pane makes Save available again.
        QTest::keyClick(OutBox(*form_), Qt::Key_X);
        QVERIFY(FileSaveAsItem(*form_)->isEnabled());
        auto proposal = std::make_shared<QString>();
        WhenModal<QFileDialog>([proposal](QFileDialog* dialog) {
            *proposal = FileNameEdit(dialog)->text();
            dialog->reject();
        });
        FileSaveAsItem(*form_)->trigger();
        QCOMPARE(*proposal, QStringLiteral("fehlt"));
    }

    // A read-only target makes the save fail after the user has agreed to overwrite it. The old
    // bytes must survive, and Save must stay enabled so that another name can be tried.
    void failedSaveShowsErrorBoxAndKeepsTarget()
    {
        form_->OutPane().AssignText("neu\r\n");
        const QString target = dir().filePath(QStringLiteral("gesperrt.rte"));
        QVERIFY(WriteBytes(target, "alt"));
        QFile::setPermissions(target, QFileDevice::ReadOwner);

        auto message = std::make_shared<QString>();
        WhenModal<QFileDialog>([=](QFileDialog* dialog) {
            // Three dialogs are nested: the question comes up while the file dialog is still open,
            // and the error follows the answer to it. Each answer is arranged from within the one
            // before, ahead of the call that brings the next dialog up, because
            // EnterNameInFileDialog may not return until the question is closed.
            WhenModal<QMessageBox>([=](QMessageBox* question) {
                WhenModal<QMessageBox>([=](QMessageBox* error) {
                    *message = error->text();
                    error->button(QMessageBox::Ok)->click();
                });
                question->button(QMessageBox::Yes)->click();
            });
            EnterNameInFileDialog(dialog, target);
        });
        FileSaveAsItem(*form_)->trigger();
        QCOMPARE(*message, QString::fromUtf8("Datei %1 kann nicht erstellt werden.").arg(target));
        QCOMPARE(ReadBytes(target), QByteArray("alt"));
        QVERIFY(FileSaveAsItem(*form_)->isEnabled());
    }

    // Runs Open, Open again and then Save, because the second Open must remember what the first
    // one confirmed.
    void dialogsCarryTheirTitlesFiltersAndMemory()
    {
        auto labels = std::make_shared<QStringList>();
        const QString input = dir().filePath(QStringLiteral("liste.txt"));
        QVERIFY(WriteBytes(input, "x|\r\n"));
        auto buttons = std::make_shared<QStringList>();
        auto titleAndSuffix = std::make_shared<QStringList>();
        WhenModal<QFileDialog>([=](QFileDialog* dialog) {
            *titleAndSuffix = {dialog->windowTitle(), dialog->defaultSuffix()};
            for (const QAbstractButton* button : dialog->findChild<QDialogButtonBox*>()->buttons())
                buttons->append(button->text());
            auto* filters = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            for (int i = 0; i < filters->count(); ++i)
                labels->append(filters->itemText(i));
            // Index 1 is "Textdatei(*.txt)", not the preselected entry 0, so a remembered filter
            // can be told from the default.
            filters->setCurrentIndex(1);
            EnterNameInFileDialog(dialog, input);
        });
        FileOpenItem(*form_)->trigger();
        QCOMPARE(*titleAndSuffix, (QStringList{QString::fromUtf8("Velko4 Routendatei öffnen"), QStringLiteral("rte")}));
        QCOMPARE(*labels, (QStringList{QStringLiteral("Velko4 Routendatei(*rte)"), QStringLiteral("Textdatei(*.txt)"),
                                       QStringLiteral("Alle Dateien(*.*)")}));
        QCOMPARE(*buttons, (QStringList{QString::fromUtf8("&Öffnen"), QStringLiteral("Abbrechen")}));

        // The second Open starts on the file and filter confirmed in the first.
        auto name = std::make_shared<QString>();
        auto filter = std::make_shared<QString>();
        WhenModal<QFileDialog>([=](QFileDialog* dialog) {
            *name = FileNameEdit(dialog)->text();
            *filter = dialog->selectedNameFilter();
            dialog->reject();
        });
        FileOpenItem(*form_)->trigger();
        QCOMPARE(*name, QStringLiteral("liste.txt"));
        QVERIFY(filter->startsWith(QStringLiteral("Textdatei")));

        // Writes over the values of the Open dialog, which were compared above. Save can run at
        // all because the converted "liste.txt" fills the lower pane.
        WhenModal<QFileDialog>([=](QFileDialog* dialog) {
            *titleAndSuffix = {dialog->windowTitle(), dialog->defaultSuffix()};
            dialog->reject();
        });
        FileSaveAsItem(*form_)->trigger();
        QCOMPARE(*titleAndSuffix, (QStringList{QStringLiteral("Velko|4.2 Routendatei speichern !"), QStringLiteral("rte")}));
    }

    // A file named on the command line is opened as a confirmed Open would,
    // also by a relative name; a failure shows the error box; the open
    // dialog then starts on that file.
    void givenFileOpensAsConfirmedOpenDoes_data()
    {
        // "%1" stands for the test's folder, which the test itself fills in.
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("exists");
        QTest::newRow("full path") << QStringLiteral("%1/Tour1.rte") << true;
        QTest::newRow("relative") << QStringLiteral("Tour1.rte") << true;
        QTest::newRow("missing") << QStringLiteral("%1/fehlt.rte") << false;
    }

    // Opens a file by name without the Open dialog and expects the same state as after a confirmed
    // one, for a file that exists and for one that does not.
    void givenFileOpensAsConfirmedOpenDoes()
    {
        QFETCH(QString, name);
        QFETCH(bool, exists);
        // replace() leaves a name without "%1", such as the relative "Tour1.rte", as it is.
        name.replace(QStringLiteral("%1"), dir().path());
        // The full path expected in each row: a relative name must end up as the same absolute
        // path.
        const QString path = dir().filePath(QFileInfo(name).fileName());
        if (exists)
            QVERIFY(WriteBytes(path, kRouteFile));
        form_->OutPane().AssignText("vorher\r\n");
        auto message = std::make_shared<QString>();
        if (!exists)
            WhenModal<QMessageBox>([=](QMessageBox* box) {
                *message = box->text();
                box->button(QMessageBox::Ok)->click();
            });

        const QString before = QDir::currentPath();
        // The working directory is the test's folder during this one call, so that "Tour1.rte" can
        // be found. It is set back before the first check, since a failing check returns at once
        // and would leave it changed for the tests that follow.
        QDir::setCurrent(dir().path());
        form_->OpenGivenFile(rte::NativeFileName::FromText(name));
        QDir::setCurrent(before);

        QCOMPARE(form_->CurrentFileName(), path);
        QCOMPARE(form_->windowTitle(),
                 QStringLiteral("Routenkonverter Velko|4 zu Velko|4.2 ") + QFileInfo(path).fileName());
        if (exists) {
            QCOMPARE(form_->OutPane().WholeText(), kConverted);
            QCOMPARE(form_->focusWidget(), OutBox(*form_));
            QVERIFY(FileSaveAsItem(*form_)->isEnabled());
        } else {
            QCOMPARE(*message, QString::fromUtf8("Datei %1 kann nicht geöffnet werden.").arg(path));
            QCOMPARE(form_->OutPane().WholeText(), QByteArray("vorher\r\n"));
            QVERIFY(!FileSaveAsItem(*form_)->isEnabled());
        }

        auto proposal = std::make_shared<QString>();
        auto folder = std::make_shared<QString>();
        // Even the missing file is offered by the next Open dialog, with its name in the field and
        // its folder shown.
        WhenModal<QFileDialog>([=](QFileDialog* dialog) {
            *proposal = FileNameEdit(dialog)->text();
            *folder = dialog->directory().absolutePath();
            dialog->reject();
        });
        FileOpenItem(*form_)->trigger();
        QCOMPARE(*proposal, QFileInfo(path).fileName());
        QCOMPARE(*folder, QFileInfo(path).absolutePath());
    }

    // Local files dropped on a pane or the window: one is opened; several, or
    // a folder, go to the dialog that converts many; dragged text still goes
    // into the pane.
    void droppedFilesOpenOneOrGoToBatch_data()
    {
        // "names" are relative to the test's folder, and one ending in "/" is a folder. Where
        // "names" is empty, "text" is dragged instead. "opens" and "listed" exclude each other,
        // and the text row has neither.
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("onWindow");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QStringList>("listed"); // in the batch dialog; empty: no dialog
        const QStringList both{QStringLiteral("Tour1.rte"), QStringLiteral("Tour2.rte")};
        QTest::newRow("one file on the upper pane") << QStringList{QStringLiteral("Tour1.rte")} << QString() << false
                                                    << true << QStringList();
        QTest::newRow("one file on the window") << QStringList{QStringLiteral("Tour1.rte")} << QString() << true
                                                << true << QStringList();
        QTest::newRow("two files") << both << QString() << false << false << both;
        QTest::newRow("a folder") << QStringList{QStringLiteral("Alt/")} << QString() << true << false
                                  << QStringList{QStringLiteral("Alt/Tour3.rte"), QStringLiteral("Alt/Tour4.rte")};
        QTest::newRow("text") << QStringList() << QStringLiteral("x|y|") << false << false << QStringList();
    }

    void droppedFilesOpenOneOrGoToBatch()
    {
        QFETCH(QStringList, names);
        QFETCH(QString, text);
        QFETCH(bool, onWindow);
        QFETCH(bool, opens);
        QFETCH(QStringList, listed);
        QVERIFY(QDir(dir().path()).mkdir(QStringLiteral("Alt")));
        // Tour4 is written before Tour3, while the table expects Tour3 first, so the list has to
        // be sorted and not just happen to follow the order of creation.
        for (const QString& name : {QStringLiteral("Alt/Tour4.rte"), QStringLiteral("Alt/Tour3.rte")})
            QVERIFY(WriteBytes(dir().filePath(name), kRouteFile));
        QList<QUrl> urls;
        for (const QString& name : names) {
            if (!name.endsWith(u'/'))
                QVERIFY(WriteBytes(dir().filePath(name), kRouteFile));
            urls.append(QUrl::fromLocalFile(dir().filePath(name)));
        }
        // Holds either files or text, never both, so each row tests one kind of drop.
        QMimeData data;
        if (!urls.isEmpty())
            data.setUrls(urls);
        else
            data.setText(text);
        auto box = std::make_shared<QString>();
        // No message is expected in any row. If one comes it is closed, so the test does not hang,
        // and its text makes the check near the end fail.
        WhenModal<QMessageBox>([=](QMessageBox* shown) {
            *box = shown->text();
            shown->button(QMessageBox::Ok)->click();
        });

        // In a scroll area the viewport is the widget that receives drag and drop, so the drop
        // goes there and not to the pane around it.
        QWidget* target = onWindow ? static_cast<QWidget*>(GroupBox1(*form_)) : InBox(*form_)->viewport();
        DropOn(target, data);

        // The dropped files are handed on in a call queued behind the drop.
        QCoreApplication::sendPostedEvents();
        if (opens) {
            QTRY_COMPARE(form_->CurrentFileName(), dir().filePath(names.constFirst()));
            QCOMPARE(form_->OutPane().WholeText(), kConverted);
            QCOMPARE(form_->windowTitle(), QStringLiteral("Routenkonverter Velko|4 zu Velko|4.2 Tour1.rte"));
        } else {
            // Neither several files, a folder nor text may open a file or start a conversion in
            // this window.
            QVERIFY(form_->CurrentFileName().isEmpty());
            QCOMPARE(form_->windowTitle(), QStringLiteral("Routenkonverter Velko|4 zu Velko|4.2"));
            QCOMPARE(form_->OutPane().WholeText(), QByteArray());
        }
        auto* batch = form_->findChild<rte::BatchDialog*>();
        if (listed.isEmpty()) {
            // The dialog may exist without being shown, and both cases count as no dialog.
            QVERIFY(!batch || !batch->isVisible());
        } else {
            QVERIFY(batch && batch->isVisible());
            QStringList expected;
            for (const QString& name : listed)
                expected << dir().filePath(name);
            QStringList shown;
            // Compares full paths in order, so a missing, extra or misplaced file fails.
            for (const rte::NativeFileName& file : Files(*batch)->Files())
                shown << file.shown;
            QCOMPARE(shown, expected);
        }
        QVERIFY(box->isEmpty());
        // Searched for within the pane, because the place where dropped text lands does not matter
        // here.
        if (!text.isEmpty())
            QVERIFY(form_->InPane().WholeText().contains(text.toLatin1()));
    }

    // A name that is no UTF-8 ("Tour\xe4.rte" from Windows-1252), dropped
    // from a file manager as "file:///.../Tour%E4.rte", opens byte for byte.
    void droppedFileWithByteNameOpens()
    {
        // The byte 0xe4 followed by "." is not valid UTF-8, so this name cannot be built as an
        // ordinary QString and is put together from bytes.
        const QByteArray path = QFile::encodeName(dir().path()) + "/Tour\xe4.rte";
        // Created with the system call because it takes the bytes of the name as they are. O_EXCL
        // makes it fail if the file already exists.
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        QVERIFY(fd >= 0);
        QCOMPARE(::write(fd, kRouteFile.constData(), size_t(kRouteFile.size())), ssize_t(kRouteFile.size()));
        ::close(fd);
        QMimeData data;
        data.setUrls({QUrl::fromEncoded("file://" + path.toPercentEncoding("/"))});
        auto error = std::make_shared<QString>();
        WhenModal<QMessageBox>([=](QMessageBox* box) {
            *error = box->text();
            box->button(QMessageBox::Ok)->click();
        });
        DropOn(InBox(*form_)->viewport(), data);

        QTRY_VERIFY(!form_->CurrentFileName().isEmpty());
        QCOMPARE(*error, QString());
        QCOMPARE(form_->OutPane().WholeText(), kConverted);
        // The name is shown with the bad byte written out as the four characters \xe4; the double
        // backslash here stands for one.
        QCOMPARE(form_->CurrentFileName(), dir().path() + QStringLiteral("/Tour\\xe4.rte"));
        QCOMPARE(form_->windowTitle(), QStringLiteral("Routenkonverter Velko|4 zu Velko|4.2 Tour\\xe4.rte"));
    }

    // Text in the lower pane that was never saved must not hold up Exit: the window closes at once
    // and no dialog is left open.
    void exitClosesWithoutQuestion()
    {
        form_->OutPane().AssignText("ungespeichert\r\n");
        FileExitItem(*form_)->trigger();
        QVERIFY(!form_->isVisible());
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }
};

QTEST_MAIN(MainFormTest)
#include "main_form_test.moc"
