#include "core/mdlVariablen.h"
#include "editor/InputRules.h"

#include <QTest>

class TestInputRules : public QObject
{
    Q_OBJECT

private slots:
    void rules_data();
    void rules();
    void acceptedCodes();
};

void TestInputRules::rules_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("lastKey");
    QTest::addColumn<bool>("boxEmpty");
    QTest::addColumn<int>("before"); // code of the character before the caret, -1 at the start
    QTest::addColumn<bool>("selection");
    QTest::addColumn<int>("applied");
    QTest::addColumn<int>("lastKeyAfter");
    QTest::addColumn<bool>("changedAfter");

    // changedAfter false means unchanged from the start, unmodified.
    QTest::newRow("space after space") << 32 << 32 << false << 32 << false << 0 << 32 << false;
    QTest::newRow("space before any key") << 32 << 0 << true << -1 << false << 0 << 0 << false;
    QTest::newRow("space after a letter") << 32 << int('a') << false << int('a') << false << 32 << 32 << true;
    QTest::newRow("space after enter") << 32 << 13 << true << -1 << false << 32 << 32 << true;
    QTest::newRow("space after import") << 32 << 100 << true << -1 << false << 32 << 32 << true;
    QTest::newRow("enter after space") << 13 << 32 << false << 32 << false << 8 << 8 << true;
    QTest::newRow("enter after space, caret moved") << 13 << 32 << false << int('a') << false << 13 << 13 << true;
    QTest::newRow("enter after space, text selected") << 13 << 32 << false << 32 << true << 13 << 13 << true;
    QTest::newRow("enter after space, caret behind a line break")
        << 13 << 32 << false << 10 << false << 13 << 13 << true;
    QTest::newRow("enter after space, caret moved, empty") << 13 << 32 << true << -1 << false << 0 << 13 << true;
    QTest::newRow("enter after enter") << 13 << 13 << false << int('a') << false << 0 << 13 << false;
    QTest::newRow("enter in empty box at start") << 13 << 0 << true << -1 << false << 0 << 13 << true;
    QTest::newRow("enter in empty box") << 13 << int('x') << true << -1 << false << 0 << 13 << true;
    QTest::newRow("enter after a letter") << 13 << int('x') << false << int('a') << false << 13 << 13 << true;
    QTest::newRow("enter at start, not empty") << 13 << 0 << false << int('a') << false << 13 << 13 << true;
    QTest::newRow("backspace") << 8 << 0 << true << -1 << false << 8 << 8 << true;
    QTest::newRow("line feed after enter") << 10 << 13 << false << int('a') << false << 10 << 10 << true;
    QTest::newRow("line feed in empty box") << 10 << 0 << true << -1 << false << 10 << 10 << true;
    QTest::newRow("letter") << int('k') << 0 << true << -1 << false << int('k') << int('k') << true;
    QTest::newRow("capital") << int('Z') << 32 << false << 32 << false << int('Z') << int('Z') << true;
    QTest::newRow("umlaut") << 0xFC << 13 << false << int('a') << false << 0xFC << 0xFC << true;
    QTest::newRow("sharp s") << 0xDF << int('a') << false << int('a') << false << 0xDF << 0xDF << true;
    QTest::newRow("digit") << int('7') << int('a') << false << int('a') << false << 0 << int('a') << false;
    QTest::newRow("tab") << 9 << int('a') << false << int('a') << false << 0 << int('a') << false;
    QTest::newRow("ctrl+v") << 22 << int('a') << false << int('a') << false << 0 << int('a') << false;
    QTest::newRow("euro") << 0x80 << int('a') << false << int('a') << false << 0 << int('a') << false;
    QTest::newRow("e acute") << 0xE9 << int('a') << false << int('a') << false << 0 << int('a') << false;
    QTest::newRow("DEL") << 127 << int('a') << false << int('a') << false << 0 << int('a') << false;
}

void TestInputRules::rules()
{
    QFETCH(int, key);
    QFETCH(int, lastKey);
    QFETCH(bool, boxEmpty);
    QFETCH(int, before);
    QFETCH(bool, selection);
    QFETCH(int, applied);
    QFETCH(int, lastKeyAfter);
    QFETCH(bool, changedAfter);

    mdlVariablen state;
    state.intLetzteTaste = lastKey;
    QCOMPARE(InputRules::keyPress({key, boxEmpty, before, selection}, state), applied);
    QCOMPARE(state.intLetzteTaste, lastKeyAfter);
    QCOMPARE(state.document.isModified(), changedAfter);
}

void TestInputRules::acceptedCodes()
{
    QList<int> accepted;
    for (int c = 0; c < 256; ++c) {
        if (InputRules::isAccepted(c))
            accepted << c;
    }
    QList<int> expected{8, 10, 13, 32, 196, 214, 220, 223, 228, 246, 252};
    for (int c = 'A'; c <= 'Z'; ++c)
        expected << c << c + 32;
    std::sort(expected.begin(), expected.end());
    QCOMPARE(accepted, expected);
}

QTEST_APPLESS_MAIN(TestInputRules)
#include "tst_inputrules.moc"
