/*
 * Pins the exact German text of each caption constant in DocumentState and each message constant
 * in Messages, one row per text. Each constant is compared with a literal. Any change to a text,
 * even a space, a punctuation mark or an umlaut, therefore fails its row here, while the other
 * tests read the constants.
 */
#include "core/DocumentState.h"
#include "core/Messages.h"

#include <QTest>

// The window's captions and the texts of the questions, messages and progress: their German wording is pinned here,
// once; every other test reads them from DocumentState and Messages, as the program does.
class TestWording : public QObject
{
    Q_OBJECT

private slots:
    void wording_data();
    void wording();
};

void TestWording::wording_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("german");

    QTest::addRow("caption at the start") << DocumentState::kStartCaption << "VELMO-Lautrino (Eingabemodul)";
    // Ends in a space, a dash and a space, so the file's title follows it directly.
    QTest::addRow("caption before a file's title")
        << DocumentState::kFileCaptionPrefix << "VELMO-Lautrino (Lehrermodul) - ";
    QTest::addRow("caption of a new list") << DocumentState::kNewListCaption
                                           << "VELMO-Lautrino (Lehrermodul) - Neue leere Datei - bereit für die "
                                              "Dateneingabe";

    QTest::addRow("question title") << Messages::kQuestionTitle << "Sicherheitsabfrage";
    QTest::addRow("error title") << Messages::kErrorTitle << "Fehler";
    QTest::addRow("exit question") << Messages::kAskExit << "Soll das Programm wirklich beendet werden?";
    QTest::addRow("save question") << Messages::kAskSave << "Sollen die Änderungen gespeichert werden?";

    QTest::addRow("import failed") << Messages::kImportFailed << "Diese Datei kann leider nicht importiert werden.";
    // 3 MB is twice the 1,5 MB list bound, the relation messagesNameTheBounds checks.
    QTest::addRow("import too large") << Messages::kImportTooLarge << "Die Datei ist größer als 3 MB.";
    QTest::addRow("import line too long")
        << Messages::kImportLineTooLong << "Die Datei enthält eine Zeile mit mehr als 32766 Zeichen.";
    // German number formatting: a decimal comma and dots as thousands separators, while the 32766
    // in the record texts has no separator.
    QTest::addRow("list too long") << Messages::kListTooLong
                                   << "Die Wortliste hätte dann mehr als 1,5 MB (1.572.864 Zeichen).";
    QTest::addRow("line too long") << Messages::kLineTooLong << "Ein Datensatz hätte dann mehr als 32766 Zeichen.";
    QTest::addRow("insert failed") << Messages::kInsertFailed << "Der Text kann leider nicht eingefügt werden.";
    QTest::addRow("open too large") << Messages::kOpenTooLarge << "Die Datei ist größer als 1,5 MB.";
    QTest::addRow("import progress") << Messages::kImportProgress << "Die Textdatei wird importiert ...";
    QTest::addRow("save failed") << Messages::kSaveFailed << "Diese Datei kann leider nicht gespeichert werden.";
    // This 32766 comes from kMaxWordListLength; the other two come from kMaxLineLength.
    QTest::addRow("save too long") << Messages::kSaveTooLong << "Die Wortliste hat mehr als 32766 Zeichen.";
    QTest::addRow("save unstorable")
        << Messages::kSaveUnstorable
        << "Die Wortliste enthält ein Zeichen, das in einer kwl-Datei nicht gespeichert werden kann.";
    QTest::addRow("open failed") << Messages::kOpenFailed << "Diese Datei kann leider nicht geöffnet werden.";
    QTest::addRow("export failed") << Messages::kExportFailed << "Diese Datei kann leider nicht exportiert werden.";
    QTest::addRow("print failed") << Messages::kPrintFailed << "Die Wortliste kann leider nicht gedruckt werden.";
    QTest::addRow("print progress") << Messages::kPrintProgress << "Die Wortliste wird gedruckt ...";
}

void TestWording::wording()
{
    QFETCH(QString, text);
    QFETCH(QString, german);

    QCOMPARE(text, german);
}

// No application object is created, since the slot only compares constant strings.
QTEST_APPLESS_MAIN(TestWording)
#include "tst_wording.moc"
