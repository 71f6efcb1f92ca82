#include "MainWindowFixture.h"
#include "TestFiles.h"
#include "Typing.h"
#include "core/RecordAlphabet.h"
#include "editor/RecordCheck.h"
#include "editor/RecordCheckView.h"
#include "editor/SpellCheckView.h"
#include "files/KwlCodec.h"
#include "spelling/BlockedWords.h"
#include "spelling/CompoundWords.h"
#include "spelling/GermanDictionary.h"
#include "spelling/SoundKey.h"
#include "spelling/SoundSpelling.h"
#include "spelling/SpellingCheck.h"

#include <QAtomicInt>
#include <QHash>
#include <QMenu>
#include <QScrollBar>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QToolTip>

namespace {

// The spelling marks in the box as "line:start+length".
QStringList spellingMarks(const WordListBox* box)
{
    QStringList out;
    for (const QTextEdit::ExtraSelection& s : box->marks()) {
        if (!s.format.boolProperty(SpellCheckView::kUnknownWordProperty))
            continue;
        const QTextBlock b = s.cursor.block();
        out << QStringLiteral("%1:%2+%3")
                   .arg(b.blockNumber())
                   .arg(s.cursor.selectionStart() - b.position())
                   .arg(s.cursor.selectionEnd() - s.cursor.selectionStart());
    }
    out.sort();
    return out;
}

// The timer of the spelling check that looks the words up once typing pauses.
QTimer* lookupTimer(const QPlainTextEdit* box)
{
    return box->findChild<QTimer*>(QStringLiteral("lookupLater"));
}

// The spelling marks once the words typed or shown last have been looked up, which waits for a pause in typing.
QStringList settledMarks(const WordListBox* box)
{
    const QTimer* pause = lookupTimer(box);
    if (pause && !QTest::qWaitFor([pause] { return !pause->isActive(); }))
        return {QStringLiteral("(the lookup did not happen)")};
    return spellingMarks(box);
}

// A lookup that asks the dictionary as the program does and notes each word it is asked, in order.
SpellingCheck::Lookup notingLookup(const std::shared_ptr<QStringList>& asked)
{
    return [asked](const GermanDictionary& dictionary, QStringView word) {
        asked->append(word.toString());
        return SpellingCheck::isKnown(dictionary, word);
    };
}

// The middle of a character of a line, in viewport coordinates.
QPoint pointAt(const QPlainTextEdit* box, int line, int column)
{
    const QTextBlock block = box->document()->findBlockByNumber(line);
    QTextCursor c(block);
    c.setPosition(block.position() + column);
    const QRect left = box->cursorRect(c);
    c.setPosition(block.position() + column + 1);
    const QRect right = box->cursorRect(c);
    return QPoint((left.left() + right.left()) / 2, left.center().y());
}

QString toolTipAt(QPlainTextEdit* box, const QPoint& pos)
{
    QToolTip::hideText();
    if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }))
        return QStringLiteral("(an earlier tooltip stayed)");
    QHelpEvent help(QEvent::ToolTip, pos, box->viewport()->mapToGlobal(pos));
    QApplication::sendEvent(box->viewport(), &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

// The tooltip at a point over a word whose suggestions are not known yet, once they are there: it names the word at
// once, and shows itself again with them when the view says they are ready.
QString settledToolTipAt(QPlainTextEdit* box, SpellCheckView* view, const QPoint& pos)
{
    QSignalSpy ready(view, &SpellCheckView::suggestionsReady);
    const QString first = toolTipAt(box, pos);
    if (ready.isEmpty() && !ready.wait())
        return QStringLiteral("(the search did not end)");
    QCoreApplication::processEvents();
    return QToolTip::isVisible() ? QToolTip::text() : first;
}

// Waits for the suggestions of the spelling block of an open menu: the entries once the search ends.
QStringList settledSuggestions(const QMenu* menu)
{
    if (!QTest::qWaitFor([menu] { return !menu->findChild<QAction*>(QStringLiteral("spellSearching")); }))
        return {QStringLiteral("(still searching)")};
    QStringList out;
    for (const QAction* a : menu->actions()) {
        if (a->objectName().startsWith(QLatin1String("spellSuggestion")))
            out << a->text();
    }
    return out;
}

// Opens the box's context menu at a point as a right click does.
QMenu* openContextMenu(QPlainTextEdit* box, const QPoint& pos)
{
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, box->viewport()->mapToGlobal(pos));
    QApplication::sendEvent(box->viewport(), &event);
    QMenu* menu = nullptr;
    const bool opened =
        QTest::qWaitFor([&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr; });
    return opened ? menu : nullptr;
}

QStringList suggestionTexts(const QMenu* menu)
{
    QStringList out;
    for (const QAction* a : menu->actions()) {
        if (a->objectName().startsWith(QLatin1String("spellSuggestion")))
            out << a->text();
    }
    return out;
}

void closeMenu(QMenu* menu)
{
    QPointer<QMenu> guard(menu);
    menu->close();
    QTRY_VERIFY(!guard);
}

// The measurement lists: school words spelled right, and children's misspellings with the word meant.
QStringList schoolWords()
{
    return QString::fromUtf8(TestFiles::read(QStringLiteral(VELMO_TEST_DATA "/schulwoerter.txt")))
        .split(u'\n', Qt::SkipEmptyParts);
}

struct Misspelling
{
    QString written;
    QString meant;
};

QList<Misspelling> misspellings()
{
    QList<Misspelling> out;
    const QString text = QString::fromUtf8(TestFiles::read(QStringLiteral(VELMO_TEST_DATA "/lautfehler.txt")));
    for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(u'#'))
            continue;
        const QStringList fields = line.split(u'\t');
        out << Misspelling{fields.value(0), fields.value(1)};
    }
    return out;
}

// The other German dictionary, hunspell-de-de-frami: the copy the build unpacks, or the .aff file named by
// VELMO_SECOND_DICTIONARY.
QString secondDictionaryPath()
{
    const QString named = qEnvironmentVariable("VELMO_SECOND_DICTIONARY");
    return named.isEmpty() ? QStringLiteral(VELMO_FRAMI_AFF) : named;
}

bool writeDictionary(const QString& folder, const QByteArray& aff, const QByteArray& dic)
{
    return TestFiles::write(folder + QStringLiteral("/de_DE.aff"), aff) &&
           TestFiles::write(folder + QStringLiteral("/de_DE.dic"), dic);
}

} // namespace

class TestSpelling : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void unknownWords_data();
    void unknownWords();
    void lineRememberedWithoutItsWords();
    void suggestions_data();
    void suggestions();
    void describe();
    void loadFromFolders();
    void loadFiles();

    void compounds_data();
    void compounds();
    void misspellingsAreNoCompounds();
    void errorClasses_data();
    void errorClasses();
    void compoundMisspellingsRejected_data();
    void compoundMisspellingsRejected();
    void blockedWords_data();
    void blockedWords();
    void suggestionsAreWords_data();
    void suggestionsAreWords();
    void noMadeUpCompounds_data();
    void noMadeUpCompounds();
    void generatedCompoundSuggestions_data();
    void generatedCompoundSuggestions();
    void soundSpellingFirst_data();
    void soundSpellingFirst();
    void soundSpellingCandidates();
    void soundKey_data();
    void soundKey();
    void soundAlikes();
    void longWords();
    void longCompoundMisspellings_data();
    void longCompoundMisspellings();
    void longWordsOneLetterAway_data();
    void longWordsOneLetterAway();
    void measuredLists_data();
    void measuredLists();

    void marksAndToolTips();
    void marksOnlyForLinesInView();
    void lookupMarksTheLineTypedInto();
    void checkChangesNothing();
    void suggestionFromTheContextMenu();
    void contextMenuElsewhere();
    void withoutDictionary();
    void loadedInTheBackground();
    void loadedWhenTextNeedsIt_data();
    void loadedWhenTextNeedsIt();
    void toolTipFirstNamesTheWord();
    void menuOpensBeforeTheSuggestions();
    void menuWaitsOnlyAShortTime();
    void longWordsInTheWindow();

private:
    // The dictionary of a table's row: frami for the rows named so.
    const GermanDictionary& dictionaryOfRow() const;

    std::shared_ptr<const GermanDictionary> m_dictionary;
    std::shared_ptr<const GermanDictionary> m_frami;
};

void TestSpelling::initTestCase()
{
    m_dictionary = GermanDictionary::load(GermanDictionary::debianFolders());
    QVERIFY2(m_dictionary, "no German dictionary: install hunspell-de-de (scripts/install-deps.sh)");
    QString why;
    m_frami = GermanDictionary::loadFiles(secondDictionaryPath(), &why);
    QVERIFY2(m_frami, qPrintable(why));
}

// One row per dictionary; dictionaryOfRow() picks the dictionary by the row's name.
static void addDictionaryRows()
{
    QTest::addColumn<bool>("frami");
    QTest::newRow("hunspell-de-de") << false;
    QTest::newRow("frami") << true;
}

const GermanDictionary& TestSpelling::dictionaryOfRow() const
{
    return *(QTest::currentDataTag() && QByteArray(QTest::currentDataTag()).startsWith("frami") ? m_frami
                                                                                                : m_dictionary);
}

