/*
 * Checks the editor's key filter from two sides. InputRules::keyPress runs on one table row at a
 * time against a fresh EditorState. It must return the key it applies, or 0 for none, leave the
 * expected last key behind, and set the document's modified flag only where the row says so.
 * InputRules::isAccepted is run over every code from 0 to 255 and must accept exactly the listed
 * set. The rows show the rules at work: a repeated Space or Enter is swallowed, and Enter right
 * after a typed Space that still sits before the caret becomes a Backspace.
 */
#include "core/EditorState.h"
#include "editor/InputRules.h"
#include "editor/KeyCodes.h"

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
    constexpr int kCtrlV = 'V' & 0x1F; // the control code Ctrl+V types
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("lastKey");
    QTest::addColumn<bool>("boxEmpty");
    QTest::addColumn<int>("before"); // code of the character before the caret, -1 at the start
    QTest::addColumn<bool>("selection");
    QTest::addColumn<int>("applied");
    QTest::addColumn<int>("lastKeyAfter");
    QTest::addColumn<bool>("changedAfter");

    // changedAfter false means unchanged from the start, unmodified.
    QTest::newRow("space after space") << KeyCodes::kSpace << KeyCodes::kSpace << false << KeyCodes::kSpace << false
                                       << 0 << KeyCodes::kSpace << false;
    // With no earlier key and an empty box, a leading Space is dropped and even the last key stays
    // 0, so nothing counts as typed.
    QTest::newRow("space before any key") << KeyCodes::kSpace << 0 << true << -1 << false << 0 << 0 << false;
    QTest::newRow("space after a letter")
        << KeyCodes::kSpace << int('a') << false << int('a') << false << KeyCodes::kSpace << KeyCodes::kSpace << true;
    QTest::newRow("space after enter") << KeyCodes::kSpace << KeyCodes::kEnter << true << -1 << false
                                       << KeyCodes::kSpace << KeyCodes::kSpace << true;
    // The lastKey of 100 here is neither Space nor 0, and that is enough for Space to be applied
    // into an empty box.
    QTest::newRow("space after import") << KeyCodes::kSpace << 100 << true << -1 << false << KeyCodes::kSpace
                                        << KeyCodes::kSpace << true;
    // Enter right after Space is applied as Backspace and remembered as Backspace when that space
    // is still before the caret and nothing is selected, so the space is taken back and no line
    // break is added.
    QTest::newRow("enter after space") << KeyCodes::kEnter << KeyCodes::kSpace << false << KeyCodes::kSpace << false
                                       << KeyCodes::kBackspace << KeyCodes::kBackspace << true;
    // This row and the next two each break one of those conditions (another character before the
    // caret, a selection, a line feed before the caret), and each time Enter is applied as it is.
    QTest::newRow("enter after space, caret moved") << KeyCodes::kEnter << KeyCodes::kSpace << false << int('a')
                                                    << false << KeyCodes::kEnter << KeyCodes::kEnter << true;
    QTest::newRow("enter after space, text selected")
        << KeyCodes::kEnter << KeyCodes::kSpace << false << KeyCodes::kSpace << true << KeyCodes::kEnter
        << KeyCodes::kEnter << true;
    QTest::newRow("enter after space, caret behind a line break")
        << KeyCodes::kEnter << KeyCodes::kSpace << false << KeyCodes::kLineFeed << false << KeyCodes::kEnter
        << KeyCodes::kEnter << true;
    // In an empty box Enter applies nothing, yet it still records Enter and marks the document
    // modified, unlike the swallowed repeats, which leave both alone.
    QTest::newRow("enter after space, caret moved, empty")
        << KeyCodes::kEnter << KeyCodes::kSpace << true << -1 << false << 0 << KeyCodes::kEnter << true;
    // A second Enter in a row is swallowed entirely.
    QTest::newRow("enter after enter") << KeyCodes::kEnter << KeyCodes::kEnter << false << int('a') << false << 0
                                       << KeyCodes::kEnter << false;
    QTest::newRow("enter in empty box at start")
        << KeyCodes::kEnter << 0 << true << -1 << false << 0 << KeyCodes::kEnter << true;
    QTest::newRow("enter in empty box") << KeyCodes::kEnter << int('x') << true << -1 << false << 0 << KeyCodes::kEnter
                                        << true;
    QTest::newRow("enter after a letter")
        << KeyCodes::kEnter << int('x') << false << int('a') << false << KeyCodes::kEnter << KeyCodes::kEnter << true;
    QTest::newRow("enter at start, not empty")
        << KeyCodes::kEnter << 0 << false << int('a') << false << KeyCodes::kEnter << KeyCodes::kEnter << true;
    QTest::newRow("backspace") << KeyCodes::kBackspace << 0 << true << -1 << false << KeyCodes::kBackspace
                               << KeyCodes::kBackspace << true;
    // Line feed is not held to the repeat rule for Enter and passes after Enter.
    QTest::newRow("line feed after enter") << KeyCodes::kLineFeed << KeyCodes::kEnter << false << int('a') << false
                                           << KeyCodes::kLineFeed << KeyCodes::kLineFeed << true;
    QTest::newRow("line feed in empty box")
        << KeyCodes::kLineFeed << 0 << true << -1 << false << KeyCodes::kLineFeed << KeyCodes::kLineFeed << true;
    QTest::newRow("letter") << int('k') << 0 << true << -1 << false << int('k') << int('k') << true;
    QTest::newRow("capital") << int('Z') << KeyCodes::kSpace << false << KeyCodes::kSpace << false << int('Z')
                             << int('Z') << true;
    // Umlaut and sharp s pass like letters, while the digit, tab, control code, 0x80, e acute and
    // DEL rows below are refused.
    QTest::newRow("umlaut") << 0xFC << KeyCodes::kEnter << false << int('a') << false << 0xFC << 0xFC << true;
    QTest::newRow("sharp s") << 0xDF << int('a') << false << int('a') << false << 0xDF << 0xDF << true;
    // A refused key applies 0 and leaves lastKey and the modified flag exactly as they were.
    QTest::newRow("digit") << int('7') << int('a') << false << int('a') << false << 0 << int('a') << false;
    QTest::newRow("tab") << int('\t') << int('a') << false << int('a') << false << 0 << int('a') << false;
    // Ctrl+V arrives as 'V' & 0x1F, which is 86 & 31, so 22, and is refused like the other
    // non-letters.
    QTest::newRow("ctrl+v") << kCtrlV << int('a') << false << int('a') << false << 0 << int('a') << false;
    QTest::newRow("euro") << 0x80 << int('a') << false << int('a') << false << 0 << int('a') << false;
    QTest::newRow("e acute") << 0xE9 << int('a') << false << int('a') << false << 0 << int('a') << false;
    QTest::newRow("DEL") << KeyCodes::kDelete << int('a') << false << int('a') << false << 0 << int('a') << false;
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

    // A fresh state per row, so isModified reflects this single key press alone and lastKey starts
    // from the preset value only.
    EditorState state;
    state.lastKey = lastKey;
    // The braced argument lists the key, boxEmpty, before and selection in that order.
    QCOMPARE(InputRules::keyPress({key, boxEmpty, before, selection}, state), applied);
    QCOMPARE(state.lastKey, lastKeyAfter);
    QCOMPARE(state.document.isModified(), changedAfter);
}

void TestInputRules::acceptedCodes()
{
    QList<int> accepted;
    // Every byte value is tried, so an extra accepted code fails the comparison just as a missing
    // one does.
    for (int c = 0; c < 256; ++c) {
        if (InputRules::isAccepted(c))
            accepted << c;
    }
    // Four control keys and seven codes above 127; with the 52 letters added below, the expected
    // list has 63 entries.
    QList<int> expected{KeyCodes::kBackspace,
                        KeyCodes::kLineFeed,
                        KeyCodes::kEnter,
                        KeyCodes::kSpace,
                        196,
                        214,
                        220,
                        223,
                        228,
                        246,
                        252};
    // c + 32 is the lower-case partner: 'A' (65) gives 'a' (97).
    for (int c = 'A'; c <= 'Z'; ++c)
        expected << c << c + 32;
    // accepted is filled in ascending order and QCOMPARE on lists is order-sensitive, so the
    // expected codes are sorted the same way.
    std::sort(expected.begin(), expected.end());
    QCOMPARE(accepted, expected);
}

// No QApplication is created, since these checks drive no widgets.
QTEST_APPLESS_MAIN(TestInputRules)
#include "tst_inputrules.moc"
