/*
 * Checks the new, open, save, save as, close and export commands against a CommandsFixture that
 * holds a list in memory, a fake file dialog, fake message boxes and the document state. Each test
 * seeds the fixture's list, modified flag, last key and path. It queues dialog choices through
 * scriptDialog, confirm or cancel, and answers through messages.answer, then runs one command.
 * Afterwards it checks the files in a temporary folder, the dialogs recorded in dlg.shown, the
 * questions and errors the message boxes recorded, and the document's path, title, caption and
 * modified flag. The _data functions add one row per case, and init gives every run, each data row
 * included, a fresh empty folder.
 */
#include "CommandsFixture.h"
#include "DialogScript.h"
#include "TestFiles.h"
#include "core/FileKinds.h"
#include "core/Messages.h"
#include "files/KwlCodec.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using Reply = FakeMessageBoxes::Reply;

// New, open, save, save as and exit on a word list in memory, with scripted dialogs and answers.
class TestDocumentCommands : public QObject
{
    Q_OBJECT

private slots:
    // Called by QTest before every run, each data row included, so each run starts in its own
    // empty folder.
    void init();

    void save_data();
    void save();
    void failedSaveKeepsFileAndSaysWhy_data();
    void failedSaveKeepsFileAndSaysWhy();
    void saveAtQuestionKeepsDialogOptions_data();
    void saveAtQuestionKeepsDialogOptions();
    void newList_data();
    void newList();
    void newListDeclinedAsksAgain();
    void exitAndClose_data();
    void exitAndClose();
    void dismissedSaveQuestionStopsTheCommand_data();
    void dismissedSaveQuestionStopsTheCommand();
    void open();
    void openAsksBeforeDiscarding();
    void openFailureKeepsEverything();
    void shorteningBeforeAnyKey_data();
    void shorteningBeforeAnyKey();
    void wordListDialogsProposeNoTextName_data();
    void wordListDialogsProposeNoTextName();
    void writesTheListGivenAtTheStart_data();
    void writesTheListGivenAtTheStart();

private:
    // Names a file in the current run's folder; init must have made m_dir first, or this
    // dereferences an empty pointer.
    QString path(const QString& name) const { return m_dir->filePath(name); }

    // Replaced on each init, so the previous run's QTemporaryDir is destroyed and, by its default,
    // its folder removed with it.
    std::unique_ptr<QTemporaryDir> m_dir;
};

// The bytes a saved list must have on disk, made by the same codec the save uses, so the tests do
// not depend on the format's layout.
static QByteArray kwl(const QByteArray& list)
{
    return KwlCodec::encode(list);
}

// The caption expected once a file is named: the fixed prefix followed by the title, such as the
// prefix plus "neu.kwl".
static QString fileCaption(const QString& title)
{
    return DocumentState::kFileCaptionPrefix + title;
}

// Runs one of the commands that ask the save question, which the test answers so that the command stops; for a
// close request, false when the window would close.
static bool stoppedAtQuestion(DocumentCommands& documents, const QString& command)
{
    // "new" and "open" always return true, so for them the caller's QVERIFY checks nothing; only
    // the close request reports through its cancel flag.
    if (command == QLatin1String("new")) {
        documents.newList();
    } else if (command == QLatin1String("open")) {
        documents.openList();
    } else {
        // Any other command string is treated as a close request, whose cancel flag ends up true
        // when the window is to stay open.
        bool cancel = false;
        documents.queryClose(cancel);
        return cancel;
    }
    return true;
}

void TestDocumentCommands::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestDocumentCommands::save_data()
{
    QTest::addColumn<bool>("saveAs");
    QTest::addColumn<bool>("currentFile"); // liste.kwl is the list's file
    // The Dialog value is what scriptDialog queues; None queues nothing, because the row expects
    // no dialog to appear.
    QTest::addColumn<Dialog>("dialog");    // confirmed: neu.kwl
    QTest::addColumn<QString>("writtenTo");
    QTest::addColumn<bool>("changedAfter");

    // Save with no file yet must ask for a name; if that dialog is cancelled, nothing is written
    // and the list stays modified.
    QTest::newRow("save, no file yet") << false << false << Dialog::Confirm << "neu.kwl" << false;
    QTest::newRow("save, no file yet, cancelled") << false << false << Dialog::Cancel << "" << true;
    // A save to an existing file must show no dialog at all, so the check below expects dlg.shown
    // to be empty.
    QTest::newRow("save to the current file asks nothing") << false << true << Dialog::None << "liste.kwl" << false;
    QTest::newRow("save as, no file yet") << true << false << Dialog::Confirm << "neu.kwl" << false;
    // Save as with a file but a cancelled dialog leaves liste.kwl with its previous bytes.
    QTest::newRow("save as, cancelled") << true << true << Dialog::Cancel << "" << true;
    QTest::newRow("save as another file") << true << true << Dialog::Confirm << "neu.kwl" << false;
}

