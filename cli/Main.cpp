// random-string-generator-cli: the window's strings from a terminal or a
// script, one a line on standard output, with no window and no display.
#include "CliOptions.h"
#include "Console.h"
#include "Generator.h"
#include "ProcessHardening.h"
#include "ProgramInfo.h"
#include "RandomSource.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Goes to standard error, so a script reading standard output gets nothing from a refused run.
int Refuse(const std::string& problem) {
    WriteText(stderr, std::string(CliProgramName) + ": " + problem + " (도움말: " + CliProgramName +
                          " --help)\n");
    return 2;
}

// The strings go out in large writes: a hundred thousand of them cost
// milliseconds, not a system call each.
bool WriteStrings(const TCliRequest& request) {
    constexpr std::size_t Chunk = 1 << 16;
    TSystemRandomSource source;
    source.Seed();
    std::string buffer;
    // Before an append the buffer holds less than Chunk, so one more string of at most MaxLength
    // and its line break fit without a reallocation. With 8-character strings, 9 bytes each, a
    // write goes out after 7282 of them, at 65538 bytes.
    buffer.reserve(Chunk + MaxLength + 1);
    bool written = true;
    for (long i = 0; i < request.Count && written; ++i) {
        buffer += GenerateString(request.Options, source);
        buffer += '\n';
        // The second condition sends the remainder after the last string, however small.
        if (buffer.size() >= Chunk || i + 1 == request.Count) {
            written = std::fwrite(buffer.data(), 1, buffer.size(), stdout) == buffer.size();
            buffer.clear();
        }
    }
    // The flush comes first so that it runs even after a failed write; an error on bytes still
    // held by stdio shows up only here.
    return std::fflush(stdout) == 0 && written;
}

int Generate(const TCliRequest& request) {
    if (!WriteStrings(request)) {
        WriteText(stderr, std::string(CliProgramName) + ": 표준 출력에 쓰지 못했습니다\n");
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    HardenProcess();
    std::vector<std::string> arguments = CommandLineArguments(argc, argv);
    // These point into the strings of arguments, which must stay alive and unchanged until the
    // command line is read.
    std::vector<char*> argumentPointers;
    for (std::string& argument : arguments) {
        argumentPointers.push_back(argument.data());
    }
    // argv ends with a null pointer by convention; it is not counted in the size passed on.
    argumentPointers.push_back(nullptr);
    const TCliRequest request =
        ReadCommandLine(static_cast<int>(arguments.size()), argumentPointers.data());
    switch (request.Action) {
    case TCliRequest::TAction::Refuse:
        return Refuse(request.Problem);
    case TCliRequest::TAction::ShowHelp:
        return WriteText(stdout, CliHelpText()) ? 0 : 1;
    case TCliRequest::TAction::ShowVersion:
        return WriteText(stdout, std::string(CliProgramName) + " " + ProgramVersion + "\n") ? 0 : 1;
    case TCliRequest::TAction::Generate:
        break;
    }
    return Generate(request);
}
