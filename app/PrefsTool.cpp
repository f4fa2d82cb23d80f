/*
 * Runs one command against the preference store and answers with an exit code. RunPrefsTool wraps
 * RunCommandLine, which reads the options, looks the command up in kCommands, checks its arguments
 * and only then opens the store. Run does the work while that store is installed as the current
 * one. Stored values are read back before success is reported, and a last flush of the output can
 * still turn success into failure.
 */
#include "app/PrefsTool.h"

#include <cstdint>
#include <limits>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/NumberArgument.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/core/ZrPlayerPrefs.h"

namespace wk {
namespace {

constexpr int kDone = 0;
// Covers a store that does not open, a value that does not read back as written, and output that
// could not be written.
constexpr int kFailed = 1;
constexpr int kBadArguments = 2;

constexpr const char* kUsage =
    "usage: wildkin prefs [--data-dir DIR] COMMAND\n"
    "commands:\n"
    "  dump                 every stored key and value, tab-separated, sorted by key\n"
    "  get-int KEY          the integer stored under KEY by the game (encoded form)\n"
    "  set-int KEY N        store the 32-bit integer N under KEY (encoded form)\n"
    "  get-long KEY         the 64-bit integer stored under KEY (encoded form)\n"
    "  set-long KEY N       store the 64-bit integer N under KEY (encoded form)\n"
    "  get-string KEY       the text stored under KEY as it is\n"
    "  set-string KEY TEXT  store TEXT under KEY as it is\n"
    "  get-plain-int KEY    the integer stored under KEY as it is (arena stars, spell stock)\n"
    "  set-plain-int KEY N  store the 32-bit integer N under KEY as it is\n"
    "  reset                delete every stored entry\n"
    "The data folder defaults to $XDG_DATA_HOME/wildkin, else ~/.local/share/wildkin.\n"
    "In dump output a backslash, tab, newline or carriage return inside a key or value\n"
    "is written as \\\\, \\t, \\n or \\r, so that every entry is one line.\n";

// One command word and the exact number of words that must follow it. A new command needs a row in
// kCommands, a line in kUsage and a branch in Run: without the branch, Run would fall through and
// report success having done nothing.
struct Command {
    std::string_view verb;
    size_t arguments;
};

constexpr Command kCommands[] = {
    {"dump", 0},       {"get-int", 1},    {"set-int", 2},       {"get-long", 1},      {"set-long", 2},
    {"get-string", 1}, {"set-string", 2}, {"get-plain-int", 1}, {"set-plain-int", 2}, {"reset", 0},
};

// Hands back the exit code, so a caller can print the problem and leave in one statement.
int Usage(std::ostream& err, std::string_view problem) {
    err << "wildkin prefs: " << problem << "\n" << kUsage;
    return kBadArguments;
}

// The range check happens in 64 bits against the limits of Int, so the cast cannot cut anything
// off: 2147483648 is refused for int32_t and accepted for int64_t.
template <typename Int>
std::optional<Int> ParseInteger(std::string_view text) {
    const auto value = ParseSignedArgument(text, std::numeric_limits<Int>::min(), std::numeric_limits<Int>::max());
    if (!value) return std::nullopt;
    return static_cast<Int>(*value);
}

// The backslash is escaped too, which keeps the output unambiguous: a real tab becomes \t, while a
// backslash followed by the letter t becomes \\t. Other bytes pass through unchanged.
std::string Escaped(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '\\': result += "\\\\"; break;
            case '\t': result += "\\t"; break;
            case '\n': result += "\\n"; break;
            case '\r': result += "\\r"; break;
            default: result += c;
        }
    }
    return result;
}

// Relies on RunCommandLine having checked the argument count and the integers: args[0], args[1]
// and the dereferenced ParseInteger results are used here without another test. It also needs the
// store to be installed already, since it is reached through PreferenceStore::Current().
int Run(std::string_view verb, const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Returns the failure code for the calling branch to pass on. The message points at what the
    // store logged before it.
    auto notSaved = [&err](const std::string& key) {
        err << "wildkin prefs: could not save \"" << key << "\" (see the message above)\n";
        return kFailed;
    };
    if (verb == "dump") {
        // Escaping applies to this listing alone; get-string prints the text raw, so a value with
        // a newline spans several lines there.
        for (const PreferenceStore::Entry& entry : PreferenceStore::Current().Entries()) {
            out << Escaped(entry.key) << '\t' << Escaped(entry.value) << '\n';
        }
    } else if (verb == "get-int") {
        out << ZrPlayerPrefs::GetInt(args[0]) << '\n';
    } else if (verb == "get-long") {
        out << ZrPlayerPrefs::GetLong(args[0]) << '\n';
    } else if (verb == "get-string") {
        out << ZrPlayerPrefs::GetString(args[0]) << '\n';
    } else if (verb == "set-int") {
        const int32_t value = *ParseInteger<int32_t>(args[1]);  // checked before the store was opened
        ZrPlayerPrefs::SetInt(args[0], value);
        // Reading back catches a failed write, which the store has already logged.
        if (ZrPlayerPrefs::GetInt(args[0]) != value) return notSaved(args[0]);
    } else if (verb == "set-long") {
        const int64_t value = *ParseInteger<int64_t>(args[1]);
        ZrPlayerPrefs::SetLong(args[0], value);
        if (ZrPlayerPrefs::GetLong(args[0]) != value) return notSaved(args[0]);
    } else if (verb == "set-string") {
        ZrPlayerPrefs::SetString(args[0], args[1]);
        if (ZrPlayerPrefs::GetString(args[0]) != args[1]) return notSaved(args[0]);
    } else if (verb == "get-plain-int") {
        // Goes to the store directly, because ZrPlayerPrefs would look for the encoded form. The 0
        // is the fallback for a key with no entry.
        out << PreferenceStore::Current().GetInt(std::string(args[0]), 0) << '\n';
    } else if (verb == "set-plain-int") {
        const int32_t value = *ParseInteger<int32_t>(args[1]);
        PreferenceStore& store = PreferenceStore::Current();
        store.SetInt(std::string(args[0]), value);
        store.Flush();
        if (store.GetInt(std::string(args[0]), value + 1) != value) return notSaved(args[0]);
    } else if (verb == "reset") {
        ZrPlayerPrefs::Reset();
        // There is no single value to read back after a reset, so an empty store is the proof.
        // "every key" merely fills the key's place in the message.
        if (!PreferenceStore::Current().Entries().empty()) return notSaved("every key");
    }
    return kDone;
}