void TestSpelling::unknownWords_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QStringList>("unknown");
    QTest::addColumn<QString>("firstSuggestion"); // for the first unknown word

    const QStringList none;
    QTest::newRow("noun") << QStringLiteral("Haus") << none << QString();
    QTest::newRow("lower-case noun") << QStringLiteral("haus") << QStringList{"haus"} << QStringLiteral("Haus");
    QTest::newRow("lower-case compound") << QStringLiteral("hausaufgabe") << QStringList{"hausaufgabe"}
                                         << QStringLiteral("Hausaufgabe");
    QTest::newRow("verb") << QStringLiteral("gehen") << none << QString();
    QTest::newRow("typo") << QStringLiteral("Fahrad") << QStringList{"Fahrad"} << QStringLiteral("Fahrrad");
    QTest::newRow("missing h") << QStringLiteral("Rhytmus") << QStringList{"Rhytmus"} << QStringLiteral("Rhythmus");
    QTest::newRow("old daß") << QStringLiteral("daß") << QStringList{"daß"} << QStringLiteral("dass");
    QTest::newRow("new dass") << QStringLiteral("dass") << none << QString();
    QTest::newRow("old Schiffahrt") << QStringLiteral("Schiffahrt") << QStringList{"Schiffahrt"}
                                    << QStringLiteral("Schifffahrt");
    QTest::newRow("ss for ß") << QStringLiteral("Strasse") << QStringList{"Strasse"} << QStringLiteral("Straße");
    QTest::newRow("ß") << QStringLiteral("Straße") << none << QString();
    QTest::newRow("ss for ß, lower case") << QStringLiteral("weiss") << QStringList{"weiss"} << QStringLiteral("weiß");
    QTest::newRow("umlauts") << QStringLiteral("Äpfel Öl Übung Mädchen Tür") << none << QString();
    QTest::newRow("lower-case umlaut noun")
        << QStringLiteral("äpfel") << QStringList{"äpfel"} << QStringLiteral("Äpfel");
    QTest::newRow("umlaut left out") << QStringLiteral("Madchen") << QStringList{"Madchen"}
                                     << QStringLiteral("Mädchen");
    QTest::newRow("two words") << QStringLiteral("der große Hund") << none << QString();
    QTest::newRow("two words, second wrong")
        << QStringLiteral("das Fahrad") << QStringList{"Fahrad"} << QStringLiteral("Fahrrad");
    QTest::newRow("two words, both wrong")
        << QStringLiteral("grosse haus") << QStringList{"grosse", "haus"} << QStringLiteral("große");
    QTest::newRow("spaces around and between")
        << QStringLiteral(" der  hund ") << QStringList{"hund"} << QStringLiteral("Hund");
    QTest::newRow("nothing the dictionary knows") << QStringLiteral("Xyzzy") << QStringList{"Xyzzy"} << QString();
    QTest::newRow("foreign characters are the record checks' part")
        << QStringLiteral("Hnud1 Café Tisch-Bein") << none << QString();
    QTest::newRow("empty") << QString() << none << QString();
    QTest::newRow("only spaces") << QStringLiteral("   ") << none << QString();
}

void TestSpelling::unknownWords()
{
    QFETCH(QString, record);
    QFETCH(QStringList, unknown);
    QFETCH(QString, firstSuggestion);

    const auto asked = std::make_shared<QStringList>();
    SpellingCheck check(m_dictionary, notingLookup(asked));
    QStringList found;
    for (const SpellingCheck::Word& w : check.unknownWords(record))
        found << record.mid(w.start, w.length);
    QCOMPARE(found, unknown);
    // Each unknown word was looked up once.
    for (const QString& w : unknown)
        QCOMPARE(asked->count(w), 1);
    if (!unknown.isEmpty())
        QCOMPARE(check.suggestions(unknown.first()).value(0), firstSuggestion);
    // Asked again, the line comes from the cache: the dictionary is asked nothing.
    const qsizetype lookups = asked->size();
    QCOMPARE(check.unknownWords(record).size(), unknown.size());
    QCOMPARE(asked->size(), lookups);
}

// A line asked again comes from the lines remembered, even when its words have been forgotten meanwhile.
void TestSpelling::lineRememberedWithoutItsWords()
{
    const auto asked = std::make_shared<QStringList>();
    // Known are the words with a capital: the dictionary itself is not needed to tell the lines apart.
    SpellingCheck check(m_dictionary, [asked](const GermanDictionary&, QStringView word) {
        asked->append(word.toString());
        return word.front().isUpper();
    });
    const QString line = QStringLiteral("Hund fahrad");
    QCOMPARE(check.unknownWords(line), (QList<SpellingCheck::Word>{{5, 6}}));
    QCOMPARE(*asked, (QStringList{"Hund", "fahrad"}));

    // One line of more words than the check remembers pushes the first line's words out.
    QString many;
    for (int i = 0; i < 10000; ++i) {
        many += u'w';
        for (int n = i, d = 0; d < 3; ++d, n /= 26)
            many += QChar(u'a' + n % 26);
        many += u' ';
    }
    check.unknownWords(many);
    bool complete = true;
    check.rememberedUnknownWords(QStringLiteral("fahrad Hund"), complete);
    QVERIFY(!complete);

    asked->clear();
    QCOMPARE(check.unknownWords(line), (QList<SpellingCheck::Word>{{5, 6}}));
    QVERIFY2(asked->isEmpty(), qPrintable(asked->join(u' ')));
}

void TestSpelling::suggestions_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QStringList>("offered");

    // The sound-spelling words first, then the dictionary's own, those that sound like the word first (Hass
    // before hau), without "-haus", "haus-", "h aus", "Fahr-ad" and what comes after the fifth.
    QTest::newRow("hyphens left out") << QStringLiteral("haus") << QStringList{"Haus", "aus", "Hass", "hause", "hau"};
    QTest::newRow("five of many") << QStringLiteral("Fahrad")
                                  << QStringList{"Fahrrad", "Fährrad", "Fahrada", "Fachrad", "Fahrbad"};
    QTest::newRow("one") << QStringLiteral("Apoteke") << QStringList{"Apotheke"};
    QTest::newRow("none") << QStringLiteral("Xyzzy") << QStringList{};
}

void TestSpelling::suggestions()
{
    QFETCH(QString, word);
    QFETCH(QStringList, offered);

    SpellingCheck check(m_dictionary);
    const QStringList got = check.suggestions(word);
    QCOMPARE(got, offered);
    for (const QString& s : got) {
        for (const QChar ch : s)
            QVERIFY2(RecordAlphabet::contains(ch), qPrintable(s));
    }
}

void TestSpelling::describe()
{
    QCOMPARE(SpellingCheck::describe(QStringLiteral("Fahrad"), {QStringLiteral("Fahrrad"), QStringLiteral("Fachrad")}),
             QStringLiteral("Unbekanntes Wort: „Fahrad“ – Vorschläge: Fahrrad, Fachrad"));
    QCOMPARE(SpellingCheck::describe(QStringLiteral("Xyzzy"), {}),
             QStringLiteral("Unbekanntes Wort: „Xyzzy“ – keine Vorschläge"));
}

void TestSpelling::loadFromFolders()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString onlyAff = dir.filePath(QStringLiteral("onlyAff"));
    const QString broken = dir.filePath(QStringLiteral("broken"));
    const QString small = dir.filePath(QStringLiteral("small"));
    for (const QString& folder : {onlyAff, broken, small})
        QVERIFY(QDir().mkpath(folder));
    QVERIFY(TestFiles::write(onlyAff + QStringLiteral("/de_DE.aff"), "SET UTF-8\n"));
    QVERIFY(writeDictionary(broken, "SET UTF-8\n", "Haus\n"));
    QVERIFY(writeDictionary(small, "SET UTF-8\n", "2\nHaus\nBäume\n"));

    QVERIFY(!GermanDictionary::load({}));
    QVERIFY(!GermanDictionary::load({dir.filePath(QStringLiteral("nowhere")), onlyAff, broken}));

    // The first folder that holds a dictionary that can be read, even when a later one holds a larger one.
    const auto loaded = GermanDictionary::load({onlyAff, broken, small, QStringLiteral("/usr/share/hunspell")});
    QVERIFY(loaded);
    QVERIFY(loaded->knows(QStringLiteral("Haus")));
    QVERIFY(loaded->knows(QStringLiteral("Bäume")));
    QVERIFY(!loaded->knows(QStringLiteral("Hund")));
    QVERIFY(m_dictionary->knows(QStringLiteral("Hund")));

    QCOMPARE(GermanDictionary::debianFolders().value(0), QStringLiteral("/usr/share/hunspell"));
    for (const QString& folder : GermanDictionary::debianFolders())
        QVERIFY2(folder.startsWith(QLatin1String("/usr/share/")), qPrintable(folder));
}

void TestSpelling::loadFiles()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(writeDictionary(dir.path(), "SET UTF-8\n", "1\nHaus\n"));
    QString why;
    const auto loaded = GermanDictionary::loadFiles(dir.filePath(QStringLiteral("de_DE.aff")), &why);
    QVERIFY(loaded);
    QVERIFY(loaded->knows(QStringLiteral("Haus")));
    QVERIFY(why.isEmpty());

    const QString missing = dir.filePath(QStringLiteral("fehlt.aff"));
    QVERIFY(!GermanDictionary::loadFiles(missing, &why));
    QCOMPARE(why, QStringLiteral("Die Datei „%1“ gibt es nicht.").arg(missing));
    QVERIFY(TestFiles::write(dir.filePath(QStringLiteral("nur.aff")), "SET UTF-8\n"));
    QVERIFY(!GermanDictionary::loadFiles(dir.filePath(QStringLiteral("nur.aff")), &why));
    QCOMPARE(why, QStringLiteral("Die Datei „%1“ gibt es nicht.").arg(dir.filePath(QStringLiteral("nur.dic"))));
    QVERIFY(!GermanDictionary::loadFiles(dir.filePath(QStringLiteral("de_DE.dic")), &why));
    QVERIFY(why.contains(QLatin1String("keine .aff-Datei")));
}

