// ChildProcess: runs a program (usually the real wildkin executable) the way a player or
// a script would, capturing its exit code and what it printed. Output goes through files
// in a scratch folder, so a chatty child can never block on a full pipe.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace wk::test {

struct ProcessResult {
    int code = -1;  // exit code; -1 when the child did not exit normally
    std::string out;
    std::string err;
};

// Runs `program` (looked up on PATH when it has no slash) with `args`; `environment`
// entries are set in the child only.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::filesystem::path& scratch,
                         const std::map<std::string, std::string>& environment = {});

// The same with the child's standard output sent to `output` (such as /dev/full, to see
// how the program takes output it cannot write); `out` of the result stays empty.
ProcessResult RunProcessWithOutputTo(const std::string& program, const std::vector<std::string>& args,
                                     const std::filesystem::path& scratch, const std::filesystem::path& output);

std::string ReadWholeFile(const std::filesystem::path& file);

}  // namespace wk::test
