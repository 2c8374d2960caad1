// The window's open and save dialogs run as a user would: what carries over
// from one run to the next, proposals, typed names, columns, German texts,
// and that nothing lands in the user's configuration.

#include "own_mount_namespace.h"
#include "window_fixture.h"

#include "ui/main_form.h"
#include "ui/panes/pane_editor.h"
#include "ui/panes/scintilla_text_pane.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeView>

namespace {

// HOME and XDG_CONFIG_HOME of this process: set before Qt starts.
QTemporaryDir* UserHome = nullptr;

const QByteArray kQtProjectConf = "[FileDialog]\n"
                                  "history=file:///var\n"
                                  "lastVisited=file:///var\n"
                                  "viewMode=List\n";

// Every file below folder with its bytes.
QMap<QString, QByteArray> Contents(const QString& folder)
{
    QMap<QString, QByteArray> contents;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        contents.insert(path, QFileInfo(path).isDir() ? QByteArray("<folder>") : ReadBytes(path));
    }
    return contents;
}

// What a run of a dialog shows when it opens.
struct Shown {
    QString filter;
    QString name;
    QString folder;
    QStringList history;
    bool operator==(const Shown&) const = default;
};

Shown WhatIsShown(QFileDialog* dialog)
{
    return {dialog->selectedNameFilter(), FileNameEdit(dialog)->text(), dialog->directory().absolutePath(),
            dialog->history()};
}

char* toString(const Shown& shown)
{
    return QTest::toString(QStringLiteral("filter '%1', name '%2', folder '%3', history '%4'")
                               .arg(shown.filter, shown.name, shown.folder, shown.history.join(u',')));
}

QComboBox* Filters(QFileDialog* dialog)
{
    return dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
}

} // namespace

class FileDialogsTest : public WindowTest {
    Q_OBJECT

private Q_SLOTS:
    // A run that is not confirmed changes nothing the next run shows, before
    // and after a confirmed run, in both dialogs.
    void cancelledRunLeavesNothingBehind_data()
    {
        QTest::addColumn<bool>("save");
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("confirmedBefore");
        for (const bool save : {false, true})
            for (const char* change : {"filter", "name", "folder"})
                for (const bool confirmedBefore : {false, true})
                    QTest::addRow("%s, %s, %s", save ? "save" : "open", change,
                                  confirmedBefore ? "after a confirmed run" : "first run")
                        << save << QString::fromLatin1(change) << confirmedBefore;
    }

    void cancelledRunLeavesNothingBehind()
    {
        QFETCH(bool, save);
        QFETCH(QString, change);
        QFETCH(bool, confirmedBefore);
        QVERIFY(QDir(dir().path()).mkpath(QStringLiteral("a")));
        QVERIFY(QDir(dir().path()).mkpath(QStringLiteral("b")));
        const QString confirmed = dir().filePath(QStringLiteral("a/Tour.txt"));
        QVERIFY(WriteBytes(confirmed, "x|\r\n"));
        form_->OutPane().AssignText("y|\r\n");
        const auto run = [&](std::function<void(QFileDialog*)> answer) {
            WhenModal<QFileDialog>(answer);
            (save ? FileSaveAsItem(*form_) : FileOpenItem(*form_))->trigger();
            form_->OutPane().AssignText("y|\r\n"); // keeps Save available after an Open
        };
        if (confirmedBefore)
            run([&](QFileDialog* dialog) {
                Filters(dialog)->setCurrentIndex(1);
                EnterNameInFileDialog(dialog, confirmed);
            });

        auto first = std::make_shared<Shown>();
        run([&](QFileDialog* dialog) {
            *first = WhatIsShown(dialog);
            if (change == QLatin1String("filter"))
                Filters(dialog)->setCurrentIndex(Filters(dialog)->currentIndex() == 0 ? 1 : 0);
            else if (change == QLatin1String("name"))
                FileNameEdit(dialog)->setText(QStringLiteral("anders"));
            else
                dialog->setDirectory(dir().filePath(QStringLiteral("b")));
            dialog->reject();
        });
        auto second = std::make_shared<Shown>();
        run([&](QFileDialog* dialog) {
            *second = WhatIsShown(dialog);
            dialog->reject();
        });
        QCOMPARE(*second, *first);
        QVERIFY(second->history.size() <= 1);
        if (confirmedBefore) {
            QVERIFY(first->filter.startsWith(QStringLiteral("Textdatei")));
            QCOMPARE(first->folder, dir().filePath(QStringLiteral("a")));
        }
    }

