#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

// What the companion gets from and gives to its terminal, one file per
// platform.

// The program's arguments in UTF-8, so that a character beyond ASCII stays
// one to be refused, never turned into a '?' by a narrow code page.
std::vector<std::string> CommandLineArguments(int argc, char* argv[]);

// Writes UTF-8 text (help and messages) to a standard stream so that a
// terminal shows its Korean; returns whether all of it was written.
bool WriteText(std::FILE* stream, std::string_view text);
