#pragma once

#include <QLabel>

namespace rte {

class ConversionReport;

// The status bar's permanent section: what the last conversion did, what
// it lost in the warning colour (all of it in the tool tip), and what the
// last save wrote.
class ReportSection : public QLabel {
    Q_OBJECT
public:
    explicit ReportSection(QWidget* parent = nullptr);

    void ShowConversion(const ConversionReport& report);
    void ShowSaved(const QString& fileName, qsizetype lines);

    // The text as shown, without its colours.
    QString PlainText() const { return plain_; }
    bool ShowsWarning() const { return warning_; }

    static QColor WarningColour();

private:
    void Show(const QString& normal, const QString& warning);

    QString plain_;
    bool warning_ = false;
};

} // namespace rte
