#pragma once

// Where every window test starts: the process set up as the program's
// (German window texts, no stored settings, the signals), the main window
// shown and active, and a fresh folder for each test function and data row,
// so that no test sees the files or the dialogs of the one before.

#include "dialog_helpers.h"

#include "support/file_bytes.h"

#include "ui/main_form.h"
#include "ui/panes/report_section.h"
#include "ui/window_process.h"

#include <QApplication>
#include <QFile>
#include <QObject>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Whether the status line's report shows a warning: part of its text in
// the warning colour.
inline bool ShowsWarning(const rte::ReportSection& section)
{
    return section.text().contains(QStringLiteral("color:#b03000"));
}

// The tests derive from this and hold only their test functions.
class WindowTest : public QObject {
    Q_OBJECT

protected:
    QTemporaryDir& dir() { return *folder_; }

    std::unique_ptr<rte::TMainForm> form_;

private Q_SLOTS:
    void initTestCase()
    {
        rte::SetUpWindowProcess();
        rte::SetUpWindowApplication(*qApp);
    }

    void init()
    {
        folder_ = std::make_unique<QTemporaryDir>();
        QVERIFY(folder_->isValid());
        form_ = std::make_unique<rte::TMainForm>();
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    }

    void cleanup()
    {
        DropPendingAnswers();
        form_.reset();
        folder_.reset();
    }

private:
    std::unique_ptr<QTemporaryDir> folder_;
};
