/*
 * Qt Test suite that drives the teacher window's document commands (new, open, save, save as, exit
 * and window close) through a fixture whose fake file dialog replays queued confirm or cancel
 * choices and whose fake message boxes replay queued yes or no answers. Each test queues its
 * answers first and then fires a button click or menu action. It then checks the recorded
 * questions and dialogs, the bytes written into a temporary directory, the list, the window title
 * and the shared state fields. Expected file contents go through kwl, so they use the same codec
 * as the program.
 */
#include "MainWindowFixture.h"
#include "TestFiles.h"
#include "Typing.h"
#include "core/Messages.h"
#include "files/KwlCodec.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

// New, open, save, save as and exit, driven like the teacher drives them, with scripted dialogs and answers.
class TestDocumentCommands : public QObject
{
    Q_OBJECT

private slots:
    // Qt calls this before every test function and every data row, so each case starts with its
    // own empty directory; resetting the pointer also removes the previous directory.
    void init();

    void saveWithoutFile();
    void saveToCurrentFileAsksNothing();
    void saveAsProposesCurrentPath();
    void failedSaveKeepsFileAndSaysWhy_data();
    void failedSaveKeepsFileAndSaysWhy();
    void newList_data();
    void newList();
    void newListDeclinedAsksAgain();
    void exitAndClose_data();
    void exitAndClose();
    void endingAsksOnceAndClosesEverything();
    void open();
    void openAsksBeforeDiscarding();
    void openFailureKeepsEverything();
    void shorteningBeforeAnyKey_data();
    void shorteningBeforeAnyKey();

private:
    // Joins a file name onto the directory made by init, so it is only meaningful after init has
    // run.
    QString path(const QString& name) const { return m_dir->filePath(name); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Builds expected file bytes by encoding a raw list with the program's own codec, rather than
// spelling out the file format in each test.
static QByteArray kwl(const QByteArray& list)
{
    return KwlCodec::encode(list);
}

void TestDocumentCommands::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestDocumentCommands::saveWithoutFile()
{
    MainWindowFixture f;
    QVERIFY(f.showActive());
    typeKeys(f.box(), QStringLiteral("Ast\rBäume<<"));
    QCOMPARE(f.state.intCursorPos, 10);
    // The fake dialog is shown during the click, so its answer has to be queued before it.
    f.dlg.confirm(path("liste.kwl"));
    QTest::mouseClick(f.button("cmdSpeichern"), Qt::LeftButton);

    QCOMPARE(f.dlg.shown.size(), 1);
    const auto& shown = f.dlg.shown[0];
    QCOMPARE(shown.kind, FakeDialogComponent::Kind::Save);
    QCOMPARE(shown.filter, QStringLiteral("*.kwl|*.kwl"));
    QCOMPARE(shown.title, QStringLiteral("kwl-Datei speichern"));
    QCOMPARE(shown.flags, 2);
    QCOMPARE(shown.fileNameBefore, QString());
    // The typed ä is stored as the single byte 0xE4 in the raw list that is encoded.
    QCOMPARE(TestFiles::read(path("liste.kwl")), kwl("Ast\r\nB\xe4ume"));
    QCOMPARE(f.window.windowTitle(), QStringLiteral("VELMO-Lautrino (Lehrermodul) - liste.kwl"));
    QCOMPARE(f.state.strDateiPfad, path("liste.kwl"));
    QCOMPARE(f.state.strDateiTitel, QStringLiteral("liste.kwl"));
    // A successful save clears the changed flag to 0; the suite uses -1 elsewhere for a changed
    // list.
    QCOMPARE(f.state.blnGeaendert, 0);
    QCOMPARE(f.focus(), f.box());
    QCOMPARE(f.box()->caretPosition(), 10);
    QVERIFY(f.messages.questions.isEmpty());
}

// A second save to the path the first one chose shows no dialog and writes the new contents
// directly.
void TestDocumentCommands::saveToCurrentFileAsksNothing()
{
    MainWindowFixture f;
    QVERIFY(f.showActive());
    typeKeys(f.box(), QStringLiteral("Ast"));
    f.dlg.confirm(path("liste.kwl"));
    f.action("mnuSpeichern")->trigger();
    f.window.setWindowTitle(QStringLiteral("unchanged"));

    f.box()->setFocus();
    typeKeys(f.box(), QStringLiteral("\rZweig"));
    f.action("mnuSpeichern")->trigger();
    QCOMPARE(f.dlg.shown.size(), 1);
    QCOMPARE(f.window.windowTitle(), QStringLiteral("unchanged"));
    QCOMPARE(TestFiles::read(path("liste.kwl")), kwl("Ast\r\nZweig"));
    QCOMPARE(f.state.blnGeaendert, 0);
}

void TestDocumentCommands::saveAsProposesCurrentPath()
{
    MainWindowFixture f;
    QVERIFY(f.showActive());
    typeKeys(f.box(), QStringLiteral("Ast"));
    f.dlg.confirm(path("erste.kwl"));
    f.action("mnuSpeichernUnter")->trigger();
    // The first save as has no current file, so the dialog proposes an empty name.
    QCOMPARE(f.dlg.shown[0].fileNameBefore, QString());

    typeKeys(f.box(), QStringLiteral("e"));
    // The second save as is cancelled, so the list keeps its changed flag of -1 and the first file
    // keeps its old bytes.
    f.dlg.cancel();
    f.action("mnuSpeichernUnter")->trigger();
    QCOMPARE(f.dlg.shown[1].fileNameBefore, path("erste.kwl"));
    QCOMPARE(TestFiles::read(path("erste.kwl")), kwl("Ast")); // cancel writes nothing, not even here
    QCOMPARE(f.state.blnGeaendert, -1);

    f.dlg.confirm(path("zweite.kwl"));
    // The button gives the same save-as flow as the menu action, with the dialog answer queued
    // beforehand.
    QTest::mouseClick(f.button("cmdSpUnter"), Qt::LeftButton);
    QCOMPARE(TestFiles::read(path("zweite.kwl")), kwl("Aste"));
    QCOMPARE(f.state.strDateiTitel, QStringLiteral("zweite.kwl"));
    QCOMPARE(f.window.windowTitle(), QStringLiteral("VELMO-Lautrino (Lehrermodul) - zweite.kwl"));
    QCOMPARE(f.focus(), f.box());
}

// Three ways a save can fail: a list of 32767 bytes that is rejected as too long, a 0xFF byte that
// cannot be stored, and a target that is a directory. The directory case has no fixed reason text,
// so only the message prefix is checked for it.
void TestDocumentCommands::failedSaveKeepsFileAndSaysWhy_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<bool>("targetIsFolder");
    QTest::addColumn<QString>("reason");

    QTest::newRow("too long") << QByteArray(32767, 'a') << false << Messages::kSaveTooLong;
    QTest::newRow("unstorable character") << QByteArray("A\xff") << false << Messages::kSaveUnstorable;
    QTest::newRow("target is a folder") << QByteArray("Ast") << true << QString();
}

void TestDocumentCommands::failedSaveKeepsFileAndSaysWhy()
{
    QFETCH(QByteArray, list);
    QFETCH(bool, targetIsFolder);
    QFETCH(QString, reason);

    // The window is never shown here; state is set directly so that saving goes straight to the
    // existing path without a dialog.
    MainWindowFixture f;
    const QString target = path("liste.kwl");
    if (targetIsFolder)
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("liste.kwl")));
    else
        QVERIFY(TestFiles::write(target, "previous bytes"));
    f.state.strDateiPfad = target;
    // A nonzero last key keeps the list exactly as set; shorteningBeforeAnyKey shows that a zero
    // key would trim a trailing line break before saving.
    f.state.intLetzteTaste = 'a';
    f.box()->setList(list);
    f.state.blnGeaendert = -1;

    f.action("mnuSpeichern")->trigger();
    QCOMPARE(f.messages.errors.size(), 1);
    // Every failure message starts with the general save-failed text and a line break; the
    // specific reason, if any, follows after it.
    QVERIFY(f.messages.errors[0].startsWith(Messages::kSaveFailed + u'\n'));
    if (!reason.isEmpty())
        QCOMPARE(f.messages.errors[0], Messages::kSaveFailed + u'\n' + reason);
    QCOMPARE(f.state.blnGeaendert, -1);
    if (!targetIsFolder)
        QCOMPARE(TestFiles::read(target), QByteArray("previous bytes"));
    // Counting files, hidden ones included, shows that a failed save leaves nothing next to the
    // target: only the old file, or nothing at all when the target is a folder.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden).size(), targetIsFolder ? 0 : 1);
}

