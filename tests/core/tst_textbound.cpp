/*
 * Checks the size bounds on text and the helpers around files. TextBound::checkInsertion is tested
 * against the list and record bounds, and the messages are checked for the numbers they state.
 * DroppedFile::of is tested on dropped URLs, and SystemReason::german on errno values, also under
 * a German C locale. The locale slot reuses the systemReasons rows. It builds its locale once into
 * a member folder that lives as long as the test object, so later rows skip localedef.
 */
#include "core/DroppedFile.h"
#include "core/Messages.h"
#include "core/SystemReason.h"
#include "core/TextBound.h"

#include <QDir>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <clocale>
#include <cstdlib>
#include <cstring>

Q_DECLARE_METATYPE(TextBound::Problem)
Q_DECLARE_METATYPE(DroppedFile::Command)

class TestTextBound : public QObject
{
    Q_OBJECT

private slots:
    void insertion_data();
    void insertion();
    void messagesNameTheBounds();
    void droppedFiles_data();
    void droppedFiles();
    void systemReasons_data();
    void systemReasons();
    // Reuses the rows of systemReasons, so every German text is checked again under the German C
    // locale.
    void systemReasonsUnderAGermanLocale_data() { systemReasons_data(); }
    void systemReasonsUnderAGermanLocale();

private:
    // A German locale built from the system's locale sources, once, in a folder of the test's own.
    QTemporaryDir m_locales;
    // Set after the first successful localedef. The same object runs all rows, so later rows reuse
    // the built locale.
    bool m_germanBuilt = false;
};

void TestTextBound::insertion_data()
{
    QTest::addColumn<qint64>("listLength");
    QTest::addColumn<qint64>("head");
    QTest::addColumn<qint64>("tail");
    QTest::addColumn<QByteArray>("inserted");
    QTest::addColumn<TextBound::Problem>("problem");

    // Records are separated by CR LF. Head and tail are the parts of the record around the
    // insertion point that the inserted text joins, and the list bound is inclusive.
    const qint64 max = TextBound::kMaxListLength;
    const int line = TextBound::kMaxLineLength;
    QTest::addRow("into an empty list") << qint64(0) << qint64(0) << qint64(0) << QByteArray("Ast\r\nBaum")
                                        << TextBound::Problem::None;
    // max - 4 plus the 5 bytes of Ast CR LF gives max + 1, one over the bound; the next row,
    // starting at max - 5, lands exactly on it.
    QTest::addRow("list reaches the bound")
        << max - 4 << qint64(0) << qint64(0) << QByteArray("Ast\r\n") << TextBound::Problem::ListTooLong;
    QTest::addRow("list exactly at the bound")
        << max - 5 << qint64(0) << qint64(0) << QByteArray("Ast\r\n") << TextBound::Problem::None;
    // An empty insertion passes even when the list is already at the bound.
    QTest::addRow("nothing inserted into a full list")
        << max << qint64(0) << qint64(0) << QByteArray() << TextBound::Problem::None;
    // A head of line - 1 plus one inserted character makes a record of exactly line characters,
    // which is allowed.
    QTest::addRow("record at the bound, one line")
        << qint64(line) << qint64(line - 1) << qint64(0) << QByteArray("a") << TextBound::Problem::None;
    // With no break inside, head, insertion and tail form one record: line / 2 + 2 + line / 2 is
    // at least line + 1.
    QTest::addRow("record over the bound, head and tail count")
        << qint64(line) << qint64(line / 2) << qint64(line / 2) << QByteArray("ab") << TextBound::Problem::LineTooLong;
    // The first inserted record, a, is joined to the head: line + 1 characters. In the next row b
    // joins the tail the same way.
    QTest::addRow("first record joins the head")
        << qint64(line) << qint64(line) << qint64(0) << QByteArray("a\r\nb") << TextBound::Problem::LineTooLong;
    QTest::addRow("last record joins the tail")
        << qint64(line) << qint64(0) << qint64(line) << QByteArray("a\r\nb") << TextBound::Problem::LineTooLong;
    // The inserted CR LF ends the head's record, so head and tail are measured apart, and each is
    // within the bound.
    QTest::addRow("a break between head and tail shortens")
        << qint64(line) << qint64(line / 2) << qint64(line / 2 + 1) << QByteArray("\r\n") << TextBound::Problem::None;
    // A record lying wholly inside the inserted text is checked on its own: line + 1 x characters
    // fail, while line x characters pass in the next row.
    QTest::addRow("inner record over the bound")
        << qint64(0) << qint64(0) << qint64(0) << "a\r\n" + QByteArray(line + 1, 'x') + "\r\nb"
        << TextBound::Problem::LineTooLong;
    QTest::addRow("inner record at the bound")
        << qint64(0) << qint64(0) << qint64(0) << "a\r\n" + QByteArray(line, 'x') + "\r\nb" << TextBound::Problem::None;
    // A CR without an LF does not end a record, so it counts as a character: line + 1 in all.
    QTest::addRow("lone CR is part of the record")
        << qint64(0) << qint64(0) << qint64(0) << QByteArray(line, 'x') + "\r" << TextBound::Problem::LineTooLong;
}

