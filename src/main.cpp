#include "app/GermanUi.h"
#include "app/Program.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    GermanSystemLocale germanLocale;
    QApplication app(argc, argv);
    germanLocale.restoreMachineLocale();
    Program::prepareApplication();
    Program program;
    program.start();
    return QApplication::exec();
}