void TestDocumentCommands::save()
{
    QFETCH(bool, saveAs);
    QFETCH(bool, currentFile);
    QFETCH(Dialog, dialog);
    QFETCH(QString, writtenTo);
    QFETCH(bool, changedAfter);

    // Holds a byte above 0x7F that the save must carry through, since the file is compared with
    // the codec's encoding of this very list.
    const QByteArray list("Ast\r\nB\xe4ume");
    const QByteArray previous = kwl("alt");
    CommandsFixture f;
    f.list.setList(list);
    // A key has been pressed, so the save writes the list unshortened; shorteningBeforeAnyKey
    // covers the case with last key 0.
    f.state.lastKey = 'e';
    f.state.document.setModified(true);
    if (currentFile) {
        QVERIFY(TestFiles::write(path("liste.kwl"), previous));
        f.openedAs(path("liste.kwl"));
    }
    // A name left behind by an earlier dialog: save must propose none, and save as must propose
    // the current path instead of this one.
    f.dlg.fileName = QStringLiteral("/x/vorher.kwl"); // left by an earlier dialog
    scriptDialog(f.dlg, dialog, path("neu.kwl"));
    // Empty when the row has no current file, so save as with no file yet proposes an empty name.
    const QString pathBefore = f.state.document.path();

    if (saveAs)
        f.documents.saveListAs();
    else
        f.documents.saveList();

    if (dialog == Dialog::None) {
        QVERIFY(f.dlg.shown.isEmpty());
    } else {
        QCOMPARE(f.dlg.shown.size(), 1);
        const auto& shown = f.dlg.shown[0];
        QCOMPARE(shown.kind, FakeDialogComponent::Kind::Save);
        QCOMPARE(shown.filter, FileKinds::wordList().dialogFilter());
        QCOMPARE(shown.title, FileKinds::wordList().saveTitle);
        QCOMPARE(shown.flags, DialogComponent::kOverwritePrompt);
        // Save as proposes the current file; save asks for a new name with none proposed.
        QCOMPARE(shown.fileNameBefore, saveAs ? pathBefore : QString());
    }
    // An empty writtenTo stands for "nothing written", so toNewFile is false both for the current
    // file and for a cancel.
    const bool toNewFile = writtenTo == QLatin1String("neu.kwl");
    QCOMPARE(TestFiles::read(path("neu.kwl")), toNewFile ? kwl(list) : QByteArray());
    if (currentFile)
        QCOMPARE(TestFiles::read(path("liste.kwl")), toNewFile || writtenTo.isEmpty() ? previous : kwl(list));
    if (toNewFile) {
        QCOMPARE(f.caption, fileCaption(QStringLiteral("neu.kwl")));
        QCOMPARE(f.state.document.path(), path("neu.kwl"));
        QCOMPARE(f.state.document.title(), QStringLiteral("neu.kwl"));
    } else {
        // When no new file is named, the caption stays the fixture's starting value, because the
        // save does not set it again.
        QCOMPARE(f.caption, CommandsFixture::kCaptionBefore);
        QCOMPARE(f.state.document.path(), currentFile ? path("liste.kwl") : QString());
    }
    QCOMPARE(f.state.document.isModified(), changedAfter);
    // Saving never alters the list itself; with last key 'e' no shortening applies.
    QCOMPARE(f.list.list(), list);
    QVERIFY(f.messages.questions.isEmpty());
    QVERIFY(f.messages.errors.isEmpty());
}

void TestDocumentCommands::failedSaveKeepsFileAndSaysWhy_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<bool>("targetIsFolder");
    QTest::addColumn<QString>("reason"); // empty: the system's reason, whatever its words

    // A list of 32767 bytes is refused with the too-long reason before anything is written.
    QTest::newRow("too long") << QByteArray(32767, 'a') << false << Messages::kSaveTooLong;
    // The byte 0xFF is refused as a character the word-list file cannot store.
    QTest::newRow("unstorable character") << QByteArray("A\xff") << false << Messages::kSaveUnstorable;
    // A folder at the target makes the write fail in the file system; the reason is the system's
    // own wording, so only its presence is checked.
    QTest::newRow("target is a folder") << QByteArray("Ast") << true << QString();
}

