/*
 * Main window of the word-list editor. It builds its controls and menus at fixed positions given
 * in twips, then wires each button and menu entry to DocumentCommands, TextExchange or
 * PrintCommand; the first two work on the list box and the mdlVariablen state, and PrintCommand
 * gets the list when printing. The box's signals keep the record count, caret position and export
 * availability in that state up to date. An application-wide event filter turns F1 into help.
 * Closing the window and logging out both ask Form_QueryUnload, unless endProgram has set m_ending
 * first.
 */
#include "app/frmEingaben.h"

#include "app/FormSurface.h"
#include "app/FrameControl.h"
#include "app/GraphicalButton.h"
#include "app/LineControl.h"
#include "app/ProgramIcon.h"
#include "app/WindowFrame.h"
#include "core/DialogComponent.h"
#include "core/MessageBoxes.h"
#include "core/mdlVariablen.h"
#include "editor/InputRules.h"
#include "editor/RecordCheckView.h"
#include "editor/RecordCount.h"
#include "editor/SpellCheckView.h"
#include "files/DocumentCommands.h"
#include "files/TextExchange.h"
#include "help/mdlHilfe.h"
#include "print/PrintCommand.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSessionManager>
#include <QShowEvent>
#include <QTimer>

namespace {

// The window is laid out in twips; 15 twips make one pixel at 96 dots per inch.
constexpr int px(int twips)
{
    // Integer division truncates, so values that are not multiples of 15 lose up to 14 twips: 615
    // twips give 41 px, but 80 twips give 5 px.
    return twips / 15;
}

QRect twipsRect(int left, int top, int width, int height)
{
    // Each value is converted on its own: twipsRect(5880, 2160, 1935, 615) gives a rectangle at
    // (392, 144) of 129 by 41 px.
    return QRect(px(left), px(top), px(width), px(height));
}

const QColor kBackColor(255, 255, 192);
const QColor kButtonColor(247, 185, 66);
const QColor kNotesColor(251, 254, 137);
const QColor kGrey(128, 128, 128);

// A key code in the numbering Form_KeyDown works with, not a Qt::Key value; eventFilter passes it
// in place of Qt::Key_F1.
constexpr int kKeyF1 = 112;

// setPointSizeF keeps fractional sizes such as 7.5 and 14.25 points, which the integer
// setPointSize could not take.
QFont arial(double points, bool bold)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// Labels start word-wrapped and aligned top left; callers that need one line or right alignment
// change that afterwards, as for the slogan and the record count.
QLabel* makeLabel(QWidget* parent, const char* name, const QRect& geometry, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// Only WindowText changes, in a copy of the widget's palette, so every other role stays as the
// widget had it.
void setTextColor(QWidget* w, const QColor& color)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, color);
    w->setPalette(pal);
}

} // namespace

// The order of steps matters: the box must exist before its check views attach to it, the menus
// and command objects before wireCommands connects them, and the controls before Form_Load colours
// them.
frmEingaben::frmEingaben(mdlVariablen& state, DialogComponent& dlgPfad, MessageBoxes& messages, Progress& progress,
                         Printer& printer, HelpViewer& helpViewer, QWidget* parent)
    : QMainWindow(parent), m_state(state), m_dlgPfad(dlgPfad), m_messages(messages), m_progress(progress),
      m_help(std::make_unique<mdlHilfe>(helpViewer))
{
    setObjectName(QStringLiteral("frmEingaben"));
    setWindowTitle(kStartCaption);
    setWindowIcon(programIcon());

    buildControls();
    auto* recordCheck = new RecordCheckView(m_txtVorgaben); // marks faulty records; owned by the box
    // Marks unknown words once it has a dictionary; owned by the box.
    m_spellCheck = new SpellCheckView(m_txtVorgaben, recordCheck);
    buildMenus();

    // Closing all windows runs this window's closeEvent again; endProgram sets m_ending before
    // calling this, so that close is accepted without a second question.
    m_endProgram = [] {
        QApplication::closeAllWindows();
        QCoreApplication::quit();
    };
    auto setCaption = [this](const QString& caption) { setWindowTitle(caption); };
    // Goes through the member endProgram, not m_endProgram, so m_ending is set whenever
    // DocumentCommands ends the program.
    auto endProgram = [this] { this->endProgram(); };
    // DocumentCommands and TextExchange get the same state and box as this window; PrintCommand
    // gets the list only when subDrucken passes it.
    m_documents =
        std::make_unique<DocumentCommands>(m_state, *m_txtVorgaben, m_dlgPfad, messages, setCaption, endProgram);
    m_exchange = std::make_unique<TextExchange>(m_state, *m_txtVorgaben, m_dlgPfad, messages, m_progress);
    m_printing = std::make_unique<PrintCommand>(m_dlgPfad, printer, messages, m_progress);

    wireCommands();
    // An application-wide filter sees the key presses of every widget, including the focused box,
    // before they are delivered; eventFilter keeps only those in this window.
    qApp->installEventFilter(this);
    // Logging out asks like closing the window does.
    connect(qApp, &QGuiApplication::commitDataRequest, this, &frmEingaben::commitData);

    Form_Load();

    // The height adds the menu bar's own, so the area below the menu bar comes out at about 800 by
    // 600 pixels.
    resize(800, 600 + menuBar()->sizeHint().height());
    m_txtVorgaben->setFocus();
}

