#include "MainWindowFixture.h"
#include "Typing.h"
#include "editor/RecordCount.h"
#include "editor/SpellCheckView.h"
#include "spelling/GermanDictionary.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTextBlock>
#include <memory>

namespace {

// What a screen reader announces for a widget.
QString announced(QObject* object)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    return iface ? iface->text(QAccessible::Name) : QStringLiteral("<no accessible interface>");
}

} // namespace

class TestAccessible : public QObject
{
    Q_OBJECT

private slots:
    void controlNames_data();
    void controlNames();
    void everyControlIsNamed();
    void menuEntriesAreNamed();
    void countFollowsTheList();
    void caretRecordDescribed_data();
    void caretRecordDescribed();
    void descriptionFollowsTyping();
    void marksAsTextAttributes_data();
    void marksAsTextAttributes();
    void spellingAttributeFollowsTheDictionary();
    void wrappedRecordIsOneLine();
    void stretchesAroundAnOffset_data();
    void stretchesAroundAnOffset();

private:
    std::shared_ptr<const GermanDictionary> m_dictionary;
};

void TestAccessible::controlNames_data()
{
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("name");

    QTest::newRow("box") << QStringLiteral("txtVorgaben") << QStringLiteral("Wortliste");
    // A button is announced by the caption it shows (tst_mainwindow checks the captions' words).
    for (const char* button :
         {"cmdNeu", "cmdOeffnen", "cmdSpeichern", "cmdSpUnter", "cmdImport", "cmdExport", "cmdDrucken", "cmdBeenden"})
        QTest::newRow(button) << QString::fromLatin1(button) << QString();
    QTest::newRow("notes frame") << QStringLiteral("fraHinweise") << QStringLiteral("wichtige Hinweise");
    QTest::newRow("length note") << QStringLiteral("Label1")
                                 << QStringLiteral("maximale Länge pro Datensatz = 20 Zeichen");
    QTest::newRow("count label") << QStringLiteral("lblAnzahl") << RecordCount::label(0);
}

void TestAccessible::controlNames()
{
    QFETCH(QString, objectName);
    QFETCH(QString, name);

    MainWindowFixture f;
    QWidget* w = f.window.findChild<QWidget*>(objectName);
    QVERIFY(w);
    if (name.isEmpty()) {
        auto* button = qobject_cast<QAbstractButton*>(w);
        QVERIFY(button);
        name = button->text();
        QVERIFY(!name.isEmpty());
    }
    QCOMPARE(announced(w), name);
}

void TestAccessible::everyControlIsNamed()
{
    MainWindowFixture f;
    const QList<QWidget*> widgets = f.window.findChildren<QWidget*>();
    int controls = 0;
    for (QWidget* w : widgets) {
        // Controls are the widgets the form names; Qt's own parts (viewport, scroll bars) are not.
        if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")) ||
            w->objectName() == QLatin1String("frmEingabenClient"))
            continue;
        if (w->inherits("QMenu"))
            continue;
        ++controls;
        QVERIFY2(!announced(w).trimmed().isEmpty(), qPrintable(w->objectName()));
    }
    // Eight buttons, the box, the frame, twelve labels, the count and six dimension lines.
    QCOMPARE(controls, 29);
}

void TestAccessible::menuEntriesAreNamed()
{
    MainWindowFixture f;
    QStringList names;
    QStringList captions; // what the entries show, without the access keys' "&"
    for (QAction* menuAction : f.window.menuBar()->actions()) {
        QMenu* menu = menuAction->menu();
        QVERIFY(menu);
        for (QAction* entry : menu->actions()) {
            if (!entry->isSeparator())
                captions << QString(entry->text()).remove(u'&');
        }
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(menu);
        QVERIFY(iface);
        for (int i = 0; i < iface->childCount(); ++i) {
            QAccessibleInterface* entry = iface->child(i);
            if (entry->role() != QAccessible::Separator)
                names << entry->text(QAccessible::Name);
        }
    }
    QCOMPARE(captions.size(), 10); // eight in "Datei", two in "Hilfe"
    QCOMPARE(names, captions);
}