void TestSpelling::compounds_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("compound");

    QTest::newRow("two nouns") << QStringLiteral("Tafelschwamm") << true;
    QTest::newRow("verb stem first") << QStringLiteral("Malkasten") << true;
    QTest::newRow("-s-") << QStringLiteral("Schmetterlingsflügel") << true;
    QTest::newRow("-es-") << QStringLiteral("Tageszeitung") << true;
    QTest::newRow("-n-") << QStringLiteral("Blumenvase") << true;
    QTest::newRow("-en-") << QStringLiteral("Frauenarzt") << true;
    QTest::newRow("-er-") << QStringLiteral("Kinderwagen") << true;
    QTest::newRow("-e-") << QStringLiteral("Hundehütte") << true;
    QTest::newRow("three parts") << QStringLiteral("Bleistiftspitzer") << true;
    QTest::newRow("three-letter last part") << QStringLiteral("Vanilleeis") << true;
    QTest::newRow("plural last part") << QStringLiteral("Igelkinder") << true;
    QTest::newRow("diminutive last part") << QStringLiteral("Federmäppchen") << true;
    QTest::newRow("adjective, noun first") << QStringLiteral("himmelblau") << true;
    QTest::newRow("noun last, written small") << QStringLiteral("haustür") << false;
    QTest::newRow("capital inside") << QStringLiteral("TafelSchwamm") << false;
    QTest::newRow("two-letter part") << QStringLiteral("Eitafel") << false;
    QTest::newRow("one word") << QStringLiteral("Schwamm") << false;
    QTest::newRow("unknown last part") << QStringLiteral("Tafelschwam") << false;
    QTest::newRow("unknown first part") << QStringLiteral("Tafflschwamm") << false;
    QTest::newRow("link without a part after it") << QStringLiteral("Tafels") << false;
    QTest::newRow("not a letter") << QStringLiteral("Tafel1schwamm") << false;
    QTest::newRow("longer than a compound is written")
        << QStringLiteral("Tafel").repeated(CompoundWords::kLongestWord / 5 + 1) << false;
    // Children's misspellings of the sound-spelling kind: none splits into known parts.
    // Misspellings that split into short or odd words, where one sound-spelling correction makes the word meant.
    for (const char* word : {"Weinachtsmann", "Rehgenbogen", "Reckenjacke", "Schneemahn", "Sonnenschim"})
        QTest::newRow(word) << QString::fromUtf8(word) << false;
    for (const char* word : {"Bine", "Mitag", "Schpinne", "Kwelle", "Schwesta", "Hant", "Kefig", "Ekse", "Fahrat",
                             "Schwimbat", "Schpilplatz", "Bleischtift", "Fogelnest"})
        QTest::newRow(word) << QString::fromUtf8(word) << false;
}

void TestSpelling::compounds()
{
    QFETCH(QString, word);
    QFETCH(bool, compound);

    QCOMPARE(CompoundWords::known(*m_dictionary, word), compound);
    if (compound) {
        SpellingCheck check(m_dictionary);
        QVERIFY(check.unknownWords(word).isEmpty());
        QVERIFY(SpellingCheck::isKnown(*m_dictionary, word));
    }
}

void TestSpelling::misspellingsAreNoCompounds()
{
    SpellingCheck check(m_dictionary);
    const QList<Misspelling> list = misspellings();
    QVERIFY(list.size() > 80);
    for (const Misspelling& m : list) {
        QVERIFY2(!CompoundWords::known(*m_dictionary, m.written), qPrintable(m.written));
        QCOMPARE(check.unknownWords(m.written).size(), 1);
    }
}

// Children's mistakes of each class, as they turn a word into a misspelling: the letters meant and those
// written instead, and where.
struct ErrorClass
{
    const char* name;
    const char16_t* meant;
    const char16_t* written;
    bool atEnd = false;
};

// The share (%) of generated compound misspellings whose compound meant comes first, at least.
constexpr int kGeneratedCompoundsFirst = 85;

const ErrorClass kErrorClasses[] = {
    {"doubled consonant left out: mm", u"mm", u"m"},
    {"doubled consonant left out: nn", u"nn", u"n"},
    {"doubled consonant left out: ll", u"ll", u"l"},
    {"doubled consonant left out: tt", u"tt", u"t"},
    {"doubled consonant left out: ss", u"ss", u"s"},
    {"doubled consonant left out: ff", u"ff", u"f"},
    {"doubled consonant left out: pp", u"pp", u"p"},
    {"ck as k", u"ck", u"k"},
    {"tz as z", u"tz", u"z"},
    {"lengthening h left out: ah", u"ah", u"a"},
    {"lengthening h left out: eh", u"eh", u"e"},
    {"lengthening h left out: oh", u"oh", u"o"},
    {"lengthening h left out: uh", u"uh", u"u"},
    {"ie as i", u"ie", u"i"},
    {"ä as e", u"ä", u"e"},
    {"äu as eu", u"äu", u"eu"},
    {"ß as s", u"ß", u"s"},
    {"v as f", u"v", u"f"},
    {"pf as f", u"pf", u"f"},
    {"sp as schp", u"sp", u"schp"},
    {"st as scht", u"st", u"scht"},
    {"qu as kw", u"qu", u"kw"},
    {"chs as ks", u"chs", u"ks"},
    {"d at the end as t", u"d", u"t", true},
    {"g at the end as k", u"g", u"k", true},
    {"b at the end as p", u"b", u"p", true},
    {"-ig as -ich", u"ig", u"ich", true},
    {"-er as -a", u"er", u"a", true},
};

// Every misspelling one mistake of the class makes of the word, at each place it fits.
QStringList misspell(const QString& word, const ErrorClass& c)
{
    QStringList out;
    const QString meant = QString::fromUtf16(c.meant);
    const QString small = word.toLower();
    for (qsizetype at = small.indexOf(meant); at >= 0; at = small.indexOf(meant, at + 1)) {
        if (c.atEnd && at + meant.size() != small.size())
            continue;
        QString made = small;
        made.replace(at, meant.size(), QString::fromUtf16(c.written));
        if (word[0].isUpper())
            made[0] = made[0].toUpper();
        out << made;
    }
    return out;
}

void TestSpelling::errorClasses_data()
{
    QTest::addColumn<QString>("meant");
    QTest::addColumn<int>("errorClass");

    // A word for each class, and the class's mistake made in it at its first place.
    const char* const words[] = {"Sommer", "Wanne", "Keller", "Wetter", "Kissen", "Affe",    "Suppe",
                                 "Glocke", "Mütze", "Fahne",  "sehr",   "Kohle",  "Kuh",     "Ziel",
                                 "Käfer",  "Säule", "Soße",   "Vase",   "Pfeife", "spielen", "Stiefel",
                                 "Qualle", "Ochse", "Wand",   "Zwerg",  "Kalb",   "witzig",  "Zauber"};
    static_assert(std::size(words) == std::size(kErrorClasses));
    for (int i = 0; i < int(std::size(kErrorClasses)); ++i) {
        for (const char* dictionary : {"hunspell-de-de", "frami"}) {
            QTest::addRow("%s, %s: %s", dictionary, kErrorClasses[i].name, words[i])
                << QString::fromUtf8(words[i]) << i;
        }
    }
}

void TestSpelling::errorClasses()
{
    QFETCH(QString, meant);
    QFETCH(int, errorClass);

    const GermanDictionary& dictionary = dictionaryOfRow();
    const QString written = misspell(meant, kErrorClasses[errorClass]).value(0);
    QVERIFY2(!written.isEmpty(), "the class's letters are not in the word");
    QVERIFY(dictionary.knows(meant));
    QVERIFY2(!SpellingCheck::isKnown(dictionary, written), qPrintable(written));
    const QStringList offered = SpellingCheck::find(dictionary, written);
    QVERIFY2(offered.value(0) == meant, qPrintable(written + QStringLiteral(": ") + offered.join(u", ")));
}

void TestSpelling::compoundMisspellingsRejected_data()
{
    addDictionaryRows();
}

void TestSpelling::compoundMisspellingsRejected()
{
    const GermanDictionary& dictionary = dictionaryOfRow();
    // The compounds of the school words: words the check knows only as a split into known parts, or the
    // dictionary through its own compounding.
    QStringList compounds;
    for (const QString& word : schoolWords()) {
        if (word.size() >= 8)
            compounds << word;
    }
    QVERIFY(compounds.size() > 40);
    int tried = 0;
    QStringList accepted;
    for (const QString& compound : compounds) {
        for (const ErrorClass& c : kErrorClasses) {
            for (const QString& written : misspell(compound, c)) {
                // A mistake that makes another real word is not the spelling check's to find.
                if (dictionary.knows(written))
                    continue;
                ++tried;
                if (SpellingCheck::isKnown(dictionary, written))
                    accepted << written + u'<' + compound + QStringLiteral(" (") + QString::fromLatin1(c.name) + u')';
            }
        }
    }
    qInfo("%d misspellings of %lld compounds tried", tried, qlonglong(compounds.size()));
    QVERIFY(tried > 100);
    QVERIFY2(accepted.isEmpty(), qPrintable(accepted.join(QStringLiteral(", "))));
}

void TestSpelling::blockedWords_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("blocked");

    for (const char* word :
         {"Arsch", "Arschloch", "verarschen", "Scheiße", "scheisse", "Hundescheiße", "Hure", "Hurensohn", "ficken",
          "Wichser", "Fresse", "Sauhund", "Fotze", "Neger", "Zigeuner", "Mongo", "Spast", "Idiot", "Krüppel"})
        QTest::newRow(word) << QString::fromUtf8(word) << true;
    // Words that share letters with them and are what a child writes every day.
    for (const char* word : {"Marsch", "Barsch", "Mongolei", "fressen", "Schwanz", "Sau", "Hund", "Hürde", "Pistazie",
                             "Kakadu", "Titel", "lustig", "Geige", "Schisslaweng"})
        QTest::newRow(word) << QString::fromUtf8(word) << false;
}

void TestSpelling::blockedWords()
{
    QFETCH(QString, word);
    QFETCH(bool, blocked);

    QCOMPARE(BlockedWords::blocked(word), blocked);
    // Only suggestions: a word typed is checked as any other.
    SpellingCheck check(m_dictionary);
    if (m_dictionary->knows(word))
        QVERIFY(check.unknownWords(word).isEmpty());
}

void TestSpelling::suggestionsAreWords_data()
{
    addDictionaryRows();
}