void TestDocumentCommands::failedSaveKeepsFileAndSaysWhy()
{
    QFETCH(QByteArray, list);
    QFETCH(bool, targetIsFolder);
    QFETCH(QString, reason);

    CommandsFixture f;
    const QString target = path("liste.kwl");
    // The target path exists as a directory, so the save has to fail at the file system rather
    // than in the codec.
    if (targetIsFolder)
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("liste.kwl")));
    else
        QVERIFY(TestFiles::write(target, "previous bytes"));
    f.state.document.setPath(target);
    f.state.lastKey = 'a';
    f.list.setList(list);
    f.state.document.setModified(true);

    f.documents.saveList();
    QCOMPARE(f.messages.errors.size(), 1);
    // The message is the fixed failure line, a newline, then the reason.
    QVERIFY(f.messages.errors[0].startsWith(Messages::kSaveFailed + u'\n'));
    if (reason.isEmpty())
        QVERIFY(f.messages.errors[0].size() > Messages::kSaveFailed.size() + 1);
    else
        QCOMPARE(f.messages.errors[0], Messages::kSaveFailed + u'\n' + reason);
    // A failed save must leave the list marked as changed, so later questions still offer to save
    // it.
    QVERIFY(f.state.document.isModified());
    if (!targetIsFolder)
        QCOMPARE(TestFiles::read(target), QByteArray("previous bytes"));
    // Counts files, hidden ones included: exactly liste.kwl in the file cases and none in the
    // folder case, so the failed save leaves no temporary copy behind.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden).size(), targetIsFolder ? 0 : 1);
}

void TestDocumentCommands::saveAtQuestionKeepsDialogOptions_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QList<Reply>>("replies");

    QTest::newRow("new") << "new" << QList<Reply>{Reply::Yes};
    QTest::newRow("open") << "open" << QList<Reply>{Reply::Yes};
    // A close needs two answers: Yes to the exit question, then Yes to the save question that
    // follows it.
    QTest::newRow("close") << "close" << QList<Reply>{Reply::Yes, Reply::Yes};
}

// The save offered at a question sets only filter and title: the option flags and the proposed name stay as the
// dialog's previous use left them.
void TestDocumentCommands::saveAtQuestionKeepsDialogOptions()
{
    QFETCH(QString, command);
    QFETCH(QList<Reply>, replies);

    CommandsFixture f;
    f.list.setList("Ast");
    f.state.lastKey = 't';
    f.state.document.setModified(true);
    // These four presets look like a previous open of a text file; the offered save must replace
    // the filter and title but keep the flags and the proposed name.
    f.dlg.flags = DialogComponent::kHideReadOnly;
    f.dlg.fileName = QStringLiteral("/x/vorher.kwl");
    f.dlg.dialogTitle = FileKinds::text().openTitle;
    f.dlg.filter = FileKinds::text().dialogFilter();
    f.messages.answer(replies);
    // The save dialog is cancelled, so the command must stop right after it.
    f.dlg.cancel();

    QVERIFY(stoppedAtQuestion(f.documents, command));

    QCOMPARE(f.dlg.shown.size(), 1);
    const auto& shown = f.dlg.shown[0];
    QCOMPARE(shown.kind, FakeDialogComponent::Kind::Save);
    QCOMPARE(shown.filter, FileKinds::wordList().dialogFilter());
    QCOMPARE(shown.title, FileKinds::wordList().saveTitle);
    QCOMPARE(shown.flags, DialogComponent::kHideReadOnly);
    QCOMPARE(shown.fileNameBefore, QStringLiteral("/x/vorher.kwl"));
    // The cancelled dialog stops the command.
    QCOMPARE(f.list.list(), QByteArray("Ast"));
    // The cancelled save also keeps a close request from ending the program.
    QCOMPARE(f.programEnds, 0);
    QCOMPARE(f.caption, CommandsFixture::kCaptionBefore);
}

