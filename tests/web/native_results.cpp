// What the desktop window makes of inputs, one JSON line each, for the
// comparison with the browser's core (web_sameness.mjs). Reads lines
// "file PATH" (a route file the window opens, converts and saves), "text
// PATH" (UTF-8 text typed into a pane) and "batch PATH" (a file of a run
// over many) from standard input.

#include "batch/batch_outcome_text.h"
#include "batch/route_input.h"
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

// One input of a batch run, read and converted by the batch engine.
QJsonObject BatchResult(const QString& path)
{
    rte::ConversionReport report;
    std::string written;
    rte::RouteInput input(QFile::encodeName(path));
    const bool takenOver = input.ConvertInto(false, [&](std::string& bytes) {
        written += bytes;
        bytes.clear();
    }, report) == rte::InputTreatment::TakenOver;
    return {{"takenOver", takenOver},
            {"bytes", QString::fromLatin1(rte::Bytes(written).toBase64())},
            {"outcome", rte::Text(takenOver ? rte::TakenOverOutcomeText(report) : rte::ConvertedOutcomeText(report))},
            {"warnings", Strings(rte::Texts(rte::ReportWarnings(report)))},
            {"lossy", report.HasWarnings()}};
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
        const std::string mode = line.substr(0, space);
        const QJsonObject result = mode == "file"    ? FileResult(bytes)
                                   : mode == "batch" ? BatchResult(file.fileName())
                                                     : TextResult(bytes);
        std::cout << QJsonDocument(result).toJson(QJsonDocument::Compact).toStdString() << '\n';
    }
    return 0;
}
