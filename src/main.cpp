#include "app/Program.h"
#include "app/frmBegruessung.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    Program::prepareApplication();
    Program program;

    auto* splash = new frmBegruessung([&program] { program.showMainWindow(); });
    splash->show();
    return QApplication::exec();
}
