// The companion's output over thousands of strings: every character from the
// pool its options name, in the weights of the pool (an own character typed
// twice comes twice as often), and the last one from the pool's last ten.
// A wrong pool or a broken last-character rule fails here even where every
// single string still looks right.
#include "Generator.h"
#include "support/ChiSquare.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int Strings = 3000;
constexpr int Length = 20;

struct StatisticsCase {
    const char* name;
    std::string arguments;
    std::string pool;    // in the order the window builds it
    std::string lastTen; // where the last character comes from
};

void PrintTo(const StatisticsCase& row, std::ostream* out) {
    *out << row.name;
}

// The program's lines for these arguments, or a failure saying why not.
std::vector<std::string> RunCompanion(const std::string& arguments) {
    const std::string command = std::string(RSG_CLI_PROGRAM) + " " + arguments + " -L " +
                                std::to_string(Length) + " -n " + std::to_string(Strings);
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        ADD_FAILURE() << "could not start " << command;
        return {};
    }
    std::vector<std::string> lines;
    char line[64];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        std::string text(line);
        if (!text.empty() && text.back() == '\n') {
            text.pop_back();
        }
        lines.push_back(text);
    }
    const int status = pclose(pipe);
    EXPECT_EQ(status, 0) << command << " ended with status " << status;
    return lines;
}

// Counts the characters against their weights in `from` and checks the fit;
// a character outside `from` fails at once.
void ExpectDrawnFrom(const std::map<char, long>& seen, const std::string& from, const char* what) {
    std::map<char, long> weights;
    for (const char c : from) {
        ++weights[c];
    }
    long total = 0;
    for (const auto& [c, count] : seen) {
        EXPECT_TRUE(weights.contains(c))
            << what << ": '" << c << "' is not among \"" << from << '"';
        total += count;
    }
    std::vector<long> observed;
    std::vector<double> expected;
    for (const auto& [c, weight] : weights) {
        const auto found = seen.find(c);
        observed.push_back(found == seen.end() ? 0 : found->second);
        expected.push_back(static_cast<double>(total) * static_cast<double>(weight) /
                           static_cast<double>(from.size()));
    }
    EXPECT_LT(ChiSquare(observed, expected), ChiSquareBound(observed.size()))
        << what << ": the characters do not come in the weights of \"" << from << '"';
}

class CliStatistics : public testing::TestWithParam<StatisticsCase> {};

TEST_P(CliStatistics, DrawsFromThePoolAndTheLastTen) {
    const StatisticsCase& row = GetParam();
    const std::vector<std::string> lines = RunCompanion(row.arguments);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(Strings)) << "lines of output";
    std::map<char, long> body;
    std::map<char, long> last;
    for (const std::string& line : lines) {
        ASSERT_EQ(line.size(), static_cast<std::size_t>(Length)) << "'" << line << "'";
        for (std::size_t i = 0; i + 1 < line.size(); ++i) {
            ++body[line[i]];
        }
        ++last[line.back()];
    }
    ExpectDrawnFrom(body, row.pool, "all but the last character");
    ExpectDrawnFrom(last, row.lastTen, "the last character");
}

const std::string Lower(LowerLetters);
const std::string Upper(UpperLetters);
const std::string Digits(DigitChars);
const std::string Special(SpecialChars);

INSTANTIATE_TEST_SUITE_P(
    Options, CliStatistics,
    testing::Values(StatisticsCase{"Defaults", "", Lower + Digits, Digits},
                    StatisticsCase{"UpperOnly", "-u", Upper, "QRSTUVWXYZ"},
                    StatisticsCase{"EverySource", "-c xyz -l -u -d -s",
                                   "xyz" + Lower + Upper + Digits + Special, "{}\\|<>,./?"},
                    // Typed repeats weigh: a four times, b twice as often as c.
                    StatisticsCase{"OwnRepeatsWeigh", "-c aaab -l", "aaab" + Lower, "qrstuvwxyz"},
                    StatisticsCase{"OwnLastTen", "-c 0123456789AB", "0123456789AB", "23456789AB"},
                    // Fewer than ten: the last character from all of them.
                    StatisticsCase{"ShortPool", "-c abc", "abc", "abc"}),
    [](const testing::TestParamInfo<StatisticsCase>& info) {
        return std::string(info.param.name);
    });

} // namespace
