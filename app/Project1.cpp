#include "CommandLine.h"
#include "ProcessHardening.h"
#include "ProgramInfo.h"
#include "RandomSource.h"
#include "Unit1.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    HardenProcess();
    if (const std::optional<int> status = AnswerCommandLine(argc, argv)) {
        return *status;
    }
    QApplication application(argc, argv);
    // Desktops take the window's name and icon from the installed entry.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(DesktopId));

    TSystemRandomSource randomSource;
    TForm1 Form1(randomSource);
    Form1.show();
    return QApplication::exec();
}