void TestSpelling::suggestionsAreWords()
{
    const GermanDictionary& dictionary = dictionaryOfRow();
    // The children's misspellings, and words near vulgar ones, whose suggestions the dictionaries fill with them.
    QStringList words = {QStringLiteral("Lustick"), QStringLiteral("Schneemahn"), QStringLiteral("Sonnenschim"),
                         QStringLiteral("Arsh"),    QStringLiteral("Scheise"),    QStringLiteral("fiken"),
                         QStringLiteral("Hurra"),   QStringLiteral("Wixer"),      QStringLiteral("Kacken")};
    for (const Misspelling& m : misspellings())
        words << m.written;
    QStringList wrong;
    for (const QString& word : words) {
        for (const QString& s : SpellingCheck::find(dictionary, word)) {
            if (BlockedWords::blocked(s))
                wrong << word + QStringLiteral(" > ") + s + QStringLiteral(" (blocked)");
            for (const QString& part : s.split(u' ')) {
                if (!SpellingCheck::isKnown(dictionary, part) || !SpellingCheck::isWord(dictionary, part))
                    wrong << word + QStringLiteral(" > ") + s + QStringLiteral(" (no word)");
            }
        }
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral(", "))));
}

void TestSpelling::noMadeUpCompounds_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("meant");
    QTest::addColumn<QStringList>("madeUp");

    // The compounds nuspell joins by itself out of the misspelling's letters: a doubled consonant after a diphthong
    // (Wein|nachts|mann), a compound of a compound (Roh|gen, Dreh|gen), a short form joined (Wein|achs|mann).
    struct Row
    {
        const char* written;
        const char* meant;
        QStringList madeUp;
    };
    const Row rows[] = {
        {"Weinachtsmann", "Weihnachtsmann", {QStringLiteral("Weinnachtsmann"), QStringLiteral("Weinachsmann")}},
        {"Rehgenbogen",
         "Regenbogen",
         {QStringLiteral("Rohgenbogen"), QStringLiteral("Sehgenbogen"), QStringLiteral("Drehgenbogen")}},
        {"Schneemahn", "Schneemann", {}},
        {"Sonnenschim", "Sonnenschirm", {}},
        {"Hasenstal", "Hasenstall", {}},
    };
    for (const char* dictionary : {"hunspell-de-de", "frami"}) {
        for (const Row& r : rows)
            QTest::addRow("%s: %s", dictionary, r.written)
                << QString::fromUtf8(r.written) << QString::fromUtf8(r.meant) << r.madeUp;
    }
}

void TestSpelling::noMadeUpCompounds()
{
    QFETCH(QString, written);
    QFETCH(QString, meant);
    QFETCH(QStringList, madeUp);

    const GermanDictionary& dictionary = dictionaryOfRow();
    for (const QString& m : madeUp) {
        if (dictionary.knows(m)) // what nuspell makes up, and the check must not offer
            QVERIFY2(!SpellingCheck::isWord(dictionary, m), qPrintable(m));
    }
    const QStringList offered = SpellingCheck::find(dictionary, written);
    QVERIFY2(offered.value(0) == meant, qPrintable(offered.join(u", ")));
    for (const QString& s : offered) {
        QVERIFY2(!madeUp.contains(s), qPrintable(s));
        QVERIFY2(SpellingCheck::isWord(dictionary, s), qPrintable(s));
    }
}

void TestSpelling::generatedCompoundSuggestions_data()
{
    addDictionaryRows();
}

void TestSpelling::generatedCompoundSuggestions()
{
    const GermanDictionary& dictionary = dictionaryOfRow();
    // Each error class applied to each compound of the school words: the compound meant comes first, and what is
    // offered is made of words the dictionary file lists, not of parts nuspell joined (Wein|nachts, Roh|gen).
    QStringList compounds;
    for (const QString& word : schoolWords()) {
        if (word.size() >= 8 && CompoundWords::looksCompound(dictionary, word))
            compounds << word;
    }
    QVERIFY(compounds.size() > 30);
    int tried = 0;
    int first = 0;
    QStringList notFirst;
    QStringList madeUp;
    for (const QString& compound : compounds) {
        for (const ErrorClass& c : kErrorClasses) {
            for (const QString& written : misspell(compound, c)) {
                if (SpellingCheck::isKnown(dictionary, written))
                    continue; // another word, or a compound misspelling tested elsewhere
                ++tried;
                const QStringList offered = SpellingCheck::find(dictionary, written);
                if (offered.value(0) == compound)
                    ++first;
                else
                    notFirst << written + QStringLiteral(" > ") + offered.join(u'/');
                for (const QString& s : offered) {
                    // A compound of listed words is what the menu may offer; nuspell's joins of joins are not.
                    const bool word = dictionary.lists(s) || !CompoundWords::looksCompound(dictionary, s) ||
                                      CompoundWords::joinsListedWords(dictionary, s) ||
                                      CompoundWords::known(dictionary, s, SpellingCheck::kShortestSuggestedPart, true);
                    if (!word)
                        madeUp << written + QStringLiteral(" > ") + s;
                }
            }
        }
    }
    qInfo("%d of %d misspelt compounds with the compound meant first; not first: %s", first, tried,
          qPrintable(notFirst.join(QStringLiteral(", "))));
    QVERIFY(tried > 80);
    QVERIFY2(madeUp.isEmpty(), qPrintable(madeUp.join(QStringLiteral(", "))));
    // A floor below what the model reaches, so that a regression fails; the misses are printed above.
    QVERIFY2(first * 100 >= tried * kGeneratedCompoundsFirst, qPrintable(QString::number(first)));
}

void TestSpelling::soundSpellingFirst_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("meant");

    QTest::newRow("ie") << QStringLiteral("Bine") << QStringLiteral("Biene");
    QTest::newRow("doubled consonant") << QStringLiteral("Mitag") << QStringLiteral("Mittag");
    QTest::newRow("schp") << QStringLiteral("Schpinne") << QStringLiteral("Spinne");
    QTest::newRow("kw") << QStringLiteral("Kwelle") << QStringLiteral("Quelle");
    QTest::newRow("a for -er") << QStringLiteral("Schwesta") << QStringLiteral("Schwester");
    QTest::newRow("d at the end") << QStringLiteral("Hant") << QStringLiteral("Hand");
    QTest::newRow("ä") << QStringLiteral("Kefig") << QStringLiteral("Käfig");
    QTest::newRow("lengthening h") << QStringLiteral("Zan") << QStringLiteral("Zahn");
    QTest::newRow("ß") << QStringLiteral("Strase") << QStringLiteral("Straße");
    QTest::newRow("v") << QStringLiteral("Fogel") << QStringLiteral("Vogel");
    QTest::newRow("two at once") << QStringLiteral("Schpilplatz") << QStringLiteral("Spielplatz");
    QTest::newRow("in a compound") << QStringLiteral("Tafelschwam") << QStringLiteral("Tafelschwamm");
    // Case: a noun written small gets its capital; any other word stays small.
    QTest::newRow("noun written small") << QStringLiteral("hunt") << QStringLiteral("Hund");
    QTest::newRow("only the capital") << QStringLiteral("hund") << QStringLiteral("Hund");
    QTest::newRow("verb stays small") << QStringLiteral("schpringen") << QStringLiteral("springen");
    QTest::newRow("adjective stays small") << QStringLiteral("grose") << QStringLiteral("große");
    QTest::newRow("capital kept") << QStringLiteral("Schtern") << QStringLiteral("Stern");
}

void TestSpelling::soundSpellingFirst()
{
    QFETCH(QString, written);
    QFETCH(QString, meant);

    SpellingCheck check(m_dictionary);
    QStringList offered = check.suggestions(written);
    QCOMPARE(offered.value(0), meant);
    QVERIFY(offered.size() <= SpellingCheck::kMaxSuggestions);
    QCOMPARE(offered.removeDuplicates(), 0);
    // The same as the search off the event thread finds.
    QCOMPARE(SpellingCheck::find(*m_dictionary, written), offered);
}

void TestSpelling::soundSpellingCandidates()
{
    const QList<SoundSpelling::Candidate> made = SoundSpelling::candidates(u"mitag");
    auto costOf = [&](const QString& word) {
        for (const SoundSpelling::Candidate& c : made) {
            if (c.word == word)
                return c.cost;
        }
        return -1;
    };
    QVERIFY(costOf(QStringLiteral("mittag")) > 0);
    QVERIFY(costOf(QStringLiteral("mittak")) > costOf(QStringLiteral("mittag")));
    QCOMPARE(costOf(QStringLiteral("mitag")), -1);
    QVERIFY(std::is_sorted(made.begin(), made.end(), [](const auto& a, const auto& b) { return a.cost < b.cost; }));
    // The cheapest one undoes the commonest confusion here: a doubled consonant left out.
    QCOMPARE(made.first().word, QStringLiteral("mittag"));
    QCOMPARE(made.first().cost, 20);
    QCOMPARE(SoundSpelling::candidates(u"hant").first().word, QStringLiteral("hand"));
    QCOMPARE(SoundSpelling::candidates(u"hant").first().cost, 10);

    // Bounded however long the word.
    const QString longWord = QStringLiteral("schpiel").repeated(6);
    QCOMPARE(SoundSpelling::candidates(longWord).size(), SoundSpelling::kMostCandidates);
    QCOMPARE(SoundSpelling::candidates(longWord, 7).size(), 7);
    QVERIFY(SoundSpelling::candidates(u"").isEmpty());
}

void TestSpelling::soundKey_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("sameAs");
    QTest::addColumn<bool>("same");

    // The Kölner Phonetik's own examples, where no r ends a syllable.
    QTest::newRow("Wikipedia") << QStringLiteral("Wikipedia") << QStringLiteral("3412") << true;
    QTest::newRow("Breschnew") << QStringLiteral("Breschnew") << QStringLiteral("17863") << true;
    // A child's sound-spelling keeps the key.
    const char* const alike[][2] = {
        {"Mittag", "Mitag"},  {"Zahn", "Zan"},        {"Biene", "Bine"},          {"Hand", "Hant"},
        {"Käfig", "Kefich"},  {"Spinne", "Schpinne"}, {"Stern", "Schtern"},       {"Quelle", "Kwelle"},
        {"Hexe", "Hekse"},    {"Fuchs", "Fuks"},      {"Vogel", "Fogel"},         {"Pferd", "Ferd"},
        {"Katze", "Kaze"},    {"Straße", "Strase"},   {"Winter", "Winta"},        {"Verkehr", "Ferkeer"},
        {"Fahrrad", "Farat"}, {"Jacke", "Jake"},      {"Butterbrot", "Butabrot"}, {"Schneemann", "Schneemahn"}};
    for (const auto& pair : alike)
        QTest::newRow(pair[1]) << QString::fromUtf8(pair[0]) << QString::fromUtf8(pair[1]) << true;
    // Other sounds, other keys.
    const char* const other[][2] = {{"Hund", "Mund"}, {"Tafel", "Tasse"}, {"Bären", "Beere"}, {"Leiter", "Leiste"}};
    for (const auto& pair : other)
        QTest::newRow(pair[1]) << QString::fromUtf8(pair[0]) << QString::fromUtf8(pair[1]) << false;
}

