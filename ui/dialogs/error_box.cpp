/*
 * Turns what a command throws into a modal message box. The widget overload hands its command to
 * the callback overload, whose handlers choose the texts, and its lambda then builds and runs the
 * box.
 */
#include "ui/dialogs/error_box.h"

#include "text/failure.h"
#include "ui/dialogs/application_title.h"
#include "ui/dialogs/modal_dialog.h"

#include <QMessageBox>

#include <new>

namespace rte {

std::unique_ptr<QMessageBox> NewErrorBox(QWidget* parent, const QString& message, const QString& reason)
{
    auto box = std::make_unique<QMessageBox>(QMessageBox::Critical, ApplicationTitle(), MessageWithPeriod(message),
                                             QMessageBox::Ok, parent);
    box->setInformativeText(reason);
    return box;
}

void RunReportingFailures(const std::function<void()>& command, const std::function<void(const ShownFailure&)>& shown)
{
    // Handlers are tried in order, so std::bad_alloc, itself a std::exception, must stay ahead of
    // the general one.
    try {
        command();
    } catch (const Failure& failure) {
        shown({failure.message(), failure.reason()});
    } catch (const std::bad_alloc&) {
        // Memory that ran out anywhere in a command is the pane's capacity.
        shown({CapacityFailure().message(), {}});
    } catch (const std::exception& error) {
        shown({UnexpectedFailure().message(), QString::fromLocal8Bit(error.what())});
    } catch (...) {
        shown({UnexpectedFailure().message(), {}});
    }
}

void RunReportingFailures(QWidget* parent, const std::function<void()>& command)
{
    RunReportingFailures(command, [parent](const ShownFailure& failure) {
        // The temporary box lives until the end of this statement, so through its whole modal run,
        // and is then deleted despite having a parent.
        ExecClosingPopups(*NewErrorBox(parent, failure.message, failure.reason));
    });
}

} // namespace rte