void TestAccessible::countFollowsTheList()
{
    MainWindowFixture f;
    f.box()->setList("Ast\r\n");
    QCOMPARE(announced(f.window.findChild<QLabel*>(QStringLiteral("lblAnzahl"))), RecordCount::label(2));
}

void TestAccessible::caretRecordDescribed_data()
{
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("description");
    const QString count = RecordCount::label(5);
    QTest::newRow("a duplicate") << 0
                                 << QStringLiteral("Dieser Datensatz steht 2-mal in der Liste und würde mehrmals "
                                                   "abgefragt.\n") +
                                        count;
    QTest::newRow("a plain record") << 5 << count;
    QTest::newRow("too long") << 16
                              << QStringLiteral("Dieser Datensatz hat 25 Zeichen; erlaubt sind höchstens 20.\n") +
                                     count;
    QTest::newRow("a trailing space") << 40
                                      << QStringLiteral("Dieser Datensatz endet mit einer Leerstelle; sie würde mit "
                                                        "abgefragt.\n") +
                                             count;
}

// The box's description says what is wrong with the record the caret is in, in the tooltip's words, and the count.
void TestAccessible::caretRecordDescribed()
{
    QFETCH(int, caret);
    QFETCH(QString, description);
    MainWindowFixture f;
    f.box()->setList("Ast\r\nBaum\r\nEin sehr langer Datensatz\r\nAst \r\nAst");
    f.box()->setCaretPosition(caret);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(f.box());
    QVERIFY(iface);
    QCOMPARE(iface->text(QAccessible::Description), description);
}

// Typing changes what the description says: the count, the duplicate the record becomes, the empty new record. (Qt
// reports a new description to assistive technology as it is set.)
void TestAccessible::descriptionFollowsTyping()
{
    MainWindowFixture f;
    QVERIFY(f.showActive());
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(f.box());
    typeKeys(f.box(), QStringLiteral("Ast\rAs"));
    QCOMPARE(iface->text(QAccessible::Description), RecordCount::label(2));
    typeKeys(f.box(), QStringLiteral("t"));
    QCOMPARE(iface->text(QAccessible::Description),
             QStringLiteral("Dieser Datensatz steht 2-mal in der Liste und würde mehrmals abgefragt.\n") +
                 RecordCount::label(2));
    typeKeys(f.box(), QStringLiteral("\r"));
    QCOMPARE(iface->text(QAccessible::Description),
             QStringLiteral("Dieser Datensatz ist leer; eine Leerzeile würde wie ein Wort abgefragt.\n") +
                 RecordCount::label(3));
}

// The marks of the box, one record each: a misspelt word, a duplicate, a record over 20 characters, a trailing space,
// a foreign character, a double space, a plain record and a misspelt word that is a duplicate too.
static const QByteArray kMarkedList =
    "Fahrad\r\nAst\r\nAst\r\nEin sehr langer Datensatz\r\nHaus \r\nHund1\r\nTor  Ball\r\n"
    "Baum\r\nXyzzy\r\nXyzzy";

void TestAccessible::marksAsTextAttributes_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");

    const QString none;
    QTest::newRow("misspelt word") << 2 << QStringLiteral("invalid:spelling") << 0 << 6;
    QTest::newRow("line break after it") << 6 << none << 6 << 7;
    QTest::newRow("duplicate") << 8 << QStringLiteral("velmo-mark:duplicate") << 7 << 10;
    QTest::newRow("its other copy") << 12 << QStringLiteral("velmo-mark:duplicate") << 11 << 14;
    QTest::newRow("too long, the excess") << 37 << QStringLiteral("velmo-mark:too-long") << 35 << 40;
    QTest::newRow("too long, the allowed part") << 16 << none << 15 << 35;
    QTest::newRow("trailing space") << 45 << QStringLiteral("velmo-mark:trailing-space") << 45 << 46;
    QTest::newRow("the word before it") << 42 << none << 41 << 45;
    QTest::newRow("foreign character") << 51 << QStringLiteral("velmo-mark:foreign-character") << 51 << 52;
    QTest::newRow("double space") << 57 << QStringLiteral("velmo-mark:double-space") << 56 << 58;
    QTest::newRow("plain record") << 64 << none << 63 << 68;
    QTest::newRow("misspelt duplicate") << 70 << QStringLiteral("invalid:spelling;velmo-mark:duplicate") << 68 << 73;
    QTest::newRow("last character") << 78 << QStringLiteral("invalid:spelling;velmo-mark:duplicate") << 74 << 79;
    QTest::newRow("past the end") << 79 << none << 79 << 79;
}

