// Log: the engine's one-line log. Lines go to stderr by default; tests and tools can
// install a sink to capture them. Kept tiny on purpose: the game logs rarely, and only
// things a player or maintainer needs to read (a repaired save, a missing template).
#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace wk {

class Str;

enum class LogLevel { Debug, Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Write(LogLevel level, std::string_view text);
    static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Debug(const Str& text);
    static void Info(const Str& text);
    static void Warning(const Str& text);
    static void Error(const Str& text);

    // Replaces the output; an empty sink restores stderr. Returns the previous sink.
    static Sink SetSink(Sink sink);
    // Lines below this level are dropped (Debug is off unless asked for).
    static void SetMinimumLevel(LogLevel level);

    static const char* LevelName(LogLevel level);
};

// Builds a line with stream syntax: wk::Log::Info(wk::Str() << "loaded " << n << " keys");
class Str {
public:
    template <typename T>
    Str& operator<<(const T& value) {
        stream_ << value;
        return *this;
    }
    operator std::string() const { return stream_.str(); }
    std::string str() const { return stream_.str(); }

private:
    std::ostringstream stream_;
};

inline void Log::Debug(const Str& text) { Write(LogLevel::Debug, text.str()); }
inline void Log::Info(const Str& text) { Write(LogLevel::Info, text.str()); }
inline void Log::Warning(const Str& text) { Write(LogLevel::Warning, text.str()); }
inline void Log::Error(const Str& text) { Write(LogLevel::Error, text.str()); }

}  // namespace wk