void TestTextBound::insertion()
{
    QFETCH(qint64, listLength);
    QFETCH(qint64, head);
    QFETCH(qint64, tail);
    QFETCH(QByteArray, inserted);
    QFETCH(TextBound::Problem, problem);

    QCOMPARE(TextBound::checkInsertion(listLength, head, tail, inserted), problem);
}

// The messages name the bounds the code applies.
void TestTextBound::messagesNameTheBounds()
{
    const QLocale german(QLocale::German, QLocale::Germany);
    QVERIFY(Messages::kListTooLong.contains(german.toString(TextBound::kMaxListLength)));
    // kMaxListLength / (1024 * 1024) is formatted the German way. With the list text pinned in
    // TestWording, 1.572.864 / 1.048.576 gives 1,5, so the messages must contain "1,5 MB".
    const QString megabytes =
        german.toString(double(TextBound::kMaxListLength) / (1024 * 1024)) + QStringLiteral(" MB");
    QVERIFY(Messages::kListTooLong.contains(megabytes));
    QVERIFY(Messages::kOpenTooLarge.contains(megabytes));
    // The import bound is twice the list bound: 2 × 1,5 gives "3 MB".
    QVERIFY(Messages::kImportTooLarge.contains(german.toString(double(TextBound::kMaxListLength) * 2 / (1024 * 1024)) +
                                               QStringLiteral(" MB")));
    QVERIFY(Messages::kLineTooLong.contains(QString::number(TextBound::kMaxLineLength)));
    // The texts that take the .kwl bound from the code read as they always did: the number without separators
    // (their wording is pinned in tst_wording).
    QVERIFY(Messages::kLineTooLong.contains(QStringLiteral(" %1 ").arg(TextBound::kMaxLineLength)));
    QVERIFY(Messages::kImportLineTooLong.contains(QStringLiteral(" %1 ").arg(TextBound::kMaxLineLength)));
    // kSaveTooLong takes its number from kMaxWordListLength, not from kMaxLineLength.
    QVERIFY(Messages::kSaveTooLong.contains(QStringLiteral(" %1 ").arg(TextBound::kMaxWordListLength)));
}

void TestTextBound::droppedFiles_data()
{
    QTest::addColumn<QStringList>("names"); // inside a temporary folder; "/" at the end makes a folder
    QTest::addColumn<DroppedFile::Command>("command");

    QTest::addRow("one word list") << QStringList{"liste.kwl"} << DroppedFile::Command::Open;
    QTest::addRow("capital suffix") << QStringList{"LISTE.KWL"} << DroppedFile::Command::Open;
    QTest::addRow("one text file") << QStringList{"woerter.txt"} << DroppedFile::Command::Import;
    QTest::addRow("two word lists") << QStringList{"a.kwl", "b.kwl"} << DroppedFile::Command::None;
    QTest::addRow("word list and text file") << QStringList{"a.kwl", "b.txt"} << DroppedFile::Command::None;
    QTest::addRow("a folder") << QStringList{"ordner/"} << DroppedFile::Command::None;
    QTest::addRow("a folder named like a list") << QStringList{"ordner.kwl/"} << DroppedFile::Command::None;
    QTest::addRow("another kind") << QStringList{"bild.png"} << DroppedFile::Command::None;
    QTest::addRow("no suffix") << QStringList{"kwl"} << DroppedFile::Command::None;
    QTest::addRow("nothing") << QStringList{} << DroppedFile::Command::None;
}