// Every mark reaches a reader as a text attribute over the characters it covers; a plain word has none.
void TestAccessible::marksAsTextAttributes()
{
    QFETCH(int, offset);
    QFETCH(QString, attributes);
    QFETCH(int, start);
    QFETCH(int, end);
    if (!m_dictionary)
        m_dictionary = GermanDictionary::load(GermanDictionary::debianFolders());
    QVERIFY(m_dictionary);

    MainWindowFixture f;
    f.window.spellCheck()->setDictionary(m_dictionary);
    f.box()->setList(kMarkedList);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(f.box());
    QVERIFY(iface);
    QAccessibleTextInterface* text = iface->textInterface();
    QVERIFY(text);
    QCOMPARE(text->characterCount(), 79);
    int from = -1;
    int to = -1;
    QCOMPARE(text->attributes(offset, &from, &to), attributes);
    QCOMPARE(from, start);
    QCOMPARE(to, end);
}

// Without the dictionary nothing is misspelt, and the record checks' attributes stay.
void TestAccessible::spellingAttributeFollowsTheDictionary()
{
    MainWindowFixture f;
    f.window.spellCheck()->setDictionary(nullptr);
    f.box()->setList(kMarkedList);
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(f.box())->textInterface();
    int from = -1;
    int to = -1;
    QCOMPARE(text->attributes(2, &from, &to), QString());
    QCOMPARE(text->attributes(70, &from, &to), QStringLiteral("velmo-mark:duplicate"));
}

// A record that wraps is one line for a reader, its line break included; the last one ends with the text.
void TestAccessible::wrappedRecordIsOneLine()
{
    MainWindowFixture f;
    QVERIFY(f.showActive());
    const QString record = QStringLiteral("Ein sehr langer Datensatz");
    f.box()->setList("Ast\r\n" + QByteArray(8, 'x') + ' ' + record.toLatin1() + "\r\nBaum");
    const QString wrapped = QString(8, u'x') + u' ' + record;
    // Narrow enough that the record takes several rows of the box.
    f.box()->setFixedWidth(f.box()->fontMetrics().horizontalAdvance(wrapped) / 2);
    QVERIFY(QTest::qWaitFor([&f] { return f.box()->document()->findBlockByNumber(1).lineCount() > 1; }));

    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(f.box())->textInterface();
    int from = -1;
    int to = -1;
    for (int offset : {4, 10, 4 + int(wrapped.size()) - 1}) {
        QCOMPARE(text->textAtOffset(offset, QAccessible::LineBoundary, &from, &to), wrapped + u'\n');
        QCOMPARE(from, 4);
        QCOMPARE(to, 4 + int(wrapped.size()) + 1);
    }
    QCOMPARE(text->textAtOffset(int(text->characterCount()) - 1, QAccessible::LineBoundary, &from, &to),
             QStringLiteral("Baum"));
}

