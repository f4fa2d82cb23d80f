/*
 * Swaps the log sink for one that stores lines and puts the previous sink back at the end. Lines
 * are not passed on, so an outer capture misses what an inner one collects, and nested captures
 * must end in reverse order.
 */
#include "support/LogCapture.h"

namespace wk::test {

LogCapture::LogCapture() {
    previous_ = Log::SetSink([this](LogLevel level, std::string_view text) {
        lines_.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(previous_)); }

size_t LogCapture::CountAtLeast(LogLevel level) const {
    size_t count = 0;
    // Relies on LogLevel values rising with severity.
    for (const Line& line : lines_) count += line.level >= level ? 1 : 0;
    return count;
}

size_t LogCapture::CountContaining(std::string_view part) const {
    size_t count = 0;
    for (const Line& line : lines_) count += line.text.find(part) != std::string::npos ? 1 : 0;
    return count;
}

std::string LogCapture::Text() const {
    std::string text;
    for (const Line& line : lines_) text += std::string(Log::LevelName(line.level)) + ": " + line.text + "\n";
    return text;
}

}  // namespace wk::test
