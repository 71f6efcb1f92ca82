#pragma once

#include <QString>

// All texts of the program's questions and messages, in one place.
namespace Messages {

inline const QString kQuestionTitle = QStringLiteral("Sicherheitsabfrage");
inline const QString kErrorTitle = QStringLiteral("Fehler");

inline const QString kAskExit = QStringLiteral("Soll das Programm wirklich beendet werden?");
inline const QString kAskSave = QStringLiteral("Sollen die Änderungen gespeichert werden?");

inline const QString kImportFailed = QStringLiteral("Diese Datei kann leider nicht importiert werden.");
inline const QString kImportTooLarge = QStringLiteral("Die Datei ist größer als 16 MB.");
inline const QString kImportLineTooLong = QStringLiteral("Die Datei enthält eine Zeile mit mehr als 32766 Zeichen.");
inline const QString kSaveFailed = QStringLiteral("Diese Datei kann leider nicht gespeichert werden.");
inline const QString kSaveTooLong = QStringLiteral("Die Wortliste hat mehr als 32766 Zeichen.");
inline const QString kSaveUnstorable =
    QStringLiteral("Die Wortliste enthält ein Zeichen, das in einer kwl-Datei nicht gespeichert werden kann.");
inline const QString kOpenFailed = QStringLiteral("Diese Datei kann leider nicht geöffnet werden.");
inline const QString kExportFailed = QStringLiteral("Diese Datei kann leider nicht exportiert werden.");
inline const QString kPrintFailed = QStringLiteral("Die Wortliste kann leider nicht gedruckt werden.");

} // namespace Messages