// Rows cover declining, saving, cancelling the save dialog and a failing write; when the save does
// not complete, the list is not emptied and its changed flag stays -1.
void TestDocumentCommands::newList_data()
{
    QTest::addColumn<int>("changed");
    QTest::addColumn<QString>("answer"); // to the save question
    QTest::addColumn<QString>("dialog"); // confirm, cancel, folder (the chosen path is a folder), none
    QTest::addColumn<bool>("emptied");
    QTest::addColumn<bool>("written");
    QTest::addColumn<int>("changedAfter");

    QTest::newRow("unchanged asks nothing") << 0 << ""
                                            << "none" << true << false << 0;
    QTest::newRow("changed, No") << -1 << "no"
                                 << "none" << true << false << -1;
    QTest::newRow("changed, Yes, saved") << -1 << "yes"
                                         << "confirm" << true << true << 0;
    QTest::newRow("changed, Yes, dialog cancelled") << -1 << "yes"
                                                    << "cancel" << false << false << -1;
    QTest::newRow("changed, Yes, write failed") << -1 << "yes"
                                                << "folder" << false << false << -1;
}

void TestDocumentCommands::newList()
{
    QFETCH(int, changed);
    QFETCH(QString, answer);
    QFETCH(QString, dialog);
    QFETCH(bool, emptied);
    QFETCH(bool, written);
    QFETCH(int, changedAfter);

    MainWindowFixture f;
    QVERIFY(f.showActive());
    typeKeys(f.box(), QStringLiteral("Ast"));
    f.state.blnGeaendert = changed;
    f.state.strDateiTitel = QStringLiteral("alt.kwl");
    f.window.setWindowTitle(QStringLiteral("before"));
    if (answer == QLatin1String("yes"))
        f.messages.answerYes();
    else if (answer == QLatin1String("no"))
        f.messages.answerNo();
    if (dialog == QLatin1String("confirm"))
        f.dlg.confirm(path("neu.kwl"));
    else if (dialog == QLatin1String("cancel"))
        f.dlg.cancel();
    else if (dialog == QLatin1String("folder"))
        f.dlg.confirm(m_dir->path());

    QTest::mouseClick(f.button("cmdNeu"), Qt::LeftButton);

    // The save question is asked only in the rows that supply an answer; an unchanged list asks
    // nothing.
    QCOMPARE(f.messages.questions, answer.isEmpty() ? QStringList() : QStringList{Messages::kAskSave});
    // Adding the two counters checks both fakes in one comparison; any nonzero count fails the
    // row.
    QCOMPARE(f.messages.unexpected + f.dlg.unexpected, 0);
    QCOMPARE(f.box()->list().isEmpty(), emptied);
    QCOMPARE(QFile::exists(path("neu.kwl")), written);
    if (written)
        QCOMPARE(TestFiles::read(path("neu.kwl")), kwl("Ast"));
    QCOMPARE(f.state.blnGeaendert, changedAfter);
    QCOMPARE(f.focus(), f.box());
    if (emptied) {
        QCOMPARE(f.window.windowTitle(),
                 QStringLiteral("VELMO-Lautrino (Lehrermodul) - Neue leere Datei - bereit für die Dateneingabe"));
        QCOMPARE(f.state.strDateiPfad, QString());
        QCOMPARE(f.state.strDateiTitel, QStringLiteral("alt.kwl")); // the title stays, even after a prompt save
        // An emptied list still reports one record.
        QCOMPARE(f.countLabel(), QStringLiteral("1 Datensatz"));
    } else {
        QCOMPARE(f.window.windowTitle(), QStringLiteral("before"));
        QCOMPARE(f.box()->list(), QByteArray("Ast"));
    }
    // The last key stays 't', from typing "Ast", in every row, so a new list does not reset it.
    QCOMPARE(f.state.intLetzteTaste, int('t'));
}

