/*
 * Checks that every way of reaching a command (a menu click, the menu's access keys, a button, a
 * shortcut key, a file drop) fires that command's one action and no other, and that the caption
 * and the save questions follow the document state's signals. For each door row a fresh shown
 * fixture gets a QSignalSpy on every named action, the command's dialog or question is answered in
 * advance so the command finishes, the door is used, and the spies, unused dialog answers, help
 * topics and errors are checked. The state test replays named steps, compares the modifiedChanged
 * values and the caption with the state's own, then checks whether New or closing asks to save.
 */
#include "Dropping.h"
#include "MainWindowFixture.h"
#include "TestFiles.h"
#include "Typing.h"
#include "core/Messages.h"
#include "files/KwlCodec.h"
#include "help/HelpLauncher.h"

#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <vector>

namespace {

// Every command of the window by its action's name.
const char* const kCommands[] = {"mnuNeu",         "mnuOeffnen",   "mnuSpeichern",    "mnuSpeichernUnter",
                                 "mnuImport",      "mnuExport",    "mnuDruck",        "mnuBeenden",
                                 "mnuHilfethemen", "mnuProginfos", "keyUebungsablauf"};

// A door of a command, as a teacher uses it.
struct Door
{
    // Menu clicks the entry with the mouse, MenuKeys uses Alt+D and then the entry's key, Button
    // clicks a widget by name, Key presses key and modifiers on the list box, Drop drops a file
    // from the test directory onto the box's viewport.
    enum Kind { Menu, MenuKeys, Button, Key, Drop };
    Kind kind;
    QString name; // the button's, or the dropped file's
    int key = 0;  // the key, or the entry's access key after Alt+D
    // Read only by Key doors; the other kinds leave it empty.
    Qt::KeyboardModifiers modifiers = {};
};

// Looks the action up by object name among the window's children; null when no action has that
// name, which the door test reports with the name.
QAction* commandAction(const MainWindowFixture& f, const QString& name)
{
    return f.window.findChild<QAction*>(name);
}

// The first QMenu the action was added to; other associated objects, such as buttons, fail the
// cast and are skipped. Null when the action is in no menu, which makes clickMenuEntry fail.
QMenu* menuOf(QAction* action)
{
    for (QObject* object : action->associatedObjects()) {
        if (auto* menu = qobject_cast<QMenu*>(object))
            return menu;
    }
    return nullptr;
}

// Opens the action's menu from the menu bar and clicks the entry, with the mouse.
bool clickMenuEntry(MainWindowFixture& f, QAction* action)
{
    QMenu* menu = menuOf(action);
    if (!menu)
        return false;
    QMenuBar* bar = f.window.menuBar();
    // The menu's own entry in the bar is clicked at its centre, which opens the popup.
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(menu->menuAction()).center());
    // The entry is clicked only once the menu is the active popup, so the second click cannot land
    // before the menu is shown; a timeout returns false.
    if (!QTest::qWaitFor([menu] { return QApplication::activePopupWidget() == menu; }))
        return false;
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
    return true;
}

// Opens the "Datei" menu with its access key and picks the entry with its own.
bool pickMenuEntryByKeys(MainWindowFixture& f, int key)
{
    // Sent to the list box, so the menu bar's access key is reached from the focused widget.
    QTest::keyClick(f.box(), Qt::Key_D, Qt::AltModifier);
    QWidget* popup = nullptr;
    // The lambda stores whichever popup became active, so the entry key goes to that popup.
    if (!QTest::qWaitFor([&popup] { return (popup = QApplication::activePopupWidget()) != nullptr; }))
        return false;
    // The entry's access key goes to the open popup, which triggers the matching entry.
    QTest::keyClick(popup, Qt::Key(key));
    return true;
}

} // namespace

// Registers Door with the meta-type system so it can be a QTest data column and be fetched with
// QFETCH.
Q_DECLARE_METATYPE(Door)

// Every door of a command triggers the command's one action; the document state's signals drive the caption and
// the questions.
class TestCommandDoors : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void doorTriggersTheAction_data();
    void doorTriggersTheAction();
    void stateDrivesCaptionAndQuestions_data();
    void stateDrivesCaptionAndQuestions();

