/*
 * Checks the FileKinds table: the exact fields of its two entries, the lookup of a kind by path,
 * and the lookup by dialog filter. The tests compare addresses of the entries they get from
 * FileKinds::all(). The lookups and the named accessors must therefore hand out the table's own
 * entries.
 */
#include "core/FileKinds.h"

#include <QTest>

// Lets the data columns and QFETCH carry the enum class.
Q_DECLARE_METATYPE(DroppedFile::Command)

// The one table of file kinds: the texts the dialogs show are pinned here, once; every other test reads them from
// the table.
class TestFileKinds : public QObject
{
    Q_OBJECT

private slots:
    void kinds_data();
    void kinds();
    void ofPath_data();
    void ofPath();
    void ofDialogFilter();
};

void TestFileKinds::kinds_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("dialogFilter");
    QTest::addColumn<QString>("openTitle");
    QTest::addColumn<QString>("saveTitle");
    QTest::addColumn<DroppedFile::Command>("drop");

    QTest::addRow("word list") << 0 << "kwl"
                               << "*.kwl|*.kwl"
                               << "kwl-Datei öffnen"
                               << "kwl-Datei speichern" << DroppedFile::Command::Open;
    QTest::addRow("text") << 1 << "txt"
                          << "*.txt|*.txt"
                          << "txt-Datei öffnen"
                          << "txt-Datei exportieren" << DroppedFile::Command::Import;
}

void TestFileKinds::kinds()
{
    QFETCH(int, index);
    QFETCH(QString, extension);
    QFETCH(QString, dialogFilter);
    QFETCH(QString, openTitle);
    QFETCH(QString, saveTitle);
    QFETCH(DroppedFile::Command, drop);

    // The table holds exactly two kinds, so the two rows cover all of it.
    QCOMPARE(FileKinds::all().size(), 2);
    const FileKind& kind = FileKinds::all().at(index);
    QCOMPARE(kind.extension, extension);
    QCOMPARE(kind.dialogFilter(), dialogFilter);
    QCOMPARE(kind.openTitle, openTitle);
    QCOMPARE(kind.saveTitle, saveTitle);
    QCOMPARE(kind.drop, drop);
    // The named accessors must return the very entries of the table, checked by address.
    QCOMPARE(&kind, index == 0 ? &FileKinds::wordList() : &FileKinds::text());
}

void TestFileKinds::ofPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("extension"); // of the kind found; empty for none

    QTest::addRow("word list") << "/a/liste.kwl"
                               << "kwl";
    QTest::addRow("capital extension") << "/a/LISTE.KWL"
                                       << "kwl";
    QTest::addRow("text") << "woerter.txt"
                          << "txt";
    // Only the part after the last dot decides; spaces and earlier dots in the name play no part.
    QTest::addRow("last extension counts") << "/a/Klasse 3.b.kwl.txt"
                                           << "txt";
    QTest::addRow("an earlier extension does not") << "/a/liste.kwl.bak" << QString();
    QTest::addRow("another kind") << "/a/bild.png" << QString();
    QTest::addRow("no extension, named like one") << "/a/kwl" << QString();
    // The suffix must belong to the file name. A dot in a folder name does not count, and a name
    // that equals an extension but has no dot has no suffix.
    QTest::addRow("extension in the folder only") << "/a.kwl/liste" << QString();
    // An empty path gives null, not a kind.
    QTest::addRow("no name") << QString() << QString();
}

void TestFileKinds::ofPath()
{
    QFETCH(QString, path);
    QFETCH(QString, extension);

    const FileKind* kind = FileKinds::ofPath(path);
    QCOMPARE(kind ? kind->extension : QString(), extension);
    // isKindOf must agree with ofPath: true for the kind found, false for every other kind, and
    // false for all kinds when none is found.
    for (const FileKind& each : FileKinds::all())
        QCOMPARE(each.isKindOf(path), &each == kind);
}

void TestFileKinds::ofDialogFilter()
{
    for (const FileKind& kind : FileKinds::all())
        QCOMPARE(FileKinds::ofDialogFilter(kind.dialogFilter()), &kind);
    // Only the whole filter string matches. A bare pattern, an empty string or the filter of an
    // unknown kind each gives null.
    QCOMPARE(FileKinds::ofDialogFilter(QStringLiteral("*.kwl")), nullptr);
    QCOMPARE(FileKinds::ofDialogFilter(QString()), nullptr);
    QCOMPARE(FileKinds::ofDialogFilter(QStringLiteral("*.png|*.png")), nullptr);
}

QTEST_APPLESS_MAIN(TestFileKinds)
#include "tst_filekinds.moc"