frmEingaben::~frmEingaben()
{
    // Removed here so the application never calls the filter of a destroyed window.
    qApp->removeEventFilter(this);
}

// Every button shares the left edge 5880 twips and the size 1935 by 615 twips, that is 392, 129
// and 41 px; only the top differs from call to call.
QPushButton* frmEingaben::makeButton(const char* name, int top, const QString& caption)
{
    auto* button = new GraphicalButton(caption, m_surface);
    button->setObjectName(QString::fromLatin1(name));
    button->setAccessibleName(caption);
    button->setGeometry(twipsRect(5880, top, 1935, 615));
    // Enter clicks a focused button, as on the platform this program comes from.
    button->setAutoDefault(true);
    return button;
}

void frmEingaben::buildControls()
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

    QLabel* brand = makeLabel(m_surface, "Label10", twipsRect(240, 75, 4215, 375), QStringLiteral("VELMO-Lautrino"));
    brand->setFont(arial(14.25, true));
    setTextColor(brand, kGrey);
    QLabel* slogan =
        makeLabel(m_surface, "Label11", twipsRect(6840, 80, 3375, 495), QStringLiteral("Richtig schreiben üben"));
    slogan->setFont(arial(14.25, true));
    // Replaces makeLabel's left alignment, so the slogan ends at the right edge of its rectangle.
    slogan->setAlignment(Qt::AlignRight | Qt::AlignTop);
    setTextColor(slogan, kGrey);
    QLabel* classes =
        makeLabel(m_surface, "Label12", twipsRect(240, 960, 3375, 375), QStringLiteral("Für alle Klassen"));
    classes->setFont(arial(14.25, true));
    setTextColor(classes, kGrey);

    // This label gets no font of its own, so it uses the surface's 7.5-point font.
    makeLabel(m_surface, "Label1", twipsRect(1560, 1560, 3375, 255),
              QStringLiteral("maximale Länge pro Datensatz = 20 Zeichen"));

    // The count runs on to the right up to the notes frame, where nothing else stands, so that any count up
    // to 99,999 and beyond fits on one line in the wider substitute font.
    m_lblAnzahl = makeLabel(m_surface, "lblAnzahl", twipsRect(5880, 1680, 2640, 375), QStringLiteral("0 Datensätze"));
    m_lblAnzahl->setWordWrap(false);
    // MS Sans Serif is a Windows bitmap font; Arial's metrics come closest.
    m_lblAnzahl->setFont(arial(12, true));

    m_txtVorgaben = new WordListBox(m_surface);
    m_txtVorgaben->setObjectName(QStringLiteral("txtVorgaben"));
    m_txtVorgaben->setAccessibleName(QStringLiteral("Wortliste"));
    // Converts to a box at (64, 120) of 289 by 441 px; the dimension lines built below span its
    // width.
    m_txtVorgaben->setGeometry(twipsRect(960, 1800, 4335, 6615));
    QFont boxFont(QStringLiteral("Courier New"));
    boxFont.setPointSize(18);
    m_txtVorgaben->setFont(boxFont);
    // Black on white whatever the desktop's colours, so the light marks of the record checks and the red wave of
    // the spelling check stay readable under the text; selection colours stay the desktop's.
    QPalette boxPalette = m_txtVorgaben->palette();
    boxPalette.setColor(QPalette::Base, Qt::white);
    boxPalette.setColor(QPalette::Text, Qt::black);
    m_txtVorgaben->setPalette(boxPalette);

    m_fraHinweise = new FrameControl(QStringLiteral("wichtige Hinweise"), m_surface);
    m_fraHinweise->setObjectName(QStringLiteral("fraHinweise"));
    m_fraHinweise->setAccessibleName(m_fraHinweise->title());
    // Converts to (576, 112) with 185 by 449 px, to the right of the buttons, which end at 521 px.
    m_fraHinweise->setGeometry(twipsRect(8640, 1680, 2775, 6735));
    // Lets the frame paint its own background in the palette's Window colour, which Form_Load sets
    // to the notes colour.
    m_fraHinweise->setAutoFillBackground(true);
    struct Note
    {
        const char* name;
        int top, width, height;
        const char* text;
    };
    // Note positions are in twips inside the frame, all with the left edge 120 twips (8 px); the
    // texts hold umlauts as UTF-8, hence fromUtf8 in the loop.
    static const Note notes[] = {
        {"Label2", 240, 2535, 615,
         "Jede Zeile ist ein Datensatz. Mit [Enter] wird ein neuer Datensatz in Form einer neuen Zeile erzeugt. "},
        {"Label3", 1080, 2295, 495, "Ein Datensatz hat maximal 20 Zeichen."},
        {"Label4", 1680, 2535, 735,
         "Die Reihenfolge ist unerheblich, da die Datensätze nach dem Zufallsprinzip abgefragt werden."},
        {"Label5", 2520, 2535, 735,
         "Besonderes Augenmerk gilt den Leerstellen, da diese wie Buchstaben abgefragt werden."},
        {"Label6", 3360, 2295, 615, "Eine Leerstelle am Ende eines Datensatzes würde also ebenso abgefragt."},
        {"Label7", 4200, 2535, 1095,
         "Das Programm überprüft zwar auch die Leerstellen und lässt eine Doppeleingabe nicht zu. Durch importierte "
         "Textdateien können sich jedoch Fehler einschleichen."},
        {"Label8", 5400, 2535, 615, "Leerzeilen am Ende müssen ebenfalls vermieden werden."},
        {"Label9", 6000, 2535, 735,
         "Die kwl-Dateien können nur mit dem Lehrer- oder Schülermodul des Lautrinos geöffnet werden."},
    };
    for (const Note& note : notes)
        makeLabel(m_fraHinweise, note.name, twipsRect(120, note.top, note.width, note.height),
                  QString::fromUtf8(note.text));

    m_cmdNeu = makeButton("cmdNeu", 2160, QStringLiteral("neue Datei"));
    m_cmdOeffnen = makeButton("cmdOeffnen", 2880, QStringLiteral("Datei öffnen..."));
    m_cmdSpeichern = makeButton("cmdSpeichern", 3720, QStringLiteral("Datei speichern"));
    m_cmdSpUnter = makeButton("cmdSpUnter", 4440, QStringLiteral("Datei speichern unter..."));
    m_cmdImport = makeButton("cmdImport", 5280, QStringLiteral("Import aus txt-Datei"));
    m_cmdExport = makeButton("cmdExport", 6000, QStringLiteral("Export als txt-Datei"));
    m_cmdDrucken = makeButton("cmdDrucken", 6840, QStringLiteral("Datei drucken"));
    m_cmdBeenden = makeButton("cmdBeenden", 7800, QStringLiteral("Programm beenden"));
    // Export starts disabled; txtVorgaben_Change enables it and its menu entry once the box
    // reports content.
    m_cmdExport->setEnabled(false);

    // The dimension line above the box: two arrows with the length note between them.
    struct Line
    {
        const char* name;
        int x1, y1, x2, y2;
    };
    // The arrows stand at x 960 and 5280 twips (64 and 352 px), the box's left edge and one pixel
    // short of its right edge at 353 px, on y 1680 twips (112 px), 8 px above the box.
    static const Line lines[] = {
        {"Line1", 960, 1680, 1200, 1680},  {"Line2", 1080, 1560, 960, 1680},  {"Line3", 1080, 1800, 960, 1680},
        {"Line6", 5040, 1680, 5280, 1680}, {"Line4", 5160, 1560, 5280, 1680}, {"Line5", 5160, 1800, 5280, 1680},
    };
    for (const Line& line : lines) {
        auto* w = new LineControl(QPoint(px(line.x1), px(line.y1)), QPoint(px(line.x2), px(line.y2)), m_surface);
        w->setObjectName(QString::fromLatin1(line.name));
        w->setAccessibleName(QStringLiteral("Maßlinie"));
    }

    // The tab order runs from the box to neue Datei, both save buttons, Datei öffnen, drucken and
    // beenden, then Import and Export; this is not the buttons' top-to-bottom order.
    setTabOrder(m_txtVorgaben, m_cmdNeu);
    setTabOrder(m_cmdNeu, m_cmdSpeichern);
    setTabOrder(m_cmdSpeichern, m_cmdSpUnter);
    setTabOrder(m_cmdSpUnter, m_cmdOeffnen);
    setTabOrder(m_cmdOeffnen, m_cmdDrucken);
    setTabOrder(m_cmdDrucken, m_cmdBeenden);
    setTabOrder(m_cmdBeenden, m_cmdImport);
    setTabOrder(m_cmdImport, m_cmdExport);
}

