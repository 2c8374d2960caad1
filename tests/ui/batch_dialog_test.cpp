// "Mehrere Dateien umwandeln" driven as a user would: the menu entry, the
// real file and folder dialogs, drops on the list, a run over real files
// with every kind of outcome, cancelling, opening a row and copying the log.

#include "window_fixture.h"

#include "support/child_process.h"
#include "support/mounted_folder.h"

#include "ui/batch/batch_dialog.h"
#include "ui/batch/batch_file_list.h"
#include "ui/main_form.h"
#include "ui/panes/pane_editor.h"
#include "ui/panes/report_section.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QProgressBar>
#include <QStorageInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTreeView>
#include <QUrl>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using rte::BatchDialog;

namespace {

const QByteArray kRoute = "a1|b2|c3|d4|e5|f6|g7|h8|i9|j10|k11|l12|m13|\r\n"
                          "n1|o2|p3|q4|r5|s6|t7|u8|v9|w10|x11|y12|z13|\r\n";
const QByteArray kConverted = "a1|b2|c3|-|d4|e5|f6|g7|h8|i9|j10|k11|l12|m13|-|\r\n"
                              "n1|o2|p3|-|q4|r5|s6|t7|u8|v9|w10|x11|y12|z13|-|\r\n";
const QByteArray kShortLine = "a|b|c\n";
const QByteArray kAlready = "a1|b2|c3|-|d4|e5|f6|g7|h8|i9|j10|k11|l12|m13|-|\r\n";

} // namespace

class BatchDialogTest : public WindowTest {
    Q_OBJECT

private:
    // The dialog as Ctrl+Shift+O in the window opens it.
    BatchDialog* OpenDialog()
    {
        QTest::keyClick(form_.get(), Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
        auto* dialog = form_->findChild<BatchDialog*>();
        if (dialog && !QTest::qWaitForWindowExposed(dialog))
            return nullptr;
        return dialog;
    }

    // Route files in the folder "Alt" of the test's folder.
    QString Input(const QString& name) { return dir().filePath(QStringLiteral("Alt/") + name); }
    QString Output(const QString& name) { return dir().filePath(QStringLiteral("Velko 4.2/") + name); }

    void WriteInputs(const QStringList& names, const QByteArray& bytes)
    {
        QDir(dir().path()).mkpath(QStringLiteral("Alt"));
        for (const QString& name : names)
            QVERIFY(WriteBytes(Input(name), bytes));
    }

    // "Tour0000.rte" … for a run long enough to act on while it goes on.
    // Holds a run as it starts to read Tour1500.rte (the fault shim; reading
    // starts with asking where the descriptor stands) until the guard goes:
    // a cancel then comes in the middle of the run, however fast it is.
    auto HoldAtTour1500()
    {
        const QString resume = dir().filePath(QStringLiteral("weiter"));
        qputenv("RTE_PAUSE_CALLS", "lseek");
        qputenv("RTE_PAUSE_PATH", "Alt/Tour1500.rte");
        qputenv("RTE_PAUSE_FILE", QFile::encodeName(resume));
        return qScopeGuard([resume] {
            for (const char* name : {"RTE_PAUSE_CALLS", "RTE_PAUSE_PATH", "RTE_PAUSE_FILE"})
                qunsetenv(name);
            static_cast<void>(WriteBytes(resume, {}));
        });
    }

    bool Held() { return QTest::qWaitFor([this] { return QFile::exists(dir().filePath(QStringLiteral("weiter.waiting"))); }, 60000); }
    bool LetGo() { return WriteBytes(dir().filePath(QStringLiteral("weiter")), {}); }

    static QStringList ManyNames(int count)
    {
        QStringList names;
        for (int i = 0; i < count; ++i)
            names << QStringLiteral("Tour%1.rte").arg(i, 4, 10, QLatin1Char('0'));
        return names;
    }

    static QList<rte::NativeFileName> Names(const QStringList& names)
    {
        QList<rte::NativeFileName> converted;
        for (const QString& name : names)
            converted << rte::NativeFileName::FromText(name);
        return converted;
    }

    // The files of the list as they are shown.
    static QStringList Listed(BatchDialog* dialog)
    {
        QStringList names;
        for (const rte::NativeFileName& file : Files(*dialog)->Files())
            names << file.shown;
        return names;
    }

    static QStringList Outcomes(BatchDialog* dialog)
    {
        QStringList texts;
        for (int row = 0; row < Files(*dialog)->rowCount(); ++row)
            texts << Files(*dialog)->OutcomeAt(row).text;
        return texts;
    }

    static bool RunAndWait(BatchDialog* dialog)
    {
        ConvertButton(*dialog)->click();
        return QTest::qWaitFor([dialog] { return !dialog->Running(); }, 60000);
    }

private Q_SLOTS:
    void shortcutOpensDialogWithItsControls()
    {
        BatchDialog* dialog = OpenDialog();
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Mehrere Dateien umwandeln"));
        QCOMPARE(AddFilesButton(*dialog)->text(), QString::fromUtf8("Dateien &hinzufügen…"));
        QCOMPARE(AddFolderButton(*dialog)->text(), QString::fromUtf8("&Ordner hinzufügen…"));
        QCOMPARE(RemoveButton(*dialog)->text(), QStringLiteral("&Entfernen"));
        QCOMPARE(ReplaceBox(*dialog)->text(), QStringLiteral("Vorhandene Dateien e&rsetzen"));
        QVERIFY(!ReplaceBox(*dialog)->isChecked());
        QCOMPARE(ConvertButton(*dialog)->text(), QStringLiteral("&Umwandeln"));
        QCOMPARE(CancelButton(*dialog)->text(), QStringLiteral("Abbrechen"));
        QCOMPARE(CopyLogButton(*dialog)->text(), QStringLiteral("&Protokoll kopieren"));
        // Nothing to convert yet; Alt+Z reaches the target folder.
        QVERIFY(!ConvertButton(*dialog)->isEnabled());
        QVERIFY(!CancelButton(*dialog)->isEnabled());
        QTest::keyClick(dialog, Qt::Key_Z, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), TargetEdit(*dialog));
    }