    // The save dialog shows an empty name when the proposal is empty, also
    // after a name was typed and confirmed in an earlier run.
    void emptyProposalIsReallyEmpty_data()
    {
        QTest::addColumn<QString>("opened");
        QTest::newRow("nothing opened") << QString();
        QTest::newRow("a file named .rte") << QStringLiteral(".rte");
    }

    void emptyProposalIsReallyEmpty()
    {
        QFETCH(QString, opened);
        form_->OutPane().AssignText("y|\r\n");
        AnswerFileDialog(dir().filePath(QStringLiteral("alt")));
        FileSaveAsItem(*form_)->trigger();
        QCOMPARE(ReadBytes(dir().filePath(QStringLiteral("alt.rte"))), QByteArray("y|\r\n"));
        if (!opened.isEmpty()) {
            QVERIFY(WriteBytes(dir().filePath(opened), "x|\r\n"));
            form_->OpenGivenFile(rte::NativeFileName::FromText(dir().filePath(opened)));
        }

        auto proposal = std::make_shared<QString>(QStringLiteral("<not run>"));
        WhenModal<QFileDialog>([=](QFileDialog* dialog) {
            *proposal = FileNameEdit(dialog)->text();
            dialog->reject();
        });
        FileSaveAsItem(*form_)->trigger();
        QCOMPARE(*proposal, QString());
    }

    // A typed name that exists as typed is opened as it is; ".rte" is added
    // only to a name that does not exist.
    void typedNameWithoutExtension_data()
    {
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QString>("opened");
        QTest::newRow("only Tour") << QStringList{QStringLiteral("Tour")} << QStringLiteral("Tour");
        QTest::newRow("only Tour.rte") << QStringList{QStringLiteral("Tour.rte")} << QStringLiteral("Tour.rte");
        QTest::newRow("both") << QStringList{QStringLiteral("Tour"), QStringLiteral("Tour.rte")}
                              << QStringLiteral("Tour");
        QTest::newRow("neither") << QStringList() << QStringLiteral("Tour.rte");
        QTest::newRow("a folder Tour") << QStringList{QStringLiteral("Tour/")} << QString();
    }

    void typedNameWithoutExtension()
    {
        QFETCH(QStringList, present);
        QFETCH(QString, opened);
        for (const QString& name : present) {
            if (name.endsWith(u'/'))
                QVERIFY(QDir(dir().path()).mkdir(name));
            else
                QVERIFY(WriteBytes(dir().filePath(name), "x|\r\n"));
        }
        if (!QFile::exists(dir().filePath(opened)) && !opened.isEmpty())
            WhenModal<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
        // Typed with the focus in the name field: the field keeps the typed
        // name while Qt selects "Tour.rte" in the list.
        // A folder is entered, not returned: the dialog stays open and is cancelled.
        WhenModal<QFileDialog>([this](QFileDialog* dialog) {
            EnterNameInFileDialog(dialog, dir().filePath(QStringLiteral("Tour")));
            if (dialog->isVisible())
                dialog->reject();
        });
        FileOpenItem(*form_)->trigger();
        QCOMPARE(form_->CurrentFileName(), opened.isEmpty() ? QString() : dir().filePath(opened));
    }