QAction* frmEingaben::makeAction(QMenu* menu, const char* name, const QString& caption)
{
    // addAction makes the menu the parent of the new action.
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

void frmEingaben::buildMenus()
{
    QMenu* mnuDatei = menuBar()->addMenu(QStringLiteral("&Datei"));
    mnuDatei->setObjectName(QStringLiteral("mnuDatei"));
    mnuDatei->menuAction()->setObjectName(QStringLiteral("mnuDateiAction"));
    m_mnuNeu = makeAction(mnuDatei, "mnuNeu", QStringLiteral("&Neu"));
    m_mnuOeffnen = makeAction(mnuDatei, "mnuOeffnen", QStringLiteral("Ö&ffnen"));
    mnuDatei->addSeparator()->setObjectName(QStringLiteral("mnuL1"));
    m_mnuSpeichern = makeAction(mnuDatei, "mnuSpeichern", QStringLiteral("&Speichern"));
    m_mnuSpeichernUnter = makeAction(mnuDatei, "mnuSpeichernUnter", QStringLiteral("Speichern &unter..."));
    mnuDatei->addSeparator()->setObjectName(QStringLiteral("mnuL2"));
    m_mnuImport = makeAction(mnuDatei, "mnuImport", QStringLiteral("txt-Import"));
    m_mnuExport = makeAction(mnuDatei, "mnuExport", QStringLiteral("txt-Export"));
    // Disabled like its button, and enabled together with it by txtVorgaben_Change.
    m_mnuExport->setEnabled(false);
    mnuDatei->addSeparator()->setObjectName(QStringLiteral("mnuL3"));
    m_mnuDruck = makeAction(mnuDatei, "mnuDruck", QStringLiteral("&Drucken..."));
    mnuDatei->addSeparator()->setObjectName(QStringLiteral("mnuL4"));
    m_mnuBeenden = makeAction(mnuDatei, "mnuBeenden", QStringLiteral("&Beenden"));

    QMenu* mnuHilfe = menuBar()->addMenu(QStringLiteral("&Hilfe"));
    mnuHilfe->setObjectName(QStringLiteral("mnuHilfe"));
    mnuHilfe->menuAction()->setObjectName(QStringLiteral("mnuHilfeAction"));
    m_mnuHilfethemen = makeAction(mnuHilfe, "mnuHilfethemen", QStringLiteral("Hilfethemen"));
    // Plain F1 reaches this action through the shortcut, and through eventFilter when the shortcut
    // cannot fire.
    m_mnuHilfethemen->setShortcut(QKeySequence(Qt::Key_F1));
    m_mnuProginfos = makeAction(mnuHilfe, "mnuProginfos", QStringLiteral("Programminformationen"));
}

void frmEingaben::wireCommands()
{
    // The handler gets the typed key by reference and replaces its code through
    // txtVorgaben_KeyPress.
    m_txtVorgaben->setKeyPressHandler([this](InputRules::TypedKey& key) { txtVorgaben_KeyPress(key); });
    connect(m_txtVorgaben, &WordListBox::listChanged, this, [this](const WordListBox::Change& change) {
        // Whatever the teacher changes in the box is an unsaved change, even where no rule applies.
        if (change.origin == WordListBox::Origin::Edited)
            m_state.blnGeaendert = kTrue;
        // Runs for changes of every origin, so the count, caret and export state follow the box
        // even when the teacher did not type.
        txtVorgaben_Change(change);
    });
    connect(m_txtVorgaben, &WordListBox::clicked, this, &frmEingaben::txtVorgaben_Click);
    // Both after the drop or paste has returned: a modal box inside a drop would keep the dragging program
    // waiting for its answer.
    connect(m_txtVorgaben, &WordListBox::insertRefused, this, [this](const QString& message) {
        // The message is captured by value because the call runs after the signal has returned;
        // drops are queued the same way below.
        QTimer::singleShot(0, this, [this, message] { m_messages.error(message); });
    });
    connect(m_txtVorgaben, &WordListBox::fileDropped, this, [this](const DroppedFile::Drop& drop) {
        QTimer::singleShot(0, this, [this, drop] { runDroppedFile(drop); });
    });

    auto focusBox = [this] { m_txtVorgaben->setFocus(); };

    // Buttons give the focus back to the box after their command; the menu entries connected below
    // do not.
    connect(m_cmdNeu, &QPushButton::clicked, this, [this, focusBox] {
        subNeu();
        focusBox();
    });
    connect(m_cmdOeffnen, &QPushButton::clicked, this, [this, focusBox] {
        subOeffnen();
        focusBox();
    });
    // Saves only when blnGeaendert is kTrue; otherwise the click just returns focus and caret to
    // the box.
    connect(m_cmdSpeichern, &QPushButton::clicked, this, [this] {
        if (m_state.blnGeaendert == kTrue)
            subDateiSpeichern();
        focusAndCaretBack();
    });
    connect(m_cmdSpUnter, &QPushButton::clicked, this, [this] {
        subDateiSpeichernUnter();
        focusAndCaretBack();
    });
    // The import marker goes into intLetzteTaste before the import, as it does for the menu entry
    // and for a dropped file.
    connect(m_cmdImport, &QPushButton::clicked, this, [this] {
        m_state.intLetzteTaste = kImportMarker;
        subImport();
    });
    connect(m_cmdExport, &QPushButton::clicked, this, [this] { subExport(); });
    // The button prints nothing for an empty list, while the menu entry below calls subDrucken
    // without that check.
    connect(m_cmdDrucken, &QPushButton::clicked, this, [this] {
        if (!m_txtVorgaben->isListEmpty())
            subDrucken();
        focusAndCaretBack();
    });
    connect(m_cmdBeenden, &QPushButton::clicked, this, [this] { subBeenden(); });

    connect(m_mnuNeu, &QAction::triggered, this, [this] { subNeu(); });
    connect(m_mnuOeffnen, &QAction::triggered, this, [this] { subOeffnen(); });
    connect(m_mnuSpeichern, &QAction::triggered, this, [this] {
        if (m_state.blnGeaendert == kTrue)
            subDateiSpeichern();
    });
    connect(m_mnuSpeichernUnter, &QAction::triggered, this, [this] { subDateiSpeichernUnter(); });
    connect(m_mnuImport, &QAction::triggered, this, [this] {
        m_state.intLetzteTaste = kImportMarker;
        subImport();
    });
    connect(m_mnuExport, &QAction::triggered, this, [this] { subExport(); });
    connect(m_mnuDruck, &QAction::triggered, this, [this] { subDrucken(); });
    connect(m_mnuBeenden, &QAction::triggered, this, [this] { subBeenden(); });
    // F1 alone opens kTopicWillkommen through this action; F1 with modifiers goes to Form_KeyDown
    // instead.
    connect(m_mnuHilfethemen, &QAction::triggered, this, [this] { m_help->subHilfe(mdlHilfe::kTopicWillkommen); });
    connect(m_mnuProginfos, &QAction::triggered, this, [this] { m_help->subHilfe(mdlHilfe::kTopicProgrammablauf); });
}

// Runs once the controls exist; the palettes set here fix face and text colours the same way
// buildControls does for the surface.
void frmEingaben::Form_Load()
{
    for (QPushButton* button :
         {m_cmdBeenden, m_cmdDrucken, m_cmdExport, m_cmdImport, m_cmdNeu, m_cmdOeffnen, m_cmdSpeichern, m_cmdSpUnter}) {
        QPalette pal = button->palette();
        pal.setColor(QPalette::Button, kButtonColor);
        pal.setColor(QPalette::ButtonText, Qt::black);
        button->setPalette(pal);
    }
    QPalette pal = m_fraHinweise->palette();
    pal.setColor(QPalette::Window, kNotesColor);
    pal.setColor(QPalette::WindowText, Qt::black);
    m_fraHinweise->setPalette(pal);

    // The starting folder of the file dialog component, which the document, import and print
    // commands share with this window.
    m_dlgPfad.InitDir = fnSpezialOrdner(CSIDL_PERSONAL);
}

// intCursorPos is kept by txtVorgaben_Change and txtVorgaben_Click, so after a dialog the caret
// returns to where the teacher last edited or clicked.
void frmEingaben::focusAndCaretBack()
{
    m_txtVorgaben->setFocus();
    m_txtVorgaben->setCaretPosition(m_state.intCursorPos);
}

// This and the following sub methods only forward to the command objects built in the constructor.
void frmEingaben::subNeu()
{
    m_documents->subNeu();
}

void frmEingaben::subOeffnen()
{
    m_documents->subOeffnen();
}

void frmEingaben::subDateiSpeichern()
{
    m_documents->subDateiSpeichern();
}

void frmEingaben::subDateiSpeichernUnter()
{
    m_documents->subDateiSpeichernUnter();
}

void frmEingaben::subBeenden()
{
    m_documents->subBeenden();
}

void frmEingaben::subSpeichern()
{
    m_documents->subSpeichern();
}

void frmEingaben::subImport()
{
    m_exchange->subImport();
}

void frmEingaben::subExport()
{
    m_exchange->subExport();
}

void frmEingaben::subDrucken()
{
    // The list is read at the moment of printing, together with the title kept in the state.
    m_printing->subDrucken(m_txtVorgaben->list(), m_state.strDateiTitel);
}

// Runs from the event loop after the drop has returned; Command::None leaves the focus where it
// is.
void frmEingaben::runDroppedFile(const DroppedFile::Drop& drop)
{
    switch (drop.command) {
    case DroppedFile::Command::Open:
        m_documents->openFile(drop.path);
        break;
    case DroppedFile::Command::Import:
        // The import marker, as the import's button and menu entry set it.
        m_state.intLetzteTaste = kImportMarker;
        m_exchange->importFile(drop.path);
        break;
    case DroppedFile::Command::None:
        return;
    }
    m_txtVorgaben->setFocus();
}

void frmEingaben::txtVorgaben_KeyPress(InputRules::TypedKey& key)
{
    // The code is replaced by what InputRules::keyPress decides for this key and the current
    // state.
    key.code = InputRules::keyPress(key, m_state);
}

void frmEingaben::txtVorgaben_Change(const WordListBox::Change& change)
{
    // One record more than there are carriage returns: two returns give 3 records, and an empty
    // box gives 1, while change.empty keeps export disabled.
    m_state.intDatensaetze = 1 + change.carriageReturns;
    m_lblAnzahl->setText(RecordCount::label(m_state.intDatensaetze));
    m_state.intCursorPos = change.caret;
    m_cmdExport->setEnabled(!change.empty);
    m_mnuExport->setEnabled(!change.empty);
}

void frmEingaben::txtVorgaben_Click()
{
    // A click moves the caret without changing the text, so the position is taken here.
    m_state.intCursorPos = m_txtVorgaben->caretPosition();
}

bool frmEingaben::Form_KeyDown(int& keyCode, Qt::KeyboardModifiers)
{
    // Only kKeyF1 is handled; any other code returns false with keyCode untouched. From
    // eventFilter this is reached only for F1 with Shift, Control or Alt, and it opens
    // kTopicUebungsablauf.
    if (keyCode != kKeyF1)
        return false;
    keyCode = 0;
    m_help->subHilfe(mdlHilfe::kTopicUebungsablauf);
    return true;
}

void frmEingaben::Form_QueryUnload(bool& cancel)
{
    m_documents->Form_QueryUnload(cancel);
}

bool frmEingaben::eventFilter(QObject* watched, QEvent* event)
{
    // Key preview: the window sees every key press before the control that has the focus. Plain F1 is the
    // shortcut of "Hilfethemen" and normally never gets here; when the shortcut could not fire (the window
    // not yet active), it still means "Hilfethemen", so one press always opens the same topic.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this) {
        // Key presses in other top-level windows, such as dialogs, pass through untouched.
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        // Only Shift, Control and Alt count, so a keypad or Meta flag does not stop a press from
        // being taken as plain F1.
        const Qt::KeyboardModifiers modifiers =
            keyEvent->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        if (keyEvent->key() == Qt::Key_F1 && modifiers == Qt::NoModifier) {
            m_mnuHilfethemen->trigger();
            // Consumed, so the focused control never sees this F1.
            return true;
        }
        if (keyEvent->key() == Qt::Key_F1) {
            int keyCode = kKeyF1;
            if (Form_KeyDown(keyCode, keyEvent->modifiers()))
                return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmEingaben::commitData(QSessionManager& manager)
{
    // Without interaction no question can be shown, and the logout goes ahead.
    if (!manager.allowsInteraction())
        return;
    if (!confirmLogout())
        manager.cancel();
    // release() gives up the interaction this program was granted, whatever the answer was.
    manager.release();
}

bool frmEingaben::confirmLogout()
{
    // Once the program is ending, nothing is asked and the logout may go on.
    if (m_ending)
        return true;
    bool cancel = false;
    Form_QueryUnload(cancel);
    return !cancel;
}

void frmEingaben::closeEvent(QCloseEvent* event)
{
    if (m_ending) {
        event->accept();
        return;
    }
    bool cancel = false;
    // When DocumentCommands sets cancel, the close is refused and the window stays open.
    Form_QueryUnload(cancel);
    if (cancel)
        event->ignore();
    else
        event->accept();
}

void frmEingaben::showEvent(QShowEvent* event)
{
    // Only the first show the program itself asks for centres the window; spontaneous shows from
    // the window system and any later show keep the position.
    if (!m_placed && !event->spontaneous()) {
        m_placed = true;
        centreOnScreen();
    }
    QMainWindow::showEvent(event);
}

void frmEingaben::centreOnScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The window manager's frame is part of what is centred; it is known when it was asked for in time
    // (requestFrameExtents), otherwise the frame counts as empty.
    const QMargins frame = frameExtents(this);
    // Example: an 800 by 620 window with a frame of 2, 30, 2, 2 (left, top, right, bottom) grows
    // to 804 by 652. Centred on an available area of 1920 by 1040, its outer top left lands at
    // (558, 194), and the window itself at (560, 224).
    QRect outer(QPoint(), size().grownBy(frame));
    outer.moveCenter(screen->availableGeometry().center());
    setGeometry(QRect(outer.topLeft() + QPoint(frame.left(), frame.top()), size()));
}

void frmEingaben::endProgram()
{
    // Set first: ending closes this window again, which must not ask a second time.
    m_ending = true;
    // Closes all windows, with this window's closeEvent accepting because of m_ending, then quits
    // the event loop.
    m_endProgram();
}
