/*
 * Drives a WordListBox through numbered steps and compares the marks it shows with marks
 * recomputed independently. apply maps a step number and a detail seed to one edit or view move,
 * then drains posted events. someList builds a seeded list of CRLF-separated records for Paste and
 * NewList. shownMarks reads the box's extra selections that carry the problem property.
 * expectedMarks runs RecordCheck::check on each visible block and adds Duplicate marks from counts
 * over the whole document. Both functions produce sorted strings in the same format, so a test can
 * compare them directly.
 */
#include "ViewSteps.h"

#include "Typing.h"
#include "editor/RecordCheck.h"
#include "editor/RecordCheckView.h"
#include "editor/WordListBox.h"

#include <QApplication>
#include <QClipboard>
#include <QHash>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QWheelEvent>
#include <random>

namespace {

QString markText(int line, int problem, int start, int length)
{
    return QStringLiteral("%1:%2@%3+%4").arg(line).arg(problem).arg(start).arg(length);
}

// The blocks the viewport shows, top and bottom.
std::pair<int, int> linesInView(const QPlainTextEdit* box)
{
    // Takes the block under the viewport's top pixel row and the block under its bottom pixel row,
    // so a block that is only partly visible still counts as in view.
    const int first = box->cursorForPosition(QPoint(0, 0)).blockNumber();
    const int last = box->cursorForPosition(QPoint(0, box->viewport()->height() - 1)).blockNumber();
    return {first, last};
}

} // namespace

namespace ViewSteps {

QString name(int step)
{
    static const char* const names[] = {"TypeLetter", "Enter",     "Backspace", "Paste",    "Undo",    "Redo",
                                        "CtrlHome",   "CtrlEnd",   "PageUp",    "PageDown", "ArrowUp", "ArrowDown",
                                        "Wheel",      "ScrollBar", "Resize",    "Font",     "NewList"};
    // Keeps the table in step with the Step enum; an out-of-range step yields "?".
    static_assert(std::size(names) == kStepCount);
    return step >= 0 && step < kStepCount ? QString::fromLatin1(names[step]) : QStringLiteral("?");
}

QByteArray someList(quint32 detail, int lines)
{
    static const char* const words[] = {"Ast",     "Baum", "Hund", "Ast",   "ein sehr langer Datensatz",
                                        " Ast",    "Ast ", "a  b", "Hund1", "",
                                        "Fahrrad", "Baum"};
    // Seeding with detail means the same detail always gives the same list, so a failing run can
    // be replayed.
    std::mt19937 random(detail);
    const int count = 1 + int(random() % quint32(lines));
    QByteArray list;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            list += "\r\n";
        // Words are drawn with replacement from a table that repeats Ast and Baum and includes an
        // empty word and words with extra spaces.
        list += words[random() % std::size(words)];
    }
    return list;
}

