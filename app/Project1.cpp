#include "ProcessHardening.h"
#include "RandomSource.h"
#include "Unit1.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    HardenProcess();
    QApplication application(argc, argv);
    // Desktops take the window's name and icon from the installed entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.RandomStringGenerator"));

    TSystemRandomSource randomSource;
    TForm1 Form1(randomSource);
    Form1.show();
    return QApplication::exec();
}