    // Alt+H: Qt's file dialog titled for the task, several names at once;
    // the target is proposed beside the folder of the first file.
    void addFilesTakesSeveralAndProposesTarget()
    {
        WriteInputs({QStringLiteral("Tour1.rte"), QStringLiteral("Tour2.rte"), QStringLiteral("Tour3.rte")}, kRoute);
        BatchDialog* dialog = OpenDialog();
        QVERIFY(dialog);
        auto title = std::make_shared<QString>();
        auto filters = std::make_shared<QStringList>();
        WhenModal<QFileDialog>([=, this](QFileDialog* files) {
            *title = files->windowTitle();
            *filters = files->nameFilters();
            files->setDirectory(Input(QString()));
            EnterNameInFileDialog(files, QStringLiteral("\"Tour2.rte\" \"Tour1.rte\""));
        });
        // An access key clicks its button a moment later, as Qt shows the click.
        QTest::keyClick(dialog, Qt::Key_H, Qt::AltModifier);
        QTRY_COMPARE(*title, QStringLiteral("Routendateien hinzufügen"));
        QCOMPARE(filters->value(0), QStringLiteral("Velko4 Routendatei(*rte) (*.rte)"));
        QCOMPARE(Listed(dialog),
                 (QStringList{Input(QStringLiteral("Tour2.rte")), Input(QStringLiteral("Tour1.rte"))}));
        QCOMPARE(TargetEdit(*dialog)->text(), dir().filePath(QStringLiteral("Velko 4.2")));
        QVERIFY(ConvertButton(*dialog)->isEnabled());

        // A file listed already is not listed twice.
        AnswerFileDialog(QStringLiteral("\"Tour1.rte\" \"Tour3.rte\""));
        AddFilesButton(*dialog)->click();
        QCOMPARE(Files(*dialog)->rowCount(), 3);
        QVERIFY(!QFileInfo::exists(dir().filePath(QStringLiteral("Velko 4.2")))); // made only by a run
    }

    // Routes in the top folder of a file system (a memory card): the
    // proposal stays on it instead of going beside it.
    void targetStaysOnTheVolumeOfTopFolder()
    {
        const QString top = QStringLiteral("/dev/shm");
        if (QStorageInfo(top).rootPath() != top)
            QSKIP("needs /dev/shm as a file system of its own");
        const QString input = top + QStringLiteral("/batch_dialog_test_%1.rte").arg(QCoreApplication::applicationPid());
        QVERIFY(WriteBytes(input, kRoute));
        BatchDialog* dialog = OpenDialog();
        QVERIFY(dialog);
        dialog->ShowWith(Names({input}));
        QFile::remove(input);
        QCOMPARE(TargetEdit(*dialog)->text(), QStringLiteral("/dev/shm/Velko 4.2"));
    }

    // A folder adds its route files, in any case of ".rte", sorted; not
    // other files, not those of sub-folders.
    void addFolderTakesItsRouteFiles()
    {
        WriteInputs({QStringLiteral("b.rte"), QStringLiteral("A.RTE"), QStringLiteral("notiz.txt")}, kRoute);
        QDir(dir().path()).mkpath(QStringLiteral("Alt/Unter"));
        QVERIFY(WriteBytes(Input(QStringLiteral("Unter/c.rte")), kRoute));
        BatchDialog* dialog = OpenDialog();
        QVERIFY(dialog);
        auto title = std::make_shared<QString>();
        WhenModal<QFileDialog>([=, this](QFileDialog* folders) {
            *title = folders->windowTitle();
            EnterNameInFileDialog(folders, Input(QString()));
        });
        QTest::keyClick(dialog, Qt::Key_O, Qt::AltModifier);
        QTRY_COMPARE(*title, QString::fromUtf8("Ordner mit Routendateien hinzufügen"));
        QCOMPARE(Listed(dialog), (QStringList{Input(QStringLiteral("A.RTE")), Input(QStringLiteral("b.rte"))}));
        const QModelIndex first = Files(*dialog)->index(0, rte::BatchFileList::kFile);
        QCOMPARE(first.data().toString(), QStringLiteral("A.RTE"));
        QCOMPARE(first.data(Qt::ToolTipRole).toString(), Input(QStringLiteral("A.RTE")));
    }

    // A folder (dropped, named at start, added) lists every entry ending in
    // ".rte" in any case, also those that cannot be opened: they fail in the
    // run with their reason instead of being left out unseen.
    void folderListsEntriesThatCannotBeOpened()
    {
        WriteInputs({QStringLiteral("b.rte"), QStringLiteral("DONAU.RTE"), QStringLiteral("notiz.txt")}, kRoute);
        QCOMPARE(::symlink("nirgends.rte", QFile::encodeName(Input(QStringLiteral("kaputt.rte"))).constData()), 0);
        QCOMPARE(::mkfifo(QFile::encodeName(Input(QStringLiteral("rohr.rte"))).constData(), 0644), 0);
        BatchDialog* dialog = OpenDialog();
        QVERIFY(dialog);
        dialog->ShowWith(Names({Input(QString())}));
        QCOMPARE(Listed(dialog), (QStringList{Input(QStringLiteral("b.rte")), Input(QStringLiteral("DONAU.RTE")),
                                              Input(QStringLiteral("kaputt.rte")), Input(QStringLiteral("rohr.rte"))}));
        QVERIFY(RunAndWait(dialog));
        const QString cannotOpen = QString::fromUtf8("Fehler: Datei %1 kann nicht geöffnet werden: %2");
        QCOMPARE(Outcomes(dialog),
                 (QStringList{QStringLiteral("Umgewandelt: 2 Punkte"), QStringLiteral("Umgewandelt: 2 Punkte"),
                              cannotOpen.arg(QStringLiteral("kaputt.rte"),
                                             QStringLiteral("Datei oder Ordner nicht vorhanden")),
                              cannotOpen.arg(QStringLiteral("rohr.rte"), QStringLiteral("Ist eine benannte Pipe"))}));
        // The row names the file, its tool tip the whole path.
        QCOMPARE(Files(*dialog)->index(3, rte::BatchFileList::kOutcome).data(Qt::ToolTipRole).toString(),
                 cannotOpen.arg(Input(QStringLiteral("rohr.rte")), QStringLiteral("Ist eine benannte Pipe")));
        QCOMPARE(Summary(*dialog)->text(), QStringLiteral("2 Dateien umgewandelt, 2 Fehler"));
    }

    // "Durchsuchen…" starts on the nearest folder of the target that exists
    // and puts the chosen folder into the field.
    void chooseTargetInFolderDialog()
    {
        WriteInputs({QStringLiteral("a.rte")}, kRoute);
        QDir(dir().path()).mkpath(QStringLiteral("Ziel"));
        BatchDialog* dialog = OpenDialog();
        QVERIFY(dialog);
        dialog->ShowWith(Names({Input(QStringLiteral("a.rte"))}));
        auto title = std::make_shared<QString>();
        auto start = std::make_shared<QString>();
        WhenModal<QFileDialog>([=, this](QFileDialog* folders) {
            *title = folders->windowTitle();
            *start = folders->directory().absolutePath();
            EnterNameInFileDialog(folders, dir().filePath(QStringLiteral("Ziel")));
        });
        QTest::keyClick(dialog, Qt::Key_D, Qt::AltModifier);
        QTRY_COMPARE(*title, QString::fromUtf8("Zielordner wählen"));
        QCOMPARE(*start, dir().path()); // "Velko 4.2" does not exist yet
        QCOMPARE(TargetEdit(*dialog)->text(), dir().filePath(QStringLiteral("Ziel")));
    }

