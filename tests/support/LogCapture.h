// LogCapture: collects the engine's log lines for the life of the scope, so a test can
// check that a repair or a refused value was reported (and reported once).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace wk::test {

class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return lines_; }
    // Lines at level or above.
    size_t CountAtLeast(LogLevel level) const;
    // Lines whose text contains part.
    size_t CountContaining(std::string_view part) const;
    void Clear() { lines_.clear(); }
    // Everything captured, one line each, for failure messages.
    std::string Text() const;

private:
    std::vector<Line> lines_;
    Log::Sink previous_;
};

}  // namespace wk::test
