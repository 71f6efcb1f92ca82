#include "MainWindowFixture.h"
#include "TestFiles.h"
#include "Typing.h"
#include "core/Messages.h"
#include "files/KwlCodec.h"

#include <QTemporaryDir>
#include <QTest>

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
    QTest::addColumn<bool>("logout");     // else a close request of the window manager
    QTest::addColumn<QString>("answers"); // to the exit and the save question
    QTest::addColumn<QString>("dialog");  // confirm, cancel, folder (the chosen path is a folder), none
    QTest::addColumn<bool>("ends");
    QTest::addColumn<bool>("written");

    for (const bool logout : {false, true}) {
        const char* how = logout ? "logout" : "close request";
        QTest::addRow("%s, No", how) << logout << "n"
                                     << "none" << false << false;
        QTest::addRow("%s, Yes, do not save", how) << logout << "yn"
                                                   << "none" << true << false;
        QTest::addRow("%s, Yes, save", how) << logout << "yy"
                                            << "confirm" << true << true;
        QTest::addRow("%s, Yes, save dialog cancelled", how) << logout << "yy"
                                                             << "cancel" << false << false;
        QTest::addRow("%s, Yes, save failed", how) << logout << "yy"
                                                   << "folder" << false << false;
    }
}

void TestClosing::closedFromOutside()
{
    QFETCH(bool, logout);
    QFETCH(QString, answers);
    QFETCH(QString, dialog);
    QFETCH(bool, ends);
    QFETCH(bool, written);

    MainWindowFixture f;
    QVERIFY(f.showActive());
    typeKeys(f.box(), QStringLiteral("Ast\rBäume\r"));
    for (const QChar a : answers)
        a == u'y' ? f.messages.answerYes() : f.messages.answerNo();
    const QString target = m_dir->filePath(QStringLiteral("liste.kwl"));
    if (dialog == QLatin1String("confirm"))
        f.dlg.confirm(target);
    else if (dialog == QLatin1String("cancel"))
        f.dlg.cancel();
    else if (dialog == QLatin1String("folder"))
        f.dlg.confirm(m_dir->path());

    bool allowed = false;
    if (logout)
        allowed = f.window.confirmLogout();
    else
        allowed = f.window.close();

    QCOMPARE(f.messages.questions.mid(0, 1), QStringList{Messages::kAskExit});
    QCOMPARE(f.messages.questions.size(), int(answers.size()));
    QCOMPARE(f.messages.pendingAnswers(), 0);
    QCOMPARE(f.dlg.unexpected, 0);
    QCOMPARE(allowed, ends);
    QCOMPARE(f.programEnds, ends ? 1 : 0);
    QCOMPARE(f.window.isVisible(), logout || !ends);
    QCOMPARE(f.messages.errors.size(), dialog == QLatin1String("folder") ? 1 : 0);
    QCOMPARE(QFile::exists(target), written);
    if (written) {
        // Nothing lost: the final line break too, since keys were typed.
        QCOMPARE(TestFiles::read(target), KwlCodec::encode("Ast\r\nB\xe4ume\r\n"));
        QCOMPARE(f.state.blnGeaendert, kFalse);
    } else {
        QCOMPARE(f.state.blnGeaendert, kTrue);
    }
    QCOMPARE(f.box()->list(), QByteArray("Ast\r\nB\xe4ume\r\n"));
}

// Once the program is ending (the exit command was confirmed), a logout that arrives asks no second time.
void TestClosing::logoutWhileEndingAsksNothing()
{
    MainWindowFixture f;
    QVERIFY(f.showActive());
    f.messages.answerYes();
    QTest::mouseClick(f.button("cmdBeenden"), Qt::LeftButton);
    QCOMPARE(f.programEnds, 1);

    QVERIFY(f.window.confirmLogout());
    QCOMPARE(f.messages.questions, QStringList{Messages::kAskExit});
    QCOMPARE(f.programEnds, 1);
}

QTEST_MAIN(TestClosing)
#include "tst_closing.moc"
