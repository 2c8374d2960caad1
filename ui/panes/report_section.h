#pragma once

#include "ui/panes/lower_pane_conversion.h"

#include <QLabel>

#include <vector>

namespace rte {

class ConversionReport;

// The status bar's permanent section: what the last conversion did, what
// it lost and the hand changes it replaced in the warning colour (all of it
// in the tool tip), what the last
// save wrote or that it wrote nothing, a failed Open with what the lower
// pane still holds, and an upper pane edited since its conversion.
class ReportSection : public QLabel {
    Q_OBJECT
public:
    explicit ReportSection(QWidget* parent = nullptr);

    // Replaced hand changes are said first, with the way back.
    void ShowConversion(const ConversionReport& report, HandChanges handChanges = HandChanges::None);
    void ShowSaved(const QString& fileName, qsizetype lines);
    void ShowNotSaved(const QString& fileName);
    // Written under its name, but its folder could not be synced.
    void ShowSavedUnsynced(const QString& fileName);
    // lowerSource: the file the lower pane's text was converted from, empty
    // when it came from no file.
    void ShowFailedOpen(const QString& fileName, const QString& lowerSource, bool lowerEmpty);
    // Stays noted, after whatever else is shown, until the next conversion
    // or Open.
    void ShowUpperChanged();
    // Lines of the lower pane not in the 4.2 layout, with the first of them
    // counted from 1; stays noted, after whatever else is shown, until
    // there are none.
    void ShowLowerOutOfLayout(qsizetype lines, const std::vector<qsizetype>& firstLines);

    // The text as shown, without its colours.
    QString PlainText() const { return plain_; }
    bool ShowsWarning() const { return warning_; }

    static QColor WarningColour();

private:
    void Show(const QString& normal, const QString& warning);

    QString plain_;
    bool warning_ = false;
    bool upperChanged_ = false;
    QString lowerOutOfLayout_;
    QString shownNormal_; // what Show was last given
    QString shownWarning_;
};

} // namespace rte