// Declining keeps the changed flag at -1, so a second new list asks the save question again.
void TestDocumentCommands::newListDeclinedAsksAgain()
{
    MainWindowFixture f;
    f.state.blnGeaendert = -1;
    f.state.intLetzteTaste = 'a';
    f.messages.answerNo();
    f.messages.answerNo();
    f.action("mnuNeu")->trigger();
    f.action("mnuNeu")->trigger();
    QCOMPARE(f.messages.questions, (QStringList{Messages::kAskSave, Messages::kAskSave}));
    // Exit with the empty list asks only whether to end.
    f.messages.answerYes();
    f.action("mnuBeenden")->trigger();
    // The third question is the exit question alone; the save question does not come back once the
    // list is empty.
    QCOMPARE(f.messages.questions.size(), 3);
    QCOMPARE(f.messages.questions.last(), Messages::kAskExit);
    QCOMPARE(f.programEnds, 1);
}

// Each scenario runs twice, once through the exit button and once by closing the window, with the
// route prefixed to the row name.
void TestDocumentCommands::exitAndClose_data()
{
    QTest::addColumn<bool>("viaClose");
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<int>("changed");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<int>("questions");
    QTest::addColumn<bool>("ends");
    QTest::addColumn<bool>("written");

    for (const bool viaClose : {false, true}) {
        const char* how = viaClose ? "close: " : "exit: ";
        // Adds a row with the prefixed name and fills the viaClose column, so each row below
        // supplies only the remaining seven columns.
        auto row = [&](const char* name) -> QTestData& { return QTest::addRow("%s%s", how, name) << viaClose; };
        row("No") << QByteArray("Ast") << -1 << QStringList{"no"} << "" << 1 << false << false;
        // An empty list asks only the exit question, even though its changed flag is -1.
        row("empty list") << QByteArray() << -1 << QStringList{"yes"} << "" << 1 << true << false;
        row("unchanged") << QByteArray("Ast") << 0 << QStringList{"yes"} << "" << 1 << true << false;
        // Declining the save still ends the program; only a cancelled dialog or a failed write
        // stops it.
        row("changed, save No") << QByteArray("Ast") << -1 << QStringList{"yes", "no"} << "" << 2 << true << false;
        row("changed, saved") << QByteArray("Ast") << -1 << QStringList{"yes", "yes"} << "confirm" << 2 << true << true;
        row("changed, dialog cancelled") << QByteArray("Ast") << -1 << QStringList{"yes", "yes"} << "cancel" << 2
                                         << false << false;
        row("changed, write failed") << QByteArray("Ast") << -1 << QStringList{"yes", "yes"} << "folder" << 2 << false
                                     << false;
    }
}

