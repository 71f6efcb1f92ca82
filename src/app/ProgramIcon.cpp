#include "app/ProgramIcon.h"

const char* const kDesktopFileName = "de.velmo.lautrino.eingabemodul";

QIcon programIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/velmo/icon-%1.png").arg(size), QSize(size, size));
    return icon;
}
