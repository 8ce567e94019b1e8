/*
 * Passes arguments and text on byte for byte.
 */
#include "Console.h"

std::vector<std::string> CommandLineArguments(int argc, char* argv[]) {
    return {argv, argv + argc};
}

bool WriteText(std::FILE* stream, std::string_view text) {
    // Flushing also reports errors that buffering would delay.
    return std::fwrite(text.data(), 1, text.size(), stream) == text.size() &&
           std::fflush(stream) == 0;
}
