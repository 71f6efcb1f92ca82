#include "app/MainWindow.h"

#include "app/FormSurface.h"
#include "app/FrameControl.h"
#include "app/GraphicalButton.h"
#include "app/LineControl.h"
#include "app/ProgramIcon.h"
#include "app/WindowFrame.h"
#include "core/DialogComponent.h"
#include "core/EditorState.h"
#include "core/ListSnapshot.h"
#include "core/MessageBoxes.h"
#include "editor/InputRules.h"
#include "editor/RecordCheckView.h"
#include "editor/RecordCount.h"
#include "editor/SpellCheckView.h"
#include "files/DocumentCommands.h"
#include "files/TextExchange.h"
#include "help/HelpLauncher.h"
#include "print/PrintCommand.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSessionManager>
#include <QShowEvent>
#include <QTimer>
#include <utility>

namespace {

// The window is laid out in twips; 15 twips make one pixel at 96 dots per inch.
constexpr int px(int twips)
{
    return twips / 15;
}

QPoint pixels(const QPoint& twips)
{
    return QPoint(px(twips.x()), px(twips.y()));
}

QRect pixels(const QRect& twips)
{
    return QRect(px(twips.x()), px(twips.y()), px(twips.width()), px(twips.height()));
}

const QColor kBackColor(255, 255, 192);
const QColor kButtonColor(247, 185, 66);
const QColor kNotesColor(251, 254, 137);
const QColor kGrey(128, 128, 128);

QFont arial(double points, bool bold)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

QLabel* makeLabel(QWidget* parent, const QRect& geometry, const QString& text, Qt::Alignment alignment)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(geometry);
    label->setWordWrap(true);
    label->setAlignment(alignment | Qt::AlignTop);
    return label;
}

void setTextColor(QWidget* w, const QColor& color)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, color);
    w->setPalette(pal);
}

} // namespace

// One control of the window: its place in twips, in the client area or, for a note, in the notes frame. A line runs
// from the top-left corner of its rectangle to the bottom-right one, each as given, so it may run to the left or up.
struct MainWindow::Control
{
    // What a control is decides its look: a grey heading, a plain label, the count label, the word-list box, the
    // notes frame, a note inside it, a command button, a line of the dimension line.
    enum Kind { Heading, Label, Count, Box, Frame, Note, Button, Line };

    Kind kind;
    const char* name;
    QRect twips;
    const char* caption = "";
    Qt::Alignment alignment = Qt::AlignLeft;
    QAction* MainWindow::*action = nullptr; // what a button triggers
};

