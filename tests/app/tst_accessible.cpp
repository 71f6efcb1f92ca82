#include "MainWindowFixture.h"
#include "Typing.h"

#include <QAccessible>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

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
};

void TestAccessible::controlNames_data()
{
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("name");

    QTest::newRow("box") << QStringLiteral("txtVorgaben") << QStringLiteral("Wortliste");
    QTest::newRow("cmdNeu") << QStringLiteral("cmdNeu") << QStringLiteral("neue Datei");
    QTest::newRow("cmdOeffnen") << QStringLiteral("cmdOeffnen") << QStringLiteral("Datei öffnen...");
    QTest::newRow("cmdSpeichern") << QStringLiteral("cmdSpeichern") << QStringLiteral("Datei speichern");
    QTest::newRow("cmdSpUnter") << QStringLiteral("cmdSpUnter") << QStringLiteral("Datei speichern unter...");
    QTest::newRow("cmdImport") << QStringLiteral("cmdImport") << QStringLiteral("Import aus txt-Datei");
    QTest::newRow("cmdExport") << QStringLiteral("cmdExport") << QStringLiteral("Export als txt-Datei");
    QTest::newRow("cmdDrucken") << QStringLiteral("cmdDrucken") << QStringLiteral("Datei drucken");
    QTest::newRow("cmdBeenden") << QStringLiteral("cmdBeenden") << QStringLiteral("Programm beenden");
    QTest::newRow("notes frame") << QStringLiteral("fraHinweise") << QStringLiteral("wichtige Hinweise");
    QTest::newRow("length note") << QStringLiteral("Label1")
                                 << QStringLiteral("maximale Länge pro Datensatz = 20 Zeichen");
    QTest::newRow("count label") << QStringLiteral("lblAnzahl") << QStringLiteral("0 Datensätze");
}

void TestAccessible::controlNames()
{
    QFETCH(QString, objectName);
    QFETCH(QString, name);

    MainWindowFixture f;
    QWidget* w = f.window.findChild<QWidget*>(objectName);
    QVERIFY(w);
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
    for (QAction* menuAction : f.window.menuBar()->actions()) {
        QMenu* menu = menuAction->menu();
        QVERIFY(menu);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(menu);
        QVERIFY(iface);
        for (int i = 0; i < iface->childCount(); ++i) {
            QAccessibleInterface* entry = iface->child(i);
            if (entry->role() != QAccessible::Separator)
                names << entry->text(QAccessible::Name);
        }
    }
    QCOMPARE(names, (QStringList{
                        QStringLiteral("Neu"),
                        QStringLiteral("Öffnen"),
                        QStringLiteral("Speichern"),
                        QStringLiteral("Speichern unter..."),
                        QStringLiteral("txt-Import"),
                        QStringLiteral("txt-Export"),
                        QStringLiteral("Drucken..."),
                        QStringLiteral("Beenden"),
                        QStringLiteral("Hilfethemen"),
                        QStringLiteral("Programminformationen"),
                    }));
}

void TestAccessible::countFollowsTheList()
{
    MainWindowFixture f;
    f.box()->setList("Ast\r\n");
    QCOMPARE(announced(f.window.findChild<QLabel*>(QStringLiteral("lblAnzahl"))), QStringLiteral("2 Datensätze"));
}

void TestAccessible::caretRecordDescribed_data()
{
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("description");
    const QString count = QStringLiteral("5 Datensätze");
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
    QCOMPARE(iface->text(QAccessible::Description), QStringLiteral("2 Datensätze"));
    typeKeys(f.box(), QStringLiteral("t"));
    QCOMPARE(iface->text(QAccessible::Description),
             QStringLiteral("Dieser Datensatz steht 2-mal in der Liste und würde mehrmals abgefragt.\n2 Datensätze"));
    typeKeys(f.box(), QStringLiteral("\r"));
    QCOMPARE(iface->text(QAccessible::Description),
             QStringLiteral("Dieser Datensatz ist leer; eine Leerzeile würde wie ein Wort abgefragt.\n3 Datensätze"));
}

QTEST_MAIN(TestAccessible)
#include "tst_accessible.moc"
