#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

class QPlainTextEdit;
class WordListBox;

// Edits of the word-list box and moves of its view, one step at a time, and the record checks' marks the box must
// show for the lines in view, recomputed from the whole text. The property test and the fuzz target share them.
namespace ViewSteps {

enum Step {
    TypeLetter,
    Enter,
    Backspace,
    Paste,
    Undo,
    Redo,
    CtrlHome,
    CtrlEnd,
    PageUp,
    PageDown,
    ArrowUp,
    ArrowDown,
    Wheel,
    ScrollBar,
    Resize,
    Font,
    NewList,
    kStepCount
};

QString name(int step);

// Applies one step; `detail` picks which letter, which lines, how far. Events the step posts are handled before it
// returns, as the event loop would before the next paint.
void apply(WordListBox* box, int step, quint32 detail);

// A list of up to `lines` records drawn from a few words (so duplicates are frequent), some of them faulty.
QByteArray someList(quint32 detail, int lines);

// The record checks' marks the box shows, as "line:problem@start+length", sorted.
QStringList shownMarks(const WordListBox* box);
// The marks the lines in view must show, found from the whole text afresh.
QStringList expectedMarks(const QPlainTextEdit* box);

} // namespace ViewSteps