// The controls in the order they are made, which is also the order they are drawn in: a line drawn later lies over
// the box's edge.
const MainWindow::Control MainWindow::kControls[] = {
    {Control::Heading, "Label10", QRect(240, 75, 4215, 375), "VELMO-Lautrino"},
    {Control::Heading, "Label11", QRect(6840, 80, 3375, 495), "Richtig schreiben üben", Qt::AlignRight},
    {Control::Heading, "Label12", QRect(240, 960, 3375, 375), "Für alle Klassen"},
    {Control::Label, "Label1", QRect(1560, 1560, 3375, 255), "maximale Länge pro Datensatz = 20 Zeichen"},
    // The count runs on to the right up to the notes frame, where nothing else stands, so that any count up
    // to 99,999 and beyond fits on one line in the wider substitute font.
    {Control::Count, "lblAnzahl", QRect(5880, 1680, 2640, 375), "0 Datensätze"},
    {Control::Box, "txtVorgaben", QRect(960, 1800, 4335, 6615)},
    {Control::Frame, "fraHinweise", QRect(8640, 1680, 2775, 6735), "wichtige Hinweise"},
    {Control::Note, "Label2", QRect(120, 240, 2535, 615),
     "Jede Zeile ist ein Datensatz. Mit [Enter] wird ein neuer Datensatz in Form einer neuen Zeile erzeugt. "},
    {Control::Note, "Label3", QRect(120, 1080, 2295, 495), "Ein Datensatz hat maximal 20 Zeichen."},
    {Control::Note, "Label4", QRect(120, 1680, 2535, 735),
     "Die Reihenfolge ist unerheblich, da die Datensätze nach dem Zufallsprinzip abgefragt werden."},
    {Control::Note, "Label5", QRect(120, 2520, 2535, 735),
     "Besonderes Augenmerk gilt den Leerstellen, da diese wie Buchstaben abgefragt werden."},
    {Control::Note, "Label6", QRect(120, 3360, 2295, 615),
     "Eine Leerstelle am Ende eines Datensatzes würde also ebenso abgefragt."},
    {Control::Note, "Label7", QRect(120, 4200, 2535, 1095),
     "Das Programm überprüft zwar auch die Leerstellen und lässt eine Doppeleingabe nicht zu. Durch importierte "
     "Textdateien können sich jedoch Fehler einschleichen."},
    {Control::Note, "Label8", QRect(120, 5400, 2535, 615), "Leerzeilen am Ende müssen ebenfalls vermieden werden."},
    {Control::Note, "Label9", QRect(120, 6000, 2535, 735),
     "Die kwl-Dateien können nur mit dem Lehrer- oder Schülermodul des Lautrinos geöffnet werden."},
    {Control::Button, "cmdNeu", QRect(5880, 2160, 1935, 615), "neue Datei", Qt::AlignLeft, &MainWindow::m_newAction},
    {Control::Button, "cmdOeffnen", QRect(5880, 2880, 1935, 615), "Datei öffnen...", Qt::AlignLeft,
     &MainWindow::m_openAction},
    {Control::Button, "cmdSpeichern", QRect(5880, 3720, 1935, 615), "Datei speichern", Qt::AlignLeft,
     &MainWindow::m_saveAction},
    {Control::Button, "cmdSpUnter", QRect(5880, 4440, 1935, 615), "Datei speichern unter...", Qt::AlignLeft,
     &MainWindow::m_saveAsAction},
    {Control::Button, "cmdImport", QRect(5880, 5280, 1935, 615), "Import aus txt-Datei", Qt::AlignLeft,
     &MainWindow::m_importAction},
    {Control::Button, "cmdExport", QRect(5880, 6000, 1935, 615), "Export als txt-Datei", Qt::AlignLeft,
     &MainWindow::m_exportAction},
    {Control::Button, "cmdDrucken", QRect(5880, 6840, 1935, 615), "Datei drucken", Qt::AlignLeft,
     &MainWindow::m_printAction},
    {Control::Button, "cmdBeenden", QRect(5880, 7800, 1935, 615), "Programm beenden", Qt::AlignLeft,
     &MainWindow::m_quitAction},
    // The dimension line above the box: two arrows with the length note between them.
    {Control::Line, "Line1", QRect(QPoint(960, 1680), QPoint(1200, 1680))},
    {Control::Line, "Line2", QRect(QPoint(1080, 1560), QPoint(960, 1680))},
    {Control::Line, "Line3", QRect(QPoint(1080, 1800), QPoint(960, 1680))},
    {Control::Line, "Line6", QRect(QPoint(5040, 1680), QPoint(5280, 1680))},
    {Control::Line, "Line4", QRect(QPoint(5160, 1560), QPoint(5280, 1680))},
    {Control::Line, "Line5", QRect(QPoint(5160, 1800), QPoint(5280, 1680))},
};

// A menu entry: a command's action, or a separator with its name.
struct MainWindow::MenuEntry
{
    QAction* MainWindow::*action;
    const char* separatorName = nullptr;
};

// A command: its action, named as its menu entry always was, with the menu's caption ("&" before the access key);
// the condition tested when it is triggered through its button, and through its menu entry or key; where the focus
// goes after the button; what it does, and what it does with a dropped file. A menu entry or key never moves the
// focus: after it the focus is where the platform puts it back, normally in the control that had it. After a
// dropped file the focus goes to the box.
struct MainWindow::Command
{
    QAction* MainWindow::*action;
    const char* name;
    const char* caption;
    When buttonWhen;
    When menuWhen;
    Focus afterButton;
    std::function<void()> run;
    std::function<void(const QString&)> runDropped = {};
    // The exit closes the window, whose close handling runs the questions as a command: the one place the end is
    // decided, whether the teacher quits or the window manager closes the window.
    bool closesWindow = false;
};

