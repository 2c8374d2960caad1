// What the desktop window makes of inputs, one JSON line each, for the
// comparison with the browser's core (web_sameness.mjs). Reads lines
// "file PATH" (a route file the window opens, converts and saves) and
// "text PATH" (UTF-8 text typed into a pane) from standard input.

#include "conversion/conversion_pass.h"
#include "conversion/conversion_report.h"
#include "conversion/report_texts.h"
#include "conversion/route_line.h"
#include "support/window_conversion.h"
#include "text/memory_text_pane.h"
#include "text/pane_utf8.h"
#include "text/pane_utf8_bytes.h"
#include "text/qt_bridge.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

QJsonArray Strings(const QStringList& texts)
{
    QJsonArray array;
    for (const QString& text : texts)
        array.append(text);
    return array;
}

QJsonObject ReportJson(const rte::ConversionReport& report)
{
    QJsonArray lossy;
    for (const rte::ConversionReport::LineLoss& loss : report.LineLosses()) {
        if (loss.convertedLine > 0)
            lossy.append(double(loss.convertedLine));
    }
    return {{"summary", rte::Text(rte::ReportSummary(report))},
            {"warnings", Strings(rte::Texts(rte::ReportWarnings(report)))},
            {"briefWarnings", Strings(rte::Texts(rte::ReportWarnings(report, rte::WarningLength::Brief)))},
            {"lossyLines", lossy}};
}

// Opened, converted and saved as the window does, with its panes' model.
QJsonObject FileResult(const QByteArray& bytes)
{
    rte::ConversionReport report(rte::KeptLineNumbers::AllLossy);
    rte::MemoryTextPane upper;
    upper.AssignText(bytes);
    rte::MemoryTextPane lower;
    const bool saveOffered = rte::ConvertPanes(upper, lower, &report, rte::TextCutOf(rte::View(bytes)));
    const QByteArray saved = lower.WholeText();
    QJsonObject result = ReportJson(report);
    result["bytes"] = QString::fromLatin1(saved.toBase64());
    result["upperText"] = QString::fromUtf8(rte::Utf8BytesFromWindows1252(upper.WholeText()));
    result["lowerText"] = QString::fromUtf8(rte::Utf8BytesFromWindows1252(saved));
    result["saveOffered"] = saveOffered;
    return result;
}

// Typed into a pane: what the editor keeps, what is saved, the lines out
// of the 4.2 layout, and F5 on it.
QJsonObject TextResult(const QByteArray& utf8)
{
    const QByteArray kept = rte::Bytes(rte::SavableUtf8(rte::View(utf8)));
    const QByteArray paneBytes = rte::Windows1252BytesFromUtf8(kept);
    rte::MemoryTextPane pane;
    pane.AssignText(paneBytes);
    QJsonArray outside;
    for (qsizetype i = 0; i < pane.LineCount(); ++i) {
        if (!rte::InLayout42(rte::View(pane.LineAt(i))))
            outside.append(double(i + 1));
    }
    rte::ConversionReport report(rte::KeptLineNumbers::AllLossy);
    rte::MemoryTextPane lower;
    const bool saveOffered = rte::ConvertPanes(pane, lower, &report);
    QJsonObject result = ReportJson(report);
    result["savable"] = QString::fromLatin1(paneBytes.toBase64());
    result["linesOutsideLayout"] = outside;
    result["lowerText"] = QString::fromUtf8(rte::Utf8BytesFromWindows1252(lower.WholeText()));
    result["saveOffered"] = saveOffered;
    return result;
}

} // namespace

int main()
{
    std::string line;
    while (std::getline(std::cin, line)) {
        const auto space = line.find(' ');
        QFile file(QString::fromStdString(line.substr(space + 1)));
        if (space == std::string::npos || !file.open(QIODevice::ReadOnly)) {
            std::cerr << "cannot read " << line << '\n';
            return 1;
        }
        const QByteArray bytes = file.readAll();
        const QJsonObject result = line.compare(0, space, "file") == 0 ? FileResult(bytes) : TextResult(bytes);
        std::cout << QJsonDocument(result).toJson(QJsonDocument::Compact).toStdString() << '\n';
    }
    return 0;
}