void TestDocumentCommands::exitAndClose()
{
    QFETCH(bool, viaClose);
    QFETCH(QByteArray, list);
    QFETCH(int, changed);
    QFETCH(QStringList, answers);
    QFETCH(QString, dialog);
    QFETCH(int, questions);
    QFETCH(bool, ends);
    QFETCH(bool, written);

    MainWindowFixture f;
    QVERIFY(f.showActive());
    f.box()->setList(list);
    f.state.blnGeaendert = changed;
    f.state.intLetzteTaste = 'a';
    // Answers are consumed in order: the first goes to the exit question, the second to the save
    // question.
    for (const QString& a : answers)
        a == QLatin1String("yes") ? f.messages.answerYes() : f.messages.answerNo();
    if (dialog == QLatin1String("confirm"))
        f.dlg.confirm(path("ende.kwl"));
    else if (dialog == QLatin1String("cancel"))
        f.dlg.cancel();
    else if (dialog == QLatin1String("folder"))
        f.dlg.confirm(m_dir->path());

    if (viaClose)
        f.window.close();
    else
        QTest::mouseClick(f.button("cmdBeenden"), Qt::LeftButton);

    QCOMPARE(f.messages.questions.size(), questions);
    QCOMPARE(f.messages.questions[0], Messages::kAskExit);
    if (questions > 1)
        QCOMPARE(f.messages.questions[1], Messages::kAskSave);
    QCOMPARE(f.programEnds, ends ? 1 : 0);
    QCOMPARE(QFile::exists(path("ende.kwl")), written);
    if (viaClose)
        QCOMPARE(f.window.isVisible(), !ends);
    // Only the folder target produces an error message; cancelling the dialog aborts without one.
    QCOMPARE(f.messages.errors.size(), dialog == QLatin1String("folder") ? 1 : 0);
    if (written) {
        QCOMPARE(TestFiles::read(path("ende.kwl")), kwl(list));
        QCOMPARE(f.state.strDateiPfad, path("ende.kwl"));
        QCOMPARE(f.state.strDateiTitel, QString()); // a prompt save names no title
    }
}