MainWindow::MainWindow(EditorState& state, DialogComponent& dialogs, MessageBoxes& messages, Progress& progress,
                       Printer& printer, HelpViewer& helpViewer, QWidget* parent)
    : QMainWindow(parent), m_state(state), m_dialogs(dialogs), m_messages(messages), m_progress(progress),
      m_help(std::make_unique<HelpLauncher>(helpViewer))
{
    setObjectName(QStringLiteral("frmEingaben"));
    setWindowTitle(m_state.document.caption());
    connect(&m_state.document, &DocumentState::captionChanged, this, &QWidget::setWindowTitle);
    setWindowIcon(programIcon());

    buildActions();
    buildControls();
    // Marks faulty records; owned by the box.
    auto* recordCheck = new RecordCheckView(m_wordListBox, &RecordCheckView::lineHash);
    // Marks unknown words once it has a dictionary; owned by the box.
    m_spellCheck = new SpellCheckView(m_wordListBox, recordCheck);
    buildMenus();
    // The list is empty when the window opens: nothing to export.
    setExportEnabled(false);

    // The end is decided in this window's close handling (or at a logout); the other windows, the help window among
    // them, close with it, and this one, once ending, closes without asking again.
    setEndProgram([] {
        QApplication::closeAllWindows();
        QCoreApplication::quit();
    });
    auto endProgram = [this] { this->endProgram(); };
    m_documents = std::make_unique<DocumentCommands>(m_state, *m_wordListBox, m_dialogs, messages, endProgram);
    m_exchange = std::make_unique<TextExchange>(m_state, *m_wordListBox, m_dialogs, messages, m_progress);
    m_printing = std::make_unique<PrintCommand>(m_dialogs, printer, messages, m_progress);

    wireBox();
    // Sees every event first, so that nothing meant for this window starts a command while one runs.
    qApp->installEventFilter(this);
    // Logging out asks like closing the window does.
    connect(qApp, &QGuiApplication::commitDataRequest, this, &MainWindow::commitData);

    initialise();

    resize(800, 600 + menuBar()->sizeHint().height());
    m_wordListBox->setFocus();
}

MainWindow::~MainWindow() = default;

