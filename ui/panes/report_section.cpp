/*
 * Builds the one line of status text a label shows, picking the fullest wording that fits its
 * width. The Show functions record what happened in shown_, or in a field of its own for the note
 * and the lower pane's layout warning, and then go through Update to Render. Forms turns that
 * state into candidate lines from longest to shortest, and Render takes the first that fits, keeps
 * a plain copy of it and puts the full report into the tool tip. A change of width runs Render
 * again on the same state.
 */
#include "ui/panes/report_section.h"

#include "conversion/conversion_report.h"
#include "conversion/report_texts.h"
#include "text/german_counts.h"
#include "text/qt_bridge.h"

#include <QLayout>
#include <QResizeEvent>

namespace rte {

namespace {

const QString kUpperChanged = QStringLiteral("Oberer Bereich geändert – F5 wandelt neu um");
const QString kHandChangesReplaced =
    QStringLiteral("Änderungen von Hand im unteren Bereich ersetzt – Strg+Z holt sie zurück");
const QString kDash = QStringLiteral(" – ");


// The first of several warnings, with the others counted.
QString FirstOf(const QStringList& warnings)
{
    // An empty list gives an empty string, which Forms then skips; three warnings give the first
    // one and a count of 2.
    if (warnings.size() < 2)
        return warnings.value(0);
    return warnings.constFirst() + QStringLiteral(" und ")
           + Text(Counted(warnings.size() - 1, "weitere Warnung", "weitere Warnungen"));
}

// The fit is measured on the plain text; the colour takes no room, and the
// rich text's rounding a pixel or two.
constexpr int kSlack = 3;

} // namespace

ReportSection::ReportSection(QWidget* parent)
    : QLabel(parent)
{
    // The label reads its text as HTML, so Render escapes each part: a file name may hold < or &.
    setTextFormat(Qt::RichText);
    setMinimumWidth(0);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

QColor ReportSection::WarningColour()
{
    return QColor(0xb0, 0x30, 0x00);
}

void ReportSection::ShowConversion(const ConversionReport& report, HandChanges handChanges)
{
    const QString summary = Text(ReportSummary(report));
    // Kept apart from the normal text so that the tool tip can still give the conversion after a
    // save has replaced that text.
    shown_.conversionSummary = summary;
    shown_.conversionWarnings = Texts(ReportWarnings(report));
    shown_.briefWarnings = Texts(ReportWarnings(report, WarningLength::Brief));
    shown_.handChangesReplaced = handChanges == HandChanges::Replaced;
    shown_.upperChanged = false;
    // Shorter, the count of converted points alone.
    QStringList normal{summary};
    const QString points =
        Text(Counted(report.ConvertedLines(), "Punkt umgewandelt", "Punkte umgewandelt"));
    if (points != summary)
        normal << points;
    Show(normal, {});
}

void ReportSection::ShowSaved(const QString& fileName, qsizetype lines)
{
    Show({Text(SavedSummary(Utf8(fileName), lines)), QStringLiteral("Gespeichert: %1").arg(fileName)}, {});
}

void ReportSection::ShowNotSaved(const QString& fileName)
{
    Show({QStringLiteral("Speichern von %1 fehlgeschlagen").arg(fileName)}, QStringLiteral("nichts gespeichert"));
}

void ReportSection::ShowSavedUnsynced(const QString& fileName)
{
    Show({QStringLiteral("%1 geschrieben").arg(fileName)},
         QStringLiteral("Ordner nicht gesichert, nach einem Absturz fehlt die Datei vielleicht"));
}

void ReportSection::ShowFailedOpen(const QString& fileName, const QString& lowerSource, bool lowerEmpty)
{
    // The upper pane is empty now: its conversion's warnings went with it.
    shown_.upperChanged = false;
    // lowerOutOfLayout_ is left alone, as a failed Open does not change the lower pane it
    // describes.
    shown_.handChangesReplaced = false;
    shown_.conversionWarnings.clear();
    shown_.briefWarnings.clear();
    shown_.conversionSummary.clear();
    QString lower;
    // With an empty lower pane there is nothing to tell, and the empty string adds no warning.
    if (!lowerEmpty)
        lower = lowerSource.isEmpty() ? QStringLiteral("unten steht weiter der bisherige Text")
                                      : QStringLiteral("unten steht weiter die Umwandlung von %1").arg(lowerSource);
    Show({QStringLiteral("Öffnen von %1 fehlgeschlagen").arg(fileName)}, lower);
}

void ReportSection::ShowUpperChanged()
{
    // The flag outlives the Show below, which empties the normal text and the event warning; a
    // later save therefore still shows it.
    shown_.upperChanged = true;
    Show({}, {});
}

void ReportSection::ShowLowerOutOfLayout(qsizetype lines, const std::vector<qsizetype>& firstLines)
{
    // Held outside shown_, so Restore leaves it as it stands.
    lowerOutOfLayout_ = lines > 0 ? Text(OutOfLayoutWarning(lines, firstLines)) : QString();
    Update();
}

void ReportSection::ShowNote(const QString& note)
{
    if (note == note_)
        return;
    note_ = note;
    Update();
}

void ReportSection::Restore(const Shown& shown)
{
    shown_ = shown;
    Update();
}

void ReportSection::Show(const QStringList& normal, const QString& eventWarning)
{
    // Both are replaced together, so an event's warning lasts only until the next event; the note
    // goes too.
    shown_.normal = normal;
    shown_.eventWarning = eventWarning;
    note_.clear();
    Update();
}

QString ReportSection::Line::Plain() const
{
    QStringList parts;
    if (!normal.isEmpty())
        parts << normal;
    parts << warnings;
    return parts.join(kDash);
}

// Text gives way in steps: first the shorter normal texts, then no normal text, then one warning
// less each time. The last form holds at most the note and a count.
std::vector<ReportSection::Line> ReportSection::Forms() const
{
    // In the order shown, and each with its rank: the lowest gives way first
    // to the count of the others.
    struct Warning {
        QString text;
        int rank;
        qsizetype counts; // warnings it stands for
    };
    std::vector<Warning> warnings;
    const auto add = [&](const QString& text, int rank, qsizetype counts) {
        if (!text.isEmpty())
            warnings.push_back({text, rank, counts});
    };
    add(shown_.eventWarning, 2, 1);
    add(shown_.handChangesReplaced ? kHandChangesReplaced : QString(), 3, 1);
    // The brief warnings form a single entry that stands for all of them, so dropping it raises
    // the count by their number, not by one.
    add(FirstOf(shown_.briefWarnings), 0, shown_.briefWarnings.size());
    add(shown_.upperChanged ? kUpperChanged : QString(), 1, 1);
    add(lowerOutOfLayout_, 4, 1);

    const auto texts = [&](qsizetype notShown) {
        QStringList shown;
        for (const Warning& warning : warnings)
            shown << warning.text;
        // "weitere" is right only beside a warning still shown; once none is left, the bare count
        // stands alone.
        if (notShown > 0)
            shown << Text(warnings.empty() ? Counted(notShown, "Warnung", "Warnungen")
                                           : Counted(notShown, "weitere Warnung", "weitere Warnungen"));
        if (!note_.isEmpty())
            shown.prepend(note_);
        return shown;
    };
    std::vector<Line> forms;
    for (const QString& normal : shown_.normal)
        forms.push_back({normal, texts(0)});
    forms.push_back({{}, texts(0)});
    qsizetype notShown = 0;
    // With three brief warnings and a changed upper pane, rank 0 goes first and leaves the F5 hint
    // with a count of 3; rank 1 then leaves only a count of 4.
    for (int rank = 0; rank <= 4; ++rank) {
        for (auto at = warnings.begin(); at != warnings.end();) {
            if (at->rank == rank) {
                notShown += at->counts;
                at = warnings.erase(at);
                forms.push_back({{}, texts(notShown)});
            } else {
                ++at;
            }
        }
    }
    return forms;
}

int ReportSection::Room() const
{
    return contentsRect().width() - 2 * margin() - kSlack;
}

void ReportSection::Update()
{
    Render();
    // The layout gives the new width now, so that what is read back is
    // what shows; the width's change renders again.
    updateGeometry();
    if (QLayout* line = parentWidget() ? parentWidget()->layout() : nullptr)
        line->activate();
}

void ReportSection::Render()
{
    const std::vector<Line> forms = Forms();
    // The shortest form is the fallback, used even when it is too wide as well.
    const Line* fitting = &forms.back();
    for (const Line& form : forms) {
        if (fontMetrics().horizontalAdvance(form.Plain()) <= Room()) {
            fitting = &form;
            break;
        }
    }
    QStringList shownWarnings = fitting->warnings;
    QStringList html;
    // Forms put the note at the head of the warnings so that it is measured with them. Here it
    // moves to the front of the line, outside the warning colour; the width stays the same.
    if (!note_.isEmpty() && !shownWarnings.isEmpty() && shownWarnings.constFirst() == note_) {
        html << note_.toHtmlEscaped();
        shownWarnings.removeFirst();
    }
    if (!fitting->normal.isEmpty())
        html << fitting->normal.toHtmlEscaped();
    // The two-argument arg fills both places in one pass, so a %1 within a file name is not taken
    // for a marker.
    if (!shownWarnings.isEmpty())
        html << QStringLiteral("<span style=\"color:%1\">%2</span>")
                    .arg(WarningColour().name(), shownWarnings.join(kDash).toHtmlEscaped());
    QStringList plain;
    if (!note_.isEmpty())
        plain << note_;
    if (!fitting->normal.isEmpty())
        plain << fitting->normal;
    plain << shownWarnings;
    plain_ = plain.join(kDash);
    setText(html.join(kDash));

    // Everything, whatever the room.
    QStringList tip;
    if (!shown_.conversionSummary.isEmpty())
        tip << shown_.conversionSummary;
    // Right after a conversion both texts are the same and the tip gives them once; after a save
    // it gives both.
    if (!shown_.normal.isEmpty() && shown_.normal.constFirst() != shown_.conversionSummary)
        tip << shown_.normal.constFirst();
    QStringList tipWarnings;
    if (!shown_.eventWarning.isEmpty())
        tipWarnings << shown_.eventWarning;
    if (shown_.handChangesReplaced)
        tipWarnings << kHandChangesReplaced;
    tipWarnings << shown_.conversionWarnings;
    if (shown_.upperChanged)
        tipWarnings << kUpperChanged;
    if (!lowerOutOfLayout_.isEmpty())
        tipWarnings << lowerOutOfLayout_;
    // Said only when a conversion is on record and no warning of any kind is listed.
    if (tipWarnings.isEmpty() && !shown_.conversionSummary.isEmpty())
        tipWarnings << QStringLiteral("Nichts verloren");
    setToolTip((tip + tipWarnings).join(u'\n'));
}

QSize ReportSection::sizeHint() const
{
    const QString whole = Forms().front().Plain();
    // Must match Room, which takes the margins and kSlack off again: a text of 200 with no margin
    // asks for 204 and finds room for 201, so the whole line fits at the hinted width.
    const int width = whole.isEmpty() ? 0 : fontMetrics().horizontalAdvance(whole) + 2 * margin() + kSlack + 1;
    const QMargins frame = contentsMargins();
    return {width + frame.left() + frame.right(), QLabel::sizeHint().height()};
}

QSize ReportSection::minimumSizeHint() const
{
    // A width of 0 lets the layout squeeze the label below its text; Render then picks a shorter
    // form.
    return {0, QLabel::minimumSizeHint().height()};
}

void ReportSection::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    // The choice of form depends on the width alone, so a change of height needs no new text.
    if (event->size().width() != event->oldSize().width())
        Render();
}

} // namespace rte
