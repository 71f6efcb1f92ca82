#include "DialogScript.h"
#include "MainWindowFixture.h"
#include "TestFiles.h"
#include "Typing.h"
#include "core/Messages.h"
#include "files/KwlCodec.h"

#include <QTemporaryDir>
#include <QTest>

using Reply = FakeMessageBoxes::Reply;

// The program closed from outside: a close request of the window manager and a session logout both go through
// the exit question, and a confirmed save at the prompt loses nothing. (The real window manager's request to
// the real program is driven under Xvfb by real_window.sh.)
class TestClosing : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void closedFromOutside_data();
    void closedFromOutside();
    void logoutWhileEndingAsksNothing();
    void endingAsksOnceAndClosesEverything();
    void exitDecidedByTheClose_data();
    void exitDecidedByTheClose();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestClosing::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestClosing::closedFromOutside_data()
{
    QTest::addColumn<bool>("logout");          // else a close request of the window manager
    QTest::addColumn<QList<Reply>>("replies"); // to the exit and the save question
    QTest::addColumn<Dialog>("dialog");        // the save dialog
    QTest::addColumn<bool>("ends");
    QTest::addColumn<bool>("written");

    const QList<Reply> yesYes{Reply::Yes, Reply::Yes};
    for (const bool logout : {false, true}) {
        const char* how = logout ? "logout" : "close request";
        QTest::addRow("%s, No", how) << logout << QList<Reply>{Reply::No} << Dialog::None << false << false;
        QTest::addRow("%s, Escape", how) << logout << QList<Reply>{Reply::Escape} << Dialog::None << false << false;
        QTest::addRow("%s, Yes, Escape at the save question", how)
            << logout << QList<Reply>{Reply::Yes, Reply::Escape} << Dialog::None << false << false;
        QTest::addRow("%s, Yes, save question closed", how)
            << logout << QList<Reply>{Reply::Yes, Reply::CloseButton} << Dialog::None << false << false;
        QTest::addRow("%s, Yes, do not save", how)
            << logout << QList<Reply>{Reply::Yes, Reply::No} << Dialog::None << true << false;
        QTest::addRow("%s, Yes, save", how) << logout << yesYes << Dialog::Confirm << true << true;
        QTest::addRow("%s, Yes, save dialog cancelled", how) << logout << yesYes << Dialog::Cancel << false << false;
        QTest::addRow("%s, Yes, save failed", how) << logout << yesYes << Dialog::Folder << false << false;
    }
}

void TestClosing::closedFromOutside()
{
    QFETCH(bool, logout);
    QFETCH(QList<Reply>, replies);
    QFETCH(Dialog, dialog);
    QFETCH(bool, ends);
    QFETCH(bool, written);

    MainWindowFixture f;
    QVERIFY(f.showActive());
    typeKeys(f.box(), QStringLiteral("Ast\rBäume\r"));
    f.messages.answer(replies);
    const QString target = m_dir->filePath(QStringLiteral("liste.kwl"));
    scriptDialog(f.dlg, dialog, target);

    bool allowed = false;
    if (logout)
        allowed = f.window.confirmLogout();
    else
        allowed = f.window.close();

    QCOMPARE(f.messages.questions.mid(0, 1), QStringList{Messages::kAskExit});
    QCOMPARE(f.messages.questions.size(), replies.size());
    QCOMPARE(allowed, ends);
    QCOMPARE(f.programEnds, ends ? 1 : 0);
    QCOMPARE(f.window.isVisible(), logout || !ends);
    QCOMPARE(f.messages.errors.size(), dialog == Dialog::Folder ? 1 : 0);
    QCOMPARE(QFile::exists(target), written);
    if (written) {
        // Nothing lost: the final line break too, since keys were typed.
        QCOMPARE(TestFiles::read(target), KwlCodec::encode("Ast\r\nB\xe4ume\r\n"));
        QVERIFY(!f.state.document.isModified());
    } else {
        QVERIFY(f.state.document.isModified());
    }
    QCOMPARE(f.box()->list(), QByteArray("Ast\r\nB\xe4ume\r\n"));
}

// Once the program is ending (the exit command was confirmed), a logout that arrives asks no second time.
void TestClosing::logoutWhileEndingAsksNothing()
{
    MainWindowFixture f;
    QVERIFY(f.showActive());
    f.messages.answerYes();
    f.click("cmdBeenden");
    QCOMPARE(f.programEnds, 1);

    QVERIFY(f.window.confirmLogout());
    QCOMPARE(f.messages.questions, QStringList{Messages::kAskExit});
    QCOMPARE(f.programEnds, 1);
}

// The real way out: every window closes and the close handler does not ask a second time.
void TestClosing::endingAsksOnceAndClosesEverything()
{
    MainWindowFixture::Options options;
    options.realProgramEnd = true;
    MainWindowFixture f(options);
    QWidget other;
    f.window.show();
    other.show();
    f.messages.answerYes();
    f.click("cmdBeenden");
    QCOMPARE(f.messages.questions, QStringList{Messages::kAskExit});
    QVERIFY(!f.window.isVisible());
    QVERIFY(!other.isVisible());
}

void TestClosing::exitDecidedByTheClose_data()
{
    QTest::addColumn<QString>("door"); // the exit button, the exit menu entry, or the window manager's close request
    QTest::addColumn<Reply>("reply");  // to the exit question
    QTest::addColumn<bool>("ends");

    for (const char* door : {"cmdBeenden", "mnuBeenden", "close request"}) {
        QTest::addRow("%s, Yes", door) << QString::fromLatin1(door) << Reply::Yes << true;
        QTest::addRow("%s, No", door) << QString::fromLatin1(door) << Reply::No << false;
    }
}

// Every way out runs through the window's one close decision: one exit question, and a confirmed exit closes the
// window itself, even where ending the program does nothing more (here it is only counted).
void TestClosing::exitDecidedByTheClose()
{
    QFETCH(QString, door);
    QFETCH(Reply, reply);
    QFETCH(bool, ends);

    MainWindowFixture f;
    QVERIFY(f.showActive());
    f.messages.answer(reply);
    if (door == QLatin1String("close request"))
        QCOMPARE(f.window.close(), ends);
    else if (door.startsWith(QLatin1String("cmd")))
        f.click(door.toLatin1().constData());
    else
        f.trigger(door.toLatin1().constData());

    QCOMPARE(f.messages.questions, QStringList{Messages::kAskExit});
    QCOMPARE(f.programEnds, ends ? 1 : 0);
    QCOMPARE(f.window.isVisible(), !ends);
}

QTEST_MAIN(TestClosing)
#include "tst_closing.moc"
