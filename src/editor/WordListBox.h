#pragma once

#include "core/DroppedFile.h"
#include "core/TextBound.h"
#include "core/WordList.h"
#include "editor/InputRules.h"

#include <QByteArray>
#include <QPlainTextEdit>
#include <QRectF>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <functional>
#include <utility>
#include <vector>

class QMenu;

// The word-list box. It holds the list as the text model shows it and talks to the rest of the program
// only in list terms: Windows-1252 bytes, a line break counting as two characters.
class WordListBox : public QPlainTextEdit, public WordList
{
    Q_OBJECT

public:
    // Who changed the text.
    enum class Origin {
        Typed,   // a key that passed the input rules
        Edited,  // anything else the teacher did in the box: paste, drop, cut, Delete, undo
        Program, // setList()
    };

    // What a change leaves behind: all that the window follows, so it need not ask the box.
    struct Change
    {
        Origin origin;
        int carriageReturns; // see carriageReturns()
        int caret;           // see caretPosition()
        bool empty;          // see isListEmpty()
    };

    explicit WordListBox(QWidget* parent = nullptr);

    // Called once for every typed character before the box applies it, with the key and the box as they are then;
    // the handler may change the key's code, and the box applies the code it leaves.
    void setKeyPressHandler(std::function<void(InputRules::TypedKey& key)> handler);

    QByteArray list() const override;
    // Replaces the whole list in one change; the caret goes to the start, the undo history is cleared.
    void setList(const QByteArray& list) override;
    bool isListEmpty() const override;

    // Caret (selection start) as a list position, and back; positions inside a line break or past the
    // end are clamped.
    int caretPosition() const;
    void setCaretPosition(int listPosition);

    // Number of carriage returns in the list, kept up to date without rescanning the whole text.
    int carriageReturns() const;

    // Applies a code that passed the rules: 8 Backspace, 10/13 line break, other codes that character.
    void applyCode(int code);

    // Replaces part of one record, given as the list's bytes, as one edit of the teacher's: like a paste it
    // passes no input rule and counts as a change, and one undo takes it back. The caret goes behind the new
    // text. A part beyond the record is cut at its end.
    void replaceInRecord(int record, int start, int length, const QByteArray& text);

    // Undo and redo, also from the context menu, announce their change once they have placed the caret.
    void undo();
    void redo();
    // Cut, also from the context menu and with Shift+Delete; see removeAtCaret().
    void cut();

    // Where the lines in view that continue a wrapped record carry their mark, in viewport coordinates: the left
    // margin from the middle of the line before to the middle of the continued line. A record longer than a line
    // of the box wraps, and its continuation must not read as a record of its own.
    QList<QRect> continuationMarks() const;

    // The numbers of the first and the last line with a row in the viewport, found as the box paints them.
    std::pair<int, int> linesInView() const;

    // The marks the checks put on the lines in view, drawn with the text and never part of it: a format's background
    // as a tint under the marked characters (across the row for a full-width one), a wave underline as a wave in its
    // colour under them, on whole device pixels. Only the lines whose marks changed are painted again.
    void setMarks(const QList<QTextEdit::ExtraSelection>& marks);
    const QList<QTextEdit::ExtraSelection>& marks() const { return m_marks; }

signals:
    // Pasted or dropped text was refused whole, as it would pass a bound; `message` says why.
    void insertRefused(const QString& message);
    // One file was dropped on the box (never text): the window runs its command.
    void fileDropped(const DroppedFile::Drop& drop);
    // After every change of the text, whoever made it; exactly once per change.
    void listChanged(const WordListBox::Change& change);
    // After a click into the box has placed the caret.
    void clicked();
    // The context menu is about to open at this point of the viewport; entries may be added to it.
    void contextMenuOpening(QMenu* menu, const QPoint& pos);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    // A row of a line in view that a mark covers: the area the mark takes in it, in viewport coordinates, and the
    // row's base line.
    struct MarkedRow
    {
        const QTextEdit::ExtraSelection* mark;
        QRectF area;
        qreal baseLine;
    };
    // Found before the box draws its text: finding a place in a line shapes its text, which the drawing then uses
    // and lets go of.
    std::vector<MarkedRow> markedRows() const;
    void paintTints(const std::vector<MarkedRow>& rows, const QRect& area);
    void paintWaves(const std::vector<MarkedRow>& rows);
    // Asks for the lines whose marks differ between the two sets to be painted again.
    void updateMarked(const QList<QTextEdit::ExtraSelection>& before, const QList<QTextEdit::ExtraSelection>& after);

    // What replacing the selection by `inserted` (list bytes) would do to the bounds of the list and its records.
    TextBound::Problem checkInsertion(QByteArrayView inserted) const;
    void typeCodes(const QList<int>& codes);
    InputRules::TypedKey typedKey(int code) const;
    void announce(Origin origin);
    // Runs an edit made through a copy of the caret and announces its change once, afterwards.
    template <typename Edit> void announceAfter(Origin origin, Edit&& edit);
    // The editing keys that pass the rules unchanged (Delete, Ctrl+Delete, Shift+Delete); false for other keys.
    bool editKey(QKeyEvent* event);
    // Removes, with a copy of the caret, the selection or else the stretch the caret would move over, places
    // the caret and announces the change.
    void removeAtCaret(QTextCursor::MoveOperation stretch, void (*remove)(QTextCursor&));
    void deleteSelection();
    void onContentsChange(int position, int removed, int added);
    void onTextChanged();
    int countCrMarks(int from, int to) const;
    // `lengthens` false for text moved within the box, which only the record bound can refuse.
    TextBound::Problem checkReplacing(int from, int to, QByteArrayView inserted, bool lengthens = true) const;
    void refuse(TextBound::Problem problem);
    // False, with the refusal announced, when the text would pass a bound.
    bool mayInsert(int from, int to, QByteArrayView inserted);
    // Accepts a drag or drop of files as a copy when the box takes them, else ignores it; true when it takes them.
    bool answerFiles(QDropEvent* event, const DroppedFile::Drop& drop);

    std::function<void(InputRules::TypedKey&)> m_keyPressHandler;
    bool m_inSetList = false;
    bool m_deferChanges = false;
    bool m_pendingChange = false;
    bool m_inDrop = false;
    // What the drag over the box would drop: files are decided once, when the drag enters.
    DroppedFile::Drop m_dragFiles;
    bool m_draggingFiles = false;
    int m_crMarks = 0;
    // During a drop: where the text dragged out of the box was, as the text around it changes.
    QTextCursor m_dragSource;
    QList<QTextEdit::ExtraSelection> m_marks;
};
