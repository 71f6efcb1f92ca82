#pragma once

#include "core/TextBound.h"

#include <QString>
#include <cerrno>

// All texts of the program's questions and messages, in one place.
namespace Messages {

inline const QString kQuestionTitle = QStringLiteral("Sicherheitsabfrage");
inline const QString kErrorTitle = QStringLiteral("Fehler");

inline const QString kAskExit = QStringLiteral("Soll das Programm wirklich beendet werden?");
inline const QString kAskSave = QStringLiteral("Sollen die Änderungen gespeichert werden?");

inline const QString kImportFailed = QStringLiteral("Diese Datei kann leider nicht importiert werden.");
inline const QString kImportTooLarge = QStringLiteral("Die Datei ist größer als 3 MB.");
inline const QString kImportLineTooLong =
    QStringLiteral("Die Datei enthält eine Zeile mit mehr als %1 Zeichen.").arg(TextBound::kMaxLineLength);
// Text coming in by any way: the second line says which bound it would pass.
inline const QString kListTooLong = QStringLiteral("Die Wortliste hätte dann mehr als 1,5 MB (1.572.864 Zeichen).");
inline const QString kLineTooLong =
    QStringLiteral("Ein Datensatz hätte dann mehr als %1 Zeichen.").arg(TextBound::kMaxLineLength);
inline const QString kInsertFailed = QStringLiteral("Der Text kann leider nicht eingefügt werden.");
inline const QString kOpenTooLarge = QStringLiteral("Die Datei ist größer als 1,5 MB.");
inline const QString kImportProgress = QStringLiteral("Die Textdatei wird importiert ...");
inline const QString kSaveFailed = QStringLiteral("Diese Datei kann leider nicht gespeichert werden.");
inline const QString kSaveTooLong =
    QStringLiteral("Die Wortliste hat mehr als %1 Zeichen.").arg(TextBound::kMaxWordListLength);
inline const QString kSaveUnstorable =
    QStringLiteral("Die Wortliste enthält ein Zeichen, das in einer kwl-Datei nicht gespeichert werden kann.");
inline const QString kOpenFailed = QStringLiteral("Diese Datei kann leider nicht geöffnet werden.");
inline const QString kExportFailed = QStringLiteral("Diese Datei kann leider nicht exportiert werden.");
inline const QString kPrintFailed = QStringLiteral("Die Wortliste kann leider nicht gedruckt werden.");
inline const QString kPrintProgress = QStringLiteral("Die Wortliste wird gedruckt ...");

// The system's reasons for a failed file operation, in German: the system itself speaks the language of its
// locale, often English.
struct SystemReasonText
{
    int error; // errno
    const char* text;
};
inline constexpr SystemReasonText kSystemReasons[] = {
    {EPERM, "Der Vorgang ist nicht erlaubt."},
    {ENOENT, "Die Datei oder der Ordner existiert nicht."},
    {EINTR, "Der Vorgang wurde unterbrochen."},
    {EIO, "Beim Lesen oder Schreiben ist ein Gerätefehler aufgetreten."},
    {ENXIO, "Das Gerät oder die Adresse existiert nicht."},
    {EBADF, "Die Datei ist nicht geöffnet."},
    {EAGAIN, "Die Datei ist gerade nicht verfügbar."},
    {ENOMEM, "Der Arbeitsspeicher reicht nicht aus."},
    {EACCES, "Der Zugriff wurde verweigert."},
    {EBUSY, "Das Gerät oder die Datei ist belegt."},
    {EEXIST, "Die Datei existiert bereits."},
    {EXDEV, "Die Datei kann nicht auf ein anderes Laufwerk verschoben werden."},
    {ENODEV, "Das Gerät existiert nicht."},
    {ENOTDIR, "Ein Teil des Pfades ist kein Ordner."},
    {EISDIR, "Der Name gehört zu einem Ordner."},
    {EINVAL, "Der Name oder Wert ist ungültig."},
    {ENFILE, "Im System sind zu viele Dateien geöffnet."},
    {EMFILE, "Das Programm hat zu viele Dateien geöffnet."},
    {ETXTBSY, "Die Datei wird gerade von einem Programm benutzt."},
    {EFBIG, "Die Datei ist zu groß."},
    {ENOSPC, "Auf dem Datenträger ist kein Platz mehr frei."},
    {ESPIPE, "In dieser Datei kann nicht gesprungen werden."},
    {EROFS, "Der Datenträger ist schreibgeschützt."},
    {EMLINK, "Die Datei hat zu viele Verknüpfungen."},
    {EPIPE, "Die Verbindung zum Empfänger ist abgebrochen."},
    {ENAMETOOLONG, "Der Dateiname ist zu lang."},
    {ENOTEMPTY, "Der Ordner ist nicht leer."},
    {ELOOP, "Der Pfad enthält zu viele symbolische Verknüpfungen."},
    {ENOTSUP, "Der Vorgang wird hier nicht unterstützt."},
    {ETIMEDOUT, "Die Zeit für den Vorgang ist abgelaufen."},
    {ECONNREFUSED, "Die Verbindung wurde abgelehnt."},
    {EHOSTUNREACH, "Der Rechner ist nicht erreichbar."},
    {ESTALE, "Die Datei auf dem Netzlaufwerk ist nicht mehr gültig."},
    {EDQUOT, "Der zugeteilte Speicherplatz ist ausgeschöpft."},
    {ECANCELED, "Der Vorgang wurde abgebrochen."},
};
// A reason the table does not name; %1 is its number.
inline const QString kSystemReasonOther = QStringLiteral("Systemfehler Nummer %1.");

} // namespace Messages