void TestTextBound::droppedFiles()
{
    QFETCH(QStringList, names);
    QFETCH(DroppedFile::Command, command);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QList<QUrl> urls;
    for (const QString& name : names) {
        if (name.endsWith(u'/'))
            QVERIFY(QDir(dir.path()).mkdir(name.chopped(1)));
        urls.append(QUrl::fromLocalFile(dir.filePath(name)));
    }

    const DroppedFile::Drop drop = DroppedFile::of(urls);

    QCOMPARE(drop.command, command);
    // The path is the full path of the first dropped name when a command is found, and empty
    // otherwise.
    QCOMPARE(drop.path, command == DroppedFile::Command::None ? QString() : dir.filePath(names.front()));
}

void TestTextBound::systemReasons_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("german");

    QTest::addRow("file too large (a file-size limit)") << EFBIG << QStringLiteral("Die Datei ist zu groß.");
    QTest::addRow("disk full") << ENOSPC << QStringLiteral("Auf dem Datenträger ist kein Platz mehr frei.");
    QTest::addRow("permission") << EACCES << QStringLiteral("Der Zugriff wurde verweigert.");
    QTest::addRow("read-only") << EROFS << QStringLiteral("Der Datenträger ist schreibgeschützt.");
    QTest::addRow("quota") << EDQUOT << QStringLiteral("Der zugeteilte Speicherplatz ist ausgeschöpft.");
    // An errno value outside the table gives the fallback text with the number filled in.
    QTest::addRow("not in the table") << ENOTSOCK << QStringLiteral("Systemfehler Nummer %1.").arg(ENOTSOCK);
}

// An errno value the system reports comes out in German; one outside the table names its number.
void TestTextBound::systemReasons()
{
    QFETCH(int, error);
    QFETCH(QString, german);

    // The row's own value is checked first. The loop below then checks the whole table again for
    // every row.
    QCOMPARE(SystemReason::german(error), german);
    // Every entry of the table is reached by its number.
    for (const Messages::SystemReasonText& entry : Messages::kSystemReasons)
        QCOMPARE(SystemReason::german(entry.error), QString::fromUtf8(entry.text));
}

// Under a German locale strerror() speaks German words of its own; the save's report still shows the program's
// German.
void TestTextBound::systemReasonsUnderAGermanLocale()
{
    QFETCH(int, error);
    QFETCH(QString, german);

    // localedef writes the compiled de_DE.UTF-8 locale into the member folder; any exit code other
    // than 0 fails the test.
    if (!m_germanBuilt) {
        QVERIFY(m_locales.isValid());
        // localedef comes with the Debian package locales, and libc-l10n the German messages of strerror().
        QCOMPARE(QProcess::execute(QStringLiteral("localedef"),
                                   {QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"),
                                    QStringLiteral("UTF-8"), m_locales.filePath(QStringLiteral("de_DE.UTF-8"))}),
                 0);
        m_germanBuilt = true;
    }
    // Switches the C library's whole locale for this scope and restores it on destruction, also
    // when a QVERIFY or QCOMPARE returns early.
    struct GermanLocale
    {
        // The string setlocale returns may be overwritten by the next setlocale call, so it is
        // copied into a QByteArray first.
        explicit GermanLocale(const QString& folder) : before(std::setlocale(LC_ALL, nullptr))
        {
            // LOCPATH makes the C library look for locales in the test's folder, so it must be set
            // before setlocale.
            qputenv("LOCPATH", folder.toLocal8Bit());
            active = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
        }
        ~GermanLocale()
        {
            // The saved locale is restored before LOCPATH is removed.
            std::setlocale(LC_ALL, before.constData());
            qunsetenv("LOCPATH");
        }
        QByteArray before;
        bool active = false;
    } locale(m_locales.path());
    QVERIFY(locale.active);
    // Shows that the German locale took effect: the C library's own wording for EACCES differs
    // from the program's text for it.
    QCOMPARE(QString::fromLocal8Bit(std::strerror(EACCES)), QStringLiteral("Keine Berechtigung"));

    // The program's German, not the locale's words.
    QCOMPARE(SystemReason::german(error), german);
}

QTEST_GUILESS_MAIN(TestTextBound)
#include "tst_textbound.moc"