    // The detail view opens wide enough that no name, size, type or date is
    // cut short, and sizes and dates are German whatever the user's locale.
    void columnsAreReadableWithGermanDetails()
    {
        if (qEnvironmentVariableIsSet("RTE_NO_TRANSLATIONS_EXPECTED"))
            QVERIFY(!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath)
                                   + QStringLiteral("/qtbase_de.qm")));
        const QString file = dir().filePath(QString::fromUtf8("Alpenüberquerung Brenner 2003.rte"));
        QVERIFY(WriteBytes(file, QByteArray(1500, 'x')));
        QVERIFY(QDir(dir().path()).mkdir(QStringLiteral("Etappen")));
        form_->OpenGivenFile(rte::NativeFileName::FromText(file));

        auto problems = std::make_shared<QStringList>();
        auto buttons = std::make_shared<QStringList>();
        auto details = std::make_shared<QStringList>();
        auto listed = std::make_shared<bool>(false);
        WhenModal<QFileDialog>([=](QFileDialog* dialog) {
            for (const QAbstractButton* button : dialog->findChild<QDialogButtonBox*>()->buttons())
                buttons->append(button->text());
            auto* view = dialog->findChild<QTreeView*>();
            *listed = view && view->isVisible()
                      && QTest::qWaitFor([view] { return view->model()->rowCount(view->rootIndex()) == 2; });
            if (!*listed) {
                dialog->reject();
                return;
            }
            // Each column too narrow for its text, the text, its margins and
            // the icon where there is one; the details shown on the way.
            const auto narrowColumns = [view](QStringList* shown) {
                QStringList narrow;
                for (int row = 0; row < 2; ++row) {
                    for (int column = 0; column < 4; ++column) {
                        const QModelIndex index = view->model()->index(row, column, view->rootIndex());
                        const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
                        const bool icon = !index.data(Qt::DecorationRole).isNull();
                        const int needed = view->fontMetrics().horizontalAdvance(index.data().toString()) + 2 * margin
                                           + (icon ? view->iconSize().width() + 2 * margin : 0);
                        if (view->columnWidth(column) < needed)
                            narrow.append(QStringLiteral("'%1' %2 < %3")
                                              .arg(index.data().toString())
                                              .arg(view->columnWidth(column))
                                              .arg(needed));
                        if (shown && (index.data().toString().startsWith(QStringLiteral("Alpen")) || column > 0))
                            shown->append(index.data().toString());
                    }
                }
                return narrow;
            };
            // The columns are fitted once the folder is read; any still too
            // narrow after the wait are the problems told below.
            [[maybe_unused]] const bool fitted = QTest::qWaitFor([&] { return narrowColumns(nullptr).isEmpty(); });
            *problems = narrowColumns(details.get());
            dialog->reject();
        });
        FileOpenItem(*form_)->trigger();
        QVERIFY2(*listed, "the detail view did not list the file and the folder");
        QVERIFY2(problems->isEmpty(), qPrintable(problems->join(QStringLiteral("; "))));
        QCOMPARE(*buttons, (QStringList{QString::fromUtf8("&Öffnen"), QStringLiteral("Abbrechen")}));
        QVERIFY2(details->contains(QStringLiteral("1,46 KiB")), qPrintable(details->join(u'|')));
        static const QRegularExpression germanDate(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d$"));
        QVERIFY2(details->filter(germanDate).size() == 2, qPrintable(details->join(u'|')));
    }

    // Qt's German texts are compiled in: also with the translations package
    // hidden (a tmpfs over its folder, in a mount namespace of its own).
    void germanAlsoWithoutTranslationsPackage()
    {
        if (const QString missing = NoOwnMountNamespace(); !missing.isEmpty())
            QSKIP(qPrintable(missing));
        const ChildRun child = RunInOwnMountNamespace(
            QStringLiteral("mount -t tmpfs tmpfs \"$2\""), QStringLiteral("columnsAreReadableWithGermanDetails"),
            QStringLiteral("RTE_NO_TRANSLATIONS_EXPECTED"), {QLibraryInfo::path(QLibraryInfo::TranslationsPath)});
        QVERIFY2(child.passed, child.output.constData());
    }

    // Qt's dialog reads and writes its history in QtProject.conf: the window
    // neither starts from an earlier history nor leaves anything there.
    void nothingReadFromOrWrittenToUserConfiguration()
    {
        const QMap<QString, QByteArray> before = Contents(UserHome->path());
        auto shown = std::make_shared<Shown>();
        const QString folder = dir().path();
        WhenModal<QFileDialog>([shown, folder](QFileDialog* dialog) {
            *shown = WhatIsShown(dialog);
            dialog->setDirectory(folder);
            dialog->reject();
        });
        FileOpenItem(*form_)->trigger();
        QVERIFY(!shown->history.contains(QStringLiteral("/var")));
        QVERIFY(shown->folder != QStringLiteral("/var"));

        form_->OutPane().AssignText("y|\r\n");
        AnswerFileDialog(dir().filePath(QStringLiteral("Ziel")));
        FileSaveAsItem(*form_)->trigger();
        QVERIFY(QFile::exists(dir().filePath(QStringLiteral("Ziel.rte"))));
        form_.reset();
        QCOMPARE(Contents(UserHome->path()), before);
    }
};

int main(int argc, char* argv[])
{
    // A user's home with an earlier history of Qt's file dialog.
    QTemporaryDir home;
    UserHome = &home;
    QDir(home.path()).mkpath(QStringLiteral(".config"));
    QFile conf(home.filePath(QStringLiteral(".config/QtProject.conf")));
    if (!conf.open(QIODevice::WriteOnly) || conf.write(kQtProjectConf) != kQtProjectConf.size())
        return 1;
    conf.close();
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral(".config"))));

    QApplication app(argc, argv);
    FileDialogsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "file_dialogs_test.moc"