void TestSpelling::soundKey()
{
    QFETCH(QString, word);
    QFETCH(QString, sameAs);
    QFETCH(bool, same);

    const QString key = SoundKey::of(word);
    QVERIFY(!key.isEmpty());
    QVERIFY(std::all_of(key.begin(), key.end(), [](QChar c) { return c.isDigit(); }));
    const QString other = sameAs.front().isDigit() ? sameAs : SoundKey::of(sameAs);
    QCOMPARE(key == other, same);
    // Capitals change nothing.
    QCOMPARE(SoundKey::of(word.toUpper()), key);
}

void TestSpelling::soundAlikes()
{
    for (const GermanDictionary* dictionary : {m_dictionary.get(), m_frami.get()}) {
        const QStringList alike = dictionary->soundAlikes(u"Ferkeer");
        QVERIFY2(alike.contains(QStringLiteral("Verkehr")), qPrintable(alike.join(u' ')));
        for (const QString& w : alike)
            QCOMPARE(SoundKey::of(w), SoundKey::of(u"Ferkeer"));
        QVERIFY(dictionary->soundAlikes(u"Qxqxqxqx").isEmpty() ||
                SoundKey::of(dictionary->soundAlikes(u"Qxqxqxqx").first()) == SoundKey::of(u"Qxqxqxqx"));
    }
    // The words as the file lists them, without their flags; the count and indented comments are no words.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(writeDictionary(dir.path(), "SET UTF-8\n", "3\nHaus/S\nMaus\n\tHaus ist ein Kommentar\nHass\n"));
    auto small = GermanDictionary::loadFiles(dir.filePath(QStringLiteral("de_DE.aff")));
    QVERIFY(small);
    QCOMPARE(small->soundAlikes(u"Hauss"), (QStringList{QStringLiteral("Haus"), QStringLiteral("Hass")}));
    // A dictionary file gone after loading leaves the index empty, and the search goes on without it.
    QVERIFY(writeDictionary(dir.path(), "SET UTF-8\n", "1\nHaus\n"));
    auto gone = GermanDictionary::loadFiles(dir.filePath(QStringLiteral("de_DE.aff")));
    QVERIFY(gone);
    QVERIFY(QFile::remove(dir.filePath(QStringLiteral("de_DE.dic"))));
    QVERIFY(gone->soundAlikes(u"Hauss").isEmpty());
    QCOMPARE(SpellingCheck::find(*gone, QStringLiteral("Hauss")).value(0), QStringLiteral("Haus"));
}

void TestSpelling::longWords()
{
    const QString forty = QStringLiteral("Geburtstagskuchenkerzenhalterschachtelnn");
    QCOMPARE(forty.size(), SpellingCheck::kLongestWordWithSuggestions);
    QVERIFY(!SpellingCheck::find(*m_dictionary, forty).isEmpty());
    QVERIFY(SpellingCheck::find(*m_dictionary, forty + u'n').isEmpty());

    const QString huge = QStringLiteral("x").repeated(32000);
    QCOMPARE(SpellingCheck::describe(huge, {}),
             QStringLiteral("Unbekanntes Wort: „%1…“ – keine Vorschläge").arg(huge.left(40)));
    QCOMPARE(SpellingCheck::describeUnknown(forty), QStringLiteral("Unbekanntes Wort: „%1“").arg(forty));
    QCOMPARE(SpellingCheck::describeUnknown(forty + u'n'), QStringLiteral("Unbekanntes Wort: „%1…“").arg(forty));
}

void TestSpelling::longCompoundMisspellings_data()
{
    addDictionaryRows();
}

void TestSpelling::longCompoundMisspellings()
{
    // Compounds longer than nuspell's search is asked for (SpellingCheck::kLongestWordForDictionarySearch), each
    // error class applied to each: the compound meant comes first as for shorter words, and every suggestion is a
    // word that is not blocked.
    const GermanDictionary& dictionary = dictionaryOfRow();
    const QStringList compounds = {
        QStringLiteral("Weihnachtsgeschenkpapier"), QStringLiteral("Geburtstagskuchenkerze"),
        QStringLiteral("Fußballweltmeisterschaft"), QStringLiteral("Schmetterlingsflügel"),
        QStringLiteral("Sonnenblumenkernbrot"),     QStringLiteral("Kindergartenfreundin"),
        QStringLiteral("Schulranzenverschluss"),    QStringLiteral("Hausaufgabenheftchen"),
        QStringLiteral("Osterhasenschokolade"),     QStringLiteral("Turnhallenschlüssel"),
        QStringLiteral("Frühlingsblumenstrauß"),    QStringLiteral("Sommerferienzeugnis"),
        QStringLiteral("Erdbeermarmeladenglas"),    QStringLiteral("Straßenbahnhaltestelle"),
        QStringLiteral("Lieblingskuscheltier"),
    };
    int tried = 0;
    int first = 0;
    QStringList notFirst;
    QStringList wrong;
    QStringList noWords;
    for (const QString& compound : compounds) {
        QVERIFY2(SpellingCheck::isKnown(dictionary, compound), qPrintable(compound));
        // Not offered whatever the search finds: compounds the rule that suggestions are words does not take, such
        // as those of a first part the dictionary file lists only for compounds (Schul|ranzen, Erdbeer|marmelade)
        // or of a form it does not list (Kindergarten|freundin).
        if (!SpellingCheck::isWord(dictionary, compound)) {
            noWords << compound;
            continue;
        }
        for (const ErrorClass& c : kErrorClasses) {
            for (const QString& written : misspell(compound, c)) {
                if (written.size() <= SpellingCheck::kLongestWordForDictionarySearch ||
                    SpellingCheck::isKnown(dictionary, written))
                    continue;
                ++tried;
                const QStringList offered = SpellingCheck::find(dictionary, written);
                if (offered.value(0) == compound)
                    ++first;
                else
                    notFirst << written + QStringLiteral(" > ") + offered.join(u'/');
                for (const QString& s : offered) {
                    if (BlockedWords::blocked(s) || !SpellingCheck::isWord(dictionary, s))
                        wrong << written + QStringLiteral(" > ") + s;
                }
            }
        }
    }
    qInfo("%d of %d long misspelt compounds with the compound meant first; not first: %s; no words to offer: %s", first,
          tried, qPrintable(notFirst.join(QStringLiteral(", "))), qPrintable(noWords.join(u' ')));
    QVERIFY(tried > 15);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral(", "))));
    QVERIFY2(first * 100 >= tried * kGeneratedCompoundsFirst, qPrintable(QString::number(first)));
}

void TestSpelling::longWordsOneLetterAway_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("meant");
    QTest::addColumn<QString>("expected"); // "first", "offered" (among others as near), "first or none"
    QTest::addColumn<QStringList>("farOff");

    // Long words one letter from the word meant. A sound-spelling mistake gets it first, and so does a key beside
    // the one meant; any other slip of the keys (a letter left out, put in or swapped) gets it among the words as
    // near. farOff: what nuspell's search
    // offered for them, a letter further or of another sound.
    struct Row
    {
        const char* name;
        const char* written;
        const char* meant;
        const char* expected;
        QStringList farOff;
    };
    const Row rows[] = {
        {"h left out of the first part",
         "Weinachtsgeschenkpapier",
         "Weihnachtsgeschenkpapier",
         "first",
         {QStringLiteral("Weinachtegeschenkpapier"), QStringLiteral("Weinachtesgeschenkpapier"),
          QStringLiteral("Weibnachtsgeschenkpapier"), QStringLiteral("Geschlechtsangleichender")}},
        {"e left out of the fifth part",
         "Geburtstagskuchenkerzenhalterschachtln",
         "Geburtstagskuchenkerzenhalterschachteln",
         "first",
         {QStringLiteral("Geburtstagsmorgen")}},
        {"letter left out", "Weihnachtsgeschenkpaier", "Weihnachtsgeschenkpapier", "offered", {}},
        {"letter put in", "Fußballweltmeisterschraft", "Fußballweltmeisterschaft", "offered", {}},
        {"letters swapped", "Hausaufgabenhetfchen", "Hausaufgabenheftchen", "offered", {}},
        {"key beside hit", "Straßenbahnhaltestekle", "Straßenbahnhaltestelle", "first", {}},
        // Two mistakes, one a capital: the word meant is not one letter away; what is offered instead is the word
        // meant where the dictionary file lists it, or nothing, never a word far off.
        {"two mistakes",
         "SchmeterlingsflügelT",
         "Schmetterlingsflügel",
         "first or none",
         {QStringLiteral("Schmetterlingsfarm")}},
    };
    for (const char* dictionary : {"hunspell-de-de", "frami"}) {
        for (const Row& r : rows)
            QTest::addRow("%s: %s", dictionary, r.name) << QString::fromUtf8(r.written) << QString::fromUtf8(r.meant)
                                                        << QString::fromUtf8(r.expected) << r.farOff;
    }
}

void TestSpelling::longWordsOneLetterAway()
{
    QFETCH(QString, written);
    QFETCH(QString, meant);
    QFETCH(QString, expected);
    QFETCH(QStringList, farOff);

    const GermanDictionary& dictionary = dictionaryOfRow();
    QVERIFY(written.size() > SpellingCheck::kLongestWordForDictionarySearch);
    QVERIFY(!SpellingCheck::isKnown(dictionary, written));
    QStringList offered = SpellingCheck::find(dictionary, written);
    const QString shown = offered.join(QStringLiteral(", "));
    if (expected == u"first")
        QVERIFY2(offered.value(0) == meant, qPrintable(shown));
    else if (expected == u"offered")
        QVERIFY2(offered.contains(meant), qPrintable(shown));
    else
        QVERIFY2(offered.isEmpty() || offered.value(0) == meant, qPrintable(shown));
    QCOMPARE(offered.removeDuplicates(), 0);
    for (const QString& s : offered) {
        QVERIFY2(!farOff.contains(s), qPrintable(s));
        QVERIFY2(SpellingCheck::isWord(dictionary, s) && !BlockedWords::blocked(s), qPrintable(s));
        // A word and its small form are one suggestion.
        QVERIFY2(s == meant || s.toLower() != meant.toLower(), qPrintable(shown));
    }
}