void TestDocumentCommands::endingAsksOnceAndClosesEverything()
{
    // The real way out: every window closes and the close handler does not ask a second time.
    mdlVariablen state;
    FakeDialogComponent dlg;
    FakeMessageBoxes messages;
    RecordingPrinter printer;
    RecordingHelpViewer help;
    frmEingaben window(state, dlg, messages, printer, help);
    // A second top-level widget, which subBeenden must hide as well.
    QWidget other;
    window.show();
    other.show();
    // Only one answer is queued, for the single exit question the test expects.
    messages.answerYes();
    window.subBeenden();
    QCOMPARE(messages.questions, QStringList{Messages::kAskExit});
    QVERIFY(!window.isVisible());
    QVERIFY(!other.isVisible());
}

void TestDocumentCommands::open()
{
    MainWindowFixture f;
    QVERIFY(f.showActive());
    QVERIFY(TestFiles::write(path("tiere.kwl"), kwl("Hund\r\nKatze\r\n")));
    f.dlg.confirm(path("tiere.kwl"));
    QTest::mouseClick(f.button("cmdOeffnen"), Qt::LeftButton);

    const auto& shown = f.dlg.shown[0];
    QCOMPARE(shown.kind, FakeDialogComponent::Kind::Open);
    QCOMPARE(shown.title, QStringLiteral("kwl-Datei öffnen"));
    QCOMPARE(shown.filter, QStringLiteral("*.kwl|*.kwl"));
    // The open dialog is shown with a different flags value than the save dialog.
    QCOMPARE(shown.flags, 4);
    QCOMPARE(f.box()->list(), QByteArray("Hund\r\nKatze\r\n"));
    // Two line breaks give three records, because the empty text after the final break counts as
    // one.
    QCOMPARE(f.countLabel(), QStringLiteral("3 Datensätze"));
    QCOMPARE(f.window.windowTitle(), QStringLiteral("VELMO-Lautrino (Lehrermodul) - tiere.kwl"));
    QCOMPARE(f.state.strDateiPfad, path("tiere.kwl"));
    QCOMPARE(f.state.strDateiTitel, QStringLiteral("tiere.kwl"));
    QCOMPARE(f.state.blnGeaendert, 0);
    // Nothing was typed, so the last key is still 0; opening does not set it.
    QCOMPARE(f.state.intLetzteTaste, 0);
    QCOMPARE(f.focus(), f.box());
    QVERIFY(f.messages.questions.isEmpty());

    // A cancelled open leaves the loaded list as it was.
    f.dlg.cancel();
    f.action("mnuOeffnen")->trigger();
    QCOMPARE(f.box()->list(), QByteArray("Hund\r\nKatze\r\n"));
}

void TestDocumentCommands::openAsksBeforeDiscarding()
{
    MainWindowFixture f;
    QVERIFY(f.showActive());
    QVERIFY(TestFiles::write(path("tiere.kwl"), kwl("Hund")));
    typeKeys(f.box(), QStringLiteral("Ast"));
    f.messages.answerYes();
    // Queued in the order the dialogs appear: first the save offered by the question, then the
    // open dialog.
    f.dlg.confirm(path("meins.kwl")); // the save offered first
    f.dlg.confirm(path("tiere.kwl")); // then the open dialog
    f.action("mnuOeffnen")->trigger();

    QCOMPARE(f.messages.questions, QStringList{Messages::kAskSave});
    QCOMPARE(f.dlg.shown[0].kind, FakeDialogComponent::Kind::Save);
    QCOMPARE(f.dlg.shown[1].kind, FakeDialogComponent::Kind::Open);
    QCOMPARE(TestFiles::read(path("meins.kwl")), kwl("Ast"));
    QCOMPARE(f.box()->list(), QByteArray("Hund"));
    QCOMPARE(f.state.blnGeaendert, 0);
    // The last key is still 't' from typing "Ast"; opening another file did not reset it.
    QCOMPARE(f.state.intLetzteTaste, int('t'));

    // A save that does not complete keeps the list and opens nothing.
    typeKeys(f.box(), QStringLiteral("e"));
    f.state.strDateiPfad = m_dir->path(); // the save will fail: the path is a folder
    f.messages.answerYes();
    f.action("mnuOeffnen")->trigger();
    QCOMPARE(f.messages.errors.size(), 1);
    // Two dialogs in total: the failed save went to the existing path with no dialog, and no open
    // dialog followed.
    QCOMPARE(f.dlg.shown.size(), 2);
    QCOMPARE(f.box()->list(), QByteArray("eHund")); // opening put the caret at the start
}

