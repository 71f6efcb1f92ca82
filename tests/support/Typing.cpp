#include "Typing.h"

#include <QTest>

void typeChar(QWidget* widget, QChar ch)
{
    Qt::Key key = Qt::Key_unknown;
    const QChar upper = ch.toUpper();
    // A printable Latin-1 key's code is its capital letter's; Qt names no key for the euro sign, whose key code is
    // the character itself, as a keyboard with a euro key sends it.
    if ((upper.unicode() >= Qt::Key_Space && upper.unicode() <= Qt::Key_ydiaeresis) || ch == QChar(0x20AC))
        key = Qt::Key(upper.unicode());
    const Qt::KeyboardModifiers modifiers = ch.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
    QTest::sendKeyEvent(QTest::Press, widget, key, QString(ch), modifiers);
    QTest::sendKeyEvent(QTest::Release, widget, key, QString(ch), modifiers);
}

void typeKeys(QWidget* widget, const QString& script)
{
    for (const QChar ch : script) {
        switch (ch.unicode()) {
        case '\r':
            QTest::keyClick(widget, Qt::Key_Return);
            break;
        case '\n':
            QTest::keyClick(widget, Qt::Key_Return, Qt::ControlModifier);
            break;
        case '\b':
            QTest::keyClick(widget, Qt::Key_Backspace);
            break;
        case '\t':
            QTest::keyClick(widget, Qt::Key_Tab);
            break;
        case '<':
            QTest::keyClick(widget, Qt::Key_Left);
            break;
        case '>':
            QTest::keyClick(widget, Qt::Key_Right);
            break;
        case '^':
            QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
            break;
        default:
            typeChar(widget, ch);
        }
    }
}