void TestSpelling::measuredLists_data()
{
    QTest::addColumn<QString>("affFile");
    QTest::newRow("hunspell-de-de or the one installed")
        << GermanDictionary::debianFolders().value(0) + QStringLiteral("/de_DE.aff");
    QTest::newRow("hunspell-de-de-frami") << secondDictionaryPath();
}

void TestSpelling::measuredLists()
{
    QFETCH(QString, affFile);
    QString why;
    std::shared_ptr<const GermanDictionary> dictionary = GermanDictionary::loadFiles(affFile, &why);
    QVERIFY2(dictionary, qPrintable(why));
    SpellingCheck check(dictionary);

    QStringList flagged;
    const QStringList school = schoolWords();
    QVERIFY(school.size() > 100);
    for (const QString& word : school) {
        if (!check.unknownWords(word).isEmpty())
            flagged << word;
    }
    QVERIFY2(flagged.size() <= 1, qPrintable(flagged.join(u' ')));

    const QList<Misspelling> list = misspellings();
    int first = 0;
    int inFive = 0;
    QStringList missed;
    for (const Misspelling& m : list) {
        QVERIFY2(!check.unknownWords(m.written).isEmpty(), qPrintable(m.written));
        const QStringList offered = check.suggestions(m.written);
        first += offered.value(0) == m.meant;
        inFive += offered.contains(m.meant);
        if (offered.value(0) != m.meant)
            missed << m.written + u'>' + m.meant;
    }
    qInfo("%s: %lld school words, %lld marked (%s); %lld misspellings, meant word first %d (%.0f %%), in the first "
          "five %d (%.0f %%); not first: %s",
          qPrintable(affFile), qlonglong(school.size()), qlonglong(flagged.size()), qPrintable(flagged.join(u' ')),
          qlonglong(list.size()), first, 100.0 * first / list.size(), inFive, 100.0 * inFive / list.size(),
          qPrintable(missed.join(u' ')));
    QVERIFY(first * 100 >= list.size() * 80);
    QVERIFY(inFive * 100 >= list.size() * 95);
}

void TestSpelling::marksAndToolTips()
{
    MainWindowFixture f;
    QVERIFY(f.showActive());
    f.window.spellCheck()->setDictionary(m_dictionary);
    f.box()->setList("Fahrad\r\nHaus\r\ndas haus \r\nHund1\r\nXyzzy");

    QCOMPARE(settledMarks(f.box()), (QStringList{"0:0+6", "2:4+4", "4:0+5"}));
    for (const QTextEdit::ExtraSelection& s : f.box()->marks()) {
        if (!s.format.boolProperty(SpellCheckView::kUnknownWordProperty))
            continue;
        QCOMPARE(s.format.underlineStyle(), QTextCharFormat::WaveUnderline);
        QCOMPARE(s.format.underlineColor(), QColor(255, 0, 0));
        QVERIFY(!s.format.hasProperty(QTextFormat::BackgroundBrush));
    }
    // The record checks' marks are still there beside them.
    QVERIFY(f.box()->marks().size() > 3);

    SpellCheckView* view = f.window.spellCheck();
    QCOMPARE(settledToolTipAt(f.box(), view, pointAt(f.box(), 0, 3)),
             QStringLiteral("Unbekanntes Wort: „Fahrad“ – Vorschläge: Fahrrad, Fährrad, Fahrada, Fachrad, Fahrbad"));
    QCOMPARE(toolTipAt(f.box(), pointAt(f.box(), 1, 1)), QString());
    QCOMPARE(settledToolTipAt(f.box(), view, pointAt(f.box(), 4, 0)),
             QStringLiteral("Unbekanntes Wort: „Xyzzy“ – keine Vorschläge"));
    // A record with a problem of its own: its sentence first, then the word under the pointer.
    QCOMPARE(settledToolTipAt(f.box(), view, pointAt(f.box(), 2, 5)),
             QStringLiteral("Dieser Datensatz endet mit einer Leerstelle; sie würde mit abgefragt.\n"
                            "Unbekanntes Wort: „haus“ – Vorschläge: Haus, aus, Hass, hause, hau"));
    QCOMPARE(toolTipAt(f.box(), pointAt(f.box(), 2, 1)),
             QStringLiteral("Dieser Datensatz endet mit einer Leerstelle; sie würde mit abgefragt."));
    // The space before the word belongs to no word, even where the nearest caret place is the word's start.
    QCOMPARE(toolTipAt(f.box(), pointAt(f.box(), 2, 3) + QPoint(2, 0)),
             QStringLiteral("Dieser Datensatz endet mit einer Leerstelle; sie würde mit abgefragt."));

    // Typing follows: the word is marked while it is unknown.
    f.box()->setList(QByteArray());
    typeKeys(f.box(), QStringLiteral("Fahrad"));
    QCOMPARE(settledMarks(f.box()), QStringList{"0:0+6"});
    typeKeys(f.box(), QStringLiteral("<<<r"));
    QCOMPARE(f.box()->list(), QByteArray("Fahrrad"));
    QVERIFY(settledMarks(f.box()).isEmpty());

    // Off again: no marks, no tooltips of its own.
    typeKeys(f.box(), QStringLiteral("\b"));
    QCOMPARE(settledMarks(f.box()), QStringList{"0:0+6"});
    f.window.spellCheck()->setDictionary(nullptr);
    QVERIFY(settledMarks(f.box()).isEmpty());
    QCOMPARE(toolTipAt(f.box(), pointAt(f.box(), 0, 3)), QString());
}

void TestSpelling::marksOnlyForLinesInView()
{
    MainWindowFixture f;
    QVERIFY(f.showActive());
    SpellCheckView* view = f.window.spellCheck();
    const auto asked = std::make_shared<QStringList>();
    view->setLookup(notingLookup(asked));
    view->setDictionary(m_dictionary);
    // Each line holds a word of its own, its number in letters: the words asked tell the lines looked up, as the
    // other words are looked up once only.
    QByteArray list;
    QHash<QString, int> lineOf;
    for (int i = 0; i < 3000; ++i) {
        QByteArray own("zq");
        for (int n = i, d = 0; d < 3; ++d, n /= 26)
            own += char('a' + n % 26);
        lineOf.insert(QString::fromLatin1(own), i);
        list += (i % 2 ? QByteArray("Hund Fahrad ") : QByteArray("haus ")) + own + "\r\n";
    }
    list += "Ende";
    auto linesAsked = [&](qsizetype from) {
        QList<int> lines;
        for (qsizetype i = from; i < asked->size(); ++i) {
            if (lineOf.contains(asked->at(i)))
                lines << lineOf.value(asked->at(i));
        }
        return lines;
    };
    f.box()->setList(list);

    const int lastInView = f.box()->cursorForPosition(QPoint(0, f.box()->viewport()->height() - 1)).blockNumber();
    QVERIFY(lastInView < 100);
    QVERIFY(!settledMarks(f.box()).isEmpty());
    QVERIFY(settledMarks(f.box()).contains(QStringLiteral("1:5+6")));
    const QList<int> looked = linesAsked(0);
    // Every line in view, and no more than the box's passing states on the way add (the empty box, a layout not
    // yet done).
    for (int line = 0; line <= lastInView; ++line)
        QVERIFY2(looked.contains(line), qPrintable(QString::number(line)));
    QVERIFY2(looked.size() <= lastInView + 3, qPrintable(QString::number(looked.size())));

    // A key rechecks its own line only, and only the word it changed.
    f.box()->setCaretPosition(4); // in line 0, after "haus"
    const qsizetype words = asked->size();
    typeKeys(f.box(), QStringLiteral("x"));
    // The key itself asks the dictionary nothing: the word waits for a pause in typing.
    QCOMPARE(asked->size(), words);
    QVERIFY(lookupTimer(f.box())->isActive());
    QVERIFY(!settledMarks(f.box()).isEmpty());
    QCOMPARE(asked->mid(words), QStringList{"hausx"});

    f.box()->verticalScrollBar()->setValue(f.box()->verticalScrollBar()->maximum());
    const int firstInView = f.box()->cursorForPosition(QPoint(0, 0)).blockNumber();
    QVERIFY(firstInView > 2900);
    const qsizetype beforeScroll = asked->size();
    QVERIFY(!settledMarks(f.box()).isEmpty());
    for (const QString& mark : settledMarks(f.box()))
        QVERIFY2(mark.section(u':', 0, 0).toInt() >= firstInView, qPrintable(mark));
    const QList<int> scrolled = linesAsked(beforeScroll);
    for (int line = firstInView; line < 3000; ++line)
        QVERIFY2(scrolled.contains(line), qPrintable(QString::number(line)));
    QVERIFY2(scrolled.size() <= 3 + (3001 - firstInView), qPrintable(QString::number(scrolled.size())));
}

// The lookup after a pause in typing marks the line typed into again, and every other line keeps its marks.
void TestSpelling::lookupMarksTheLineTypedInto()
{
    MainWindowFixture f;
    QVERIFY(f.showActive());
    f.window.spellCheck()->setDictionary(m_dictionary);
    f.box()->setList("Hund\r\ndas Fahrad\r\nBaum");
    const QStringList before{QStringLiteral("1:4+6")};
    QCOMPARE(settledMarks(f.box()), before);

    f.box()->setCaretPosition(4); // after "Hund"
    typeKeys(f.box(), QStringLiteral("x"));
    QCOMPARE(settledMarks(f.box()), (QStringList{QStringLiteral("0:0+5"), QStringLiteral("1:4+6")}));
    typeKeys(f.box(), QStringLiteral("\b"));
    QCOMPARE(settledMarks(f.box()), before);

    // In the line with the mark: the word typed into is unknown still, the one before it known.
    f.box()->setCaretPosition(16); // after "Fahrad"
    typeKeys(f.box(), QStringLiteral("t"));
    QCOMPARE(settledMarks(f.box()), (QStringList{QStringLiteral("1:4+7")}));
}

