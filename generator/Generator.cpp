/*
 * Joins the chosen character sets into one pool, reads the length from its text and picks bytes
 * from the pool by index. Generating runs both helpers itself, so callers need not call them
 * first. Nothing is kept between calls except what the random source holds.
 */
#include "Generator.h"

#include <charconv>
#include <climits>

std::string BuildPool(const TGenerateOptions& options) {
    std::string pool;
    pool.reserve((options.UseCustom ? options.CustomText.size() : 0) + LowerLetters.size() +
                 UpperLetters.size() + DigitChars.size() + SpecialChars.size());
    if (options.UseCustom) {
        // Repeated characters stay in the pool and weigh the draw: with "aab" alone, a is twice as
        // likely as b.
        pool += options.CustomText;
    }
    if (options.UseLower) {
        pool += LowerLetters;
    }
    if (options.UseUpper) {
        pool += UpperLetters;
    }
    if (options.UseDigits) {
        pool += DigitChars;
    }
    if (options.UseSpecial) {
        pool += SpecialChars;
    }
    return pool;
}

int RequestedLength(std::string_view lengthText) {
    int length = 0;
    const char* end = lengthText.data() + lengthText.size();
    const auto [stop, error] = std::from_chars(lengthText.data(), end, length);
    // Comparing stop with end rejects trailing text such as "12x"; empty, signed "+8" or
    // overflowing text also falls back, while "012" passes as 12.
    if (error != std::errc{} || stop != end || length < MinLength || length > MaxLength) {
        return DefaultLength;
    }
    return length;
}

std::string GenerateString(const TGenerateOptions& options, TRandomSource& source) {
    const std::string pool = BuildPool(options);
    if (pool.empty()) {
        return {};
    }
    // NextInt counts in int; bytes past INT_MAX (a 2 GiB own text) are never drawn.
    const int poolSize = pool.size() > INT_MAX ? INT_MAX : static_cast<int>(pool.size());
    const int length = RequestedLength(options.LengthText);

    std::string result;
    result.reserve(static_cast<std::size_t>(length));
    for (int i = 0; i < length - 1; ++i) {
        result += pool[static_cast<std::size_t>(source.NextInt(poolSize))];
    }
    // A pool shorter than the span has no "last ten"; draw from all of it
    // rather than read before its start.
    const int lastStart = poolSize >= LastCharSpan ? poolSize - LastCharSpan : 0;
    // Lowercase plus digits gives 36 positions, so the start is 26 and the last byte is a digit.
    const int lastSpan = poolSize - lastStart;
    result += pool[static_cast<std::size_t>(lastStart + source.NextInt(lastSpan))];
    return result;
}
