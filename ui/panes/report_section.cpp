#include "ui/panes/report_section.h"
#include "text/qt_bridge.h"

#include "conversion/conversion_report.h"
#include "conversion/report_texts.h"

namespace rte {

namespace {

const QString kUpperChanged = QStringLiteral("Oberer Bereich geändert – F5 wandelt neu um");
const QString kHandChangesReplaced =
    QStringLiteral("Änderungen von Hand im unteren Bereich ersetzt – Strg+Z holt sie zurück");


} // namespace

ReportSection::ReportSection(QWidget* parent)
    : QLabel(parent)
{
    setTextFormat(Qt::RichText);
    // Room for the hints beside it; the tool tip holds what does not fit.
    setMaximumWidth(600);
    setMinimumWidth(0);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
}

QColor ReportSection::WarningColour()
{
    return QColor(0xb0, 0x30, 0x00);
}

void ReportSection::ShowConversion(const ConversionReport& report, HandChanges handChanges)
{
    const QString summary = Text(ReportSummary(report));
    QStringList warnings = Texts(ReportWarnings(report));
    // The line shows the first loss briefly; the tool tip has them all.
    QString warning = Text(StatusLineWarning(ReportWarnings(report, WarningLength::Brief)));
    if (handChanges == HandChanges::Replaced) {
        warning = warning.isEmpty() ? kHandChangesReplaced : kHandChangesReplaced + QStringLiteral(" – ") + warning;
        warnings.prepend(kHandChangesReplaced);
    }
    upperChanged_ = false;
    Show(summary, warning);
    setToolTip(warnings.isEmpty() ? summary + QStringLiteral("\nNichts verloren")
                                  : summary + u'\n' + warnings.join(u'\n'));
}

void ReportSection::ShowSaved(const QString& fileName, qsizetype lines)
{
    Show(Text(SavedSummary(Utf8(fileName), lines)), {});
}

void ReportSection::ShowNotSaved(const QString& fileName)
{
    Show(QStringLiteral("Speichern von %1 fehlgeschlagen").arg(fileName), QStringLiteral("nichts gespeichert"));
}

void ReportSection::ShowSavedUnsynced(const QString& fileName)
{
    Show(QStringLiteral("%1 geschrieben").arg(fileName),
         QStringLiteral("Ordner nicht gesichert, nach einem Absturz fehlt die Datei vielleicht"));
}

void ReportSection::ShowFailedOpen(const QString& fileName, const QString& lowerSource, bool lowerEmpty)
{
    upperChanged_ = false;
    QString lower;
    if (!lowerEmpty)
        lower = lowerSource.isEmpty() ? QStringLiteral("unten steht weiter der bisherige Text")
                                      : QStringLiteral("unten steht weiter die Umwandlung von %1").arg(lowerSource);
    Show(QStringLiteral("Öffnen von %1 fehlgeschlagen").arg(fileName), lower);
}

void ReportSection::ShowUpperChanged()
{
    upperChanged_ = true;
    Show({}, {});
}

void ReportSection::ShowLowerOutOfLayout(qsizetype lines, const std::vector<qsizetype>& firstLines)
{
    lowerOutOfLayout_ = lines > 0 ? Text(OutOfLayoutWarning(lines, firstLines)) : QString();
    Show(shownNormal_, shownWarning_);
}

void ReportSection::Show(const QString& normal, const QString& warning)
{
    shownNormal_ = normal;
    shownWarning_ = warning;
    QStringList warnings;
    if (!warning.isEmpty())
        warnings << warning;
    if (upperChanged_)
        warnings << kUpperChanged;
    if (!lowerOutOfLayout_.isEmpty())
        warnings << lowerOutOfLayout_;
    const QString dash = QStringLiteral(" – ");
    const QString warned = warnings.join(dash);
    QStringList plain;
    QStringList html;
    if (!normal.isEmpty()) {
        plain << normal;
        html << normal.toHtmlEscaped();
    }
    if (!warned.isEmpty()) {
        plain << warned;
        html << QStringLiteral("<span style=\"color:%1\">%2</span>").arg(WarningColour().name(), warned.toHtmlEscaped());
    }
    warning_ = !warned.isEmpty();
    plain_ = plain.join(dash);
    setText(html.join(dash));
}

} // namespace rte
