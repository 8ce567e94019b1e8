#include "CommandLine.h"

#include "ProgramInfo.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTranslator>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Qt's own words in the parser's help and errors, in Korean like the window.
class TParserTexts final : public QTranslator {
public:
    QString translate(const char* context, const char* sourceText, const char* /*disambiguation*/,
                      int /*n*/) const override {
        static constexpr const char* Korean[][2] = {
            {"Usage: %1", "사용법: %1"},
            {"[options]", "[옵션]"},
            {"Options:", "옵션:"},
            {"Arguments:", "인수:"},
            {"Unknown option '%1'.", "알 수 없는 옵션: %1"},
            {"Unknown options: %1.", "알 수 없는 옵션: %1"},
            {"Missing value after '%1'.", "값이 빠진 옵션: %1"},
            {"Unexpected value after '%1'.", "값을 받지 않는 옵션: %1"},
        };
        if (qstrcmp(context, "QCommandLineParser") != 0) {
            return {};
        }
        for (const auto& [english, korean] : Korean) {
            if (qstrcmp(sourceText, english) == 0) {
                return QString::fromUtf8(korean);
            }
        }
        return {};
    }
    bool isEmpty() const override { return false; }
};

// The problem names what was typed; shown back on a terminal, its control
// characters (an escape sequence, a line break) become '?', and a long one
// is cut, as the companion does.
QString Shown(QString problem) {
    constexpr qsizetype MostShown = 120;
    for (QChar& c : problem) {
        if (!c.isPrint()) {
            c = u'?';
        }
    }
    return problem.size() > MostShown ? problem.left(MostShown) + QStringLiteral("...") : problem;
}

int Refuse(const QString& problem) {
    std::fprintf(stderr, "%s: %s (도움말: %s --help)\n", WindowProgramName,
                 qPrintable(Shown(problem)), WindowProgramName);
    return 2;
}

} // namespace

std::optional<int> AnswerCommandLine(int argc, char* argv[]) {
    // Started with no argument, as from the menu: nothing to answer, and
    // start-up stays as quick as it was.
    if (argc <= 1) {
        return std::nullopt;
    }
    // The help names the program, not the path it was started by (the
    // manual page is made from it). A core application only, gone before
    // the window's one is made.
    std::vector<char*> arguments(argv, argv + argc);
    std::string name = WindowProgramName;
    arguments[0] = name.data();
    QCoreApplication core(argc, arguments.data());
    QCoreApplication::setApplicationName(QString::fromLatin1(WindowProgramName));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(ProgramVersion));
    TParserTexts texts;
    QCoreApplication::installTranslator(&texts);

    QCommandLineParser parser;
    // The blank line sets the usage apart, in the manual page too.
    parser.setApplicationDescription(
        QStringLiteral("\n비밀번호와 토큰으로 쓸 무작위 문자열을 만드는 창을 엽니다.\n"
                       "터미널에서 문자열을 만들려면 %1 --help 를 보십시오.")
            .arg(QString::fromLatin1(CliProgramName)));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("이 도움말을 보여 주고 끝냅니다."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("버전 정보를 보여 주고 끝냅니다."));
    parser.addOptions({help, version});
    // "-platform" is one option, as Qt's own are written, not eight letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);

    if (!parser.parse(QCoreApplication::arguments())) {
        return Refuse(parser.errorText());
    }
    if (!parser.positionalArguments().isEmpty()) {
        return Refuse(
            QStringLiteral("알 수 없는 인수: %1").arg(parser.positionalArguments().first()));
    }
    // Both print and end the program; on Windows, with no console, in a message box.
    if (parser.isSet(help)) {
        parser.showHelp(0);
    }
    if (parser.isSet(version)) {
        parser.showVersion();
    }
    return std::nullopt; // only "--"
}
