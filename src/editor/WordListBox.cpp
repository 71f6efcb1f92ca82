#include "editor/WordListBox.h"

#include "core/Messages.h"
#include "editor/DevicePixelPainter.h"
#include "editor/KeyCodes.h"
#include "editor/KeyMapping.h"
#include "editor/TextModel.h"
#include "editor/WordListBoxAccessible.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QtMath>
#include <algorithm>
#include <climits>
#include <optional>

namespace {

const QColor kBorderColor(128, 128, 128);

// A mark's place: the block it starts in, and where in it it starts and ends.
struct MarkPlace
{
    int block;
    int start;
    int end;
};

// Two marks drawn alike in the same place.
bool sameMark(const QTextEdit::ExtraSelection& a, const QTextEdit::ExtraSelection& b)
{
    return a.cursor.anchor() == b.cursor.anchor() && a.cursor.position() == b.cursor.position() && a.format == b.format;
}

// Whether replacing [from, to) of the box by `text` puts a CR mark directly before an LF mark.
bool bringsTogether(const QTextDocument* doc, int from, int to, QStringView text)
{
    const QChar before = from > 0 ? doc->characterAt(from - 1) : QChar();
    const QChar after = doc->characterAt(to);
    const QChar first = text.isEmpty() ? after : text.front();
    const QChar last = text.isEmpty() ? before : text.back();
    return (before == TextModel::kCrMark && first == TextModel::kLfMark) ||
           (last == TextModel::kCrMark && after == TextModel::kLfMark);
}

// A CR mark right before `position` and an LF mark at it are CR LF in the list: one line break. They become one
// in three steps, so that a cursor between them ends before the break and a cursor after them after it.
void joinLoneBreak(QTextDocument* doc, int position)
{
    if (position <= 0 || doc->characterAt(position - 1) != TextModel::kCrMark ||
        doc->characterAt(position) != TextModel::kLfMark)
        return;
    QTextCursor c(doc);
    c.setPosition(position - 1);
    c.deleteChar();
    c.setPosition(position);
    c.insertText(QStringLiteral("\n"));
    c.setPosition(position - 1);
    c.deleteChar();
}

// Runs `edit`, which replaces [from, to) of the box by `text` through c. A lone CR and a lone LF it brings
// together become a line break in the same undo step; edits that bring none together are left exactly as Qt
// makes them, undo steps included.
template <typename Edit> void editJoining(QTextCursor& c, int from, int to, QStringView text, Edit edit)
{
    QTextDocument* doc = c.document();
    const bool join = bringsTogether(doc, from, to, text);
    if (join)
        c.beginEditBlock();
    edit();
    if (join) {
        joinLoneBreak(doc, c.position());
        joinLoneBreak(doc, from);
        c.endEditBlock();
    }
}

// A removal with c: its selection, or else the stretch c would move over.
void removeJoining(QTextCursor& c, QTextCursor::MoveOperation stretch, void (*remove)(QTextCursor&))
{
    QTextCursor range = c;
    if (!range.hasSelection())
        range.movePosition(stretch, QTextCursor::KeepAnchor);
    editJoining(c, range.selectionStart(), range.selectionEnd(), {}, [&] { remove(c); });
}

// The box refuses Ctrl with a letter (the input rules see a control code), so its standard entries name only the
// keys that work in it, and the entries that have none name no key.
void showWorkingShortcuts(QMenu* menu)
{
    const std::pair<const char*, QKeySequence> working[] = {{"edit-cut", QKeySequence(Qt::SHIFT | Qt::Key_Delete)},
                                                            {"edit-copy", QKeySequence(Qt::CTRL | Qt::Key_Insert)},
                                                            {"edit-paste", QKeySequence(Qt::SHIFT | Qt::Key_Insert)}};
    for (QAction* action : menu->actions()) {
        // Qt writes the shortcut into the entry's text, after a tab.
        QString text = action->text().section(u'\t', 0, 0);
        for (const auto& [name, keys] : working) {
            if (action->objectName() == QLatin1String(name))
                text += u'\t' + keys.toString(QKeySequence::NativeText);
        }
        action->setText(text);
    }
}

} // namespace

