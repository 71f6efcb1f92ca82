#include "TestFiles.h"
#include "spelling/GermanDictionary.h"
#include "spelling/SpellingCheck.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Run
{
    int status = -1;
    QString out;
    QString err;
};

// Runs the built word tool with the arguments and the words on its standard input.
Run runTool(const QStringList& arguments, const QByteArray& input)
{
    QProcess tool;
    tool.start(QStringLiteral(VELMO_WORD_TOOL), arguments);
    Run run;
    if (!tool.waitForStarted(30000))
        return run;
    tool.write(input);
    tool.closeWriteChannel();
    if (!tool.waitForFinished(120000) || tool.exitStatus() != QProcess::NormalExit)
        return run;
    run.status = tool.exitCode();
    run.out = QString::fromUtf8(tool.readAllStandardOutput());
    run.err = QString::fromUtf8(tool.readAllStandardError());
    return run;
}

} // namespace

class TestWordTool : public QObject
{
    Q_OBJECT

private slots:
    void smallDictionary();
    void dictionaryOfTheProgram();
    void secondDictionary();
    void missingDictionary_data();
    void missingDictionary();
};

void TestWordTool::smallDictionary()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString aff = dir.filePath(QStringLiteral("klein.aff"));
    QVERIFY(TestFiles::write(aff, "SET UTF-8\nTRY esianrtolcdugmphbyfvkwzäöüß\n"));
    QVERIFY(TestFiles::write(dir.filePath(QStringLiteral("klein.dic")), "4\nHaus\nMaus\nTür\nschön\n"));

    // One line a word, in the input's order; empty lines give none; CR LF line ends are read as well.
    const Run run = runTool({aff}, "Haus\nHauss\r\n\nTür\nHaustür\nschon\nXyzzy\nHaus1\n");
    QCOMPARE(run.status, 0);
    QCOMPARE(run.err, QString());
    QCOMPARE(run.out, QStringLiteral("Haus\tbekannt\n"
                                     "Hauss\tunbekannt\tHaus, Maus\n"
                                     "Tür\tbekannt\n"
                                     "Haustür\tbekannt\n"
                                     "schon\tunbekannt\tschön\n"
                                     "Xyzzy\tunbekannt\t\n"
                                     "Haus1\tunbekannt\t\n"));
}

void TestWordTool::dictionaryOfTheProgram()
{
    const std::shared_ptr<const GermanDictionary> dictionary =
        GermanDictionary::load(GermanDictionary::debianFolders());
    QVERIFY2(dictionary, "no German dictionary: install hunspell-de-de (scripts/install-deps.sh)");
    const Run run = runTool({}, "Tafelschwamm\nMitag\nschpringen\nder Hund\n");
    QCOMPARE(run.status, 0);
    const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines[0], QStringLiteral("Tafelschwamm\tbekannt"));
    // The suggestions in the context menu's order: the same search the window runs.
    QCOMPARE(lines[1], QStringLiteral("Mitag\tunbekannt\t") +
                           SpellingCheck::find(*dictionary, QStringLiteral("Mitag")).join(QStringLiteral(", ")));
    QVERIFY(lines[1].startsWith(QStringLiteral("Mitag\tunbekannt\tMittag, ")));
    QVERIFY(lines[2].startsWith(QStringLiteral("schpringen\tunbekannt\tspringen")));
    QCOMPARE(lines[3], QStringLiteral("der Hund\tbekannt"));
}

void TestWordTool::secondDictionary()
{
    // The copy of hunspell-de-de-frami the build unpacks, or the one VELMO_SECOND_DICTIONARY names.
    const QString named = qEnvironmentVariable("VELMO_SECOND_DICTIONARY");
    const QString aff = named.isEmpty() ? QStringLiteral(VELMO_FRAMI_AFF) : named;
    const Run run = runTool({aff}, "Lutscher\nSchpinne\n");
    QCOMPARE(run.status, 0);
    const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.value(0), QStringLiteral("Lutscher\tbekannt"));
    QVERIFY(lines.value(1).startsWith(QStringLiteral("Schpinne\tunbekannt\tSpinne")));
}

void TestWordTool::missingDictionary_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");

    QTest::newRow("no such file") << QStringList{QStringLiteral("/nirgends/de_DE.aff")}
                                  << QStringLiteral("Die Datei „/nirgends/de_DE.aff“ gibt es nicht.");
    QTest::newRow("not an .aff file") << QStringList{QStringLiteral("/nirgends/de_DE.dic")}
                                      << QStringLiteral("„/nirgends/de_DE.dic“ ist keine .aff-Datei.");
    QTest::newRow("two arguments") << QStringList{QStringLiteral("a.aff"), QStringLiteral("b.aff")}
                                   << QStringLiteral("Aufruf: velmo-rechtschreibung [AFF-DATEI]");
}

void TestWordTool::missingDictionary()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);

    const Run run = runTool(arguments, "Haus\n");
    QCOMPARE(run.status, 2);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    QCOMPARE(run.out, QString());
}

QTEST_MAIN(TestWordTool)
#include "tst_wordtool.moc"