private:
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

void TestCommandDoors::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Tiere.kwl serves the open and drop rows, Obst.txt the import rows; both are written once for
    // all tests.
    QVERIFY(TestFiles::write(path("Tiere.kwl"), KwlCodec::encode("Hund\r\nKatze")));
    QVERIFY(TestFiles::write(path("Obst.txt"), "Apfel\nBirne\n"));
}

void TestCommandDoors::doorTriggersTheAction_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<Door>("door");

    // Names each row from the command and the door, such as "mnuNeu, button".
    const auto row = [](const char* command, const char* doorName, const Door& door) {
        QTest::addRow("%s, %s", command, doorName) << QString::fromLatin1(command) << door;
    };
    const struct
    {
        const char* command;
        const char* button;
        // Import and export have 0, so they get a menu and a button row but no menu-keys row.
        int accessKey; // in the "Datei" menu; 0 for none
    } fileCommands[] = {
        {"mnuNeu", "cmdNeu", Qt::Key_N},
        {"mnuOeffnen", "cmdOeffnen", Qt::Key_F},
        {"mnuSpeichern", "cmdSpeichern", Qt::Key_S},
        {"mnuSpeichernUnter", "cmdSpUnter", Qt::Key_U},
        {"mnuImport", "cmdImport", 0},
        {"mnuExport", "cmdExport", 0},
        {"mnuDruck", "cmdDrucken", Qt::Key_D},
        {"mnuBeenden", "cmdBeenden", Qt::Key_B},
    };
    // Each file command gets a menu row and a button row, and a menu-keys row when it has an
    // access key.
    for (const auto& c : fileCommands) {
        row(c.command, "menu", {Door::Menu, {}});
        row(c.command, "button", {Door::Button, QString::fromLatin1(c.button)});
        if (c.accessKey)
            row(c.command, "menu keys", {Door::MenuKeys, {}, c.accessKey});
    }
    // A dropped .kwl must reach the open command and a dropped .txt the import command.
    row("mnuOeffnen", "drop", {Door::Drop, QStringLiteral("Tiere.kwl")});
    row("mnuImport", "drop", {Door::Drop, QStringLiteral("Obst.txt")});
    row("mnuHilfethemen", "menu", {Door::Menu, {}});
    row("mnuHilfethemen", "F1", {Door::Key, {}, Qt::Key_F1});
    row("mnuProginfos", "menu", {Door::Menu, {}});
    row("keyUebungsablauf", "Shift+F1", {Door::Key, {}, Qt::Key_F1, Qt::ShiftModifier});
    row("keyUebungsablauf", "Ctrl+Alt+F1", {Door::Key, {}, Qt::Key_F1, Qt::ControlModifier | Qt::AltModifier});
}