void TestSpelling::checkChangesNothing()
{
    MainWindowFixture f;
    QVERIFY(f.showActive());
    const QByteArray list("das Fahrad\r\nhaus\r\nBaum\r\nXyzzy\r\n");
    f.box()->setList(list);
    QSignalSpy listChanges(f.box(), &WordListBox::listChanged);
    QSignalSpy documentChanges(f.box()->document(), &QTextDocument::contentsChanged);
    const int revision = f.box()->document()->revision();
    const int caret = f.box()->caretPosition();

    // Everything the check does: turned on, marks, tooltips, the menu opened and closed, scrolling, off.
    f.window.spellCheck()->setDictionary(m_dictionary);
    QCOMPARE(settledMarks(f.box()).size(), 3);
    // The tooltip first, which finds the suggestions, so the menu below has them at once whatever the machine's load.
    QVERIFY(!settledToolTipAt(f.box(), f.window.spellCheck(), pointAt(f.box(), 0, 5)).isEmpty());
    QMenu* menu = openContextMenu(f.box(), pointAt(f.box(), 0, 5));
    QVERIFY(menu);
    QCOMPARE(settledSuggestions(menu).size(), 5);
    closeMenu(menu);
    f.box()->verticalScrollBar()->setValue(f.box()->verticalScrollBar()->maximum());
    f.box()->verticalScrollBar()->setValue(0);
    f.window.spellCheck()->setDictionary(nullptr);

    QCOMPARE(f.box()->list(), list);
    QCOMPARE(listChanges.size(), 0);
    QCOMPARE(documentChanges.size(), 0);
    QCOMPARE(f.box()->document()->revision(), revision);
    QCOMPARE(f.box()->document()->isUndoAvailable(), false);
    QCOMPARE(f.countLabel(), QStringLiteral("5 Datensätze"));
    QVERIFY(!f.state.document.isModified());
    QCOMPARE(f.box()->caretPosition(), caret);
}

void TestSpelling::suggestionFromTheContextMenu()
{
    MainWindowFixture f;
    QVERIFY(f.showActive());
    f.window.spellCheck()->setDictionary(m_dictionary);
    f.box()->setList("das Fahrrad\r\ndas Fahrad");
    QVERIFY(!f.state.document.isModified());
    QCOMPARE(int(f.box()->findChild<RecordCheckView*>()->problemsAt(0)), 0);
    QSignalSpy listChanges(f.box(), &WordListBox::listChanged);

    // Found beforehand, so the menu has them within its wait however loaded the machine is (the wait itself is
    // tested with a held search below).
    QSignalSpy ready(f.window.spellCheck(), &SpellCheckView::suggestionsReady);
    QVERIFY(!f.window.spellCheck()->seekSuggestions(QStringLiteral("Fahrad")));
    QTRY_COMPARE(ready.size(), 1);
    QMenu* menu = openContextMenu(f.box(), pointAt(f.box(), 1, 6));
    QVERIFY(menu);
    // The suggestions first, a separator, then the box's own entries.
    QCOMPARE(settledSuggestions(menu), (QStringList{"Fahrrad", "Fährrad", "Fahrada", "Fachrad", "Fahrbad"}));
    const QList<QAction*> actions = menu->actions();
    QCOMPARE(int(actions.indexOf(menu->findChild<QAction*>(QStringLiteral("spellSuggestion0")))), 0);
    QVERIFY(actions.at(5)->isSeparator());
    QCOMPARE(actions.at(6)->objectName(), QStringLiteral("edit-undo"));

    QAction* fahrrad = menu->findChild<QAction*>(QStringLiteral("spellSuggestion0"));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(fahrrad).center());
    QTRY_COMPARE(f.box()->list(), QByteArray("das Fahrrad\r\ndas Fahrrad"));

    // One change of the teacher's: the flag, the count, the caret memory and the record checks follow.
    QCOMPARE(listChanges.size(), 1);
    QCOMPARE(listChanges.at(0).at(0).value<WordListBox::Change>().origin, WordListBox::Origin::Edited);
    QVERIFY(f.state.document.isModified());
    QCOMPARE(f.countLabel(), QStringLiteral("2 Datensätze"));
    QCOMPARE(f.box()->caretPosition(), 24);
    QCOMPARE(f.state.rememberedCaret, 24);
    QVERIFY(settledMarks(f.box()).isEmpty());
    QVERIFY(f.box()->findChild<RecordCheckView*>()->problemsAt(0) & RecordCheck::Duplicate);

    // One undo from the same menu takes it back, with its mark; a key typed afterwards is an undo step of its own.
    auto undoFromMenu = [&] {
        QMenu* m = openContextMenu(f.box(), pointAt(f.box(), 0, 1));
        QVERIFY(m);
        QAction* undo = m->actions().value(0); // the box's own, in place of the document's
        QCOMPARE(undo->objectName(), QStringLiteral("edit-undo"));
        QVERIFY(undo->isEnabled());
        QTest::mouseClick(m, Qt::LeftButton, {}, m->actionGeometry(undo).center());
    };
    typeKeys(f.box(), QStringLiteral("Z"));
    QCOMPARE(f.box()->list(), QByteArray("das Fahrrad\r\ndas FahrradZ"));
    undoFromMenu();
    QTRY_COMPARE(f.box()->list(), QByteArray("das Fahrrad\r\ndas Fahrrad"));
    undoFromMenu();
    QTRY_COMPARE(f.box()->list(), QByteArray("das Fahrrad\r\ndas Fahrad"));
    QCOMPARE(settledMarks(f.box()), QStringList{"1:4+6"});
    QCOMPARE(int(f.box()->findChild<RecordCheckView*>()->problemsAt(0)), 0);
    QCOMPARE(f.countLabel(), QStringLiteral("2 Datensätze"));
}

void TestSpelling::contextMenuElsewhere()
{
    MainWindowFixture f;
    QVERIFY(f.showActive());
    f.window.spellCheck()->setDictionary(m_dictionary);
    f.box()->setList("das Fahrad\r\nXyzzy");

    // A known word, and the space beside an unknown one: the box's own menu alone.
    for (const QPoint& pos : {pointAt(f.box(), 0, 1), pointAt(f.box(), 0, 3) + QPoint(2, 0)}) {
        QMenu* menu = openContextMenu(f.box(), pos);
        QVERIFY(menu);
        QVERIFY(suggestionTexts(menu).isEmpty());
        QVERIFY(!menu->findChild<QAction*>(QStringLiteral("spellSeparator")));
        QCOMPARE(menu->actions().value(0)->objectName(), QStringLiteral("edit-undo"));
        closeMenu(menu);
    }

    // A word without suggestions says so, and nothing can be chosen.
    QSignalSpy ready(f.window.spellCheck(), &SpellCheckView::suggestionsReady);
    f.window.spellCheck()->seekSuggestions(QStringLiteral("Xyzzy"));
    QTRY_COMPARE(ready.size(), 1);
    QMenu* menu = openContextMenu(f.box(), pointAt(f.box(), 1, 2));
    QVERIFY(menu);
    QVERIFY(settledSuggestions(menu).isEmpty());
    QAction* none = menu->actions().value(0);
    QCOMPARE(none->objectName(), QStringLiteral("spellNoSuggestion"));
    QCOMPARE(none->text(), QStringLiteral("Keine Vorschläge"));
    QVERIFY(!none->isEnabled());
    closeMenu(menu);

    // The check off: the box's own menu.
    f.window.spellCheck()->setDictionary(nullptr);
    menu = openContextMenu(f.box(), pointAt(f.box(), 0, 6));
    QVERIFY(menu);
    QCOMPARE(menu->actions().value(0)->objectName(), QStringLiteral("edit-undo"));
    closeMenu(menu);
    QCOMPARE(f.box()->list(), QByteArray("das Fahrad\r\nXyzzy"));
}

void TestSpelling::withoutDictionary()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    MainWindowFixture f;
    QVERIFY(f.showActive());
    SpellCheckView* view = f.window.spellCheck();
    QSignalSpy loaded(view, &SpellCheckView::loadFinished);
    view->loadDictionary({dir.filePath(QStringLiteral("nowhere")), dir.path()});
    QVERIFY(loaded.wait(30000));
    QCOMPARE(loaded.at(0).at(0).toBool(), false);
    QVERIFY(!view->check());

    typeKeys(f.box(), QStringLiteral("das Fahrad\rhaus"));
    QCOMPARE(f.box()->list(), QByteArray("das Fahrad\r\nhaus"));
    QVERIFY(settledMarks(f.box()).isEmpty());
    QCOMPARE(toolTipAt(f.box(), pointAt(f.box(), 0, 5)), QString());
    QMenu* menu = openContextMenu(f.box(), pointAt(f.box(), 0, 5));
    QVERIFY(menu);
    QCOMPARE(menu->actions().value(0)->objectName(), QStringLiteral("edit-undo"));
    closeMenu(menu);

    const QString path = dir.filePath(QStringLiteral("liste.kwl"));
    f.dlg.confirm(path);
    QTest::mouseClick(f.button("cmdSpeichern"), Qt::LeftButton);
    QCOMPARE(TestFiles::read(path), KwlCodec::encode("das Fahrad\r\nhaus"));
    QVERIFY(!f.state.document.isModified());
    QVERIFY(f.messages.errors.isEmpty());
    QVERIFY(f.messages.questions.isEmpty());
    QCOMPARE(loaded.size(), 1);
}

