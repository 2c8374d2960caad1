#pragma once

#include "batch/route_input.h"

#include <QByteArray>
#include <QByteArrayView>

namespace rte {

class RouteFileWriter;

// Where converted bytes go: standard output, a route file that takes the
// target's name only once everything is written and on disk, or nowhere.
class OutputSink {
public:
    enum class Kind {
        Standard,     // written as it comes
        HeldStandard, // kept until Release(), for a file that may yet be refused
        Nowhere,
    };
    explicit OutputSink(Kind kind);
    explicit OutputSink(RouteFileWriter& file);

    ResultSink Sink();

    // Writes what was held back.
    void Release();

private:
    void WriteStandard(QByteArrayView bytes);

    Kind kind_ = Kind::Nowhere;
    bool widenedPipe_ = false;
    RouteFileWriter* file_ = nullptr;
    QByteArray held_;
};

} // namespace rte
