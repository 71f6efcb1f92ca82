#include "app/GermanUi.h"
#include "app/QtMessageBoxes.h"
#include "core/Messages.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using Answer = MessageBoxes::Answer;

// What the teacher does at the real question box.
enum class Act { Escape, CloseButton, Return, KeyJ, KeyN };

// The real question box, running modally, driven from a timer with key events and a close request. A box still
// open ten seconds later is ended from a timer too, so the test never blocks.
class TestMessageBoxes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void questions_data();
    void questions();
};

void TestMessageBoxes::initTestCase()
{
    // The German buttons bring the access keys J and N.
    QVERIFY(installGermanTranslations());
}

void TestMessageBoxes::questions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Answer>("dismissed"); // what the caller asks Escape and the close button to answer
    QTest::addColumn<Act>("act");
    QTest::addColumn<Answer>("answer");

    const QString save = Messages::kAskSave;
    const QString exit = Messages::kAskExit;
    QTest::newRow("save question, Escape") << save << Answer::Cancel << Act::Escape << Answer::Cancel;
    QTest::newRow("save question, close button") << save << Answer::Cancel << Act::CloseButton << Answer::Cancel;
    QTest::newRow("save question, Enter takes the default") << save << Answer::Cancel << Act::Return << Answer::Yes;
    QTest::newRow("save question, J") << save << Answer::Cancel << Act::KeyJ << Answer::Yes;
    QTest::newRow("save question, N") << save << Answer::Cancel << Act::KeyN << Answer::No;
    QTest::newRow("exit question, Escape") << exit << Answer::No << Act::Escape << Answer::No;
    QTest::newRow("exit question, close button") << exit << Answer::No << Act::CloseButton << Answer::No;
    QTest::newRow("exit question, Enter takes the default") << exit << Answer::No << Act::Return << Answer::Yes;
    QTest::newRow("exit question, N") << exit << Answer::No << Act::KeyN << Answer::No;
}

void TestMessageBoxes::questions()
{
    QFETCH(QString, text);
    QFETCH(Answer, dismissed);
    QFETCH(Act, act);
    QFETCH(Answer, answer);

    QWidget window;
    window.show();
    QtMessageBoxes boxes(&window);

    QString title;
    QString shownText;
    bool yesIsDefault = false;
    qsizetype buttons = 0;
    bool stuck = false;

    QTimer poll;
    poll.setInterval(10);
    connect(&poll, &QTimer::timeout, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        poll.stop();
        title = box->windowTitle();
        shownText = box->text();
        yesIsDefault = box->defaultButton() && box->defaultButton() == box->button(QMessageBox::Yes);
        buttons = box->buttons().size();
        QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : box;
        switch (act) {
        case Act::Escape:
            QTest::keyClick(focus, Qt::Key_Escape);
            break;
        case Act::CloseButton:
            box->close(); // what the title bar's close button and the window manager ask for
            break;
        case Act::Return:
            QTest::keyClick(focus, Qt::Key_Return);
            break;
        case Act::KeyJ:
            QTest::keyClick(focus, Qt::Key_J);
            break;
        case Act::KeyN:
            QTest::keyClick(focus, Qt::Key_N);
            break;
        }
    });
    poll.start();
    QTimer safety;
    safety.setSingleShot(true);
    connect(&safety, &QTimer::timeout, this, [&stuck] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            stuck = true;
            dialog->done(QMessageBox::NoButton);
        }
    });
    safety.start(10000);

    const Answer given = boxes.question(text, dismissed);

    QVERIFY2(!stuck, "the box stayed open");
    QCOMPARE(title, Messages::kQuestionTitle);
    QCOMPARE(shownText, text);
    QVERIFY(yesIsDefault);
    QCOMPARE(buttons, 2);
    QCOMPARE(given, answer);
}

QTEST_MAIN(TestMessageBoxes)
#include "tst_messageboxes.moc"