void TestDocumentCommands::newList_data()
{
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QList<Reply>>("replies"); // to the save question
    QTest::addColumn<Dialog>("dialog");        // confirmed: neu.kwl
    QTest::addColumn<bool>("emptied");
    QTest::addColumn<bool>("written");
    QTest::addColumn<bool>("changedAfter");

    // An unchanged list is emptied at once with no question, and nothing is written.
    QTest::newRow("unchanged asks nothing") << false << QList<Reply>{} << Dialog::None << true << false << false;
    // Answering No discards nothing on disk; the list is emptied but keeps its changed flag.
    QTest::newRow("changed, No") << true << QList<Reply>{Reply::No} << Dialog::None << true << false << true;
    QTest::newRow("changed, Yes, saved") << true << QList<Reply>{Reply::Yes} << Dialog::Confirm << true << true
                                         << false;
    QTest::newRow("changed, Yes, dialog cancelled")
        << true << QList<Reply>{Reply::Yes} << Dialog::Cancel << false << false << true;
    // Folder scripts a choice the write fails on: one error message, and the list is neither
    // written nor emptied.
    QTest::newRow("changed, Yes, write failed")
        << true << QList<Reply>{Reply::Yes} << Dialog::Folder << false << false << true;
}

void TestDocumentCommands::newList()
{
    QFETCH(bool, changed);
    QFETCH(QList<Reply>, replies);
    QFETCH(Dialog, dialog);
    QFETCH(bool, emptied);
    QFETCH(bool, written);
    QFETCH(bool, changedAfter);

    CommandsFixture f;
    f.list.setList("Ast");
    f.state.lastKey = 't';
    f.state.document.setModified(changed);
    // A list begun after a file was open: no file, the title kept.
    f.openedAs(path("alt.kwl"));
    // Clears the path but keeps the title, which checks at 447 and 448 rely on.
    f.state.document.beginNewList();
    // Reset so the check at 450 shows whether newList changed the caption when it stopped.
    f.caption = CommandsFixture::kCaptionBefore;
    f.messages.answer(replies);
    scriptDialog(f.dlg, dialog, path("neu.kwl"));

    f.documents.newList();

    // The save question comes only when the list was changed, which in these rows is exactly when
    // replies are queued.
    QCOMPARE(f.messages.questions, replies.isEmpty() ? QStringList() : QStringList{Messages::kAskSave});
    QCOMPARE(f.list.isListEmpty(), emptied);
    QCOMPARE(QFile::exists(path("neu.kwl")), written);
    if (written)
        QCOMPARE(TestFiles::read(path("neu.kwl")), kwl("Ast"));
    QCOMPARE(f.state.document.isModified(), changedAfter);
    QCOMPARE(f.messages.errors.size(), dialog == Dialog::Folder ? 1 : 0);
    if (emptied) {
        // The caption named the new list before already.
        QCOMPARE(f.state.document.caption(), DocumentState::kNewListCaption);
        QCOMPARE(f.state.document.path(), QString());
        QCOMPARE(f.state.document.title(), QStringLiteral("alt.kwl")); // the title stays, even after a prompt save
    } else {
        QCOMPARE(f.caption, CommandsFixture::kCaptionBefore);
        QCOMPARE(f.list.list(), QByteArray("Ast"));
    }
    // A new list leaves the last key as it was.
    QCOMPARE(f.state.lastKey, int('t'));
}

void TestDocumentCommands::newListDeclinedAsksAgain()
{
    CommandsFixture f;
    f.state.document.setModified(true);
    f.state.lastKey = 'a';
    // Both answers are No; declining does not clear the changed flag, so the second newList asks
    // again.
    f.messages.answer({Reply::No, Reply::No});
    f.documents.newList();
    f.documents.newList();
    QCOMPARE(f.messages.questions, (QStringList{Messages::kAskSave, Messages::kAskSave}));
    // Closing with the empty list asks only whether to end.
    f.messages.answerYes();
    bool cancel = false;
    f.documents.queryClose(cancel);
    QVERIFY(!cancel);
    QCOMPARE(f.messages.questions.size(), 3);
    QCOMPARE(f.messages.questions.last(), Messages::kAskExit);
    // programEnds counts calls to the fixture's end callback, which a confirmed close makes once.
    QCOMPARE(f.programEnds, 1);
}

