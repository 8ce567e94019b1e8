#pragma once

#include "Generator.h"

#include <string>

// The most strings one run makes.
inline constexpr long MaxCount = 1000000;

// What a command line asks for.
struct TCliRequest {
    enum class TAction { Generate, ShowHelp, ShowVersion, Refuse };
    TAction Action = TAction::Generate;
    TGenerateOptions Options; // sources and length, when generating
    long Count = 1;
    std::string Problem; // one line saying what is wrong, when refused
};

// Reads the command line with getopt_long. Every value is checked, never
// bent: a script must not get a different string from the one it asked for.
// Without a source option the window's defaults hold (lowercase letters and
// digits); the length defaults to 8 and the count to 1.
TCliRequest ReadCommandLine(int argc, char* argv[]);

// The --help text, in Korean like the window.
std::string CliHelpText();
