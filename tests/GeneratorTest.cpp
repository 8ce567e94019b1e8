/*
 * Checks the way from options to string against known values: the fixed character sets, the pool
 * that BuildPool joins from them, the length that RequestedLength reads and the bytes that
 * GenerateString picks. A scripted random source makes the picks predictable by answering draws
 * from a list, and its Requests record how large a range each draw asked for. The helpers build
 * option sets that the tests share, and the parameterised suites run one check over a table of
 * cases. Order matters throughout, because a drawn number is a position in the pool.
 */
#include "Generator.h"

#include "support/ScriptedRandomSource.h"

#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Gives a pool of 36 bytes, 26 letters and then 10 digits, so the last ten bytes are exactly the
// digits.
TGenerateOptions InitialOptions() {
    TGenerateOptions options;
    options.UseLower = true;
    options.UseDigits = true;
    options.LengthText = "8";
    return options;
}

// Sets one switch and relies on the others being off in a new TGenerateOptions, so the pool is the
// given text alone.
TGenerateOptions OnlyCustom(std::string text, std::string lengthText = "8") {
    TGenerateOptions options;
    options.UseCustom = true;
    options.CustomText = std::move(text);
    options.LengthText = std::move(lengthText);
    return options;
}

// With "xyz" as own text the pool has 3 + 26 + 26 + 10 + 27 = 92 bytes.
TGenerateOptions EverySource(std::string customText, std::string lengthText) {
    TGenerateOptions options;
    options.UseCustom = options.UseLower = options.UseUpper = options.UseDigits =
        options.UseSpecial = true;
    options.CustomText = std::move(customText);
    options.LengthText = std::move(lengthText);
    return options;
}

// A readable test name made of the letters and digits of a text.
std::string NameFrom(std::string_view text) {
    std::string name;
    for (const char c : text) {
        // GoogleTest takes only letters, digits and underscores in a test name. The cast is needed
        // because isalnum is undefined for negative values, which the bytes of a multibyte
        // character have where char is signed.
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    // Different texts can give the same name: " 12" and "+12" both become "_12". A suite with such
    // texts has to add something unique.
    return name.empty() ? "empty" : name;
}

} // namespace

