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

// The .aff file of the copy of hunspell-de-de-frami the build unpacks, or the one VELMO_SECOND_DICTIONARY names.
QString framiPath()
{
    const QString named = qEnvironmentVariable("VELMO_SECOND_DICTIONARY");
    return named.isEmpty() ? QStringLiteral(VELMO_FRAMI_AFF) : named;
}

// One row of the evaluation's table: the part's name and its figures.
struct Part
{
    int words = -1;
    int marked = -1;
    int misspellings = -1;
    int accepted = -1;
    int first = -1;
    int inFive = -1;
};

Part partOf(const QString& out, const QString& name)
{
    Part p;
    for (const QString& line : out.split(u'\n')) {
        if (!line.startsWith(name + u'\t'))
            continue;
        const QStringList f = line.split(u'\t');
        auto number = [&](int i) { return f.value(i).section(u' ', 0, 0).toInt(); };
        p = Part{number(1), number(2), number(3), number(4), number(5), number(6)};
    }
    return p;
}

} // namespace

class TestWordTool : public QObject
{
    Q_OBJECT

private slots:
    void smallDictionary();
    void dictionaryOfTheProgram();
    void secondDictionary();
    void evaluation_data();
    void evaluation();
    void evaluationOfASmallList();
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
    const QString aff = framiPath();
    const Run run = runTool({aff}, "Lutscher\nSchpinne\n");
    QCOMPARE(run.status, 0);
    const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.value(0), QStringLiteral("Lutscher\tbekannt"));
    QVERIFY(lines.value(1).startsWith(QStringLiteral("Schpinne\tunbekannt\tSpinne")));
}

void TestWordTool::evaluation_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("aff");

    // The lists compiled after the model was written: the third held out of tuning is what the floors guard.
    for (const char* list : {"grundwortschatz.txt", "fehlerbeispiele.txt"}) {
        QTest::addRow("%s, hunspell-de-de", list)
            << QStringLiteral(VELMO_TEST_DATA "/") + QString::fromLatin1(list) << QString();
        QTest::addRow("%s, frami", list) << QStringLiteral(VELMO_TEST_DATA "/") + QString::fromLatin1(list)
                                         << framiPath();
    }
    // The lists compiled after all tuning, never tuned on: judged whole against the targets.
    for (const char* list : {"klassenwoerter.txt", "kinderfehler.txt"}) {
        QTest::addRow("%s, hunspell-de-de", list)
            << QStringLiteral(VELMO_TEST_DATA "/") + QString::fromLatin1(list) << QString();
        QTest::addRow("%s, frami", list) << QStringLiteral(VELMO_TEST_DATA "/") + QString::fromLatin1(list)
                                         << framiPath();
    }
}

