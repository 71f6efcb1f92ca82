#pragma once

#include "editor/WordListBox.h"

#include <QMainWindow>
#include <functional>
#include <initializer_list>
#include <memory>

class DialogComponent;
class DocumentCommands;
struct EditorState;
class FormSurface;
class HelpLauncher;
class HelpViewer;
class MessageBoxes;
class PrintCommand;
class Printer;
class Progress;
class QAction;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QPushButton;
class QSessionManager;
class SpellCheckView;
class TextExchange;

// The main window: the word-list box, the eight command buttons, the notes and the menus. Every command is one
// action of the window: its menu entry is the action, and its button, its key and a dropped file trigger it. The
// commands' work lives in the command classes of their subsystem; one table says which action runs which.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    MainWindow(EditorState& state, DialogComponent& dialogs, MessageBoxes& messages, Progress& progress,
               Printer& printer, HelpViewer& helpViewer, QWidget* parent = nullptr);
    ~MainWindow() override;

    // How the program ends: all windows close and the event loop quits, as the window sets it when it is made; a
    // test counts the ends instead.
    void setEndProgram(std::function<void()> endProgram) { m_endProgram = std::move(endProgram); }

    // The spelling check of the box; off until it is given a dictionary.
    SpellCheckView* spellCheck() const { return m_spellCheck; }

    // A file dropped on the box: one .kwl runs the open command, one .txt the import, with that file. While another
    // command runs, it waits until that one has ended.
    void runDroppedFile(const DroppedFile::Drop& drop);

    // Whether a command runs. While one does, whatever it waits for with events running (a check, a progress, a
    // dialog), no other command starts: drops are refused, a close request is refused, and keys and clicks meant
    // for this window go nowhere; a dropped file accepted before waits until the command has ended.
    bool commandRunning() const { return m_commandsRunning > 0; }

    // The rules for a typed key, with the box as it was when the key came; may change the key's code.
    void wordListKeyPress(InputRules::TypedKey& key);
    void wordListChanged(const WordListBox::Change& change);
    void wordListClicked();
    // The window's own key handling: F1 opens help, with Shift, Ctrl or Alt at the exercise's course, else as
    // "Hilfethemen". Returns whether it took the key.
    bool handleWindowKey(int key, Qt::KeyboardModifiers modifiers);
    void queryClose(bool& cancel);
    // A session logout: the same questions as closing the window; a No cancels the logout.
    void commitData(QSessionManager& manager);
    // The logout's questions without the session manager, which cannot be made outside Qt; false when the
    // program stays open.
    bool confirmLogout();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Control;
    static const Control kControls[];
    struct MenuEntry;
    // When a command runs, tested when it is triggered.
    enum When { Always, ListChanged, ListNotEmpty };
    // Where the focus goes after a command: nowhere, to the box, to the box with the caret at rememberedCaret.
    enum Focus { Stays, ToBox, ToBoxWithCaret };
    // How a command was reached: its button moves the focus and may test more than its menu entry or key; a
    // dropped file gives the command its file.
    enum class Door { MenuOrKey, Button, Drop };
    struct Command;

    void buildActions();
    void buildControls();
    QWidget* makeControl(const Control& control);
    void buildMenus();
    void buildMenu(const char* name, const char* caption, std::initializer_list<MenuEntry> entries);
    void wireBox();
    // Triggers the action as reached through the door; a dropped file's path goes with it.
    void triggerFrom(QAction* action, Door door, const QString& droppedPath = QString());
    void run(const Command& command);
    // Runs a command with the switch of commandRunning() set.
    void asCommand(const std::function<void()>& action);
    bool holds(When when) const;
    void setExportEnabled(bool enabled);
    void initialise();
    void endProgram();
    void centreOnScreen();

    EditorState& m_state;
    DialogComponent& m_dialogs;
    MessageBoxes& m_messages;
    Progress& m_progress; // long commands report through it
    std::unique_ptr<HelpLauncher> m_help;
    std::unique_ptr<DocumentCommands> m_documents;
    std::unique_ptr<TextExchange> m_exchange;
    std::unique_ptr<PrintCommand> m_printing;
    std::function<void()> m_endProgram;
    bool m_ending = false;
    int m_commandsRunning = 0;
    Door m_door = Door::MenuOrKey;        // of the action being triggered
    QString m_droppedPath;                // the file of a drop being triggered
    QList<DroppedFile::Drop> m_heldDrops; // dropped while a command ran
    bool m_placed = false;

    FormSurface* m_surface = nullptr;
    WordListBox* m_wordListBox = nullptr;
    SpellCheckView* m_spellCheck = nullptr;
    QLabel* m_countLabel = nullptr;
    QGroupBox* m_notesFrame = nullptr;
    QList<QPushButton*> m_buttons;

    QAction* m_newAction = nullptr;
    QAction* m_openAction = nullptr;
    QAction* m_saveAction = nullptr;
    QAction* m_saveAsAction = nullptr;
    QAction* m_importAction = nullptr;
    QAction* m_exportAction = nullptr;
    QAction* m_printAction = nullptr;
    QAction* m_quitAction = nullptr;
    QAction* m_helpAction = nullptr;         // "Hilfethemen", F1
    QAction* m_programHelpAction = nullptr;  // "Programminformationen"
    QAction* m_exerciseHelpAction = nullptr; // F1 with Shift, Ctrl or Alt; no menu entry
};