void TestDocumentCommands::exitAndClose_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QList<Reply>>("replies");
    QTest::addColumn<Dialog>("dialog"); // confirmed: ende.kwl
    QTest::addColumn<bool>("ends");
    QTest::addColumn<bool>("written");

    const QList<Reply> yes{Reply::Yes};
    const QList<Reply> yesYes{Reply::Yes, Reply::Yes};
    // Returns the row by reference so the columns can be streamed onto it.
    auto row = [](const char* name) -> QTestData& { return QTest::newRow(name); };
    row("No") << QByteArray("Ast") << true << QList<Reply>{Reply::No} << Dialog::None << false << false;
    row("Escape") << QByteArray("Ast") << true << QList<Reply>{Reply::Escape} << Dialog::None << false << false;
    // Even an unchanged list stays open when the exit question is closed with the close button.
    row("close button") << QByteArray("Ast") << false << QList<Reply>{Reply::CloseButton} << Dialog::None << false
                        << false;
    // An empty list ends after Yes to the exit question with no save question, even though it is
    // marked changed.
    row("empty list") << QByteArray() << true << yes << Dialog::None << true << false;
    row("unchanged") << QByteArray("Ast") << false << yes << Dialog::None << true << false;
    // Yes to end, then No to the save question: the program ends and nothing is written.
    row("changed, save No") << QByteArray("Ast") << true << QList<Reply>{Reply::Yes, Reply::No} << Dialog::None << true
                            << false;
    row("changed, saved") << QByteArray("Ast") << true << yesYes << Dialog::Confirm << true << true;
    row("changed, dialog cancelled") << QByteArray("Ast") << true << yesYes << Dialog::Cancel << false << false;
    row("changed, write failed") << QByteArray("Ast") << true << yesYes << Dialog::Folder << false << false;
}

void TestDocumentCommands::exitAndClose()
{
    QFETCH(QByteArray, list);
    QFETCH(bool, changed);
    QFETCH(QList<Reply>, replies);
    QFETCH(Dialog, dialog);
    QFETCH(bool, ends);
    QFETCH(bool, written);

    CommandsFixture f;
    f.list.setList(list);
    f.state.document.setModified(changed);
    f.state.lastKey = 'a';
    f.messages.answer(replies);
    scriptDialog(f.dlg, dialog, path("ende.kwl"));

    bool cancel = false;
    f.documents.queryClose(cancel);
    // The window stays open exactly when the row expects no ending.
    QCOMPARE(cancel, !ends);

    // Each queued reply answers one question, so the counts match; a second question appears only
    // when the exit question was answered Yes.
    QCOMPARE(f.messages.questions.size(), replies.size());
    QCOMPARE(f.messages.questions[0], Messages::kAskExit);
    // Escape and the close button at the exit question both count as No, so every row records No
    // or the answer given.
    QCOMPARE(f.messages.dismissals[0], MessageBoxes::Answer::No); // Escape at the exit question is No
    if (replies.size() > 1)
        QCOMPARE(f.messages.questions[1], Messages::kAskSave);
    QCOMPARE(f.programEnds, ends ? 1 : 0);
    QCOMPARE(QFile::exists(path("ende.kwl")), written);
    QCOMPARE(f.messages.errors.size(), dialog == Dialog::Folder ? 1 : 0);
    QCOMPARE(f.list.list(), list);
    if (written) {
        QCOMPARE(TestFiles::read(path("ende.kwl")), kwl(list));
        QCOMPARE(f.state.document.path(), path("ende.kwl"));
        // A save made from the question names the file but sets no title.
        QCOMPARE(f.state.document.title(), QString()); // a prompt save names no title
        QVERIFY(!f.state.document.isModified());
    }
}

void TestDocumentCommands::dismissedSaveQuestionStopsTheCommand_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QList<Reply>>("replies");

    for (const Reply dismissal : {Reply::Escape, Reply::CloseButton}) {
        const char* how = dismissal == Reply::Escape ? "Escape" : "close button";
        QTest::addRow("new, %s", how) << "new" << QList<Reply>{dismissal};
        QTest::addRow("open, %s", how) << "open" << QList<Reply>{dismissal};
        // For a close, Yes to the exit question comes first, so the dismissal lands on the save
        // question.
        QTest::addRow("close, %s", how) << "close" << QList<Reply>{Reply::Yes, dismissal};
    }
}

