#pragma once

#include "conversion/conversion_report.h"

#include <QByteArray>

#include <functional>
#include <string>
#include <memory>

namespace rte {

// Takes the next bytes of a result; it may keep them and leaves bytes empty.
using ResultSink = std::function<void(std::string& bytes)>;

enum class InputTreatment {
    Converted,
    TakenOver, // every converted line had the 4.2 layout already
};

class RouteSource;

// A route file, or standard input for "-", opened for one conversion.
class RouteInput {
public:
    // Throws Failure when the input cannot be opened.
    explicit RouteInput(const QByteArray& input);
    ~RouteInput();

    // Converts the input as the window does after Open, into sink piece by
    // piece, and fills report. Unless reconvert, a file whose every
    // converted line already has the 4.2 layout is taken over unchanged
    // instead, in the form a pane holds it (line breaks as CR LF, the text up
    // to a NUL); report then tells how its lines would convert. Throws
    // Failure: what the input could not give names the input.
    InputTreatment ConvertInto(bool reconvert, const ResultSink& sink, ConversionReport& report);

private:
    QByteArray input_;
    std::unique_ptr<RouteSource> source_;
};

} // namespace rte
