#include "editor/WordListBoxAccessible.h"

#include "core/TextBoundaries.h"
#include "editor/RecordCheck.h"
#include "editor/RecordCheckView.h"
#include "editor/SpellCheckView.h"
#include "editor/WordListBox.h"
#include "spelling/SpellingCheck.h"

#include <QPointer>
#include <QScrollBar>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <utility>
#include <vector>

namespace {

QAccessibleInterface* createFor(const QString& className, QObject* object)
{
    if (className != QLatin1String("WordListBox"))
        return nullptr;
    auto* box = qobject_cast<WordListBox*>(object);
    return box ? new WordListBoxAccessible(box) : nullptr;
}

QString markName(RecordCheck::Problem problem)
{
    switch (problem) {
    case RecordCheck::Duplicate:
        return QStringLiteral("duplicate");
    case RecordCheck::TooLong:
        return QStringLiteral("too-long");
    case RecordCheck::Empty:
        return QStringLiteral("empty");
    case RecordCheck::OnlySpaces:
        return QStringLiteral("only-spaces");
    case RecordCheck::LeadingSpace:
        return QStringLiteral("leading-space");
    case RecordCheck::TrailingSpace:
        return QStringLiteral("trailing-space");
    case RecordCheck::DoubleSpace:
        return QStringLiteral("double-space");
    case RecordCheck::Foreign:
        return QStringLiteral("foreign-character");
    }
    return {};
}

// The box's characters, a line break as U+2029, as the document holds it.
auto charactersOf(const WordListBox* box)
{
    return [document = box->document()](int position) { return document->characterAt(position); };
}

// The box's text as a reader gets it (as QTextDocument::toPlainText gives it): a line break as "\n".
QString asRead(QString text)
{
    for (QChar& c : text) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = u'\n';
        else if (c == QChar::Nbsp)
            c = u' ';
    }
    return text;
}

// Tells assistive technology of a change of the box's text, the new text as a reader gets it. Qt's text control
// reports it with the text as the document holds it, a line break as U+2029.
void reportChange(WordListBox* box, int from, int removed, int added)
{
    QTextDocument* document = box->document();
    QTextCursor cursor(document);
    cursor.setPosition(from);
    cursor.setPosition(std::min(document->characterCount() - 1, from + added), QTextCursor::KeepAnchor);
    const QString inserted = asRead(cursor.selectedText());
    // The removed text is gone; as Qt's control does, its length is told in spaces.
    const QString gone(removed, u' ');
    if (removed == 0) {
        QAccessibleTextInsertEvent event(box, from, inserted);
        QAccessible::updateAccessibility(&event);
    } else if (added == 0) {
        QAccessibleTextRemoveEvent event(box, from, gone);
        QAccessible::updateAccessibility(&event);
    } else {
        QAccessibleTextUpdateEvent event(box, from, gone, inserted);
        QAccessible::updateAccessibility(&event);
    }
}

} // namespace

WordListBoxAccessible::WordListBoxAccessible(WordListBox* box) : QAccessibleWidget(box, QAccessible::EditableText)
{
    // The box's changes are told from here rather than by its text control: a child of the box, whose report is
    // connected to the document's changes, and connected again when its whole text is set through the box
    // (setPlainText, clear). One interface is made per box, once assistive technology first asks for it; a control
    // found already cut off means another one did this.
    QObject* control = nullptr;
    for (QObject* child : box->children()) {
        if (child->inherits("QWidgetTextControl"))
            control = child;
    }
    QTextDocument* document = box->document();
    if (!control || !QObject::disconnect(document, &QTextDocument::contentsChange, control, nullptr))
        return;
    QObject::connect(document, &QTextDocument::contentsChange, box,
                     [box, document, control = QPointer<QObject>(control)](int from, int removed, int added) {
                         // This runs before the control's report, which is connected after it.
                         if (control)
                             QObject::disconnect(document, &QTextDocument::contentsChange, control, nullptr);
                         if (QAccessible::isActive())
                             reportChange(box, from, removed, added);
                     });
}

void WordListBoxAccessible::install()
{
    static bool installed = false;
    if (!std::exchange(installed, true))
        QAccessible::installFactory(&createFor);
}

WordListBox* WordListBoxAccessible::box() const
{
    return static_cast<WordListBox*>(widget());
}

void* WordListBoxAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State WordListBoxAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.selectableText = true;
    s.multiLine = true;
    s.focusable = true;
    if (box()->isReadOnly())
        s.readOnly = true;
    else
        s.editable = true;
    return s;
}

QString WordListBoxAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return box()->toPlainText();
    return QAccessibleWidget::text(t);
}

void WordListBoxAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    const QTextCursor c = box()->textCursor();
    if (selectionIndex == 0 && c.hasSelection()) {
        *startOffset = c.selectionStart();
        *endOffset = c.selectionEnd();
    } else {
        *startOffset = *endOffset = 0;
    }
}

int WordListBoxAccessible::selectionCount() const
{
    return box()->textCursor().hasSelection() ? 1 : 0;
}

void WordListBoxAccessible::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void WordListBoxAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex != 0)
        return;
    QTextCursor c = box()->textCursor();
    c.clearSelection();
    box()->setTextCursor(c);
}

void WordListBoxAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex != 0)
        return;
    const int last = characterCount();
    QTextCursor c = box()->textCursor();
    c.setPosition(std::clamp(startOffset, 0, last));
    c.setPosition(std::clamp(endOffset, 0, last), QTextCursor::KeepAnchor);
    box()->setTextCursor(c);
}

