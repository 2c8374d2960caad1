#pragma once

#include <QString>

#include <stdexcept>

namespace rte {

// Every failure of loading, saving or filling a pane: it carries the German
// message that the user sees.
class Failure : public std::runtime_error {
public:
    explicit Failure(const QString& message);
    const QString& message() const noexcept { return message_; }

private:
    QString message_;
};

inline const char* const kCapacityMessage = "Text überschreitet Memo-Kapazität";

// The message as the error box shows it: a final "." is added when the text
// ends in a character coded above "." (letters, digits, ":", "?").
QString MessageWithPeriod(const QString& message);

} // namespace rte
