/*
 * Builds the status line from a normal part and an optional warning part. ShowConversion and
 * ShowSaved both end in Show, which keeps a plain copy and the warning flag in step with the rich
 * text on the label.
 */
#include "ui/report_section.h"

#include "conversion/conversion_report.h"
#include "conversion/report_texts.h"

namespace rte {

ReportSection::ReportSection(QWidget* parent)
    : QLabel(parent)
{
    setTextFormat(Qt::RichText);
    // Room for the hints beside it; the tool tip holds what does not fit.
    setMaximumWidth(600);
    setMinimumWidth(0);
    // Maximum makes the text's own width the upper limit: the section can shrink but claims no
    // spare room.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
}

QColor ReportSection::WarningColour()
{
    return QColor(0xb0, 0x30, 0x00);
}

void ReportSection::ShowConversion(const ConversionReport& report)
{
    const QString summary = ReportSummary(report);
    const QStringList warnings = ReportWarnings(report);
    // The line shows the first loss briefly; the tool tip has them all.
    const QStringList brief = ReportWarnings(report, WarningLength::Brief);
    QString warning;
    if (!brief.isEmpty()) {
        warning = brief.constFirst();
        // The first warning is already in the line, so three warnings give "und 2 weitere
        // Warnungen"; exactly one more needs the German singular.
        if (brief.size() == 2)
            warning += QStringLiteral(" und 1 weitere Warnung");
        else if (brief.size() > 2)
            warning += QStringLiteral(" und %1 weitere Warnungen").arg(brief.size() - 1);
    }
    Show(summary, warning);
    setToolTip(warnings.isEmpty() ? summary + QStringLiteral("\nNichts verloren")
                                  : summary + u'\n' + warnings.join(u'\n'));
}

void ReportSection::ShowSaved(const QString& fileName, qsizetype lines)
{
    Show(SavedSummary(fileName, lines), {});
}

void ReportSection::Show(const QString& normal, const QString& warning)
{
    warning_ = !warning.isEmpty();
    plain_ = warning_ ? normal + QStringLiteral(" – ") + warning : normal;
    // Both parts are escaped because the label renders rich text: a "<" in a file name would
    // otherwise start a tag.
    QString html = normal.toHtmlEscaped();
    if (warning_)
        html += QStringLiteral(" – <span style=\"color:%1\">%2</span>")
                    .arg(WarningColour().name(), warning.toHtmlEscaped());
    setText(html);
}

} // namespace rte