// Escape or the close button at "Sollen die Änderungen gespeichert werden?" stops the command that asked: nothing
// is discarded, nothing is written, no dialog comes, and the program stays.
void TestDocumentCommands::dismissedSaveQuestionStopsTheCommand()
{
    QFETCH(QString, command);
    QFETCH(QList<Reply>, replies);

    CommandsFixture f;
    f.list.setList("Ast");
    f.state.lastKey = 't';
    f.state.document.setModified(true);
    f.openedAs(path("alt.kwl"));
    const QString pathBefore = f.state.document.path();
    const QString titleBefore = f.state.document.title();
    const int lastKeyBefore = f.state.lastKey;
    f.messages.answer(replies);

    QVERIFY(stoppedAtQuestion(f.documents, command));

    QCOMPARE(f.messages.questions.last(), Messages::kAskSave);
    // At the save question a dismissal counts as Cancel, unlike the exit question where it counts
    // as No.
    QCOMPARE(f.messages.dismissals.last(), MessageBoxes::Answer::Cancel);
    QVERIFY(f.dlg.shown.isEmpty());
    QCOMPARE(f.list.list(), QByteArray("Ast"));
    // One change only, the fixture's own setList, so the stopped command did not touch the list.
    QCOMPARE(f.list.changes, 1);
    QCOMPARE(f.caption, CommandsFixture::kCaptionBefore);
    QCOMPARE(f.state.document.path(), pathBefore);
    QCOMPARE(f.state.document.title(), titleBefore);
    QVERIFY(f.state.document.isModified());
    QCOMPARE(f.state.lastKey, lastKeyBefore);
    QCOMPARE(f.programEnds, 0);
    QVERIFY(f.messages.errors.isEmpty());
    // Nothing was written anywhere in the run's folder.
    QVERIFY(QDir(m_dir->path()).isEmpty());
}

void TestDocumentCommands::open()
{
    CommandsFixture f;
    f.list.setList("Ast");
    f.state.lastKey = 't';
    QVERIFY(TestFiles::write(path("tiere.kwl"), kwl("Hund\r\nKatze\r\n")));
    // Queues the path the next dialog returns as confirmed.
    f.dlg.confirm(path("tiere.kwl"));
    f.documents.openList();

    QCOMPARE(f.dlg.shown.size(), 1);
    const auto& shown = f.dlg.shown[0];
    QCOMPARE(shown.kind, FakeDialogComponent::Kind::Open);
    QCOMPARE(shown.title, FileKinds::wordList().openTitle);
    QCOMPARE(shown.filter, FileKinds::wordList().dialogFilter());
    QCOMPARE(shown.flags, DialogComponent::kHideReadOnly);
    QCOMPARE(f.list.list(), QByteArray("Hund\r\nKatze\r\n"));
    // The first change was the fixture's setList; the open adds exactly one more.
    QCOMPARE(f.list.changes, 2); // opening is one change
    QCOMPARE(f.caption, fileCaption(QStringLiteral("tiere.kwl")));
    QCOMPARE(f.state.document.path(), path("tiere.kwl"));
    QCOMPARE(f.state.document.title(), QStringLiteral("tiere.kwl"));
    QVERIFY(!f.state.document.isModified());
    // Opening a file leaves the last key as it was.
    QCOMPARE(f.state.lastKey, int('t'));
    QVERIFY(f.messages.questions.isEmpty());

    // A cancelled open dialog leaves the list and its change count as they were.
    f.dlg.cancel();
    f.documents.openList();
    QCOMPARE(f.list.list(), QByteArray("Hund\r\nKatze\r\n"));
    QCOMPARE(f.list.changes, 2);
}

void TestDocumentCommands::openAsksBeforeDiscarding()
{
    CommandsFixture f;
    QVERIFY(TestFiles::write(path("tiere.kwl"), kwl("Hund")));
    f.list.setList("Ast");
    f.state.lastKey = 't';
    f.state.document.setModified(true);
    // Replies are used in order: the save dialog offered after Yes takes meins.kwl, and the open
    // dialog that follows takes tiere.kwl.
    f.messages.answerYes();
    f.dlg.confirm(path("meins.kwl")); // the save offered first
    f.dlg.confirm(path("tiere.kwl")); // then the open dialog
    f.documents.openList();

    QCOMPARE(f.messages.questions, QStringList{Messages::kAskSave});
    QCOMPARE(f.dlg.shown[0].kind, FakeDialogComponent::Kind::Save);
    QCOMPARE(f.dlg.shown[1].kind, FakeDialogComponent::Kind::Open);
    QCOMPARE(TestFiles::read(path("meins.kwl")), kwl("Ast"));
    QCOMPARE(f.list.list(), QByteArray("Hund"));
    QVERIFY(!f.state.document.isModified());
    QCOMPARE(f.state.lastKey, int('t'));

    // A save that does not complete keeps the list and opens nothing.
    f.list.setList("eHund");
    f.state.document.setModified(true);
    // The path is the run's folder, so the save writes there without a dialog and fails.
    f.state.document.setPath(m_dir->path()); // the save will fail: the path is a folder
    f.messages.answerYes();
    f.documents.openList();
    QCOMPARE(f.messages.errors.size(), 1);
    // Still two dialogs: the failed save showed none, and the open dialog never came.
    QCOMPARE(f.dlg.shown.size(), 2);
    QCOMPARE(f.list.list(), QByteArray("eHund"));
    QVERIFY(f.state.document.isModified());
}