void apply(WordListBox* box, int step, quint32 detail)
{
    switch (Step(step)) {
    case TypeLetter: {
        static const char16_t letters[] = u"aestAZäß ";
        // Subtracting one leaves out the string's terminating zero, so detail picks among the nine
        // letters; for example, detail 10 gives index 1, which is 'e'.
        typeChar(box, QChar(letters[detail % (std::size(letters) - 1)]));
        break;
    }
    case Enter:
        QTest::keyClick(box, Qt::Key_Return);
        break;
    case Backspace:
        QTest::keyClick(box, Qt::Key_Backspace);
        break;
    case Paste:
        // The list goes through the clipboard so the box's own paste handling inserts it at the
        // cursor; Latin-1 decoding is enough because someList's words are plain ASCII.
        QGuiApplication::clipboard()->setText(QString::fromLatin1(someList(detail, 30)));
        box->paste();
        break;
    case Undo:
        box->undo();
        break;
    case Redo:
        box->redo();
        break;
    case CtrlHome:
        QTest::keyClick(box, Qt::Key_Home, Qt::ControlModifier);
        break;
    case CtrlEnd:
        QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
        break;
    case PageUp:
        QTest::keyClick(box, Qt::Key_PageUp);
        break;
    case PageDown:
        QTest::keyClick(box, Qt::Key_PageDown);
        break;
    case ArrowUp:
        QTest::keyClick(box, Qt::Key_Up);
        break;
    case ArrowDown:
        QTest::keyClick(box, Qt::Key_Down);
        break;
    case Wheel: {
        // One to three notches up or down.
        const int notches = int(detail % 7) - 3;
        const QPointF at = box->viewport()->rect().center();
        QWheelEvent wheel(at, box->viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(box->viewport(), &wheel);
        break;
    }
    case ScrollBar: {
        QScrollBar* bar = box->verticalScrollBar();
        // Picks a value from minimum to maximum inclusive; for example, a range of 0 to 10 and
        // detail 25 give 25 % 11 = 3.
        bar->setValue(bar->minimum() + int(detail % quint32(bar->maximum() - bar->minimum() + 1)));
        break;
    }
    case Resize: {
        // The heights differ, so the number of lines in view changes between sizes.
        static const QSize sizes[] = {{289, 441}, {289, 200}, {180, 441}, {400, 300}};
        box->resize(sizes[detail % std::size(sizes)]);
        break;
    }
    case Font: {
        static const int points[] = {18, 12, 26};
        QFont font = box->font();
        font.setPointSize(points[detail % std::size(points)]);
        box->setFont(font);
        break;
    }
    case NewList:
        // Replaces the whole text, whereas Paste inserts at the cursor.
        box->setList(someList(detail, 60));
        break;
    case kStepCount:
        break;
    }
    // Delivers the events the step posted, then lets processEvents handle whatever they caused in
    // turn, so that shownMarks reads the settled state.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

QStringList shownMarks(const WordListBox* box)
{
    QStringList out;
    for (const QTextEdit::ExtraSelection& s : box->marks()) {
        // Only selections tagged with the problem property count as record-check marks; all other
        // extra selections are skipped.
        if (!s.format.hasProperty(RecordCheckView::kProblemProperty))
            continue;
        const QTextBlock b = s.cursor.block();
        // The start is made relative to the block, matching the per-line offsets that
        // expectedMarks takes from RecordCheck.
        out << markText(b.blockNumber(), s.format.intProperty(RecordCheckView::kProblemProperty),
                        s.cursor.selectionStart() - b.position(), s.cursor.selectionEnd() - s.cursor.selectionStart());
    }
    out.sort();
    return out;
}

QStringList expectedMarks(const QPlainTextEdit* box)
{
    const QTextDocument* doc = box->document();
    QStringList out;
    // An empty document expects no marks at all, not even an Empty mark for its single block.
    if (doc->isEmpty())
        return out;
    QHash<QString, int> records;
    // Counts every record text over the whole document, not just the lines in view, because the
    // other copy of a duplicate may lie out of view.
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        ++records[b.text()];
    const auto [first, last] = linesInView(box);
    QTextBlock b = doc->findBlockByNumber(first);
    for (int n = first; n <= last && b.isValid(); ++n, b = b.next()) {
        const QString text = b.text();
        const RecordCheck::Result result = RecordCheck::check(text);
        for (const RecordCheck::Mark& m : result.marks)
            out << markText(n, m.problem, m.start, m.length);
        // An Empty problem gets its own zero-length mark at the start of the line.
        if (result.problems & RecordCheck::Empty)
            out << markText(n, RecordCheck::Empty, 0, 0);
        // Empty lines are never marked Duplicate, however many there are; a Duplicate mark spans
        // the whole line.
        if (!text.isEmpty() && records.value(text) > 1)
            out << markText(n, RecordCheck::Duplicate, 0, int(text.size()));
    }
    // Sorting makes the comparison independent of the order in which the marks were collected.
    out.sort();
    return out;
}

} // namespace ViewSteps