void MainWindow::buildControls()
{
    QPixmap background(QStringLiteral(":/velmo/background.jpg"));
    m_surface = new FormSurface(kBackColor, background, this);
    m_surface->setObjectName(QStringLiteral("frmEingabenClient"));
    setCentralWidget(m_surface);
    // Controls without a font of their own use this small sans-serif font, sized like the classic 8-point
    // dialog font, so the notes fit their frames. It is set below the menu bar, which keeps the desktop's
    // menu font.
    m_surface->setFont(arial(7.5, false));
    // The window fixes its backgrounds, so it fixes the text on them too: a dark or high-contrast desktop palette
    // would otherwise put its light text on the light back colour. The labels' grey stays as they set it.
    QPalette surfacePalette = m_surface->palette();
    surfacePalette.setColor(QPalette::Window, kBackColor);
    surfacePalette.setColor(QPalette::WindowText, Qt::black);
    m_surface->setPalette(surfacePalette);

    QHash<QAction*, QWidget*> buttonOf;
    for (const Control& control : kControls) {
        QWidget* made = makeControl(control);
        made->setObjectName(QString::fromLatin1(control.name));
        if (control.action)
            buttonOf.insert(this->*control.action, made);
    }

    // The Tab key's order, which is not the buttons' order on the screen.
    QWidget* const tabOrder[] = {m_wordListBox,
                                 buttonOf.value(m_newAction),
                                 buttonOf.value(m_saveAction),
                                 buttonOf.value(m_saveAsAction),
                                 buttonOf.value(m_openAction),
                                 buttonOf.value(m_printAction),
                                 buttonOf.value(m_quitAction),
                                 buttonOf.value(m_importAction),
                                 buttonOf.value(m_exportAction)};
    for (std::size_t i = 1; i < std::size(tabOrder); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
}

QWidget* MainWindow::makeControl(const Control& control)
{
    const QString caption = QString::fromUtf8(control.caption);
    const QRect geometry = pixels(control.twips);
    switch (control.kind) {
    case Control::Heading: {
        QLabel* heading = makeLabel(m_surface, geometry, caption, control.alignment);
        heading->setFont(arial(14.25, true));
        setTextColor(heading, kGrey);
        return heading;
    }
    case Control::Label:
        return makeLabel(m_surface, geometry, caption, control.alignment);
    case Control::Count:
        m_countLabel = makeLabel(m_surface, geometry, caption, control.alignment);
        m_countLabel->setWordWrap(false);
        // MS Sans Serif is a Windows bitmap font; Arial's metrics come closest.
        m_countLabel->setFont(arial(12, true));
        return m_countLabel;
    case Control::Box: {
        m_wordListBox = new WordListBox(m_surface);
        m_wordListBox->setAccessibleName(QStringLiteral("Wortliste"));
        m_wordListBox->setGeometry(geometry);
        QFont boxFont(QStringLiteral("Courier New"));
        boxFont.setPointSize(18);
        m_wordListBox->setFont(boxFont);
        // Black on white whatever the desktop's colours, so the light marks of the record checks and the red wave
        // of the spelling check stay readable under the text; selection colours stay the desktop's.
        QPalette boxPalette = m_wordListBox->palette();
        boxPalette.setColor(QPalette::Base, Qt::white);
        boxPalette.setColor(QPalette::Text, Qt::black);
        m_wordListBox->setPalette(boxPalette);
        return m_wordListBox;
    }
    case Control::Frame:
        m_notesFrame = new FrameControl(caption, m_surface);
        m_notesFrame->setAccessibleName(caption);
        m_notesFrame->setGeometry(geometry);
        m_notesFrame->setAutoFillBackground(true);
        return m_notesFrame;
    case Control::Note:
        return makeLabel(m_notesFrame, geometry, caption, control.alignment);
    case Control::Button: {
        auto* button = new GraphicalButton(caption, m_surface);
        button->setAccessibleName(caption);
        button->setGeometry(geometry);
        // Enter clicks a focused button, as on the platform this program comes from.
        button->setAutoDefault(true);
        // The button stands for its command's action: a click triggers it, and it is enabled while the action is.
        QAction* action = this->*control.action;
        button->setEnabled(action->isEnabled());
        connect(action, &QAction::enabledChanged, button, &QWidget::setEnabled);
        connect(button, &QPushButton::clicked, this, [this, action] { triggerFrom(action, Door::Button); });
        m_buttons.append(button);
        return button;
    }
    case Control::Line: {
        auto* line = new LineControl(pixels(control.twips.topLeft()), pixels(control.twips.bottomRight()), m_surface);
        line->setAccessibleName(QStringLiteral("Maßlinie"));
        return line;
    }
    }
    Q_UNREACHABLE();
}

void MainWindow::buildActions()
{
    const Command commands[] = {
        // action, name, menu caption, condition of the button, of the menu entry or key, focus after the button,
        // what it does, what it does with a dropped file
        {&MainWindow::m_newAction, "mnuNeu", "&Neu", Always, Always, ToBox, [this] { m_documents->newList(); }},
        {&MainWindow::m_openAction, "mnuOeffnen", "Ö&ffnen", Always, Always, ToBox, [this] { m_documents->openList(); },
         [this](const QString& path) { m_documents->openFile(path); }},
        {&MainWindow::m_saveAction, "mnuSpeichern", "&Speichern", ListChanged, ListChanged, ToBoxWithCaret,
         [this] { m_documents->saveList(); }},
        {&MainWindow::m_saveAsAction, "mnuSpeichernUnter", "Speichern &unter...", Always, Always, ToBoxWithCaret,
         [this] { m_documents->saveListAs(); }},
        // The marker comes before the dialog, so a cancelled import leaves it set too.
        {&MainWindow::m_importAction, "mnuImport", "txt-Import", Always, Always, Stays,
         [this] {
             m_state.lastKey = kImportMarker;
             m_exchange->importText();
         },
         [this](const QString& path) {
             m_state.lastKey = kImportMarker;
             m_exchange->importFile(path);
         }},
        {&MainWindow::m_exportAction, "mnuExport", "txt-Export", Always, Always, Stays,
         [this] { m_exchange->exportText(); }},
        // The button prints only a list with something in it; the menu entry prints an empty one too.
        {&MainWindow::m_printAction, "mnuDruck", "&Drucken...", ListNotEmpty, Always, ToBoxWithCaret,
         [this] { m_printing->printList(ListSnapshot::of(m_state, *m_wordListBox)); }},
        // A declined exit leaves the focus on the button.
        {&MainWindow::m_quitAction, "mnuBeenden", "&Beenden", Always, Always, Stays, [this] { close(); }, {}, true},
        {&MainWindow::m_helpAction, "mnuHilfethemen", "Hilfethemen", Always, Always, Stays,
         [this] { m_help->openTopic(HelpLauncher::kWelcomeTopic); }},
        {&MainWindow::m_programHelpAction, "mnuProginfos", "Programminformationen", Always, Always, Stays,
         [this] { m_help->openTopic(HelpLauncher::kProgramFlowTopic); }},
        {&MainWindow::m_exerciseHelpAction, "keyUebungsablauf", "", Always, Always, Stays,
         [this] { m_help->openTopic(HelpLauncher::kExerciseFlowTopic); }},
    };
    for (const Command& command : commands) {
        auto* action = new QAction(QString::fromUtf8(command.caption), this);
        action->setObjectName(QString::fromLatin1(command.name));
        connect(action, &QAction::triggered, this, [this, command] { run(command); });
        this->*command.action = action;
    }
    m_helpAction->setShortcut(QKeySequence(Qt::Key_F1));

    // F1 with Shift, Ctrl or Alt, in any combination, is the window's own key. As shortcuts of this window they are
    // matched before the focused control sees the key, so the box never acts on it, and not while a question, a
    // dialog or another window is active.
    QList<QKeySequence> keys;
    for (int held = 1; held < 8; ++held) {
        Qt::KeyboardModifiers modifiers;
        modifiers.setFlag(Qt::ShiftModifier, held & 1);
        modifiers.setFlag(Qt::ControlModifier, held & 2);
        modifiers.setFlag(Qt::AltModifier, held & 4);
        keys << QKeySequence(QKeyCombination(modifiers, Qt::Key_F1));
    }
    m_exerciseHelpAction->setShortcuts(keys);
    m_exerciseHelpAction->setShortcutContext(Qt::WindowShortcut);
    addAction(m_exerciseHelpAction);
}

void MainWindow::buildMenus()
{
    buildMenu("mnuDatei", "&Datei",
              {{&MainWindow::m_newAction},
               {&MainWindow::m_openAction},
               {nullptr, "mnuL1"},
               {&MainWindow::m_saveAction},
               {&MainWindow::m_saveAsAction},
               {nullptr, "mnuL2"},
               {&MainWindow::m_importAction},
               {&MainWindow::m_exportAction},
               {nullptr, "mnuL3"},
               {&MainWindow::m_printAction},
               {nullptr, "mnuL4"},
               {&MainWindow::m_quitAction}});
    buildMenu("mnuHilfe", "&Hilfe", {{&MainWindow::m_helpAction}, {&MainWindow::m_programHelpAction}});
}

void MainWindow::buildMenu(const char* name, const char* caption, std::initializer_list<MenuEntry> entries)
{
    QMenu* menu = menuBar()->addMenu(QString::fromUtf8(caption));
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(QString::fromLatin1(name) + QStringLiteral("Action"));
    for (const MenuEntry& entry : entries) {
        if (entry.action)
            menu->addAction(this->*entry.action);
        else
            menu->addSeparator()->setObjectName(QString::fromLatin1(entry.separatorName));
    }
}

void MainWindow::wireBox()
{
    m_wordListBox->setKeyPressHandler([this](InputRules::TypedKey& key) { wordListKeyPress(key); });
    connect(m_wordListBox, &WordListBox::listChanged, this, [this](const WordListBox::Change& change) {
        // Whatever the teacher changes in the box is an unsaved change, even where no rule applies.
        if (change.origin == WordListBox::Origin::Edited)
            m_state.document.setModified(true);
        wordListChanged(change);
    });
    connect(m_wordListBox, &WordListBox::clicked, this, &MainWindow::wordListClicked);
    // Both after the drop or paste has returned: a modal box inside a drop would keep the dragging program
    // waiting for its answer.
    connect(m_wordListBox, &WordListBox::insertRefused, this, [this](const QString& message) {
        QTimer::singleShot(0, this, [this, message] { m_messages.error(message); });
    });
    connect(m_wordListBox, &WordListBox::fileDropped, this, [this](const DroppedFile::Drop& drop) {
        QTimer::singleShot(0, this, [this, drop] { runDroppedFile(drop); });
    });
}

void MainWindow::triggerFrom(QAction* action, Door door, const QString& droppedPath)
{
    m_door = door;
    m_droppedPath = droppedPath;
    action->trigger();
    // A disabled action did not run and left them set.
    m_door = Door::MenuOrKey;
    m_droppedPath.clear();
}

// A condition that fails skips the action only: the focus still goes where the command sends it.
void MainWindow::run(const Command& command)
{
    const Door door = std::exchange(m_door, Door::MenuOrKey);
    const QString droppedPath = std::exchange(m_droppedPath, QString());
    // One guard for every door: no command inside another. Input events are held back while one runs (see
    // eventFilter), but an accessibility tool's press of a button or a menu entry arrives as no input event.
    if (commandRunning())
        return;
    if (holds(door == Door::Button ? command.buttonWhen : command.menuWhen)) {
        if (command.closesWindow)
            command.run();
        else if (door == Door::Drop)
            asCommand([&command, &droppedPath] { command.runDropped(droppedPath); });
        else
            asCommand(command.run);
    }
    const Focus after = door == Door::Button ? command.afterButton : door == Door::Drop ? ToBox : Stays;
    switch (after) {
    case Stays:
        break;
    case ToBox:
        m_wordListBox->setFocus();
        break;
    case ToBoxWithCaret:
        m_wordListBox->setFocus();
        m_wordListBox->setCaretPosition(m_state.rememberedCaret);
        break;
    }
}

void MainWindow::asCommand(const std::function<void()>& action)
{
    struct Running
    {
        MainWindow* window;
        explicit Running(MainWindow* w) : window(w) { ++window->m_commandsRunning; }
        ~Running()
        {
            if (--window->m_commandsRunning > 0 || window->m_heldDrops.isEmpty())
                return;
            // After the command has returned, from the event loop, as an accepted drop always runs.
            for (const DroppedFile::Drop& drop : std::exchange(window->m_heldDrops, {}))
                QTimer::singleShot(0, window, [w = window, drop] { w->runDroppedFile(drop); });
        }
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;
    } running(this);
    action();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (m_commandsRunning == 0 || !watched->isWidgetType() || static_cast<QWidget*>(watched)->window() != this)
        return false;
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Taken, so that no shortcut of this window (F1, a menu's access key) is tried; the key itself goes nowhere.
        event->accept();
        return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
        return true;
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        // Refused, so the drag's cursor shows that nothing can be dropped here now.
        static_cast<QDropEvent*>(event)->setDropAction(Qt::IgnoreAction);
        event->ignore();
        return true;
    default:
        return false;
    }
}

bool MainWindow::holds(When when) const
{
    switch (when) {
    case Always:
        return true;
    case ListChanged:
        return m_state.document.isModified();
    case ListNotEmpty:
        // The whole text: spaces or a lone line break count as something to print.
        return !m_wordListBox->isListEmpty();
    }
    Q_UNREACHABLE();
}

void MainWindow::setExportEnabled(bool enabled)
{
    m_exportAction->setEnabled(enabled);
}

void MainWindow::initialise()
{
    for (QPushButton* button : std::as_const(m_buttons)) {
        QPalette pal = button->palette();
        pal.setColor(QPalette::Button, kButtonColor);
        pal.setColor(QPalette::ButtonText, Qt::black);
        button->setPalette(pal);
    }
    QPalette pal = m_notesFrame->palette();
    pal.setColor(QPalette::Window, kNotesColor);
    pal.setColor(QPalette::WindowText, Qt::black);
    m_notesFrame->setPalette(pal);

    m_dialogs.initialFolder = specialFolderPath(kDocumentsFolder);
}

void MainWindow::runDroppedFile(const DroppedFile::Drop& drop)
{
    if (commandRunning()) {
        m_heldDrops.append(drop);
        return;
    }
    switch (drop.command) {
    case DroppedFile::Command::Open:
        triggerFrom(m_openAction, Door::Drop, drop.path);
        break;
    case DroppedFile::Command::Import:
        triggerFrom(m_importAction, Door::Drop, drop.path);
        break;
    case DroppedFile::Command::None:
        break;
    }
}

void MainWindow::wordListKeyPress(InputRules::TypedKey& key)
{
    key.code = InputRules::keyPress(key, m_state);
}

void MainWindow::wordListChanged(const WordListBox::Change& change)
{
    m_state.recordCount = 1 + change.carriageReturns;
    m_countLabel->setText(RecordCount::label(m_state.recordCount));
    m_state.rememberedCaret = change.caret;
    setExportEnabled(!change.empty);
}

void MainWindow::wordListClicked()
{
    m_state.rememberedCaret = m_wordListBox->caretPosition();
}

bool MainWindow::handleWindowKey(int key, Qt::KeyboardModifiers modifiers)
{
    if (key != Qt::Key_F1)
        return false;
    if (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        m_exerciseHelpAction->trigger();
    else
        m_helpAction->trigger();
    return true;
}

void MainWindow::queryClose(bool& cancel)
{
    m_documents->queryClose(cancel);
}

// A key that the focused control passed on. F1 gets here only where its shortcuts could not take it: while the
// window is not yet active, or with a modifier besides Shift, Ctrl and Alt.
void MainWindow::keyPressEvent(QKeyEvent* event)
{
    if (handleWindowKey(event->key(), event->modifiers()))
        event->accept();
    else
        QMainWindow::keyPressEvent(event);
}

void MainWindow::commitData(QSessionManager& manager)
{
    if (!manager.allowsInteraction())
        return;
    if (!confirmLogout())
        manager.cancel();
    manager.release();
}

bool MainWindow::confirmLogout()
{
    if (m_ending)
        return true;
    // Not in the middle of another command: the logout is refused, and the teacher can log out once it has ended.
    if (commandRunning())
        return false;
    bool cancel = false;
    asCommand([this, &cancel] { queryClose(cancel); });
    return !cancel;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (m_ending) {
        event->accept();
        return;
    }
    // The one place that decides whether the program ends, for the exit command and a close request alike. The
    // exit question never comes in the middle of another command.
    if (commandRunning()) {
        event->ignore();
        return;
    }
    bool cancel = false;
    asCommand([this, &cancel] { queryClose(cancel); });
    if (cancel)
        event->ignore();
    else
        event->accept();
}

void MainWindow::showEvent(QShowEvent* event)
{
    if (!m_placed && !event->spontaneous()) {
        m_placed = true;
        centreOnScreen();
    }
    QMainWindow::showEvent(event);
}

void MainWindow::centreOnScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The window manager's frame is part of what is centred; it is known when it was asked for in time
    // (requestFrameExtents), otherwise the frame counts as empty.
    const QMargins frame = frameExtents(this);
    QRect outer(QPoint(), size().grownBy(frame));
    outer.moveCenter(screen->availableGeometry().center());
    setGeometry(QRect(outer.topLeft() + QPoint(frame.left(), frame.top()), size()));
}

void MainWindow::endProgram()
{
    // Set first: ending closes this window again, which must not ask a second time.
    m_ending = true;
    m_endProgram();
}
