#pragma once

#include "RandomSource.h"

#include <string>
#include <string_view>

// The fixed character sets. Their order matters: the last character of a
// string is drawn from the end of the pool.
inline constexpr std::string_view LowerLetters = "abcdefghijklmnopqrstuvwxyz";
inline constexpr std::string_view UpperLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
inline constexpr std::string_view DigitChars = "1234567890";
inline constexpr std::string_view SpecialChars = "~!@#$%^&*()_+=-[]{}\\|<>,./?";

// The lengths the window offers, and the one used for any other length text.
inline constexpr int MinLength = 4;
inline constexpr int MaxLength = 20;
inline constexpr int DefaultLength = 8;

// The last character comes from this many positions at the end of the pool.
inline constexpr int LastCharSpan = 10;

// The characters a user may give as their own, in the window and on the
// command line: printable ASCII, space to tilde, so that each is one byte.
inline constexpr bool IsPrintableAscii(char32_t c) {
    return c >= 0x20 && c <= 0x7E;
}

// What to generate. Strings are byte strings: one byte is one pool position,
// each byte of a multibyte character included.
struct TGenerateOptions {
    bool UseCustom = false;
    std::string CustomText; // only looked at when UseCustom is set
    bool UseLower = false;
    bool UseUpper = false;
    bool UseDigits = false;
    bool UseSpecial = false;
    std::string LengthText;
};

// The pool in its fixed order: own characters, lowercase, uppercase, digits,
// special characters. Possibly empty.
std::string BuildPool(const TGenerateOptions& options);

// The length a length text asks for: a whole decimal number from MinLength to
// MaxLength, otherwise DefaultLength.
int RequestedLength(std::string_view lengthText);

// Draws one string: all but the last byte from the whole pool, the last from
// its last LastCharSpan positions (from the whole pool when it is shorter).
// An empty pool gives an empty string and draws nothing. One NextInt per byte.
std::string GenerateString(const TGenerateOptions& options, TRandomSource& source);
