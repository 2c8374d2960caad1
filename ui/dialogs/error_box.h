#pragma once

#include <QString>

#include <functional>
#include <memory>

class QMessageBox;
class QWidget;

namespace rte {

// The error box: the message with its period, the system's reason below it,
// the application title, the stop icon and OK.
std::unique_ptr<QMessageBox> NewErrorBox(QWidget* parent, const QString& message, const QString& reason = {});

// How a command's exception is told in the error box.
struct ShownFailure {
    QString message;
    QString reason;
};

// Runs a command or slot; whatever it throws ends in shown() (the error box),
// never in std::terminate: a Failure as it says, memory that ran out as the
// pane's capacity, anything else as an unexpected failure with its text.
void RunReportingFailures(const std::function<void()>& command, const std::function<void(const ShownFailure&)>& shown);

// The same with a plain error box over parent.
void RunReportingFailures(QWidget* parent, const std::function<void()>& command);

} // namespace rte