void TestWordTool::evaluation()
{
    QFETCH(QString, list);
    QFETCH(QString, aff);

    QStringList arguments{QStringLiteral("--auswertung"), list};
    if (!aff.isEmpty())
        arguments << aff;
    const Run run = runTool(arguments, {});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.err, QString());
    qInfo("%s", qPrintable(run.out.section(u'\n', 0, 2)));
    const bool unseen =
        list.endsWith(QLatin1String("klassenwoerter.txt")) || list.endsWith(QLatin1String("kinderfehler.txt"));
    if (unseen) {
        Part whole{0, 0, 0, 0, 0, 0};
        for (const char* name : {"abgestimmt (2/3)", "zurückgehalten (1/3)"}) {
            const Part p = partOf(run.out, QString::fromUtf8(name));
            QVERIFY2(p.words >= 0, name);
            whole.words += p.words;
            whole.marked += p.marked;
            whole.misspellings += p.misspellings;
            whole.accepted += p.accepted;
            whole.first += p.first;
            whole.inFive += p.inFive;
        }
        // The targets: at most 1 % of correct words marked, no misspelling accepted, the word meant first for
        // 85 % and among the first five for 95 %; the model reached 95 % and 99 % on its first run.
        QVERIFY(whole.words + whole.misspellings > 100);
        QVERIFY2(whole.marked * 100 <= whole.words, qPrintable(run.out));
        QCOMPARE(whole.accepted, 0);
        QVERIFY2(whole.first * 100 >= whole.misspellings * 85, qPrintable(run.out));
        QVERIFY2(whole.inFive * 100 >= whole.misspellings * 95, qPrintable(run.out));
        return;
    }
    for (const char* name : {"abgestimmt (2/3)", "zurückgehalten (1/3)"}) {
        const Part p = partOf(run.out, QString::fromUtf8(name));
        QVERIFY2(p.words >= 0, name);
        // At most one in a hundred correct words marked, no misspelling taken for a word.
        QVERIFY2(p.marked * 100 <= p.words, name);
        QCOMPARE(p.accepted, 0);
        // Floors well below what the model reaches (88 % first, 95 % among five on the held-out third), so
        // that a regression fails and a lucky word does not.
        if (p.misspellings > 0) {
            QVERIFY2(p.first * 100 >= p.misspellings * 80, name);
            QVERIFY2(p.inFive * 100 >= p.misspellings * 90, name);
        }
    }
    // Every class of the list shows how often the word meant came first.
    if (list.endsWith(QLatin1String("fehlerbeispiele.txt"))) {
        QVERIFY(run.out.contains(QStringLiteral("\nlengthening h\tzurückgehalten (1/3)\t")));
        QVERIFY(run.out.contains(QStringLiteral("\ndoubled consonant\tabgestimmt (2/3)\t")));
    }
}

void TestWordTool::evaluationOfASmallList()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString aff = dir.filePath(QStringLiteral("klein.aff"));
    QVERIFY(TestFiles::write(aff, "SET UTF-8\nTRY esianrtolcdugmphbyfvkwzäöüß\n"));
    QVERIFY(TestFiles::write(dir.filePath(QStringLiteral("klein.dic")), "4\nHaus\nMaus\nTür\nschön\n"));
    // Entries 0 and 1 are tuned on, 2 is held out, 3 and 4 tuned on, 5 held out; comments count not.
    const QString list = dir.filePath(QStringLiteral("liste.txt"));
    QVERIFY(TestFiles::write(list, "# Kommentar\nHaus\nHauss\tHaus\t# Doppelung\nTüür\tTür\t# Dehnung\n"
                                   "Maus\nschon\tschön\t# Umlaut\nHund\n"));
    const Run run = runTool({QStringLiteral("--auswertung"), list, aff}, {});
    QCOMPARE(run.status, 0);
    QCOMPARE(partOf(run.out, QStringLiteral("abgestimmt (2/3)")).words, 2);
    QCOMPARE(partOf(run.out, QStringLiteral("abgestimmt (2/3)")).misspellings, 2);
    QCOMPARE(partOf(run.out, QStringLiteral("abgestimmt (2/3)")).first, 2);
    QCOMPARE(partOf(run.out, QStringLiteral("zurückgehalten (1/3)")).words, 1);
    QCOMPARE(partOf(run.out, QStringLiteral("zurückgehalten (1/3)")).marked, 1); // Hund is not in the dictionary
    QCOMPARE(partOf(run.out, QStringLiteral("zurückgehalten (1/3)")).misspellings, 1);
    QVERIFY2(run.out.contains(QStringLiteral("Doppelung\tabgestimmt (2/3)\t1\t1\n")), qPrintable(run.out));
    QVERIFY2(run.out.contains(QStringLiteral("Dehnung\tzurückgehalten (1/3)\t")), qPrintable(run.out));

    const Run missing = runTool({QStringLiteral("--auswertung"), dir.filePath(QStringLiteral("fehlt.txt")), aff}, {});
    QCOMPARE(missing.status, 2);
    QVERIFY2(missing.err.contains(QStringLiteral("kann nicht gelesen werden")), qPrintable(missing.err));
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