int WordListBoxAccessible::cursorPosition() const
{
    return box()->textCursor().position();
}

void WordListBoxAccessible::setCursorPosition(int position)
{
    QTextCursor c = box()->textCursor();
    c.setPosition(std::clamp(position, 0, characterCount()));
    box()->setTextCursor(c);
}

QString WordListBoxAccessible::text(int startOffset, int endOffset) const
{
    const QString all = box()->toPlainText();
    startOffset = std::clamp(startOffset, 0, int(all.size()));
    endOffset = std::clamp(endOffset, startOffset, int(all.size()));
    return all.mid(startOffset, endOffset - startOffset);
}

QString WordListBoxAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                                int* startOffset, int* endOffset) const
{
    const TextBoundaries::Stretch s =
        TextBoundaries::before(charactersOf(box()), characterCount(), offset, TextBoundaries::unitOf(boundaryType));
    *startOffset = s.start;
    *endOffset = s.end;
    return text(s.start, s.end);
}

QString WordListBoxAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                               int* endOffset) const
{
    const TextBoundaries::Stretch s =
        TextBoundaries::after(charactersOf(box()), characterCount(), offset, TextBoundaries::unitOf(boundaryType));
    *startOffset = s.start;
    *endOffset = s.end;
    return text(s.start, s.end);
}

QString WordListBoxAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                            int* endOffset) const
{
    const TextBoundaries::Stretch s =
        TextBoundaries::at(charactersOf(box()), characterCount(), offset, TextBoundaries::unitOf(boundaryType));
    *startOffset = s.start;
    *endOffset = s.end;
    return text(s.start, s.end);
}

int WordListBoxAccessible::characterCount() const
{
    return box()->document()->characterCount() - 1;
}

QRect WordListBoxAccessible::characterRect(int offset) const
{
    QTextCursor c(box()->document());
    c.setPosition(std::clamp(offset, 0, characterCount()));
    QRect r = box()->cursorRect(c);
    const QChar ch = box()->document()->characterAt(c.position());
    r.setWidth(std::max(1, box()->fontMetrics().horizontalAdvance(ch)));
    return QRect(box()->viewport()->mapToGlobal(r.topLeft()), r.size());
}

int WordListBoxAccessible::offsetAtPoint(const QPoint& point) const
{
    const QPoint local = box()->viewport()->mapFromGlobal(point);
    if (!box()->viewport()->rect().contains(local))
        return -1;
    return box()->cursorForPosition(local).position();
}

void WordListBoxAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    Q_UNUSED(endIndex);
    // Moves the view, never the caret.
    QTextCursor c(box()->document());
    c.setPosition(std::clamp(startIndex, 0, characterCount()));
    const QRect r = box()->cursorRect(c);
    const QRect view = box()->viewport()->rect();
    QScrollBar* bar = box()->verticalScrollBar();
    // The box scrolls by rows: one row per step.
    const int row = std::max(1, r.height());
    if (r.top() < view.top())
        bar->setValue(bar->value() - (view.top() - r.top() + row - 1) / row);
    else if (r.bottom() > view.bottom())
        bar->setValue(bar->value() + (r.bottom() - view.bottom() + row - 1) / row);
}

QString WordListBoxAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    const int count = characterCount();
    offset = std::clamp(offset, 0, count);
    const QTextBlock block = box()->document()->findBlock(offset);

    // The marks of the record, in the box's characters. The spelling is looked up here rather than taken from the
    // marks drawn, which hold only the words remembered so far.
    struct Range
    {
        int start;
        int end;
        QString mark; // empty for a misspelt word
    };
    std::vector<Range> ranges;
    if (const auto* view = box()->findChild<RecordCheckView*>(QString(), Qt::FindDirectChildrenOnly)) {
        for (const QTextEdit::ExtraSelection& m : view->recordMarksAt(block.blockNumber())) {
            const QString name =
                markName(RecordCheck::Problem(m.format.intProperty(RecordCheckView::kProblemProperty)));
            if (!name.isEmpty())
                ranges.push_back({m.cursor.selectionStart(), m.cursor.selectionEnd(), name});
        }
    }
    if (const auto* spelling = box()->findChild<SpellCheckView*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (SpellingCheck* check = spelling->check()) {
            for (const SpellingCheck::Word& w : check->unknownWords(block.text()))
                ranges.push_back({block.position() + w.start, block.position() + w.start + w.length, QString()});
        }
    }

    // The stretch around the offset inside which no mark starts or ends, within the record.
    int from = block.position();
    int to = std::min(block.position() + block.length(), std::max(count, from + 1));
    bool misspelt = false;
    QStringList marks;
    for (const Range& r : ranges) {
        if (r.start == r.end)
            continue; // an empty record's mark covers no character
        if (offset >= r.start && offset < r.end) {
            from = std::max(from, r.start);
            to = std::min(to, r.end);
            if (r.mark.isEmpty())
                misspelt = true;
            else if (!marks.contains(r.mark))
                marks << r.mark;
        } else if (r.end <= offset) {
            from = std::max(from, r.end);
        } else {
            to = std::min(to, r.start);
        }
    }
    *startOffset = from;
    *endOffset = std::max(from, to);

    QStringList attributes;
    if (misspelt)
        attributes << QStringLiteral("invalid:spelling");
    if (!marks.isEmpty())
        attributes << QStringLiteral("velmo-mark:") + marks.join(u' ');
    return attributes.join(u';');
}