// Three failing targets in turn: a file with a bad byte, a missing file and a directory.
void TestDocumentCommands::openFailureKeepsEverything()
{
    MainWindowFixture f;
    f.box()->setList("Ast");
    f.state.strDateiPfad = QStringLiteral("/x/alt.kwl");
    f.state.strDateiTitel = QStringLiteral("alt.kwl");
    f.window.setWindowTitle(QStringLiteral("before"));
    QVERIFY(TestFiles::write(path("kaputt.kwl"), QByteArray("\x00\x05", 2))); // a byte below the offset
    const QStringList targets{path("kaputt.kwl"), path("fehlt.kwl"), m_dir->path()};
    for (const QString& target : targets) {
        f.dlg.confirm(target);
        f.action("mnuOeffnen")->trigger();
    }
    // Each failure shows the same open-failed message, and none of them changes the list, the
    // path, the title or the window title.
    QCOMPARE(f.messages.errors, QStringList(targets.size(), Messages::kOpenFailed));
    QCOMPARE(f.box()->list(), QByteArray("Ast"));
    QCOMPARE(f.state.strDateiPfad, QStringLiteral("/x/alt.kwl"));
    QCOMPARE(f.state.strDateiTitel, QStringLiteral("alt.kwl"));
    QCOMPARE(f.window.windowTitle(), QStringLiteral("before"));
}

// The trailing CR LF is trimmed only while the last key is 0. A lone CR is kept, and any nonzero
// key, including the value used for an import, keeps the list unchanged.
void TestDocumentCommands::shorteningBeforeAnyKey_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<int>("lastKey");
    QTest::addColumn<QByteArray>("saved");

    QTest::newRow("trailing line break, no key yet") << QByteArray("Ast\r\n") << 0 << QByteArray("Ast");
    QTest::newRow("no line break, no key yet") << QByteArray("Ast") << 0 << QByteArray("Ast");
    // A list holding only a line break is saved as an empty list.
    QTest::newRow("only a line break") << QByteArray("\r\n") << 0 << QByteArray();
    QTest::newRow("ends with CR only") << QByteArray("Ast\r") << 0 << QByteArray("Ast\r");
    QTest::newRow("after a key") << QByteArray("Ast\r\n") << int('a') << QByteArray("Ast\r\n");
    QTest::newRow("after an import") << QByteArray("Ast\r\n") << 100 << QByteArray("Ast\r\n");
}

// The list is loaded through open and the last key is set afterwards, so the trimming decision
// depends only on the row's key.
void TestDocumentCommands::shorteningBeforeAnyKey()
{
    QFETCH(QByteArray, list);
    QFETCH(int, lastKey);
    QFETCH(QByteArray, saved);

    MainWindowFixture f;
    QVERIFY(TestFiles::write(path("a.kwl"), kwl(list)));
    f.dlg.confirm(path("a.kwl"));
    f.action("mnuOeffnen")->trigger();
    f.state.intLetzteTaste = lastKey;
    f.dlg.confirm(path("b.kwl"));
    f.action("mnuSpeichernUnter")->trigger();

    QCOMPARE(TestFiles::read(path("b.kwl")), kwl(saved));
    // The trimming also changes the list in the box, not just the file.
    QCOMPARE(f.box()->list(), saved);
    QCOMPARE(f.state.intLetzteTaste, lastKey);
    // The save as still clears the changed flag, whether the list was trimmed or not.
    QCOMPARE(f.state.blnGeaendert, 0);
}

// QTest::main builds the application object and runs the private slots in their declared order.
// The moc include is needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestDocumentCommands)
#include "tst_files_documentcommands.moc"