void TestDocumentCommands::openFailureKeepsEverything()
{
    CommandsFixture f;
    f.list.setList("Ast");
    f.openedAs(QStringLiteral("/x/alt.kwl"));
    // Three targets that cannot be read: bytes the codec refuses, a missing file and a folder;
    // each gives one open-failed message.
    QVERIFY(TestFiles::write(path("kaputt.kwl"), QByteArray("\x00\x05", 2))); // a byte below the offset
    const QStringList targets{path("kaputt.kwl"), path("fehlt.kwl"), m_dir->path()};
    for (const QString& target : targets) {
        f.dlg.confirm(target);
        f.documents.openList();
    }
    QCOMPARE(f.messages.errors, QStringList(targets.size(), Messages::kOpenFailed));
    QCOMPARE(f.list.list(), QByteArray("Ast"));
    // No failed open changed the list, the path, the title or the caption.
    QCOMPARE(f.list.changes, 1);
    QCOMPARE(f.state.document.path(), QStringLiteral("/x/alt.kwl"));
    QCOMPARE(f.state.document.title(), QStringLiteral("alt.kwl"));
    QCOMPARE(f.caption, CommandsFixture::kCaptionBefore);
}

void TestDocumentCommands::shorteningBeforeAnyKey_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<int>("lastKey");
    QTest::addColumn<QByteArray>("saved");

    // Before any key, a trailing CR LF is dropped on save: "Ast\r\n" becomes "Ast", and "\r\n"
    // alone becomes empty.
    QTest::newRow("trailing line break, no key yet") << QByteArray("Ast\r\n") << 0 << QByteArray("Ast");
    QTest::newRow("no line break, no key yet") << QByteArray("Ast") << 0 << QByteArray("Ast");
    QTest::newRow("only a line break") << QByteArray("\r\n") << 0 << QByteArray();
    // A lone trailing CR is not a line break here and stays.
    QTest::newRow("ends with CR only") << QByteArray("Ast\r") << 0 << QByteArray("Ast\r");
    // Once a key was pressed, or last key is set to 100 as the row names an import, the list is
    // saved as it stands.
    QTest::newRow("after a key") << QByteArray("Ast\r\n") << int('a') << QByteArray("Ast\r\n");
    QTest::newRow("after an import") << QByteArray("Ast\r\n") << 100 << QByteArray("Ast\r\n");
}

void TestDocumentCommands::shorteningBeforeAnyKey()
{
    QFETCH(QByteArray, list);
    QFETCH(int, lastKey);
    QFETCH(QByteArray, saved);

    CommandsFixture f;
    QVERIFY(TestFiles::write(path("a.kwl"), kwl(list)));
    f.dlg.confirm(path("a.kwl"));
    f.documents.openList();
    // Set after the open so that the save, not the open, sees this value.
    f.state.lastKey = lastKey;
    f.dlg.confirm(path("b.kwl"));
    f.documents.saveListAs();

    QCOMPARE(TestFiles::read(path("b.kwl")), kwl(saved));
    // The list holds what was saved, shortened in one change or not touched.
    QCOMPARE(f.list.list(), saved);
    // One change from the open; shortening the list adds exactly one more.
    QCOMPARE(f.list.changes, saved == list ? 1 : 2);
    QCOMPARE(f.state.lastKey, lastKey);
    QVERIFY(!f.state.document.isModified());
}

