/*
 * Turns argv into a TCliRequest, the one value main acts on, and builds the help text.
 * ReadCommandLine loops over getopt_long: switches set their flags in place, options with a value
 * go through TakeValue, and the first problem ends the scan as a Refuse request carrying one line
 * of text. The scan works through getopt's globals (optind, optarg, optopt), so two scans cannot
 * run at once, and the message for a bad option must be made before the next getopt_long call.
 */
#include "CliOptions.h"

#include "ProgramInfo.h"

#include <charconv>
#include <getopt.h>
#include <optional>
#include <string_view>

namespace {

// With a null flag pointer getopt_long returns the letter itself, so long and short forms share
// one case in ReadCommandLine. The all-zero entry ends the table.
constexpr option LongOptions[] = {
    {"lower", no_argument, nullptr, 'l'},        {"upper", no_argument, nullptr, 'u'},
    {"digits", no_argument, nullptr, 'd'},       {"special", no_argument, nullptr, 's'},
    {"custom", required_argument, nullptr, 'c'}, {"length", required_argument, nullptr, 'L'},
    {"count", required_argument, nullptr, 'n'},  {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'v'},      {nullptr, 0, nullptr, 0}};
// '+': the options end at the first other argument (which is refused)
// instead of argv being reordered; ':': a missing value is told apart.
constexpr char ShortOptions[] = "+:ludsc:L:n:hv";

// An argument as it may be shown back on a terminal: printable ASCII only,
// and not too long.
std::string Shown(std::string_view argument) {
    constexpr std::size_t MostShown = 40;
    std::string shown;
    for (const char c : argument.substr(0, MostShown)) {
        shown += IsPrintableAscii(static_cast<unsigned char>(c)) ? c : '?';
    }
    return argument.size() > MostShown ? shown + "..." : shown;
}

// from_chars takes no leading space or plus sign, so " 8" and "+8" are refused. "8x" stops before
// the end, and a number too big for long sets the error; neither is cut down to something usable.
std::optional<long> WholeNumberIn(std::string_view text, long low, long high) {
    long value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc{} || stop != end || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

TCliRequest Refused(std::string problem) {
    TCliRequest request;
    request.Action = TCliRequest::TAction::Refuse;
    request.Problem = std::move(problem);
    return request;
}

// The option getopt_long stumbled on: the long one as written, else the letter.
std::string OffendingOption(std::string_view argument) {
    // "--length=abc" is named as "--length". In a cluster such as "-lx" the argument alone does
    // not tell which letter failed, so optopt supplies the x.
    if (argument.starts_with("--")) {
        return Shown(argument.substr(0, argument.find('=')));
    }
    return Shown(std::string{'-', static_cast<char>(optopt)});
}

// What getopt_long's ':' or '?' means. Some getopt_long (MinGW's) answer
// ':' for a value given to a switch too.
std::string OptionProblem(int letter, std::string_view argument) {
    const bool valueGiven = argument.starts_with("--") && argument.find('=') != argument.npos;
    if (letter == ':' && !valueGiven) {
        return "값이 빠진 옵션: " + OffendingOption(argument);
    }
    return "알 수 없거나 잘못 쓴 옵션: " + OffendingOption(argument);
}

// Returns the problem, or nothing when the value was taken. The request changes only after its
// value has passed, and a repeated option replaces the earlier value.
std::optional<std::string> TakeValue(int letter, std::string_view value, TCliRequest& request) {
    TGenerateOptions& options = request.Options;
    switch (letter) {
    case 'c':
        if (value.empty()) {
            return "사용자정의 문자가 비어 있습니다";
        }
        for (const char c : value) {
            if (!IsPrintableAscii(static_cast<unsigned char>(c))) {
                return "사용자정의 문자는 인쇄 가능한 ASCII 문자(공백부터 ~까지)여야 합니다";
            }
        }
        options.UseCustom = true;
        options.CustomText = value;
        return std::nullopt;
    case 'L':
        if (const auto length = WholeNumberIn(value, MinLength, MaxLength)) {
            // Written anew from the parsed number, so "008" is stored as "8".
            options.LengthText = std::to_string(*length);
            return std::nullopt;
        }
        return "길이는 " + std::to_string(MinLength) + "부터 " + std::to_string(MaxLength) +
               "까지의 정수여야 합니다: " + Shown(value);
    case 'n':
        if (const auto count = WholeNumberIn(value, 1, MaxCount)) {
            request.Count = *count;
            return std::nullopt;
        }
        return "개수는 1부터 " + std::to_string(MaxCount) +
               "까지의 정수여야 합니다: " + Shown(value);
    }
    return std::nullopt;
}

} // namespace

TCliRequest ReadCommandLine(int argc, char* argv[]) {
    TCliRequest request;
    TGenerateOptions& options = request.Options;
    options.LengthText = std::to_string(DefaultLength);
    opterr = 0; // the messages are ours
    optind = 0; // a fresh scan, whatever came before
    for (;;) {
        // Taken before the call, since getopt_long moves optind past the argument it reads and a
        // message needs the one it began with. On the first round optind is still 0, which stands
        // for argv[1].
        const int current = optind > 0 ? optind : 1;
        const int letter = getopt_long(argc, argv, ShortOptions, LongOptions, nullptr);
        if (letter == -1) {
            break;
        }
        const std::string_view argument = current < argc ? argv[current] : "";
        switch (letter) {
        case 'l':
            options.UseLower = true;
            break;
        case 'u':
            options.UseUpper = true;
            break;
        case 'd':
            options.UseDigits = true;
            break;
        case 's':
            options.UseSpecial = true;
            break;
        case 'h':
            // Ends the scan at once: "-h --bogus" shows the help, while "--bogus -h" is refused.
            request.Action = TCliRequest::TAction::ShowHelp;
            return request;
        case 'v':
            request.Action = TCliRequest::TAction::ShowVersion;
            return request;
        case ':':
        case '?':
            return Refused(OptionProblem(letter, argument));
        default:
            // Just c, L and n get here, and all three require a value, so optarg is set.
            if (auto problem = TakeValue(letter, optarg, request)) {
                return Refused(std::move(*problem));
            }
        }
    }
    // getopt_long steps over a "--", so that alone passes, but whatever follows it is refused
    // here.
    if (optind < argc) {
        return Refused("알 수 없는 인수: " + Shown(argv[optind]));
    }
    // Decided after the whole scan, since any option may name a source: "-u" alone gives uppercase
    // only, without the defaults mixed in.
    if (!options.UseCustom && !options.UseLower && !options.UseUpper && !options.UseDigits &&
        !options.UseSpecial) {
        options.UseLower = options.UseDigits = true;
    }
    return request;
}

// The limits and the default length come from the constants the checks use. The default count and
// default sources are plain words here and must be changed by hand along with the code.
std::string CliHelpText() {
    return "사용법: " + std::string(CliProgramName) + " [옵션]...\n\n" +
           "비밀번호와 토큰으로 쓸 무작위 문자열을 한 줄에 하나씩 표준 출력에 씁니다.\n"
           "문자 종류를 고르지 않으면 영문 소문자와 숫자로 만듭니다. 모든 문자는\n"
           "암호학적으로 안전한 난수로 뽑고, 마지막 문자만은 고른 문자들의 마지막\n"
           "열 자(특수문자를 고르면 {}\\|<>,./? 중 하나, 아니면 숫자 등)에서 뽑습니다.\n"
           "\n"
           "문자 종류 (여럿을 함께 고를 수 있습니다):\n"
           "  -l, --lower          영문 소문자 a-z\n"
           "  -u, --upper          영문 대문자 A-Z\n"
           "  -d, --digits         숫자 1234567890\n"
           "  -s, --special        특수문자 ~!@#$%^&*()_+=-[]{}\\|<>,./?\n"
           "  -c, --custom=TEXT    사용자정의 문자 TEXT (인쇄 가능한 ASCII, 공백 포함;\n"
           "                       두 번 쓴 문자는 두 배로 자주 나옵니다)\n"
           "\n"
           "그 밖의 옵션:\n"
           "  -L, --length=N       문자열 길이, " +
           std::to_string(MinLength) + "부터 " + std::to_string(MaxLength) + "까지 (기본 " +
           std::to_string(DefaultLength) + ")\n" +
           "  -n, --count=N        만들 문자열의 수, 1부터 " + std::to_string(MaxCount) +
           "까지 (기본 1)\n" +
           "  -h, --help           이 도움말을 보여 주고 끝냅니다\n"
           "  -v, --version        버전 정보를 보여 주고 끝냅니다\n"
           "\n"
           "끝 상태: 0 성공, 1 출력 실패, 2 잘못된 명령행 (이때 표준 출력에는 아무것도\n"
           "쓰지 않습니다).\n";
}