void TestAccessible::stretchesAroundAnOffset_data()
{
    QTest::addColumn<int>("boundary");
    QTest::addColumn<QString>("where"); // at, before or after the offset
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");

    const QString at = QStringLiteral("at");
    const QString before = QStringLiteral("before");
    const QString after = QStringLiteral("after");
    // The box: "Baum Fahrad|Äste  groß||_Maus" ('|' a line break, '_' a space), 29 characters.
    const int word = QAccessible::WordBoundary;
    QTest::newRow("word, first letter") << word << at << 0 << QStringLiteral("Baum ") << 0 << 5;
    QTest::newRow("word, inside") << word << at << 2 << QStringLiteral("Baum ") << 0 << 5;
    QTest::newRow("word, the space after it") << word << at << 4 << QStringLiteral("Baum ") << 0 << 5;
    QTest::newRow("word, last of a record") << word << at << 5 << QStringLiteral("Fahrad\n") << 5 << 12;
    QTest::newRow("word, its line break") << word << at << 11 << QStringLiteral("Fahrad\n") << 5 << 12;
    QTest::newRow("word, umlaut first") << word << at << 12 << QStringLiteral("Äste  ") << 12 << 18;
    QTest::newRow("word, two spaces after it") << word << at << 17 << QStringLiteral("Äste  ") << 12 << 18;
    QTest::newRow("word, ß last") << word << at << 21 << QStringLiteral("groß\n\n ") << 18 << 25;
    QTest::newRow("word, an empty record") << word << at << 23 << QStringLiteral("groß\n\n ") << 18 << 25;
    QTest::newRow("word, last of the text") << word << at << 26 << QStringLiteral("Maus") << 25 << 29;
    QTest::newRow("word, end of the text") << word << at << 29 << QStringLiteral("Maus") << 25 << 29;
    QTest::newRow("word before") << word << before << 7 << QStringLiteral("Baum ") << 0 << 5;
    QTest::newRow("word before the first") << word << before << 2 << QString() << 0 << 0;
    QTest::newRow("word after") << word << after << 2 << QStringLiteral("Fahrad\n") << 5 << 12;
    QTest::newRow("word after the last") << word << after << 26 << QString() << 29 << 29;
    const int character = QAccessible::CharBoundary;
    QTest::newRow("character") << character << at << 21 << QStringLiteral("ß") << 21 << 22;
    QTest::newRow("character, end of the text") << character << at << 29 << QString() << 29 << 29;
    QTest::newRow("character before the end") << character << before << 29 << QStringLiteral("s") << 28 << 29;
    QTest::newRow("character after") << character << after << 0 << QStringLiteral("a") << 1 << 2;
    // A sentence is a record, as a line is.
    const int sentence = QAccessible::SentenceBoundary;
    QTest::newRow("sentence") << sentence << at << 14 << QStringLiteral("Äste  groß\n") << 12 << 23;
    QTest::newRow("sentence, end of the text") << sentence << at << 29 << QStringLiteral(" Maus") << 24 << 29;
    QTest::newRow("line before") << int(QAccessible::LineBoundary) << before << 14 << QStringLiteral("Baum Fahrad\n")
                                 << 0 << 12;
    QTest::newRow("line after") << int(QAccessible::LineBoundary) << after << 14 << QStringLiteral("\n") << 23 << 24;
    QTest::newRow("the whole text") << int(QAccessible::NoBoundary) << at << 14
                                    << QStringLiteral("Baum Fahrad\nÄste  groß\n\n Maus") << 0 << 29;
}

// What a reader gets around an offset. Orca reads the word the caret moved over as the stretch at the offset by
// word, which must hold the whole word, and asks at the end of the text too, which must answer.
void TestAccessible::stretchesAroundAnOffset()
{
    QFETCH(int, boundary);
    QFETCH(QString, where);
    QFETCH(int, offset);
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, end);

    MainWindowFixture f;
    f.box()->setList("Baum Fahrad\r\n\xc4ste  gro\xdf\r\n\r\n Maus");
    QAccessibleTextInterface* iface = QAccessible::queryAccessibleInterface(f.box())->textInterface();
    QCOMPARE(iface->characterCount(), 29);
    const auto type = QAccessible::TextBoundaryType(boundary);
    int from = -1;
    int to = -1;
    if (where == QLatin1String("before"))
        QCOMPARE(iface->textBeforeOffset(offset, type, &from, &to), text);
    else if (where == QLatin1String("after"))
        QCOMPARE(iface->textAfterOffset(offset, type, &from, &to), text);
    else
        QCOMPARE(iface->textAtOffset(offset, type, &from, &to), text);
    QCOMPARE(from, start);
    QCOMPARE(to, end);
}

QTEST_MAIN(TestAccessible)
#include "tst_accessible.moc"
