#pragma once

#include <optional>

// Answers -h/--help and -v/--version and refuses any other argument, before
// any window exists: no platform plugin is loaded, so it works with no
// display. Returns the exit status when the program ends here (2 for a bad
// argument), nothing when the window is to open.
std::optional<int> AnswerCommandLine(int argc, char* argv[]);