    // "Durchsuchen…" takes a folder that does not exist yet: it opens with
    // the missing part of the proposal in the name field, Enter takes it,
    // and so does a typed folder further down; the run makes them.
    void chooseTargetTakesAFolderNotMadeYet()
    {
        WriteInputs({QStringLiteral("a.rte")}, kRoute);
        BatchDialog* dialog = OpenDialog();
        QVERIFY(dialog);
        dialog->ShowWith(Names({Input(QStringLiteral("a.rte"))}));
        auto proposed = std::make_shared<QString>();
        auto acceptOffered = std::make_shared<bool>(false);
        WhenModal<QFileDialog>([=](QFileDialog* folders) {
            *proposed = FileNameEdit(folders)->text();
            // "Auswählen" says what Return does.
            QPushButton* accept = folders->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))
                                      ->button(QDialogButtonBox::Open);
            *acceptOffered = QTest::qWaitFor([accept] { return accept->isEnabled(); }, 2000);
            EnterNameInFileDialog(folders, *proposed);
        });
        ChooseTargetButton(*dialog)->click();
        QCOMPARE(*proposed, QStringLiteral("Velko 4.2"));
        QVERIFY(*acceptOffered);
        QCOMPARE(TargetEdit(*dialog)->text(), dir().filePath(QStringLiteral("Velko 4.2")));

        AnswerFileDialog(QStringLiteral("Neu/Routen 4.2"));
        ChooseTargetButton(*dialog)->click();
        QCOMPARE(TargetEdit(*dialog)->text(), dir().filePath(QStringLiteral("Neu/Routen 4.2")));
        QVERIFY(!QFileInfo::exists(dir().filePath(QStringLiteral("Neu"))));
        QVERIFY(RunAndWait(dialog));
        QCOMPARE(ReadBytes(dir().filePath(QStringLiteral("Neu/Routen 4.2/a.rte"))), kConverted);
    }

    // Both folder dialogs show what the file dialogs show: German dates with
    // four-digit years and the usual places; adding a folder still wants
    // one that exists.
    void folderDialogsLookLikeTheFileDialogs()
    {
        WriteInputs({QStringLiteral("a.rte")}, kRoute);
        QVERIFY(QDir(dir().path()).mkpath(QStringLiteral("Alt/Etappen")));
        BatchDialog* dialog = OpenDialog();
        QVERIFY(dialog);
        dialog->ShowWith(Names({Input(QStringLiteral("a.rte"))}));
        for (QPushButton* button : {AddFolderButton(*dialog), ChooseTargetButton(*dialog)}) {
            auto date = std::make_shared<QString>();
            auto places = std::make_shared<QList<QUrl>>();
            auto detailed = std::make_shared<bool>(false);
            WhenModal<QFileDialog>([=, this](QFileDialog* folders) {
                folders->setDirectory(Input(QString()));
                *places = folders->sidebarUrls();
                *detailed = folders->viewMode() == QFileDialog::Detail;
                auto* view = folders->findChild<QTreeView*>();
                if (view && QTest::qWaitFor([view] { return view->model()->rowCount(view->rootIndex()) == 1; }))
                    *date = view->model()->index(0, 3, view->rootIndex()).data().toString();
                folders->reject();
            });
            button->click();
            QVERIFY(*detailed);
            QVERIFY2(QRegularExpression(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d$")).match(*date).hasMatch(),
                     qPrintable(*date));
            QVERIFY(places->contains(QUrl::fromLocalFile(QDir::homePath())));
            QVERIFY(places->contains(QUrl(QStringLiteral("file:"))));
        }

        // Qt refuses it in a message box over the dialog.
        auto refused = std::make_shared<bool>(false);
        WhenModal<QFileDialog>([=, this](QFileDialog* folders) {
            WhenModal<QMessageBox>([=](QMessageBox* box) {
                *refused = folders->isVisible();
                box->accept();
                folders->reject();
            });
            EnterNameInFileDialog(folders, dir().filePath(QStringLiteral("Gibt es nicht")));
        });
        AddFolderButton(*dialog)->click();
        QVERIFY(*refused);
        QCOMPARE(Files(*dialog)->rowCount(), 1);
    }

    // A name that is no UTF-8 (Windows-1252 from an old memory card) is
    // listed from its folder, shown with its odd byte, and converted under
    // the same bytes; Qt's own folder listing would leave it out.
    void folderNameInWindows1252IsConverted()
    {
        WriteInputs({QStringLiteral("a.rte")}, kRoute);
        const QByteArray folder = QFile::encodeName(Input(QString()));
        const QByteArray name = "M\xfcnchen.rte";
        {
            std::FILE* file = std::fopen((folder + name).constData(), "wb");
            QVERIFY(file);
            std::fwrite(kRoute.constData(), 1, std::size_t(kRoute.size()), file);
            std::fclose(file);
        }
        BatchDialog* dialog = OpenDialog();
        QVERIFY(dialog);
        dialog->ShowWith(Names({Input(QString())}));
        QCOMPARE(Listed(dialog),
                 (QStringList{Input(QStringLiteral("a.rte")), Input(QStringLiteral("M\\xfcnchen.rte"))}));
        QCOMPARE(Files(*dialog)->index(1, rte::BatchFileList::kFile).data().toString(),
                 QStringLiteral("M\\xfcnchen.rte"));
        QVERIFY(RunAndWait(dialog));
        QCOMPARE(Outcomes(dialog),
                 (QStringList{QStringLiteral("Umgewandelt: 2 Punkte"), QStringLiteral("Umgewandelt: 2 Punkte")}));
        QByteArray written(4096, '\0');
        std::FILE* file = std::fopen((QFile::encodeName(dir().path()) + "/Velko 4.2/" + name).constData(), "rb");
        QVERIFY(file);
        written.resize(qsizetype(std::fread(written.data(), 1, std::size_t(written.size()), file)));
        std::fclose(file);
        QCOMPARE(written, kConverted);
    }

    // The target proposed inside a folder whose name is Windows-1252 reads
    // as text, never as escapes a user would edit into a new name; left as
    // it is, the run writes into that very folder.
    void targetInWindows1252FolderIsProposedAsText()
    {
        const QByteArray card = QFile::encodeName(dir().path()) + "/Stra\xdf" "e";
        QVERIFY(::mkdir(card.constData(), 0700) == 0);
        // QTemporaryDir cannot remove what Qt cannot name.
        const auto removeCard = qScopeGuard([&] { std::filesystem::remove_all(card.toStdString()); });
        QVERIFY(::mkdir((card + "/Alt").constData(), 0700) == 0);
        const QByteArray input = card + "/Alt/a.rte";
        {
            std::FILE* file = std::fopen(input.constData(), "wb");
            QVERIFY(file);
            std::fwrite(kRoute.constData(), 1, std::size_t(kRoute.size()), file);
            std::fclose(file);
        }
        BatchDialog* dialog = OpenDialog();
        QVERIFY(dialog);
        dialog->ShowWith({rte::NativeFileName::FromBytes(input)});
        QCOMPARE(TargetEdit(*dialog)->text(), dir().filePath(QStringLiteral("Straße/Velko 4.2")));
        QVERIFY(RunAndWait(dialog));
        QCOMPARE(Outcomes(dialog), QStringList{QStringLiteral("Umgewandelt: 2 Punkte")});
        struct stat written {};
        QCOMPARE(::stat((card + "/Velko 4.2/a.rte").constData(), &written), 0);
        QCOMPARE(qint64(written.st_size), qint64(kConverted.size()));
    }

    // Files and folders dropped on the list are added; Delete and
    // "Entfernen" take rows off, and the proposal follows the first file
    // until the user writes a target of their own.
    void dropAndRemove()
    {
        WriteInputs({QStringLiteral("a.rte"), QStringLiteral("b.rte")}, kRoute);
        QDir(dir().path()).mkpath(QStringLiteral("Neu/Routen"));
        QVERIFY(WriteBytes(dir().filePath(QStringLiteral("Neu/Routen/c.rte")), kRoute));
        BatchDialog* dialog = OpenDialog();
        QVERIFY(dialog);
        DropUrls(FileList(*dialog)->viewport(), {QUrl::fromLocalFile(dir().filePath(QStringLiteral("Neu/Routen"))),
                                            QUrl::fromLocalFile(Input(QStringLiteral("b.rte")))});
        QTRY_COMPARE(Files(*dialog)->rowCount(), 2);
        QCOMPARE(TargetEdit(*dialog)->text(), dir().filePath(QStringLiteral("Neu/Velko 4.2")));
        DropUrls(FileList(*dialog)->viewport(), {QUrl::fromLocalFile(Input(QStringLiteral("a.rte")))});
        QTRY_COMPARE(Files(*dialog)->rowCount(), 3);

        FileList(*dialog)->setFocus();
        FileList(*dialog)->setCurrentIndex(Files(*dialog)->index(0, 0));
        QTest::keyClick(FileList(*dialog), Qt::Key_Delete);
        QCOMPARE(Listed(dialog), (QStringList{Input(QStringLiteral("b.rte")), Input(QStringLiteral("a.rte"))}));
        QCOMPARE(TargetEdit(*dialog)->text(), dir().filePath(QStringLiteral("Velko 4.2")));

        TargetEdit(*dialog)->setText(dir().filePath(QStringLiteral("Eigen")));
        FileList(*dialog)->selectionModel()->select(Files(*dialog)->index(0, 0),
                                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        QTest::keyClick(dialog, Qt::Key_E, Qt::AltModifier);
        QTRY_COMPARE(Listed(dialog), QStringList{Input(QStringLiteral("a.rte"))});
        QCOMPARE(TargetEdit(*dialog)->text(), dir().filePath(QStringLiteral("Eigen")));
    }

    // One run over a file of every kind: each row shows its outcome, the
    // written files hold the converted bytes, the summary counts them.
    void runShowsEveryOutcome_data()
    {
        QTest::addColumn<bool>("replace");
        QTest::addColumn<QStringList>("outcomes");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QByteArray>("existingAfter");
        const QString converted = QStringLiteral("Umgewandelt: 2 Punkte");
        const QString shortened = QString::fromUtf8("Umgewandelt – 1 Zeile gekürzt (Zeile 1)");
        const QString takenOver = QString::fromUtf8("Unverändert übernommen – schon Velko|4.2");
        const QString missing =
            QStringLiteral("Fehler: Datei %1 kann nicht geöffnet werden: Datei oder Ordner nicht vorhanden");
        QTest::newRow("keep existing")
            << false
            << QStringList{converted, shortened, takenOver, QStringLiteral("Nicht geschrieben: Zieldatei existiert"),
                           missing}
            << QString::fromUtf8("2 Dateien umgewandelt, 1 unverändert übernommen, 1 nicht geschrieben, 1 Fehler, "
                                 "1 mit Verlusten")
            << QByteArray("alt\r\n");
        QTest::newRow("replace existing")
            << true << QStringList{converted, shortened, takenOver, converted, missing}
            << QString::fromUtf8("3 Dateien umgewandelt, 1 unverändert übernommen, 1 Fehler, 1 mit Verlusten")
            << kConverted;
    }

    void runShowsEveryOutcome()
    {
        QFETCH(bool, replace);
        QFETCH(QStringList, outcomes);
        QFETCH(QString, summary);
        QFETCH(QByteArray, existingAfter);
        WriteInputs({QStringLiteral("gut.rte"), QStringLiteral("vorhanden.rte")}, kRoute);
        WriteInputs({QStringLiteral("kurz.rte")}, kShortLine);
        WriteInputs({QStringLiteral("schon42.rte")}, kAlready);
        WriteInputs({QStringLiteral("weg.rte")}, kRoute);
        QDir(dir().path()).mkpath(QStringLiteral("Velko 4.2"));
        QVERIFY(WriteBytes(Output(QStringLiteral("vorhanden.rte")), "alt\r\n"));

        BatchDialog* dialog = OpenDialog();
        QVERIFY(dialog);
        dialog->ShowWith(Names({Input(QStringLiteral("gut.rte")), Input(QStringLiteral("kurz.rte")),
                          Input(QStringLiteral("schon42.rte")), Input(QStringLiteral("vorhanden.rte")),
                          Input(QStringLiteral("weg.rte"))}));
        QVERIFY(QFile::remove(Input(QStringLiteral("weg.rte"))));
        if (replace)
            QTest::keyClick(dialog, Qt::Key_R, Qt::AltModifier);
        QTRY_COMPARE(ReplaceBox(*dialog)->isChecked(), replace);
        QVERIFY(RunAndWait(dialog));

        outcomes.last() = outcomes.last().arg(QStringLiteral("weg.rte"));
        QCOMPARE(Outcomes(dialog), outcomes);
        QCOMPARE(Summary(*dialog)->text(), summary);
        QCOMPARE(Progress(*dialog)->value(), Progress(*dialog)->maximum());
        QCOMPARE(ReadBytes(Output(QStringLiteral("gut.rte"))), kConverted);
        QCOMPARE(ReadBytes(Output(QStringLiteral("schon42.rte"))), kAlready);
        QCOMPARE(ReadBytes(Output(QStringLiteral("vorhanden.rte"))), existingAfter);
        QVERIFY(!QFileInfo::exists(Output(QStringLiteral("weg.rte"))));
        QCOMPARE(Files(*dialog)->OutcomeAt(0).mark, rte::BatchFileList::Mark::None);
        QCOMPARE(Files(*dialog)->OutcomeAt(1).mark, rte::BatchFileList::Mark::Attention);
    }

    // The target folder is made by the run, also several levels deep.
    void runMakesTheTargetFolder()
    {
        WriteInputs({QStringLiteral("gut.rte")}, kRoute);
        BatchDialog* dialog = OpenDialog();
        QVERIFY(dialog);
        dialog->ShowWith(Names({Input(QStringLiteral("gut.rte"))}));
        TargetEdit(*dialog)->setText(dir().filePath(QStringLiteral("Neu/Velko")));
        QVERIFY(RunAndWait(dialog));
        QCOMPARE(Outcomes(dialog), QStringList{QStringLiteral("Umgewandelt: 2 Punkte")});
        QCOMPARE(ReadBytes(dir().filePath(QStringLiteral("Neu/Velko/gut.rte"))), kConverted);
    }

    // "~" typed in the target folder is the home folder, as in a shell: no
    // folder "~" is made beside the files.
    void tildeInTheTargetIsTheHomeFolder()
    {
        WriteInputs({QStringLiteral("gut.rte")}, kRoute);
        const QString home = dir().filePath(QStringLiteral("heim"));
        QVERIFY(QDir(dir().path()).mkpath(QStringLiteral("heim")));
        const QByteArray previousHome = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(home));
        BatchDialog* dialog = OpenDialog();
        QVERIFY(dialog);
        dialog->ShowWith(Names({Input(QStringLiteral("gut.rte"))}));
        TargetEdit(*dialog)->setText(QStringLiteral("~/Velko42"));
        const bool ran = RunAndWait(dialog);
        qputenv("HOME", previousHome);
        QVERIFY(ran);
        QCOMPARE(Outcomes(dialog), QStringList{QStringLiteral("Umgewandelt: 2 Punkte")});
        QCOMPARE(ReadBytes(home + QStringLiteral("/Velko42/gut.rte")), kConverted);
        QVERIFY(!QFileInfo::exists(Input(QStringLiteral("~"))));
    }

    // A target that cannot be a folder fails every file, each row says why,
    // and the dialog stays usable.
    void targetThatIsAFileFailsEachRow()
    {
        WriteInputs({QStringLiteral("a.rte"), QStringLiteral("b.rte")}, kRoute);
        QVERIFY(WriteBytes(dir().filePath(QStringLiteral("Datei")), "x"));
        BatchDialog* dialog = OpenDialog();
        QVERIFY(dialog);
        dialog->ShowWith(Names({Input(QString())}));
        TargetEdit(*dialog)->setText(dir().filePath(QStringLiteral("Datei")));
        QVERIFY(RunAndWait(dialog));
        const QString failure = QString::fromUtf8("Fehler: Datei %1 kann nicht erstellt werden: "
                                                  "Ein Teil des Pfades ist kein Ordner");
        QCOMPARE(Outcomes(dialog), (QStringList{failure.arg(QStringLiteral("a.rte")), failure.arg(QStringLiteral("b.rte"))}));
        QCOMPARE(Files(*dialog)->index(1, rte::BatchFileList::kOutcome).data(Qt::ToolTipRole).toString(),
                 failure.arg(dir().filePath(QStringLiteral("Datei/b.rte"))));
        QCOMPARE(Summary(*dialog)->text(), QStringLiteral("0 Dateien umgewandelt, 2 Fehler"));
        QCOMPARE(ReadBytes(dir().filePath(QStringLiteral("Datei"))), QByteArray("x"));
        QVERIFY(ConvertButton(*dialog)->isEnabled());
    }

    // "Abbrechen" and Escape stop a run after the current file: what was
    // written stays and is listed, the rest is marked, the dialog stays open.
    void cancelKeepsWhatWasWritten_data()
    {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("button") << false;
        QTest::newRow("escape") << true;
    }

    void cancelKeepsWhatWasWritten()
    {
        QFETCH(bool, byEscape);
        const QStringList names = ManyNames(3000);
        WriteInputs(names, kRoute);
        BatchDialog* dialog = OpenDialog();
        QVERIFY(dialog);
        dialog->ShowWith(Names({Input(QString())}));
        QCOMPARE(Files(*dialog)->rowCount(), 3000);
        const auto hold = HoldAtTour1500();
        ConvertButton(*dialog)->click();
        QVERIFY(Held());
        QVERIFY(dialog->Running());
        QVERIFY(CancelButton(*dialog)->isEnabled());
        QVERIFY(!RemoveButton(*dialog)->isEnabled());
        QTRY_VERIFY(Progress(*dialog)->value() > 0);
        const int doneBeforeCancel = Progress(*dialog)->value();
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d+ von 3000 Dateien bearbeitet$"))
                     .match(Summary(*dialog)->text())
                     .hasMatch(),
                 qPrintable(Summary(*dialog)->text()));
        if (byEscape)
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            CancelButton(*dialog)->click();
        QVERIFY(LetGo());
        QVERIFY(QTest::qWaitFor([dialog] { return !dialog->Running(); }, 10000));
        QVERIFY(dialog->isVisible());

        int written = 0;
        int notReached = 0;
        for (int row = 0; row < 3000; ++row) {
            const QString outcome = Files(*dialog)->OutcomeAt(row).text;
            const QString target = Output(names[row]);
            if (outcome == QStringLiteral("Umgewandelt: 2 Punkte")) {
                ++written;
                QCOMPARE(ReadBytes(target), kConverted);
            } else {
                QCOMPARE(outcome, QStringLiteral("Nicht umgewandelt: abgebrochen"));
                QVERIFY2(!QFileInfo::exists(target), qPrintable(target));
                ++notReached;
            }
        }
        QVERIFY(notReached > 0);
        QVERIFY2(written >= doneBeforeCancel, qPrintable(QStringLiteral("%1 < %2").arg(written).arg(doneBeforeCancel)));
        QCOMPARE(Summary(*dialog)->text(), QStringLiteral("Abgebrochen nach %1 von 3000 Dateien: %1 Dateien umgewandelt")
                                              .arg(written)
                                              .replace(QStringLiteral(": 1 Dateien"), QStringLiteral(": 1 Datei")));
    }

    // A double click, or Enter, on a row opens that file in the window as
    // Open does; "Umwandeln" is not pressed by that Enter.
    void rowOpensInWindow_data()
    {
        QTest::addColumn<bool>("byEnter");
        QTest::newRow("double click") << false;
        QTest::newRow("enter") << true;
    }

    void rowOpensInWindow()
    {
        QFETCH(bool, byEnter);
        WriteInputs({QStringLiteral("a.rte"), QStringLiteral("b.rte")}, kRoute);
        BatchDialog* dialog = OpenDialog();
        QVERIFY(dialog);
        dialog->ShowWith(Names({Input(QString())}));
        const QModelIndex second = Files(*dialog)->index(1, 0);
        FileList(*dialog)->setCurrentIndex(second);
        if (byEnter) {
            FileList(*dialog)->setFocus();
            QTest::keyClick(FileList(*dialog), Qt::Key_Return);
        } else {
            // Press, release, then the double click and its release, as the system sends them.
            const QPoint at = FileList(*dialog)->visualRect(second).center();
            QTest::mouseClick(FileList(*dialog)->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(FileList(*dialog)->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseRelease(FileList(*dialog)->viewport(), Qt::LeftButton, {}, at);
        }
        QCOMPARE(form_->CurrentFileName(), Input(QStringLiteral("b.rte")));
        QCOMPARE(StatusReport(*form_)->PlainText(), QStringLiteral("2 Punkte umgewandelt"));
        QVERIFY(FileSaveAsItem(*form_)->isEnabled());
        QCOMPARE(form_->windowTitle(), QStringLiteral("Routenkonverter Velko|4 zu Velko|4.2 b.rte"));
        // The main window takes the keyboard, and the desktop may put it in
        // front: the dialog is a window of its own, not one kept above it.
        QTRY_COMPARE(QApplication::activeWindow(), form_.get());
        QCOMPARE(QApplication::focusWidget(), OutBox(*form_));
        QCOMPARE(dialog->windowHandle()->transientParent(), nullptr);
        QVERIFY(dialog->isVisible());
        QVERIFY(!dialog->Running());
        QVERIFY(!QFileInfo::exists(dir().filePath(QStringLiteral("Velko 4.2"))));
    }

    // Run again, the files the first run wrote hold what it would write:
    // they are there already, no failure; one changed since is not written.
    void runAgainFindsIdenticalTargets()
    {
        WriteInputs({QStringLiteral("a.rte"), QStringLiteral("b.rte"), QStringLiteral("c.rte")}, kRoute);
        BatchDialog* dialog = OpenDialog();
        QVERIFY(dialog);
        dialog->ShowWith(Names({Input(QString())}));
        QVERIFY(RunAndWait(dialog));
        QCOMPARE(Summary(*dialog)->text(), QStringLiteral("3 Dateien umgewandelt"));
        QVERIFY(WriteBytes(Output(QStringLiteral("c.rte")), "anders\r\n"));
        QVERIFY(RunAndWait(dialog));
        QCOMPARE(Outcomes(dialog), (QStringList{QStringLiteral("Schon vorhanden (gleich)"),
                                                QStringLiteral("Schon vorhanden (gleich)"),
                                                QStringLiteral("Nicht geschrieben: Zieldatei existiert")}));
        QCOMPARE(Files(*dialog)->OutcomeAt(0).mark, rte::BatchFileList::Mark::None);
        QCOMPARE(Summary(*dialog)->text(),
                 QStringLiteral("0 Dateien umgewandelt, 2 schon vorhanden (gleich), 1 nicht geschrieben"));
        QCOMPARE(ReadBytes(Output(QStringLiteral("a.rte"))), kConverted);
    }

    // Every warning of a row is in its tool tip and in the copied log, in full.
    void rowWithTwoWarningsTellsBoth()
    {
        WriteInputs({QStringLiteral("zwei.rte")}, QByteArray("a|b|c\r\nohne Strich\r\n"));
        BatchDialog* dialog = OpenDialog();
        QVERIFY(dialog);
        dialog->ShowWith(Names({Input(QStringLiteral("zwei.rte"))}));
        QVERIFY(RunAndWait(dialog));
        const QString row = QString::fromUtf8("Umgewandelt – 1 Zeile gekürzt (Zeile 1); 1 Zeile ohne „|“ (Zeile 2)");
        const QStringList full{QStringLiteral("Umgewandelt"),
                               QString::fromUtf8("1 Zeile um den Text nach dem letzten „|“ gekürzt (Zeile 1)"),
                               QString::fromUtf8("1 Zeile ohne „|“ ergibt einen leeren Punkt (Zeile 2)")};
        QCOMPARE(Outcomes(dialog), QStringList{row});
        QCOMPARE(Files(*dialog)->index(0, rte::BatchFileList::kOutcome).data(Qt::ToolTipRole).toString(),
                 full.join(u'\n'));
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(dialog, Qt::Key_P, Qt::AltModifier);
        QTRY_VERIFY(QGuiApplication::clipboard()->text().contains(
            Input(QStringLiteral("zwei.rte")) + QStringLiteral(": ") + full.join(QString::fromUtf8(" – ")) + u'\n'));
    }

    // A name a memory card refuses: the row gives the whole reason with the
    // hint the command line gives, over as many lines as it takes.
    void cardRefusedNameShowsTheWholeReasonAndHint()
    {
        if (::geteuid() != 0 || ::access("/dev/fuse", R_OK | W_OK) != 0)
            QSKIP("mounting a FAT image through FUSE needs root and /dev/fuse");
        QVERIFY(QDir(dir().path()).mkpath(QStringLiteral("karte")));
        const QString image = dir().filePath(QStringLiteral("karte.img"));
        const QString made = rte_test::FailureOfChild(
            QStringLiteral("mkfs.vfat"),
            rte_test::RunChild(QStringLiteral("mkfs.vfat"),
                               rte_test::ChildCall({QStringLiteral("-F"), QStringLiteral("32"), QStringLiteral("-C"),
                                                    image, QStringLiteral("65536")})));
        if (!made.isEmpty())
            QSKIP(qPrintable(made));
        rte_test::MountedFolder card(dir().filePath(QStringLiteral("karte")));
        if (const QString failed = card.MountFuse(QStringLiteral("fusefat"),
                                                  {QStringLiteral("-o"), QStringLiteral("rw+"), image,
                                                   dir().filePath(QStringLiteral("karte"))});
            !failed.isEmpty())
            QSKIP(qPrintable(failed));
        WriteInputs({QStringLiteral("Tour:1.rte")}, kRoute);
        BatchDialog* dialog = OpenDialog();
        QVERIFY(dialog);
        dialog->resize(700, 500);
        dialog->ShowWith(Names({Input(QStringLiteral("Tour:1.rte"))}));
        TargetEdit(*dialog)->setText(dir().filePath(QStringLiteral("karte/Z")));
        QVERIFY(RunAndWait(dialog));
        const QString reason = QString::fromUtf8(
            "Fehler: Datei Tour:1.rte kann nicht erstellt werden: Vorgang nicht zulässig – die Speicherkarte "
            "(FAT/exFAT) erlaubt die Zeichen dieses Namens vielleicht nicht (etwa \" * : < > ? \\ |, bei "
            "manchen auch Umlaute)");
        QCOMPARE(Outcomes(dialog), QStringList{reason});
        const QModelIndex outcome = Files(*dialog)->index(0, rte::BatchFileList::kOutcome);
        QVERIFY(outcome.data(Qt::ToolTipRole).toString().contains(dir().filePath(QStringLiteral("karte/Z/Tour:1.rte"))));
        // Room in the row for all of it, wrapped at the column's width, once
        // the list has laid the row out.
        const auto fits = [&] {
            const QRect cell = FileList(*dialog)->visualRect(outcome);
            const QRect needed = FileList(*dialog)->fontMetrics().boundingRect(
                QRect(0, 0, cell.width() - 8, 100000), Qt::TextWordWrap, reason);
            return needed.height() <= cell.height();
        };
        QVERIFY2(QTest::qWaitFor(fits, 5000),
                 qPrintable(QStringLiteral("%1 px shown").arg(FileList(*dialog)->visualRect(outcome).height())));
    }

    // "Protokoll kopieren": every file with its outcome, then the summary.
    void copyLogPutsOutcomesOnClipboard()
    {
        WriteInputs({QStringLiteral("gut.rte")}, kRoute);
        WriteInputs({QStringLiteral("kurz.rte")}, kShortLine);
        BatchDialog* dialog = OpenDialog();
        QVERIFY(dialog);
        dialog->ShowWith(Names({Input(QString())}));
        QVERIFY(RunAndWait(dialog));
        // The field changed after the run: the log names where the run wrote.
        TargetEdit(*dialog)->setText(dir().filePath(QStringLiteral("Anderswo")));
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(dialog, Qt::Key_P, Qt::AltModifier);
        QTRY_COMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("Zielordner: ") + dir().filePath(QStringLiteral("Velko 4.2")) + u'\n'
                     + Input(QStringLiteral("gut.rte")) + QStringLiteral(": Umgewandelt: 2 Punkte\n")
                     + Input(QStringLiteral("kurz.rte"))
                     + QString::fromUtf8(": Umgewandelt – 1 Zeile um den Text nach dem letzten „|“ gekürzt (Zeile 1)\n"
                                         "2 Dateien umgewandelt, 1 mit Verlusten\n"));
        QCOMPARE(CopyNote(*dialog)->text(), QStringLiteral("Protokoll kopiert: 4 Zeilen"));
        QVERIFY(CopyNote(*dialog)->isVisible());
    }

    // Before any run the log names the folder in the field.
    void copyLogBeforeRunNamesTheTarget()
    {
        WriteInputs({QStringLiteral("gut.rte")}, kRoute);
        BatchDialog* dialog = OpenDialog();
        QVERIFY(dialog);
        dialog->ShowWith(Names({Input(QStringLiteral("gut.rte"))}));
        QGuiApplication::clipboard()->clear();
        CopyLogButton(*dialog)->click();
        QTRY_COMPARE(QGuiApplication::clipboard()->text(),
                     QStringLiteral("Zielordner: ") + dir().filePath(QStringLiteral("Velko 4.2")) + u'\n'
                         + Input(QStringLiteral("gut.rte")) + u'\n');
        QCOMPARE(CopyNote(*dialog)->text(), QStringLiteral("Protokoll kopiert: 2 Zeilen"));
    }

    // After a run, removing rows, adding files or emptying the list leaves
    // no progress or summary of a list that is gone.
    void changingTheListResetsProgressAndSummary_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("remove one") << QStringLiteral("remove one");
        QTest::newRow("remove all") << QStringLiteral("remove all");
        QTest::newRow("add one") << QStringLiteral("add one");
    }

    void changingTheListResetsProgressAndSummary()
    {
        QFETCH(QString, change);
        WriteInputs({QStringLiteral("a.rte"), QStringLiteral("b.rte")}, kRoute);
        QVERIFY(WriteBytes(dir().filePath(QStringLiteral("c.rte")), kRoute));
        BatchDialog* dialog = OpenDialog();
        QVERIFY(dialog);
        dialog->ShowWith(Names({Input(QString())}));
        QVERIFY(RunAndWait(dialog));
        CopyLogButton(*dialog)->click();
        QCOMPARE(Summary(*dialog)->text(), QStringLiteral("2 Dateien umgewandelt"));
        QCOMPARE(Progress(*dialog)->value(), Progress(*dialog)->maximum());
        QVERIFY(!CopyNote(*dialog)->text().isEmpty());

        FileList(*dialog)->setFocus();
        if (change == QStringLiteral("add one")) {
            dialog->ShowWith(Names({dir().filePath(QStringLiteral("c.rte"))}));
        } else {
            if (change == QStringLiteral("remove all"))
                FileList(*dialog)->selectAll();
            else
                FileList(*dialog)->setCurrentIndex(Files(*dialog)->index(0, 0));
            QTest::keyClick(FileList(*dialog), Qt::Key_Delete);
        }
        QCOMPARE(Files(*dialog)->rowCount(), change == QStringLiteral("add one") ? 3
                                            : change == QStringLiteral("remove all") ? 0 : 1);
        QCOMPARE(Summary(*dialog)->text(), QString());
        QCOMPARE(Progress(*dialog)->value(), Progress(*dialog)->minimum());
        QCOMPARE(CopyNote(*dialog)->text(), QString());
    }

    // A long run shows each file's outcome soon after it is done, not all
    // of them at the end. The fault shim holds the worker in its second
    // commit (syncfs) until the first row has been seen: whatever a busy
    // machine does to the window's turns, the outcomes of the first commit
    // come before the worker can even tell the last file's. The usual limit
    // of open files (1024) makes the 3000 files several commits however
    // fast the machine converts, and whatever limit it was started with.
    void rowsShowOutcomesWhileTheRunGoesOn()
    {
        rlimit started{};
        QCOMPARE(::getrlimit(RLIMIT_NOFILE, &started), 0);
        const rlimit usual{std::min<rlim_t>(1024, started.rlim_max), started.rlim_max};
        QCOMPARE(::setrlimit(RLIMIT_NOFILE, &usual), 0);
        const auto restoreLimit = qScopeGuard([&] { ::setrlimit(RLIMIT_NOFILE, &started); });
        const QStringList names = ManyNames(3000);
        WriteInputs(names, kRoute);
        BatchDialog* dialog = OpenDialog();
        QVERIFY(dialog);
        dialog->ShowWith(Names({Input(QString())}));
        const QString resume = dir().filePath(QStringLiteral("weiter"));
        qputenv("RTE_PAUSE_CALLS", "syncfs");
        qputenv("RTE_PAUSE_AFTER", "1");
        qputenv("RTE_PAUSE_FILE", QFile::encodeName(resume));
        const auto release = qScopeGuard([&] {
            for (const char* name : {"RTE_PAUSE_CALLS", "RTE_PAUSE_AFTER", "RTE_PAUSE_FILE"})
                qunsetenv(name);
            static_cast<void>(WriteBytes(resume, {})); // already there when the test went through
        });
        ConvertButton(*dialog)->click();
        QVERIFY(dialog->Running());
        QVERIFY(QTest::qWaitFor(
            [dialog] { return !Files(*dialog)->OutcomeAt(0).text.isEmpty() || !dialog->Running(); }, 60000));
        QVERIFY2(Files(*dialog)->OutcomeAt(2999).text.isEmpty(),
                 "the first row got its outcome only with the last one");
        QCOMPARE(Files(*dialog)->OutcomeAt(0).text, QStringLiteral("Umgewandelt: 2 Punkte"));
        QCOMPARE(ReadBytes(Output(names[0])), kConverted); // on disk before it is told
        // Held where the test meant, then let go.
        QVERIFY(QTest::qWaitFor([&] { return QFile::exists(resume + QStringLiteral(".waiting")); }, 60000));
        QVERIFY(WriteBytes(resume, {}));
        QVERIFY(QTest::qWaitFor([dialog] { return !dialog->Running(); }, 60000));
        QCOMPARE(Summary(*dialog)->text(), QStringLiteral("3000 Dateien umgewandelt"));
    }

    // "Schließen" or the title bar's close box during a run: the run is
    // cancelled, and the dialog closes once it has stopped, with what was
    // written kept and listed.
    void closeDuringRunCancelsThenCloses_data()
    {
        QTest::addColumn<bool>("byCloseBox");
        QTest::newRow("Schließen") << false;
        QTest::newRow("close box") << true;
    }

    void closeDuringRunCancelsThenCloses()
    {
        QFETCH(bool, byCloseBox);
        const QStringList names = ManyNames(3000);
        WriteInputs(names, kRoute);
        BatchDialog* dialog = OpenDialog();
        QVERIFY(dialog);
        dialog->ShowWith(Names({Input(QString())}));
        const auto hold = HoldAtTour1500();
        ConvertButton(*dialog)->click();
        QVERIFY(Held());
        QTRY_VERIFY(Progress(*dialog)->value() > 0);
        QVERIFY(dialog->Running());
        if (byCloseBox)
            dialog->close();
        else
            CloseButton(*dialog)->click();
        QVERIFY(LetGo());
        QVERIFY(QTest::qWaitFor([dialog] { return !dialog->Running(); }, 10000));
        QTRY_VERIFY(!dialog->isVisible());
        QVERIFY2(Summary(*dialog)->text().startsWith(QStringLiteral("Abgebrochen nach ")),
                 qPrintable(Summary(*dialog)->text()));
        int written = 0;
        for (int row = 0; row < 3000; ++row) {
            if (Files(*dialog)->OutcomeAt(row).text == QStringLiteral("Umgewandelt: 2 Punkte")) {
                ++written;
                QCOMPARE(ReadBytes(Output(names[row])), kConverted);
            }
        }
        QVERIFY(written < 3000);
        QVERIFY(form_->isVisible());
    }

    // Datei › Beenden during a run: the run is cancelled, what it wrote is
    // whole, and only then do the dialog and the window close, the last
    // window, so that the program ends. The fault shim holds the worker as
    // it starts to read the 1501st file while Beenden is chosen.
    void quitDuringRunCancelsWaitsAndEnds()
    {
        const QStringList names = ManyNames(3000);
        WriteInputs(names, kRoute);
        BatchDialog* dialog = OpenDialog();
        QVERIFY(dialog);
        dialog->ShowWith(Names({Input(QString())}));
        const auto hold = HoldAtTour1500();
        ConvertButton(*dialog)->click();
        QVERIFY(Held());
        FileExitItem(*form_)->trigger();
        QVERIFY(dialog->Running());
        QVERIFY2(form_->isVisible(), "the window closed while the run went on");
        QVERIFY(LetGo());
        QVERIFY(QTest::qWaitFor([dialog] { return !dialog->Running(); }, 60000));
        // No window of the program is left open to keep it running.
        QTRY_VERIFY(!form_->isVisible());
        QVERIFY(!dialog->isVisible());
        QVERIFY2(Summary(*dialog)->text().startsWith(QStringLiteral("Abgebrochen nach ")),
                 qPrintable(Summary(*dialog)->text()));
        for (int row = 0; row < 3000; ++row) {
            if (Files(*dialog)->OutcomeAt(row).text == QStringLiteral("Umgewandelt: 2 Punkte"))
                QCOMPARE(ReadBytes(Output(names[row])), kConverted);
        }
    }

    // A file taken over unchanged loses the text after a NUL as a converted
    // one would: its row says so and asks for attention.
    void takenOverLossAsksForAttention()
    {
        WriteInputs({QStringLiteral("schon42.rte")}, kAlready);
        WriteInputs({QStringLiteral("schon42nul.rte")}, kAlready + QByteArray(1, '\0') + "Rest|\r\n");
        BatchDialog* dialog = OpenDialog();
        QVERIFY(dialog);
        dialog->ShowWith(Names({Input(QStringLiteral("schon42.rte")), Input(QStringLiteral("schon42nul.rte"))}));
        QVERIFY(RunAndWait(dialog));
        QCOMPARE(Outcomes(dialog),
                 (QStringList{QString::fromUtf8("Unverändert übernommen – schon Velko|4.2"),
                              QString::fromUtf8("Unverändert übernommen – schon Velko|4.2 – Text ab NUL-Byte in "
                                                "Zeile 2 verworfen")}));
        QCOMPARE(Files(*dialog)->OutcomeAt(0).mark, rte::BatchFileList::Mark::None);
        QCOMPARE(Files(*dialog)->OutcomeAt(1).mark, rte::BatchFileList::Mark::Attention);
        QCOMPARE(Summary(*dialog)->text(),
                 QString::fromUtf8("0 Dateien umgewandelt, 2 unverändert übernommen, 1 mit Verlusten"));
        QCOMPARE(ReadBytes(Output(QStringLiteral("schon42nul.rte"))), kAlready);
    }
};

QTEST_MAIN(BatchDialogTest)
#include "batch_dialog_test.moc"