WordListBox::WordListBox(QWidget* parent) : QPlainTextEdit(parent)
{
    WordListBoxAccessible::install();
    setTabChangesFocus(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The scroll bar fills its container, which Qt leaves see-through: each repaint of the scroll bar as the view
    // moves would repaint the box's frame, the form and the window behind it first.
    if (QWidget* container = verticalScrollBar()->parentWidget(); container && container != this)
        container->setAutoFillBackground(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    connect(document(), &QTextDocument::contentsChange, this, &WordListBox::onContentsChange);
    connect(this, &QPlainTextEdit::textChanged, this, &WordListBox::onTextChanged);
}

void WordListBox::setKeyPressHandler(std::function<void(InputRules::TypedKey&)> handler)
{
    m_keyPressHandler = std::move(handler);
}

QByteArray WordListBox::list() const
{
    return TextModel::fromBox(document()->toRawText());
}

void WordListBox::setList(const QByteArray& list)
{
    m_inSetList = true;
    // The document directly: the box's own setPlainText also reformats the whole new text with the format it
    // already has, which costs a tenth of the time and changes nothing in a plain-text box.
    document()->setPlainText(TextModel::toBox(list));
    setTextCursor(QTextCursor(document()));
    m_inSetList = false;
    // Every CR that is not part of a line break is shown as a mark.
    m_crMarks = int(list.count('\r')) - (document()->blockCount() - 1);
    announce(Origin::Program);
}

bool WordListBox::isListEmpty() const
{
    return document()->isEmpty();
}

int WordListBox::caretPosition() const
{
    const int boxPosition = textCursor().selectionStart();
    // Each block before the caret's block ends in a line break, which the list counts twice.
    return boxPosition + document()->findBlock(boxPosition).blockNumber();
}

void WordListBox::setCaretPosition(int listPosition)
{
    QTextDocument* doc = document();
    listPosition = qMax(0, listPosition);
    // Last block whose list start is not after the position.
    int lo = 0;
    int hi = doc->blockCount() - 1;
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        const QTextBlock b = doc->findBlockByNumber(mid);
        if (b.position() + mid <= listPosition)
            lo = mid;
        else
            hi = mid - 1;
    }
    const QTextBlock block = doc->findBlockByNumber(lo);
    const int offset = qMin(listPosition - (block.position() + lo), block.length() - 1);
    QTextCursor c(doc);
    c.setPosition(block.position() + offset);
    setTextCursor(c);
}

int WordListBox::carriageReturns() const
{
    return document()->blockCount() - 1 + m_crMarks;
}

InputRules::TypedKey WordListBox::typedKey(int code) const
{
    const QTextCursor c = textCursor();
    InputRules::TypedKey key;
    key.code = code;
    key.boxEmpty = isListEmpty();
    if (c.position() > 0) {
        // The last byte: a line break before the caret ends in its LF.
        const QChar before = document()->characterAt(c.position() - 1);
        key.codeBeforeCaret = uchar(TextModel::fromBox(QStringView(&before, 1)).back());
    }
    key.selection = c.hasSelection();
    return key;
}

void WordListBox::announce(Origin origin)
{
    emit listChanged({origin, carriageReturns(), caretPosition(), isListEmpty()});
}

template <typename Edit> void WordListBox::announceAfter(Origin origin, Edit&& edit)
{
    // Edits made through a cursor copy change the document before the caret is placed; their change is
    // announced once, afterwards, with the caret in place.
    m_deferChanges = true;
    edit();
    m_deferChanges = false;
    if (m_pendingChange) {
        m_pendingChange = false;
        announce(origin);
    }
}

void WordListBox::applyCode(int code)
{
    if (code <= 0)
        return;
    announceAfter(Origin::Typed, [this, code] {
        QTextCursor c = textCursor();
        if (code == KeyCodes::kBackspace) {
            removeJoining(c, QTextCursor::PreviousCharacter, [](QTextCursor& c) {
                if (c.hasSelection())
                    c.removeSelectedText();
                else
                    c.deletePreviousChar();
            });
        } else if (code == KeyCodes::kLineFeed || code == KeyCodes::kEnter) {
            // Both break the line: the list knows only CR LF as a line end.
            c.insertText(QStringLiteral("\n"));
        } else {
            c.insertText(QString(TextModel::boxChar(uchar(code))));
        }
        setTextCursor(c);
        ensureCursorVisible();
    });
}

void WordListBox::replaceInRecord(int record, int start, int length, const QByteArray& text)
{
    const QTextBlock block = document()->findBlockByNumber(record);
    if (!block.isValid())
        return;
    const int recordLength = block.length() - 1;
    start = qBound(0, start, recordLength);
    length = qBound(0, length, recordLength - start);
    announceAfter(Origin::Edited, [&] {
        QTextCursor c(block);
        c.setPosition(block.position() + start);
        c.beginEditBlock();
        // The new text first, then the old one after it removed: Qt merges a letter typed next into an undo step
        // that ends in an insertion, and this edit must stay a step of its own.
        c.insertText(TextModel::toBox(text));
        const int end = c.position();
        c.setPosition(end + length, QTextCursor::KeepAnchor);
        c.removeSelectedText();
        c.endEditBlock();
        setTextCursor(c);
        ensureCursorVisible();
    });
}

void WordListBox::undo()
{
    // The document changes first and Qt places the caret last.
    announceAfter(Origin::Edited, [this] { QPlainTextEdit::undo(); });
}

void WordListBox::redo()
{
    announceAfter(Origin::Edited, [this] { QPlainTextEdit::redo(); });
}

void WordListBox::cut()
{
    if (isReadOnly() || !textCursor().hasSelection())
        return;
    copy();
    deleteSelection();
}

void WordListBox::deleteSelection()
{
    removeAtCaret(QTextCursor::NoMove, [](QTextCursor& c) { c.removeSelectedText(); });
}

void WordListBox::removeAtCaret(QTextCursor::MoveOperation stretch, void (*remove)(QTextCursor&))
{
    announceAfter(Origin::Edited, [&] {
        QTextCursor c = textCursor();
        removeJoining(c, stretch, remove);
        setTextCursor(c);
        ensureCursorVisible();
    });
}

bool WordListBox::editKey(QKeyEvent* event)
{
    if (isReadOnly())
        return false;
    // What Qt's own handling of these keys does, through the box.
    if (event == QKeySequence::Delete) {
        removeAtCaret(QTextCursor::NextCharacter, [](QTextCursor& c) { c.deleteChar(); });
    } else if (event == QKeySequence::DeleteEndOfWord) {
        removeAtCaret(QTextCursor::NextWord, [](QTextCursor& c) {
            if (!c.hasSelection())
                c.movePosition(QTextCursor::NextWord, QTextCursor::KeepAnchor);
            c.removeSelectedText();
        });
    } else if (event == QKeySequence::Cut) {
        cut();
    } else {
        return false;
    }
    event->accept();
    return true;
}

void WordListBox::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu(event->pos());
    showWorkingShortcuts(menu);
    // The menu's own edits would act on the document directly; these go through the box.
    const std::pair<const char*, void (WordListBox::*)()> ownEdits[] = {{"edit-undo", &WordListBox::undo},
                                                                        {"edit-redo", &WordListBox::redo},
                                                                        {"edit-cut", &WordListBox::cut},
                                                                        {"edit-delete", &WordListBox::deleteSelection}};
    for (const auto& [name, edit] : ownEdits) {
        QAction* standard = menu->findChild<QAction*>(QLatin1String(name));
        if (!standard)
            continue;
        auto* own = new QAction(standard->icon(), standard->text(), menu);
        own->setObjectName(standard->objectName());
        own->setShortcut(standard->shortcut());
        own->setEnabled(standard->isEnabled());
        connect(own, &QAction::triggered, this, edit);
        menu->insertAction(standard, own);
        menu->removeAction(standard);
    }
    emit contextMenuOpening(menu, event->pos());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void WordListBox::typeCodes(const QList<int>& codes)
{
    for (const int code : codes) {
        // A character without a Windows-1252 code is refused before the rules.
        if (code == KeyMapping::kNoCode)
            continue;
        // A key that would make the list or its record too long is refused quietly, before the rules, like any
        // other refused key. The Backspace only ever shortens.
        if (code != KeyCodes::kBackspace) {
            const bool lineBreak = code == KeyCodes::kLineFeed || code == KeyCodes::kEnter;
            const QByteArray inserted = lineBreak ? QByteArray("\r\n") : QByteArray(1, char(code));
            if (checkInsertion(inserted) != TextBound::Problem::None)
                continue;
        }
        InputRules::TypedKey key = typedKey(code);
        if (m_keyPressHandler)
            m_keyPressHandler(key);
        applyCode(key.code);
    }
}

void WordListBox::keyPressEvent(QKeyEvent* event)
{
    const KeyMapping::Typed typed = KeyMapping::map(event->key(), event->modifiers(), event->text());
    if (typed.passThrough) {
        if (!editKey(event))
            QPlainTextEdit::keyPressEvent(event);
        return;
    }
    event->accept();
    typeCodes(typed.codes);
}

void WordListBox::inputMethodEvent(QInputMethodEvent* event)
{
    // Committed text from an input method or a compose sequence is typed character by character, so
    // that it passes the rules like any key.
    if (!event->commitString().isEmpty())
        typeCodes(KeyMapping::codesOf(event->commitString()));
    event->accept();
}

TextBound::Problem WordListBox::checkReplacing(int from, int to, QByteArrayView inserted, bool lengthens) const
{
    const QTextDocument* doc = document();
    const QTextBlock first = doc->findBlock(from);
    const QTextBlock last = doc->findBlock(to);
    // In list terms every line break counts two characters: one box character more per block boundary.
    const qint64 listLength = qint64(doc->characterCount() - 1) + (doc->blockCount() - 1);
    const qint64 replaced = qint64(to - from) + (last.blockNumber() - first.blockNumber());
    const qint64 head = from - first.position();
    const qint64 tail = last.position() + last.length() - 1 - to;
    return TextBound::checkInsertion(lengthens ? listLength - replaced : 0, head, tail, inserted);
}

TextBound::Problem WordListBox::checkInsertion(QByteArrayView inserted) const
{
    const QTextCursor c = textCursor();
    return checkReplacing(c.selectionStart(), c.selectionEnd(), inserted);
}

void WordListBox::refuse(TextBound::Problem problem)
{
    switch (problem) {
    case TextBound::Problem::None:
        break;
    case TextBound::Problem::ListTooLong:
        emit insertRefused(Messages::kInsertFailed + u'\n' + Messages::kListTooLong);
        break;
    case TextBound::Problem::LineTooLong:
        emit insertRefused(Messages::kInsertFailed + u'\n' + Messages::kLineTooLong);
        break;
    }
}

bool WordListBox::mayInsert(int from, int to, QByteArrayView inserted)
{
    const TextBound::Problem problem = checkReplacing(from, to, inserted);
    refuse(problem);
    return problem == TextBound::Problem::None;
}

void WordListBox::insertFromMimeData(const QMimeData* source)
{
    // A dropped file never gets here: it is a command (see dropEvent).
    if (!source || !source->hasText())
        return;
    const QByteArray pasted = TextModel::fromPasted(source->text());
    // A drop has been checked where it lands, before anything moved (see dropEvent).
    if (!m_inDrop) {
        const QTextCursor caret = textCursor();
        if (!mayInsert(caret.selectionStart(), caret.selectionEnd(), pasted))
            return;
    }
    const QString text = TextModel::toBox(pasted);
    announceAfter(Origin::Edited, [&] {
        QTextCursor c = textCursor();
        editJoining(c, c.selectionStart(), c.selectionEnd(), text, [&] { c.insertText(text); });
        // A drop that moves text within the box has removed it before, in the same undo step as this insertion.
        if (m_inDrop && !m_dragSource.isNull())
            joinLoneBreak(document(), m_dragSource.position());
        // A drop inserts inside an edit block, before the box is laid out again: placing the caret there would
        // crash Qt. The caret at the drop point moves past the text by itself, and the drop shows it afterwards.
        if (!m_inDrop) {
            setTextCursor(c);
            ensureCursorVisible();
        }
    });
}

bool WordListBox::answerFiles(QDropEvent* event, const DroppedFile::Drop& drop)
{
    if (drop.command == DroppedFile::Command::None || isReadOnly()) {
        event->ignore();
        return false;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    return true;
}

void WordListBox::dragEnterEvent(QDragEnterEvent* event)
{
    m_draggingFiles = event->mimeData()->hasUrls();
    if (m_draggingFiles) {
        // The cursor tells before the drop whether these files would be taken.
        m_dragFiles = DroppedFile::of(event->mimeData()->urls());
        answerFiles(event, m_dragFiles);
    } else {
        QPlainTextEdit::dragEnterEvent(event);
    }
}

void WordListBox::dragMoveEvent(QDragMoveEvent* event)
{
    if (m_draggingFiles)
        answerFiles(event, m_dragFiles);
    else
        QPlainTextEdit::dragMoveEvent(event);
}

void WordListBox::dropEvent(QDropEvent* event)
{
    if (event->mimeData()->hasUrls()) {
        const DroppedFile::Drop drop = DroppedFile::of(event->mimeData()->urls());
        m_draggingFiles = false;
        if (answerFiles(event, drop))
            emit fileDropped(drop);
        return;
    }
    if (event->mimeData()->hasText() && !isReadOnly()) {
        // Checked where the text lands, before Qt removes text the drag moves within the box: a refused drop must
        // leave the list as it was. Moving within the box does not lengthen the list, and the moved text still
        // counts where it stands, which errs on the side of refusing.
        const int at = cursorForPosition(event->position().toPoint()).position();
        const bool fromHere = event->source() == this || event->source() == viewport();
        const QByteArray dropped = TextModel::fromPasted(event->mimeData()->text());
        const TextBound::Problem problem = checkReplacing(at, at, dropped, !fromHere);
        if (problem != TextBound::Problem::None) {
            refuse(problem);
            event->ignore();
            return;
        }
    }
    m_inDrop = true;
    if (textCursor().hasSelection()) {
        m_dragSource = QTextCursor(document());
        m_dragSource.setPosition(textCursor().selectionStart());
    }
    QPlainTextEdit::dropEvent(event);
    m_dragSource = QTextCursor();
    m_inDrop = false;
}

void WordListBox::mouseReleaseEvent(QMouseEvent* event)
{
    QPlainTextEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        emit clicked();
}

QList<QRect> WordListBox::continuationMarks() const
{
    QList<QRect> marks;
    const int bottom = viewport()->height();
    QTextBlock b = firstVisibleBlock();
    // Only the first block's place is asked for: the box finds a block's place by adding up the heights from the
    // top block, so asking for each block in turn would walk the lines in view again for every one of them.
    QRectF block = blockBoundingGeometry(b).translated(contentOffset());
    for (; b.isValid(); b = b.next()) {
        block.setHeight(blockBoundingRect(b).height());
        if (block.top() >= bottom)
            break;
        const QTextLayout* layout = b.layout();
        // From the middle of the line before down to the middle of the continued line: a stroke across the gap
        // between two lines, which no letter makes.
        for (int i = 1; layout && i < layout->lineCount(); ++i) {
            const QRectF before = layout->lineAt(i - 1).rect().translated(block.topLeft());
            const QRectF line = layout->lineAt(i).rect().translated(block.topLeft());
            marks << QRectF(QPointF(block.left(), before.center().y()), QPointF(line.left(), line.center().y() + 1))
                         .toAlignedRect();
        }
        block.translate(0, block.height());
    }
    return marks;
}

bool WordListBox::event(QEvent* event)
{
    const bool done = QPlainTextEdit::event(event);
    // The frame the style draws is a one-pixel line that falls between device pixels at some scales; its outer
    // ring is drawn again on whole device pixels.
    if (event->type() == QEvent::Paint)
        DevicePixelPainter(this).drawBorder(kBorderColor);
    return done;
}

void WordListBox::paintEvent(QPaintEvent* event)
{
    const std::vector<MarkedRow> rows = markedRows();
    // The tints go under the text, as a selection's background would, the waves over it.
    if (!rows.empty())
        paintTints(rows, event->rect());
    QPlainTextEdit::paintEvent(event);
    if (!rows.empty())
        paintWaves(rows);
    const QList<QRect> continued = continuationMarks();
    if (continued.isEmpty())
        return;
    // A bracket in the margin, from the line before into the continued line, in a colour no text has; the text
    // and the record checks' marks stay as they are.
    QPainter painter(viewport());
    const QColor ink = palette().color(QPalette::Highlight);
    for (const QRect& mark : continued) {
        const int stroke = qMax(1, mark.width() / 2);
        painter.fillRect(QRect(mark.left(), mark.top(), stroke, mark.height()), ink);
        painter.fillRect(QRect(mark.left(), mark.bottom() - stroke + 1, mark.width(), stroke), ink);
    }
}

std::pair<int, int> WordListBox::linesInView() const
{
    // Each line below the one before, from the first in view: cheaper than finding the lines at the viewport's top
    // and bottom edges, which places a caret in each. The first is the line at the viewport's first row of pixels
    // (the box may keep a line in front of it that lies wholly above, once a new font made it shorter), the last
    // the line at its last row.
    QTextBlock b = firstVisibleBlock();
    qreal top = contentOffset().y();
    qreal height = b.isValid() ? blockBoundingRect(b).height() : 0;
    while (top + height <= 0 && b.next().isValid()) {
        top += height;
        b = b.next();
        height = blockBoundingRect(b).height();
    }
    const int first = b.blockNumber();
    int last = first;
    const int bottom = viewport()->height() - 1;
    for (; b.isValid() && top <= bottom; b = b.next()) {
        last = b.blockNumber();
        top += blockBoundingRect(b).height();
    }
    return {first, last};
}

std::vector<WordListBox::MarkedRow> WordListBox::markedRows() const
{
    std::vector<MarkedRow> rows;
    if (marks().isEmpty())
        return rows;
    // The lines in view, walked as the box itself paints them: each below the one before, from the first in view.
    struct InView
    {
        QTextBlock block;
        int position;
        QPointF topLeft;
    };
    std::vector<InView> blocks;
    const int bottom = viewport()->height();
    QPointF at = contentOffset();
    for (QTextBlock b = firstVisibleBlock(); b.isValid() && at.y() < bottom; b = b.next()) {
        blocks.push_back({b, b.position(), at});
        at.ry() += blockBoundingRect(b).height();
    }
    // Marks of one line often share their ends (a duplicate's tint and the wave under the word that fills it):
    // each place in a row is measured once.
    struct Measured
    {
        const InView* in;
        int line;
        int place;
        qreal x;
    };
    std::vector<Measured> measured;
    auto xAt = [&measured](const InView* in, const QTextLine& line, int place) {
        if (!measured.empty() && measured.front().in != in)
            measured.clear();
        for (const Measured& m : measured) {
            if (m.line == line.lineNumber() && m.place == place)
                return m.x;
        }
        const qreal x = line.cursorToX(place);
        measured.push_back({in, line.lineNumber(), place, x});
        return x;
    };
    const qreal fullRight = viewport()->width() - document()->documentMargin() + cursorWidth();
    for (const QTextEdit::ExtraSelection& mark : marks()) {
        const int start = mark.cursor.selectionStart();
        // The last line in view that starts at or before the mark.
        auto in = std::upper_bound(blocks.begin(), blocks.end(), start,
                                   [](int position, const InView& b) { return position < b.position; });
        if (in == blocks.begin())
            continue;
        --in;
        const QTextBlock& block = in->block;
        const int from = start - in->position;
        const QTextLayout* layout = block.layout();
        if (from >= block.length() || !layout)
            continue;
        auto add = [&](const QTextLine& line, qreal left, qreal right) {
            const QPointF topLeft = in->topLeft + QPointF(left, line.y());
            rows.push_back({&mark, QRectF(topLeft, QSizeF(right - left, line.height())), topLeft.y() + line.ascent()});
        };
        if (!mark.cursor.hasSelection()) {
            // A full-width mark at a place: its row, from the text's left edge across the box.
            const QTextLine line = layout->lineForTextPosition(from);
            if (line.isValid() && mark.format.boolProperty(QTextFormat::FullWidthSelection))
                add(line, line.x(), fullRight - in->topLeft.x());
            continue;
        }
        const int to = qMin(mark.cursor.selectionEnd() - in->position, block.length() - 1);
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const int a = qMax(from, line.textStart());
            const int b = qMin(to, line.textStart() + line.textLength());
            if (a < b)
                add(line, xAt(&*in, line, a), xAt(&*in, line, b));
        }
    }
    return rows;
}

void WordListBox::paintTints(const std::vector<MarkedRow>& rows, const QRect& area)
{
    QPainter painter(viewport());
    painter.setClipRect(area);
    for (const MarkedRow& row : rows) {
        if (row.mark->format.hasProperty(QTextFormat::BackgroundBrush))
            painter.fillRect(row.area.toAlignedRect(), row.mark->format.background()); // whole pixels, as Qt's own
    }
}

void WordListBox::paintWaves(const std::vector<MarkedRow>& rows)
{
    // As far below the line's base as the font sets an underline, and never deeper than its descent.
    const QFontMetricsF metrics(font());
    const qreal radius =
        qMax<qreal>(1, qMin(qMax(metrics.underlinePos(), metrics.lineWidth()), (metrics.descent() - 1) / 2));
    // The waves of a row fall in step from the box's left edge, as Qt's own wave underline does.
    const qreal phase = contentOffset().x();
    std::optional<DevicePixelPainter> device;
    for (const MarkedRow& row : rows) {
        if (row.mark->format.underlineStyle() != QTextCharFormat::WaveUnderline)
            continue;
        if (!device)
            device.emplace(viewport());
        device->drawWave(row.area.left(), row.area.right(), row.baseLine + 1, radius, phase,
                         row.mark->format.underlineColor());
    }
}

void WordListBox::setMarks(const QList<QTextEdit::ExtraSelection>& marks)
{
    updateMarked(m_marks, marks);
    m_marks = marks;
}

void WordListBox::updateMarked(const QList<QTextEdit::ExtraSelection>& before,
                               const QList<QTextEdit::ExtraSelection>& after)
{
    // The marks of one line are compared as a whole.
    auto lines = [](const QList<QTextEdit::ExtraSelection>& marks) {
        std::vector<std::pair<int, const QTextEdit::ExtraSelection*>> out;
        out.reserve(size_t(marks.size()));
        for (const QTextEdit::ExtraSelection& m : marks)
            out.emplace_back(m.cursor.block().blockNumber(), &m);
        std::stable_sort(out.begin(), out.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
        return out;
    };
    const auto a = lines(before);
    const auto b = lines(after);
    std::vector<int> changed;
    for (size_t i = 0, j = 0; i < a.size() || j < b.size();) {
        const int line = std::min(i < a.size() ? a[i].first : INT_MAX, j < b.size() ? b[j].first : INT_MAX);
        size_t iEnd = i;
        while (iEnd < a.size() && a[iEnd].first == line)
            ++iEnd;
        size_t jEnd = j;
        while (jEnd < b.size() && b[jEnd].first == line)
            ++jEnd;
        bool same = iEnd - i == jEnd - j;
        for (size_t k = 0; same && k < iEnd - i; ++k)
            same = sameMark(*a[i + k].second, *b[j + k].second);
        if (!same)
            changed.push_back(line);
        i = iEnd;
        j = jEnd;
    }
    if (changed.empty())
        return;
    // Many lines at once, as when the view moved: the whole view.
    if (changed.size() > 2) {
        viewport()->update();
        return;
    }
    for (const int line : changed) {
        const QTextBlock block = document()->findBlockByNumber(line);
        if (!block.isValid())
            continue;
        const QRectF area = blockBoundingGeometry(block).translated(contentOffset());
        viewport()->update(QRect(0, qFloor(area.top()), viewport()->width(), qCeil(area.height()) + 1));
    }
}

int WordListBox::countCrMarks(int from, int to) const
{
    int marks = 0;
    for (QTextBlock b = document()->findBlock(from); b.isValid() && b.position() < to; b = b.next()) {
        const QString text = b.text();
        const int start = qMax(0, from - b.position());
        const int end = qMin(int(text.size()), to - b.position());
        for (int i = start; i < end; ++i) {
            if (text[i] == TextModel::kCrMark)
                ++marks;
        }
    }
    return marks;
}

void WordListBox::onContentsChange(int position, int removed, int added)
{
    if (m_inSetList)
        return;
    // Marks can only be lost where text was removed; recount everything then, which only lists holding
    // lone CRs ever need.
    if (removed > 0 && m_crMarks > 0)
        m_crMarks = countCrMarks(0, document()->characterCount());
    else
        m_crMarks += countCrMarks(position, position + added);
}

void WordListBox::onTextChanged()
{
    if (m_inSetList)
        return;
    // Edits made through a cursor copy report once the widget's caret has been placed.
    if (m_deferChanges) {
        m_pendingChange = true;
        return;
    }
    announce(Origin::Edited);
}
