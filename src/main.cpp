#include "app/GermanUi.h"
#include "app/QtMessageBoxes.h"
#include "app/frmBegruessung.h"
#include "app/frmEingaben.h"
#include "editor/mdlVariablen.h"
#include "files/QtDialogComponent.h"
#include "help/ChmHelpViewer.h"
#include "print/QtPrinter.h"

#include <QApplication>
#include <QPrinter>
#include <memory>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/velmo/icon-48.png")));
    installGermanTranslations();

    mdlVariablen state;
    QPrinter printer(QPrinter::HighResolution);
    QtDialogComponent dlgPfad(&printer);
    QtMessageBoxes messages;
    QtPrinter qtPrinter(printer);
    ChmHelpViewer helpViewer;

    std::unique_ptr<frmEingaben> mainWindow;
    auto showMainWindow = [&] {
        if (!mainWindow) {
            mainWindow = std::make_unique<frmEingaben>(state, dlgPfad, messages, qtPrinter, helpViewer);
            dlgPfad.setParent(mainWindow.get());
            messages.setParent(mainWindow.get());
        }
        mainWindow->show();
    };

    auto* splash = new frmBegruessung(showMainWindow);
    splash->show();
    const int exitCode = QApplication::exec();
    mainWindow.reset();
    return exitCode;
}