TEST(FixedSets, AreExactlyTheDocumentedBytes) {
    EXPECT_EQ(LowerLetters, "abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(UpperLetters, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    // The zero comes last, so position 0 is "1" and position 9 is "0"; the expected strings below
    // depend on that.
    EXPECT_EQ(DigitChars, "1234567890");
    // Spelled out in hexadecimal so that a lost or doubled escape cannot hide.
    const std::vector<unsigned char> special = {
        0x7E, 0x21, 0x40, 0x23, 0x24, 0x25, 0x5E, 0x26, 0x2A, 0x28, 0x29, 0x5F, 0x2B, 0x3D,
        0x2D, 0x5B, 0x5D, 0x7B, 0x7D, 0x5C, 0x7C, 0x3C, 0x3E, 0x2C, 0x2E, 0x2F, 0x3F};
    // Comparing whole vectors checks the number of bytes and their order as well as their values.
    EXPECT_EQ(std::vector<unsigned char>(SpecialChars.begin(), SpecialChars.end()), special);
}

// Every combination of the five switches, each with own characters in the
// field so that a switched-off field is seen to play no part.
class PoolCombination : public testing::TestWithParam<std::tuple<int, std::string>> {};

// Each bit of the mask is one switch, in pool order. Mask 9 (1 + 8) with "xyz" must give
// "xyz1234567890", and mask 0 an empty pool whatever the own text is.
TEST_P(PoolCombination, HoldsTheChosenSourcesInFixedOrder) {
    const auto& [mask, customText] = GetParam();
    TGenerateOptions options;
    options.UseCustom = mask & 1;
    options.UseLower = mask & 2;
    options.UseUpper = mask & 4;
    options.UseDigits = mask & 8;
    options.UseSpecial = mask & 16;
    options.CustomText = customText;

    std::string expected;
    // The first entry spells out the pair type because the compiler cannot deduce one from the
    // bare braces of the others.
    for (const auto& [on, part] : {std::pair<bool, std::string_view>{options.UseCustom, customText},
                                   {options.UseLower, LowerLetters},
                                   {options.UseUpper, UpperLetters},
                                   {options.UseDigits, DigitChars},
                                   {options.UseSpecial, SpecialChars}}) {
        if (on) {
            expected += part;
        }
    }
    EXPECT_EQ(BuildPool(options), expected);
}

// Range leaves out its upper end, so the masks run from 0 to 31; with four own texts that makes
// 128 cases. The four texts give different names, so mask and text together are unique.
INSTANTIATE_TEST_SUITE_P(AllSwitches, PoolCombination,
                         testing::Combine(testing::Range(0, 32),
                                          testing::Values("xyz", "aaab", "\xEA\xB0\x80 ab", "")),
                         [](const auto& info) {
                             return "Switches" + std::to_string(std::get<0>(info.param)) + "_Own_" +
                                    NameFrom(std::get<1>(info.param));
                         });

TEST(Pool, KnownPoolsByValue) {
    EXPECT_EQ(BuildPool(InitialOptions()), "abcdefghijklmnopqrstuvwxyz1234567890");

    const std::string everything = BuildPool(EverySource("xyz", "8"));
    EXPECT_EQ(everything.size(), 92u);
    EXPECT_EQ(everything.substr(0, 6), "xyzabc");
    // 92 - 10 = 82, so this is the part from which the last character of a string is drawn.
    EXPECT_EQ(everything.substr(82), "{}\\|<>,./?");

    // Typed text is kept as it is: repeats, spaces and every byte of a multibyte character.
    TGenerateOptions repeats = OnlyCustom("aaab");
    repeats.UseLower = true;
    const std::string pool = BuildPool(repeats);
    // Three typed and one from the lower-case letters; "b" comes once from each, and "c" only from
    // the letters.
    EXPECT_EQ(std::count(pool.begin(), pool.end(), 'a'), 4);
    EXPECT_EQ(std::count(pool.begin(), pool.end(), 'b'), 2);
    EXPECT_EQ(std::count(pool.begin(), pool.end(), 'c'), 1);
    EXPECT_EQ(BuildPool(OnlyCustom(" a \xEA\xB0\x80")), " a \xEA\xB0\x80");
}

// The script holds the answers to the draws in order, each a position counted from 0, and requests
// the size of the range that each draw must ask for.
struct DrawCase {
    const char* name;
    TGenerateOptions options;
    std::vector<int> script;
    std::string expected;
    std::vector<int> requests;
};

// GoogleTest finds this by its name and prints the case name in a failure, not the raw bytes of
// the struct.
void PrintTo(const DrawCase& row, std::ostream* out) {
    *out << row.name;
}

class Draw : public testing::TestWithParam<DrawCase> {};

// The string alone does not prove the ranges: a script value of 0 gives the same byte whether 10
// or 36 was asked for. Comparing the requests shows the difference, and also a draw too many.
TEST_P(Draw, MapsEachDrawnValueToItsPoolByte) {
    const DrawCase& row = GetParam();
    TScriptedRandomSource source(row.script);
    EXPECT_EQ(GenerateString(row.options, source), row.expected);
    EXPECT_EQ(source.Requests, row.requests);
}

// Eight characters: seven draws over the whole pool and the last over its final ten bytes.
const std::vector<int> Whole36 = {36, 36, 36, 36, 36, 36, 36, 10};

// A last draw of v lands at pool size - 10 + v, or at v in a pool shorter than ten. In
// InitialOptionsMixed, 34 is digit position 8, "9", and the final 4 is position 30, "5". Each
// script value must be below the request at the same place. OneBytePool needs no script, as 0 is
// the only possible position. The multibyte literal is split because a hexadecimal escape would
// otherwise take in the "a" and the letters after it.
INSTANTIATE_TEST_SUITE_P(
    Scripts, Draw,
    testing::Values(
        // Initial options: seven from all 36, the eighth from the digits.
        DrawCase{"InitialOptionsFirstPositions",
                 InitialOptions(),
                 {0, 0, 0, 0, 0, 0, 0, 0},
                 "aaaaaaa1",
                 Whole36},
        DrawCase{"InitialOptionsLastPositions",
                 InitialOptions(),
                 {35, 35, 35, 35, 35, 35, 35, 9},
                 "0000000"
                 "0",
                 Whole36},
        DrawCase{"InitialOptionsMixed",
                 InitialOptions(),
                 {25, 26, 1, 34, 12, 0, 30, 4},
                 "z1b9ma55",
                 Whole36},
        // Only special characters: the last byte is one of the final ten.
        DrawCase{"SpecialOnlyShortest",
                 [] {
                     // 27 bytes, so the last draw starts at position 17, which is "{".
                     TGenerateOptions o;
                     o.UseSpecial = true;
                     o.LengthText = "4";
                     return o;
                 }(),
                 {0, 19, 26, 0},
                 "~\\?{",
                 {27, 27, 27, 10}},
        DrawCase{"EverySourceLastIsSpecial",
                 EverySource("xyz", "5"),
                 {0, 1, 2, 3, 9},
                 "xyza?",
                 {92, 92, 92, 92, 10}},
        // Uppercase last in order: the last byte is one of Q..Z.
        DrawCase{"UpperLast",
                 [] {
                     // 52 bytes: 51 is "Z", 26 is "A", and the last draw's 0 is position 42, "Q".
                     TGenerateOptions o;
                     o.UseLower = o.UseUpper = true;
                     o.LengthText = "4";
                     return o;
                 }(),
                 {51, 26, 0, 0},
                 "ZAaQ",
                 {52, 52, 52, 10}},
        // Only own characters, at least ten of them: the last of the typed bytes.
        DrawCase{"OwnTextLastTen",
                 OnlyCustom("0123456789AB", "4"),
                 {11, 0, 5, 0},
                 "B052",
                 {12, 12, 12, 10}},
        // A multibyte character is three positions; a draw can give a lone byte.
        DrawCase{"MultibyteBytesArePositions",
                 OnlyCustom("\xEA\xB0\x80"
                            "abcdefghij",
                            "4"),
                 {1, 0, 2, 0},
                 "\xB0\xEA\x80"
                 "a",
                 {13, 13, 13, 10}},
        // Pools of one to nine bytes: the last byte is drawn from the whole pool.
        DrawCase{"ShortPoolLastFromWholePool",
                 OnlyCustom("abc", "4"),
                 {2, 1, 0, 2},
                 "cbac",
                 {3, 3, 3, 3}},
        DrawCase{"OneBytePool", OnlyCustom("z", "5"), {}, "zzzzz", {1, 1, 1, 1, 1}},
        DrawCase{"NineBytePool", OnlyCustom("123456789", "4"), {0, 0, 0, 8}, "1119", {9, 9, 9, 9}},
        DrawCase{"TenBytePoolIsFull",
                 OnlyCustom("0123456789", "4"),
                 {0, 0, 0, 9},
                 "0009",
                 {10, 10, 10, 10}}),
    [](const testing::TestParamInfo<DrawCase>& info) { return std::string(info.param.name); });

// An empty pool has no valid position, so the generator must stop before its first draw, whatever
// length is asked for.
TEST(Draw, EmptyPoolGivesEmptyStringAndDrawsNothing) {
    for (const TGenerateOptions& options :
         {TGenerateOptions{}, OnlyCustom(""), OnlyCustom("", "20"), [] {
              // Own text is present but its switch is off, so the pool is still empty.
              TGenerateOptions o;
              o.CustomText = "abc";
              o.LengthText = "4";
              return o;
          }()}) {
        TScriptedRandomSource source;
        EXPECT_EQ(GenerateString(options, source), "");
        EXPECT_TRUE(source.Requests.empty());
    }
}

struct LengthCase {
    const char* text;
    int length;
};

void PrintTo(const LengthCase& row, std::ostream* out) {
    *out << '"' << row.text << '"';
}

class Length : public testing::TestWithParam<LengthCase> {};

// The length is checked twice, as RequestedLength reads it and as GenerateString applies it. The
// source has no script here; only the number of draws and characters counts.
TEST_P(Length, DrawsOneValuePerCharacterOfTheRequestedLength) {
    const LengthCase& row = GetParam();
    EXPECT_EQ(RequestedLength(row.text), row.length);

    TGenerateOptions options = InitialOptions();
    options.LengthText = row.text;
    TScriptedRandomSource source;
    EXPECT_EQ(GenerateString(options, source).size(), static_cast<std::size_t>(row.length));
    EXPECT_EQ(source.Requests.size(), static_cast<std::size_t>(row.length));
}

// Lengths from 4 to 20 are taken as they are. Others, such as 3 and 21, become 8 and are not moved
// to the nearest limit, and numbers too large for an integer do the same. The whole text must be a
// number: "12abc" and " 12" give 8, not 12.
INSTANTIATE_TEST_SUITE_P(
    Texts, Length,
    testing::Values(LengthCase{"4", 4}, LengthCase{"5", 5}, LengthCase{"8", 8},
                    LengthCase{"12", 12}, LengthCase{"19", 19}, LengthCase{"20", 20},
                    LengthCase{"08", 8}, LengthCase{"", 8}, LengthCase{"abc", 8},
                    LengthCase{"0", 8}, LengthCase{"-3", 8}, LengthCase{"1", 8}, LengthCase{"3", 8},
                    LengthCase{"21", 8}, LengthCase{"99999999999999999999", 8},
                    LengthCase{"-99999999999999999999", 8}, LengthCase{"12abc", 8},
                    LengthCase{" 12", 8}, LengthCase{"12 ", 8}, LengthCase{"+12", 8},
                    LengthCase{"1.5", 8}, LengthCase{"0x10", 8}),
    [](const testing::TestParamInfo<LengthCase>& info) {
        // The index keeps the names unique where NameFrom gives two texts the same one.
        return std::to_string(info.index) + "_" + NameFrom(info.param.text);
    });
