#pragma once

#include <QString>

class HelpViewer;

// Opens the program's help file, which lies beside the executable.
class mdlHilfe
{
public:
    static inline const QString kHelpFileName = QStringLiteral("VELMO_Hilfe.chm");
    static inline const QString kTopicWillkommen = QStringLiteral("willkommen.htm");
    static inline const QString kTopicProgrammablauf = QStringLiteral("_Programminformationen\\programmablauf.htm");
    static inline const QString kTopicUebungsablauf = QStringLiteral("_Programminformationen\\uebungsablauf.htm");

    explicit mdlHilfe(HelpViewer& viewer);

    // The help file's path is built anew at every call; nothing tests that it exists.
    void subHilfe(const QString& topic);

    static QString helpFilePath();

private:
    HelpViewer& m_viewer;
};
