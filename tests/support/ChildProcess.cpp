/*
 * Forks and executes a program with its output and errors sent to files, waits for it to end, and
 * reads the files back into a ProcessResult. Both ways of running share one helper and differ in
 * where standard output goes and whether it is read back. The scratch folder must exist, and its
 * files have fixed names, so a later run replaces those of an earlier one.
 */
#include "support/ChildProcess.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace wk::test {

// Reads in blocks until nothing more comes, so the size need not be known. A file that cannot be
// opened gives an empty string.
std::string ReadWholeFile(const std::filesystem::path& file) {
    std::string text;
    if (std::FILE* f = std::fopen(file.c_str(), "rb")) {
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
        std::fclose(f);
    }
    return text;
}

namespace {

ProcessResult Run(const std::string& program, const std::vector<std::string>& args,
                  const std::filesystem::path& scratch, const std::map<std::string, std::string>& environment,
                  const std::filesystem::path& outFile, bool captureOut) {
    const auto errFile = scratch / "child-err.txt";
    const pid_t child = fork();
    if (child == 0) {
        const int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // _exit skips the exit handlers and stdio buffers copied from the parent, which would
        // otherwise run or be written twice.
        if (out < 0 || err < 0) _exit(127);
        dup2(out, 1);
        dup2(err, 2);
        for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        // execvp finds the end of the arguments by this null pointer.
        argv.push_back(nullptr);
        execvp(program.c_str(), argv.data());
        // Reached only when execvp failed, as success replaces the process.
        _exit(127);
    }
    ProcessResult r;
    int status = 0;
    if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)) r.code = WEXITSTATUS(status);
    if (captureOut) r.out = ReadWholeFile(outFile);
    r.err = ReadWholeFile(errFile);
    return r;
}

}  // namespace

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::filesystem::path& scratch, const std::map<std::string, std::string>& environment) {
    return Run(program, args, scratch, environment, scratch / "child-out.txt", true);
}

ProcessResult RunProcessWithOutputTo(const std::string& program, const std::vector<std::string>& args,
                                     const std::filesystem::path& scratch, const std::filesystem::path& output) {
    // The output is not read back: it may be a device such as /dev/full, where reading never ends.
    return Run(program, args, scratch, {}, output, false);
}

}  // namespace wk::test
