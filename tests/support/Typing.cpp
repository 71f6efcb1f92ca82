#include "Typing.h"

#include <QTest>

void typeChar(QWidget* widget, QChar ch)
{
    Qt::Key key = Qt::Key_unknown;
    const QChar upper = ch.toUpper();
    if (upper.unicode() >= 0x20 && upper.unicode() <= 0xFF)
        key = Qt::Key(upper.unicode());
    else if (ch.unicode() == 0x20AC)
        key = Qt::Key(0x20AC);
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
