#pragma once

#include <QApplication>
#include <QDropEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <functional>

// Answers the next modal widget of type T from a timer, as a user would, while
// the code under test sits in its exec().
// Answers still waiting when a test ends would meet the next test's dialogs.
inline QList<QPointer<QTimer>>& PendingAnswers()
{
    static QList<QPointer<QTimer>> timers;
    return timers;
}

inline void DropPendingAnswers()
{
    for (const QPointer<QTimer>& timer : PendingAnswers())
        delete timer.data();
    PendingAnswers().clear();
}

template <typename T>
void WhenModal(std::function<void(T*)> answer)
{
    auto* timer = new QTimer;
    PendingAnswers().append(timer);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        auto* modal = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!modal || !modal->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        answer(modal);
    });
    timer->start();
}

inline QLineEdit* FileNameEdit(QFileDialog* dialog)
{
    return dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}

// Puts a name into the file dialog and confirms it with Enter. Set, not
// typed: typing opens the completer's popup, which a test never closes.
// The focus is in the name field, as when a user types: without it Qt
// would put the name of a file it selects in the list into the field and
// keep a file selected earlier.
inline void EnterNameInFileDialog(QFileDialog* dialog, const QString& name)
{
    QLineEdit* edit = FileNameEdit(dialog);
    QApplication::setActiveWindow(dialog);
    edit->setFocus();
    edit->setText(name);
    QTest::keyClick(edit, Qt::Key_Return);
}

inline void AnswerFileDialog(const QString& name)
{
    WhenModal<QFileDialog>([name](QFileDialog* dialog) { EnterNameInFileDialog(dialog, name); });
}

inline void CancelFileDialog()
{
    WhenModal<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
}

// Drags data onto target and drops it there, as the platform would. A widget
// that takes no drops hands the drag to the nearest one that does.
inline void DropOn(QWidget* target, QMimeData& data)
{
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QWidget* receiver = target;
    while (!receiver->acceptDrops())
        receiver = receiver->parentWidget();
    QApplication::sendEvent(receiver, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(target->mapTo(receiver->window(), at) - receiver->mapTo(receiver->window(), QPoint())),
                    enter.dropAction(), &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(receiver, &drop);
    QVERIFY(drop.isAccepted());
}

// The same with files and folders, as a file manager drags them.
inline void DropUrls(QWidget* target, const QList<QUrl>& urls)
{
    QMimeData data;
    data.setUrls(urls);
    DropOn(target, data);
}