void TestDocumentCommands::wordListDialogsProposeNoTextName_data()
{
    QTest::addColumn<QString>("command");  // "open", "save as", or "new", whose save question is answered Yes
    QTest::addColumn<QString>("listFile"); // the list's file, if it has one
    QTest::addColumn<QString>("left");     // the name the dialog's last use left
    QTest::addColumn<QString>("proposed");

    const auto row = [](const char* name, const char* command, const char* listFile, const char* left,
                        const char* proposed) {
        QTest::newRow(name) << QString::fromUtf8(command) << QString::fromUtf8(listFile) << QString::fromUtf8(left)
                            << QString::fromUtf8(proposed);
    };
    // A .txt name left by an export or import is never proposed for opening a word list.
    row("open after an export", "open", "/x/liste.kwl", "/x/liste.txt", "");
    row("open after an import", "open", "", "/x/woerter.TXT", "");
    row("open after an open", "open", "/x/liste.kwl", "/x/liste.kwl", "/x/liste.kwl");
    row("save at the question after an export", "new", "", "/x/export.txt", "");
    // A name with .KWL in capitals counts as a word-list name and is proposed as left.
    row("save at the question after an open", "new", "", "/x/vorher.KWL", "/x/vorher.KWL");
    // Save as proposes the list's own path with its .txt ending replaced by .kwl, such as
    // /x/liste.txt becoming /x/liste.kwl.
    row("save as, the list's file has a .txt name", "save as", "/x/liste.txt", "", "/x/liste.kwl");
    row("save as, after an export", "save as", "/x/liste.kwl", "/x/liste.txt", "/x/liste.kwl");
}

// The word-list dialogs never propose a text file's name, whatever the dialog's last use left.
void TestDocumentCommands::wordListDialogsProposeNoTextName()
{
    QFETCH(QString, command);
    QFETCH(QString, listFile);
    QFETCH(QString, left);
    QFETCH(QString, proposed);

    CommandsFixture f;
    f.list.setList("Ast");
    f.state.lastKey = 't';
    f.state.document.setPath(listFile);
    f.dlg.fileName = left;
    // Every dialog is cancelled, so the commands stop and the list and path stay as they are.
    f.dlg.cancel();
    if (command == QLatin1String("open")) {
        f.documents.openList();
    } else if (command == QLatin1String("save as")) {
        f.documents.saveListAs();
    } else {
        // newList asks the save question only for a changed list; Yes then brings up the save
        // dialog whose proposal is checked.
        f.state.document.setModified(true);
        f.messages.answerYes();
        f.documents.newList();
    }

    QCOMPARE(f.dlg.shown.size(), 1);
    QCOMPARE(f.dlg.shown[0].filter, FileKinds::wordList().dialogFilter());
    QCOMPARE(f.dlg.shown[0].fileNameBefore, proposed);
    QCOMPARE(f.list.list(), QByteArray("Ast"));
    QCOMPARE(f.state.document.path(), listFile);
}

// The moc output is included because the Q_OBJECT class is declared in this file.
QTEST_GUILESS_MAIN(TestDocumentCommands)
#include "tst_documentcommands.moc"

void TestDocumentCommands::writesTheListGivenAtTheStart_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("file");

    QTest::newRow("save, no file yet") << "save"
                                       << "liste.kwl";
    QTest::newRow("save as") << "save as"
                             << "liste.kwl";
    QTest::newRow("save at the new list's question") << "new"
                                                     << "liste.kwl";
    // The export writes a text file, so the check at 798 expects plain text there, not the codec's
    // encoding.
    QTest::newRow("export") << "export"
                            << "liste.txt";
}

// Whatever changes the list while the command's dialog is open, the file gets the list the command was given.
void TestDocumentCommands::writesTheListGivenAtTheStart()
{
    QFETCH(QString, command);
    QFETCH(QString, file);

    CommandsFixture f;
    f.list.setList("Ast\r\nBaum");
    f.state.lastKey = 'm';
    f.state.document.setModified(true);
    f.dlg.confirm(path(file));
    // Runs while the dialog is shown, changing both the list and the document's file in the middle
    // of the command.
    f.dlg.whenShown = [&] {
        f.list.setList("Hund\r\nKatze");
        f.state.document.setFile(path("Tiere.kwl"), QStringLiteral("Tiere.kwl"));
    };
    if (command == QLatin1String("save")) {
        f.documents.saveList();
    } else if (command == QLatin1String("save as")) {
        f.documents.saveListAs();
    } else if (command == QLatin1String("new")) {
        f.messages.answerYes();
        f.documents.newList();
    } else {
        f.exchange.exportText();
    }

    QCOMPARE(f.messages.errors, QStringList());
    // The .kwl files must hold the original list, encoded; the export must hold the original text
    // with CR LF after the last line, "Ast\r\nBaum\r\n".
    QCOMPARE(TestFiles::read(path(file)),
             file.endsWith(QLatin1String(".kwl")) ? kwl("Ast\r\nBaum") : "Ast\r\nBaum\r\n");
}