void TestCommandDoors::doorTriggersTheAction()
{
    QFETCH(QString, command);
    QFETCH(Door, door);

    MainWindowFixture f;
    QVERIFY(f.showActive());
    f.box()->setList("Ast");
    f.state.lastKey = 't';

    // A spy sits on every command, not just the target, so the test can prove that no other action
    // fired. Each spy is held by pointer because QSignalSpy is a QObject and cannot be copied into
    // the vector; spies keep the order of kCommands for the later check.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    QSignalSpy* target = nullptr;
    for (const char* name : kCommands) {
        QAction* action = commandAction(f, QString::fromLatin1(name));
        QVERIFY2(action, name);
        spies.push_back(std::make_unique<QSignalSpy>(action, &QAction::triggered));
        if (command == QLatin1String(name))
            target = spies.back().get();
    }
    QVERIFY(target);

    // What the command asks, answered so that it ends; an unused answer fails the test when the fixture goes.
    const bool dropped = door.kind == Door::Drop;
    QString topic;
    // Without unsaved changes saving would not run as this test expects.
    if (command == QLatin1String("mnuSpeichern"))
        f.state.document.setModified(true); // saving needs unsaved changes
    // Exit gets No so the program does not end, help commands expect a topic, and every other
    // command but New and a drop gets a cancelled file dialog.
    if (command == QLatin1String("mnuBeenden"))
        f.messages.answerNo();
    else if (command == QLatin1String("mnuHilfethemen"))
        topic = HelpLauncher::kWelcomeTopic;
    else if (command == QLatin1String("mnuProginfos"))
        topic = HelpLauncher::kProgramFlowTopic;
    else if (command == QLatin1String("keyUebungsablauf"))
        topic = HelpLauncher::kExerciseFlowTopic;
    else if (command != QLatin1String("mnuNeu") && !dropped)
        f.dlg.cancel();

    switch (door.kind) {
    case Door::Menu:
        QVERIFY(clickMenuEntry(f, commandAction(f, command)));
        break;
    case Door::MenuKeys:
        QVERIFY(pickMenuEntryByKeys(f, door.key));
        break;
    case Door::Button:
        f.click(door.name.toLatin1().constData());
        break;
    case Door::Key:
        // The shortcut is pressed on the list box, the focused widget, as a user would.
        QTest::keyClick(f.box(), Qt::Key(door.key), door.modifiers);
        break;
    case Door::Drop:
        // taken() shows that the viewport accepted the drop.
        QVERIFY(dropFile(f.box()->viewport(), path(door.name)).taken());
        break;
    }

    // Retries until the trigger arrives, since a mouse or key door may need further event
    // processing before the action fires.
    QTRY_COMPARE(target->size(), 1);
    for (std::size_t i = 0; i < spies.size(); ++i) {
        if (spies[i].get() != target)
            QVERIFY2(spies[i]->isEmpty(), kCommands[i]);
    }
    // Every scripted dialog answer must have been used up; a leftover shows that the command did
    // not open its dialog.
    QCOMPARE(f.dlg.pendingAnswers(), 0);
    QCOMPARE(f.help.topics, topic.isEmpty() ? QStringList() : QStringList{topic});
    if (command == QLatin1String("mnuNeu"))
        QCOMPARE(f.window.windowTitle(), DocumentState::kNewListCaption);
    if (dropped)
        QVERIFY(f.box()->list() != QByteArray("Ast"));
    QVERIFY(f.messages.errors.isEmpty());
    // No menu may be left open after the command.
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
}

void TestCommandDoors::stateDrivesCaptionAndQuestions_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QList<bool>>("modifiedSignals"); // the values modifiedChanged carried
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("asksOnNew");   // to save, when the list is begun anew
    QTest::addColumn<bool>("asksOnClose"); // to save, when the window closes: only a list with something in it

    const QString file = DocumentState::kFileCaptionPrefix;
    const QString start = DocumentState::kStartCaption;
    QTest::newRow("nothing") << QStringList{} << QList<bool>{} << start << false << false;
    QTest::newRow("typed") << QStringList{"type"} << QList<bool>{true} << start << true << true;
    QTest::newRow("opened") << QStringList{"open"} << QList<bool>{} << file + "Tiere.kwl" << false << false;
    QTest::newRow("typed, opened") << QStringList{"type", "open, not saved"} << QList<bool>{true, false}
                                   << file + "Tiere.kwl" << false << false;
    QTest::newRow("opened, typed") << QStringList{"open", "type"} << QList<bool>{true} << file + "Tiere.kwl" << true
                                   << true;
    QTest::newRow("typed, saved as") << QStringList{"type", "save as"} << QList<bool>{true, false} << file + "Neu.kwl"
                                     << false << false;
    QTest::newRow("typed, saved as cancelled")
        << QStringList{"type", "save as cancelled"} << QList<bool>{true} << start << true << true;
    QTest::newRow("imported") << QStringList{"import"} << QList<bool>{true} << start << true << true;
    QTest::newRow("opened, imported") << QStringList{"open", "import"} << QList<bool>{true} << file + "Tiere.kwl"
                                      << true << true;
    QTest::newRow("typed, new list, not saved") << QStringList{"type", "new, not saved"} << QList<bool>{true}
                                                << DocumentState::kNewListCaption << true << false;
    // The state changed by itself, as no command would: the window still follows its signals.
    QTest::newRow("marked modified") << QStringList{"mark modified"} << QList<bool>{true} << start << true << true;
    QTest::newRow("named a file") << QStringList{"name file"} << QList<bool>{} << file + "Anders.kwl" << false << false;
    QTest::newRow("typed, marked saved") << QStringList{"type", "mark saved"} << QList<bool>{true, false} << start
                                         << false << false;
}