void TestSpelling::loadedInTheBackground()
{
    MainWindowFixture f;
    QVERIFY(f.showActive());
    typeKeys(f.box(), QStringLiteral("das Fahrad"));
    SpellCheckView* view = f.window.spellCheck();
    QSignalSpy loaded(view, &SpellCheckView::loadFinished);
    view->loadDictionary(GermanDictionary::debianFolders());
    // Typing goes on while the dictionary loads.
    typeKeys(f.box(), QStringLiteral("\rhaus"));
    QVERIFY(loaded.wait(60000));
    QCOMPARE(loaded.at(0).at(0).toBool(), true);
    QVERIFY(view->check());
    // The lines already in the box are marked as soon as it is there.
    QCOMPARE(settledMarks(f.box()), (QStringList{"0:4+6", "1:0+4"}));
    QCOMPARE(f.box()->list(), QByteArray("das Fahrad\r\nhaus"));
}

void TestSpelling::loadedWhenTextNeedsIt_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("marks");

    QTest::newRow("empty list, a word typed") << QByteArray() << QStringLiteral("Bam") << QStringList{"0:0+3"};
    QTest::newRow("empty list, a known word typed") << QByteArray() << QStringLiteral("Haus") << QStringList{};
    QTest::newRow("list set before") << QByteArray("Haus\r\nBaum") << QString() << QStringList{"1:0+4"};
}

// An empty list needs no dictionary: it loads when the box first holds text, and the marks follow.
void TestSpelling::loadedWhenTextNeedsIt()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, typed);
    QFETCH(QStringList, marks);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(writeDictionary(dir.path(), "SET UTF-8\n", "1\nHaus\n"));

    MainWindowFixture f;
    SpellCheckView* view = f.window.spellCheck();
    QSignalSpy loaded(view, &SpellCheckView::loadFinished);
    if (!before.isEmpty())
        f.box()->setList(before);
    view->loadDictionaryWhenNeeded({dir.path()});
    QVERIFY(f.showActive());
    if (before.isEmpty()) {
        QTest::qWait(200);
        QCOMPARE(loaded.size(), 0);
        QVERIFY(!view->check()); // no load started: a tiny dictionary would have come by now
        typeKeys(f.box(), typed);
    }
    QVERIFY(loaded.size() == 1 || loaded.wait(30000));
    QCOMPARE(loaded.at(0).at(0).toBool(), true);
    QCOMPARE(settledMarks(f.box()), marks);
    // More text starts nothing more.
    typeKeys(f.box(), QStringLiteral("x"));
    QTest::qWait(100);
    QCOMPARE(loaded.size(), 1);
}

// A search that waits until the test lets it go, so a test sees the window while suggestions are sought; it counts
// the searches started.
class HeldSearch
{
public:
    HeldSearch() = default;
    ~HeldSearch() { release(); }
    HeldSearch(const HeldSearch&) = delete;
    HeldSearch& operator=(const HeldSearch&) = delete;

    // The search shares the gate, so a test that fails before letting it go leaves nothing dangling.
    SpellCheckView::Search search()
    {
        // The answer is ready before the gate, so it arrives as soon as the test lets it go.
        return [gate = m_gate, started = m_started](const GermanDictionary& dictionary, const QString& word) {
            started->fetchAndAddRelaxed(1);
            const QStringList found = SpellingCheck::find(dictionary, word);
            gate->acquire();
            gate->release();
            return found;
        };
    }
    void release()
    {
        if (!m_released)
            m_gate->release();
        m_released = true;
    }
    int started() const { return m_started->loadRelaxed(); }

private:
    std::shared_ptr<QSemaphore> m_gate = std::make_shared<QSemaphore>();
    std::shared_ptr<QAtomicInt> m_started = std::make_shared<QAtomicInt>();
    bool m_released = false;
};

// The shown window's spelling check with the dictionary, its suggestions held back by `held`, and `list` in the box.
SpellCheckView* holdSuggestions(MainWindowFixture& f, const std::shared_ptr<const GermanDictionary>& dictionary,
                                HeldSearch& held, const QByteArray& list)
{
    SpellCheckView* view = f.window.spellCheck();
    view->setDictionary(dictionary);
    view->setSearch(held.search());
    f.box()->setList(list);
    return view;
}

void TestSpelling::toolTipFirstNamesTheWord()
{
    MainWindowFixture f;
    QVERIFY(f.showActive());
    HeldSearch held;
    SpellCheckView* view = holdSuggestions(f, m_dictionary, held, "das Mitag");
    QSignalSpy ready(view, &SpellCheckView::suggestionsReady);

    // At once: the word alone, while its suggestions are sought off the event thread.
    QCOMPARE(toolTipAt(f.box(), pointAt(f.box(), 0, 6)), QStringLiteral("Unbekanntes Wort: „Mitag“"));
    QTRY_COMPARE(held.started(), 1);
    // The window goes on: a key is typed and shown while the search waits.
    typeKeys(f.box(), QStringLiteral("<<<<<<<<<"));
    typeKeys(f.box(), QStringLiteral("X"));
    QCOMPARE(f.box()->list(), QByteArray("Xdas Mitag"));
    QVERIFY(ready.isEmpty());

    held.release();
    QTRY_COMPARE(ready.size(), 1);
    QCOMPARE(ready.at(0).at(0).toString(), QStringLiteral("Mitag"));
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("Unbekanntes Wort: „Mitag“ – Vorschläge: %1")
                                       .arg(SpellingCheck::find(*m_dictionary, QStringLiteral("Mitag")).join(u", ")));
    QVERIFY2(QToolTip::text().contains(QStringLiteral("Vorschläge: Mittag")), qPrintable(QToolTip::text()));
}

void TestSpelling::menuOpensBeforeTheSuggestions()
{
    MainWindowFixture f;
    QVERIFY(f.showActive());
    HeldSearch held;
    holdSuggestions(f, m_dictionary, held, "Schpinne");

    QMenu* menu = openContextMenu(f.box(), pointAt(f.box(), 0, 2));
    QVERIFY(menu);
    QAction* searching = menu->actions().value(0);
    QCOMPARE(searching->objectName(), QStringLiteral("spellSearching"));
    QCOMPARE(searching->text(), QStringLiteral("Suche Vorschläge …"));
    QVERIFY(!searching->isEnabled());
    QVERIFY(menu->actions().at(1)->isSeparator());
    QCOMPARE(menu->actions().at(2)->objectName(), QStringLiteral("edit-undo"));
    // A search held for a second, as on a busy machine, still gets its suggestions into the menu; meanwhile the
    // window goes on.
    QTest::qWait(1000);
    QCOMPARE(menu->actions().value(0), searching);
    QCOMPARE(searching->text(), QStringLiteral("Suche Vorschläge …"));
    QVERIFY(menu->isVisible());

    held.release();
    QTRY_VERIFY(!menu->findChild<QAction*>(QStringLiteral("spellSearching")));
    QStringList offered = suggestionTexts(menu);
    QCOMPARE(offered.value(0), QStringLiteral("Spinne"));
    QCOMPARE(offered, SpellingCheck::find(*m_dictionary, QStringLiteral("Schpinne")));
    QVERIFY(menu->actions().at(offered.size())->isSeparator());
    QAction* spinne = menu->findChild<QAction*>(QStringLiteral("spellSuggestion0"));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(spinne).center());
    QTRY_COMPARE(f.box()->list(), QByteArray("Spinne"));
}

void TestSpelling::menuWaitsOnlyAShortTime()
{
    MainWindowFixture f;
    QVERIFY(f.showActive());
    HeldSearch held;
    SpellCheckView* view = holdSuggestions(f, m_dictionary, held, "Kwelle");
    QSignalSpy ready(view, &SpellCheckView::suggestionsReady);

    QMenu* menu = openContextMenu(f.box(), pointAt(f.box(), 0, 2));
    QVERIFY(menu);
    // After the wait the menu says there are none, and stays so when they come later.
    QTRY_VERIFY(menu->findChild<QAction*>(QStringLiteral("spellNoSuggestion")));
    QAction* none = menu->actions().value(0);
    QCOMPARE(none->objectName(), QStringLiteral("spellNoSuggestion"));
    QCOMPARE(none->text(), QStringLiteral("Keine Vorschläge"));
    QVERIFY(!none->isEnabled());
    held.release();
    QTRY_COMPARE(ready.size(), 1);
    QCoreApplication::processEvents();
    QVERIFY(suggestionTexts(menu).isEmpty());
    closeMenu(menu);

    // The next menu has them at once.
    menu = openContextMenu(f.box(), pointAt(f.box(), 0, 2));
    QVERIFY(menu);
    QCOMPARE(suggestionTexts(menu).value(0), QStringLiteral("Quelle"));
    closeMenu(menu);
}

void TestSpelling::longWordsInTheWindow()
{
    MainWindowFixture f;
    QVERIFY(f.showActive());
    // Searches pass at once; they are only counted.
    HeldSearch counted;
    counted.release();
    const QByteArray word = QByteArray("Langeswort").repeated(3200);
    SpellCheckView* view = holdSuggestions(f, m_dictionary, counted, word);
    QSignalSpy ready(view, &SpellCheckView::suggestionsReady);

    // No search for a word over 40 letters: the tooltip has its answer at once, and shows its beginning only.
    const QString tip = toolTipAt(f.box(), pointAt(f.box(), 0, 3));
    QCOMPARE(tip.section(u'\n', 1),
             QStringLiteral("Unbekanntes Wort: „%1…“ – keine Vorschläge").arg(QString::fromLatin1(word.left(40))));
    QVERIFY(QToolTip::isVisible());

    QMenu* menu = openContextMenu(f.box(), pointAt(f.box(), 0, 3));
    QVERIFY(menu);
    QCOMPARE(menu->actions().value(0)->objectName(), QStringLiteral("spellNoSuggestion"));
    closeMenu(menu);

    // A search asked for now is the first the view runs: one started for the long word would be ready before it, or
    // would hold it back until it ended.
    QVERIFY(!view->seekSuggestions(QStringLiteral("Hnud")));
    QTRY_VERIFY(!ready.isEmpty());
    QCOMPARE(ready.at(0).at(0).toString(), QStringLiteral("Hnud"));
    QCOMPARE(counted.started(), 1);
}

QTEST_MAIN(TestSpelling)
#include "tst_check.moc"