// The steps run from harmless to lasting: options, command, argument count, integer ranges, and
// then opening the store. Keep new checks ahead of the opening.
int RunCommandLine(int argc, char** argv, std::ostream& out, std::ostream& err) {
    std::filesystem::path dataDir;
    int i = 1;
    // Options come before the command: after it every word is an argument, so a value
    // may itself look like an option.
    for (; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Seen only before the command: `get-string --help` reads the key named "--help".
        if (arg == "-h" || arg == "--help") {
            out << kUsage;
            return kDone;
        }
        if (arg == "--data-dir") {
            if (i + 1 >= argc || std::string_view(argv[i + 1]).empty()) return Usage(err, "--data-dir needs a folder");
            dataDir = argv[++i];
        } else if (arg.starts_with("--data-dir=")) {
            dataDir = std::string(arg.substr(std::string_view("--data-dir=").size()));
            // An empty path would otherwise mean the default folder.
            if (dataDir.empty()) return Usage(err, "--data-dir needs a folder");
        } else if (arg.starts_with("-") && arg.size() > 1) {
            return Usage(err, "unknown option " + std::string(arg));
        } else {
            break;
        }
    }
    if (i >= argc) return Usage(err, "no command given");
    // Leaves `i` on the first word after the command, so the vector built below holds just the
    // arguments, and is empty when none follow.
    const std::string_view verb = argv[i++];
    const Command* command = nullptr;
    for (const Command& candidate : kCommands) {
        if (candidate.verb == verb) command = &candidate;
    }
    if (!command) return Usage(err, "unknown command " + std::string(verb));
    std::vector<std::string> args(argv + i, argv + argc);
    // The count must match exactly: `set-int KEY` is refused with "set-int takes 2 arguments, got
    // 1".
    if (args.size() != command->arguments) {
        return Usage(err, std::string(verb) + " takes " + std::to_string(command->arguments) + " argument" +
                              (command->arguments == 1 ? "" : "s") + ", got " + std::to_string(args.size()));
    }
    // Arguments are checked before the store is opened, so a typo never creates a folder.
    if ((verb == "set-int" || verb == "set-plain-int") && !ParseInteger<int32_t>(args[1])) {
        return Usage(err, "N must be an integer from -2147483648 to 2147483647: " + args[1]);
    }
    if (verb == "set-long" && !ParseInteger<int64_t>(args[1])) {
        return Usage(err, "N must be an integer from -9223372036854775808 to 9223372036854775807: " + args[1]);
    }

    std::string error;
    std::unique_ptr<PreferenceStore> store = PreferenceStore::OpenInDataFolder(dataDir, &error);
    if (!store) {
        err << "wildkin prefs: " << error << "\n";
        return kFailed;
    }
    // Declared after `store`, so it is destroyed first, while the store it refers to still exists.
    ScopedPreferenceStore installed(*store);
    return Run(verb, args, out, err);
}

}  // namespace
}  // namespace wk

int RunPrefsTool(int argc, char** argv) { return RunPrefsTool(argc, argv, std::cout, std::cerr); }

int RunPrefsTool(int argc, char** argv, std::ostream& out, std::ostream& err) {
    const int code = wk::RunCommandLine(argc, argv, out, err);
    // A dump into a full disk or a closed pipe is lost output, not a success.
    out.flush();
    // Buffered output may fail only when flushed, so the stream is tested after that. Only a
    // success is changed to 1; a 2 for bad arguments stays 2.
    if (!out) {
        err << "wildkin prefs: could not write the output (disk full or pipe closed?)\n";
        return code == wk::kDone ? wk::kFailed : code;
    }
    return code;
}