void TestCommandDoors::stateDrivesCaptionAndQuestions()
{
    QFETCH(QStringList, steps);
    QFETCH(QList<bool>, modifiedSignals);
    QFETCH(QString, caption);
    QFETCH(bool, asksOnNew);
    QFETCH(bool, asksOnClose);

    // Each row runs twice on fresh fixtures, because the New check and the close check each alter
    // the state they test.
    for (const bool viaClose : {false, true}) {
        MainWindowFixture f;
        QVERIFY(f.showActive());
        // Spying starts before the steps, so every modifiedChanged of the steps is caught;
        // "opened" expects none, the open leaving modified false.
        QSignalSpy modified(&f.state.document, &DocumentState::modifiedChanged);

        for (const QString& step : steps) {
            if (step == QLatin1String("type")) {
                typeKeys(f.box(), QStringLiteral("Ast"));
            } else if (step.startsWith(QLatin1String("open"))) {
                if (step.endsWith(QLatin1String("not saved")))
                    f.messages.answerNo();
                f.dlg.confirm(path("Tiere.kwl"));
                f.trigger("mnuOeffnen");
            } else if (step == QLatin1String("save as")) {
                f.dlg.confirm(path("Neu.kwl"));
                f.trigger("mnuSpeichernUnter");
            } else if (step == QLatin1String("save as cancelled")) {
                f.dlg.cancel();
                f.trigger("mnuSpeichernUnter");
            } else if (step == QLatin1String("import")) {
                f.dlg.confirm(path("Obst.txt"));
                f.trigger("mnuImport");
            } else if (step == QLatin1String("new, not saved")) {
                f.messages.answerNo();
                f.trigger("mnuNeu");
            } else if (step == QLatin1String("mark modified")) {
                f.box()->setList("Ast");
                f.state.document.setModified(true);
            } else if (step == QLatin1String("mark saved")) {
                f.state.document.setModified(false);
            } else if (step == QLatin1String("name file")) {
                // Names a file without touching the list, so only the caption should change.
                f.state.document.setFile(path("Anders.kwl"), QStringLiteral("Anders.kwl"));
            } else {
                QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
            }
        }

        QList<bool> carried;
        // The first argument of each emission is the value the signal carried.
        for (const QList<QVariant>& signal : std::as_const(modified))
            carried << signal.at(0).toBool();
        QCOMPARE(carried, modifiedSignals);
        QCOMPARE(f.window.windowTitle(), caption);
        // The window's title must equal the caption the state itself reports, not only the
        // expected text.
        QCOMPARE(f.window.windowTitle(), f.state.document.caption());

        // The question comes or not as the state says; dismissed, it stops the command.
        f.messages.questions.clear();
        if (viaClose) {
            // Exit is confirmed; the save question, if it comes, is dismissed with Escape, so
            // close() returns false and the program does not end. For "typed": asksOnClose is
            // true, close() gives false, programEnds stays 0.
            f.messages.answerYes(); // to the exit question
            if (asksOnClose)
                f.messages.answer(FakeMessageBoxes::Reply::Escape);
            QCOMPARE(f.window.close(), !asksOnClose);
            QCOMPARE(f.messages.questions.contains(Messages::kAskSave), asksOnClose);
            QCOMPARE(f.programEnds, asksOnClose ? 0 : 1);
        } else {
            // For "typed, new list, not saved" New asks again, since the list was begun anew with
            // unsaved changes, while closing does not.
            if (asksOnNew)
                f.messages.answer(FakeMessageBoxes::Reply::Escape);
            f.trigger("mnuNeu");
            QCOMPARE(f.messages.questions, asksOnNew ? QStringList{Messages::kAskSave} : QStringList());
        }
    }
}

QTEST_MAIN(TestCommandDoors)
#include "tst_commanddoors.moc"
