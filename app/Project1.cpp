#include "RandomSource.h"
#include "Unit1.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("random-string-generator"));

    TSystemRandomSource randomSource;
    TForm1 Form1(randomSource);
    Form1.show();
    return QApplication::exec();
}
