#pragma once

#include "ui/panes/lower_pane_conversion.h"

#include <QLabel>
#include <QStringList>

#include <vector>

namespace rte {

class ConversionReport;

// The status bar's permanent section: what the last conversion did, what
// it lost and the hand changes it replaced in the warning colour (all of it
// in the tool tip), what the last save wrote or that it wrote nothing, a
// failed Open with what the lower pane still holds, an upper pane edited
// since its conversion, and the lower pane's lines outside the 4.2 layout.
// Where the room is short, counts shorten and then whole warnings give way
// to a count of them: no warning is shown cut.
class ReportSection : public QLabel {
    Q_OBJECT
public:
    explicit ReportSection(QWidget* parent = nullptr);

    // Replaced hand changes are said first, with the way back.
    void ShowConversion(const ConversionReport& report, HandChanges handChanges = HandChanges::None);
    // The conversion's warnings stay beside these three: they still hold
    // for the text written.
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
    // A word in front of the rest until the next ShowNote, empty to take it back.
    void ShowNote(const QString& note);

    // What is shown, to be shown again when an undo brings back its text.
    struct Shown {
        QStringList normal; // the longest form first
        QString eventWarning;
        QStringList conversionWarnings;
        QStringList briefWarnings;
        QString conversionSummary;
        bool handChangesReplaced = false;
        bool upperChanged = false;
    };
    Shown Current() const { return shown_; }
    void Restore(const Shown& shown);

    // The text as shown, without its colours.
    QString PlainText() const { return plain_; }

    static QColor WarningColour();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Line {
        QString normal;
        QStringList warnings;
        QString Plain() const;
    };
    void Show(const QStringList& normal, const QString& eventWarning);
    void Update();
    void Render();
    // From the whole line to the shortest, in the order they are tried.
    std::vector<Line> Forms() const;
    int Room() const;

    Shown shown_;
    QString lowerOutOfLayout_;
    QString note_;
    QString plain_;
};

} // namespace rte
