// Drives the companion's command-line reader with arbitrary arguments and
// checks what must hold for every command line: a request to generate has a
// length, a count and own characters within their bounds and a pool to draw
// from; a refusal says why on one line, with no byte of the input that could
// move a terminal's cursor or change its colours.
#include "CliOptions.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

bool HasControlBytes(const std::string& text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            return true;
        }
    }
    return false;
}

void CheckGenerate(const TCliRequest& request) {
    const TGenerateOptions& options = request.Options;
    Require(request.Count >= 1 && request.Count <= MaxCount);
    // The length is one the generator takes as it is, never its fallback.
    const int length = RequestedLength(options.LengthText);
    Require(options.LengthText == std::to_string(length));
    if (options.UseCustom) {
        Require(!options.CustomText.empty() && !HasControlBytes(options.CustomText));
        for (const char c : options.CustomText) {
            Require(static_cast<unsigned char>(c) < 0x80);
        }
    }
    Require(!BuildPool(options).empty());
}

} // namespace

// The input is the arguments, each ended by a NUL byte.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    std::vector<std::string> arguments{"random-string-generator-cli"};
    std::string current;
    for (std::size_t i = 0; i < size; ++i) {
        if (bytes[i] == 0) {
            arguments.push_back(current);
            current.clear();
        } else {
            current += static_cast<char>(bytes[i]);
        }
    }
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    const TCliRequest request = ReadCommandLine(static_cast<int>(arguments.size()), argv.data());
    switch (request.Action) {
    case TCliRequest::TAction::Generate:
        CheckGenerate(request);
        break;
    case TCliRequest::TAction::Refuse:
        Require(!request.Problem.empty() && !HasControlBytes(request.Problem));
        break;
    case TCliRequest::TAction::ShowHelp:
    case TCliRequest::TAction::ShowVersion:
        break;
    }
    return 0;
}
