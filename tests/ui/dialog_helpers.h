#pragma once

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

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
