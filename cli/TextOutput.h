#pragma once

#include <cstdio>
#include <string_view>

// Writes UTF-8 text (help and messages) to a standard stream so that a
// terminal shows its Korean; returns whether all of it was written.
// One file per platform.
bool WriteText(std::FILE* stream, std::string_view text);
