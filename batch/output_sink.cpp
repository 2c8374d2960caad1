#include "batch/output_sink.h"

#include "files/file_calls_linux.h"
#include "files/route_file_writer.h"
#include "text/failure.h"

#include <algorithm>
#include <cerrno>

#include <unistd.h>

namespace rte {

namespace {

// A pipe of 64 KiB, Linux's default, filled up twice for each piece,
// and each time the program waited for the reader: with 1 MiB,
// rte-konvert of 1,000,000 lines into a pipe took 8 % less CPU time and
// a third less wall time.
void WidenStandardOutputPipe()
{
    WidenPipe(STDOUT_FILENO, 1 << 20);
}

} // namespace

OutputSink::OutputSink(Kind kind)
    : kind_(kind)
{
}

OutputSink::OutputSink(RouteFileWriter& file)
    : file_(&file)
{
}

ResultSink OutputSink::Sink()
{
    return [this](std::string& bytes) {
        if (file_)
            file_->Write(bytes);
        else if (kind_ == Kind::HeldStandard)
            held_.append(bytes);
        else if (kind_ == Kind::Standard)
            WriteStandard(bytes);
        bytes.resize(0); // keeps the capacity for the next piece
    };
}

void OutputSink::Release()
{
    kind_ = Kind::Standard;
    WriteStandard(held_);
    held_.clear();
}

// Straight to the descriptor: through stdio each piece of 128 KiB became
// two writes, the second after a copy into stdio's buffer.
void OutputSink::WriteStandard(QByteArrayView bytes)
{
    if (!widenedPipe_) {
        WidenStandardOutputPipe();
        widenedPipe_ = true;
    }
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::write(STDOUT_FILENO, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno != EINTR)
            throw StandardOutputWriteFailure(errno);
        done += std::max<ssize_t>(n, 0);
    }
}

} // namespace rte
