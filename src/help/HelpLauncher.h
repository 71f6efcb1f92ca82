#pragma once

#include <QString>

class HelpViewer;

// Opens the program's help file, which lies beside the executable.
class HelpLauncher
{
public:
    static inline const QString kHelpFileName = QStringLiteral("VELMO_Hilfe.chm");
    static inline const QString kWelcomeTopic = QStringLiteral("willkommen.htm");
    static inline const QString kProgramFlowTopic = QStringLiteral("_Programminformationen\\programmablauf.htm");
    static inline const QString kExerciseFlowTopic = QStringLiteral("_Programminformationen\\uebungsablauf.htm");

    explicit HelpLauncher(HelpViewer& viewer);

    // The help file's path is built anew at every call; nothing tests that it exists.
    void openTopic(const QString& topic);

    static QString helpFilePath();

private:
    HelpViewer& m_viewer;
};
