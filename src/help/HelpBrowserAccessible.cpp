/*
 * Gives screen readers the help browser's page as text. reading() rebuilds, from the document's
 * blocks, the text a reader hears, with list bullets, tabs between table cells and new lines
 * between blocks, and with Qt's internal marks dropped; it keeps each character's document
 * position alongside. offsetOf and positionOf translate through that map both ways, and the
 * cursor, selection and geometry methods go through them. install registers a factory that hands
 * this interface to HelpBrowser widgets. On a page change, quietPageChange must run before the new
 * page is set and reportPageChange after it, so the reader gets one event for the whole page.
 */
#include "help/HelpBrowserAccessible.h"

#include "core/TextBoundaries.h"
#include "help/HelpBrowser.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <algorithm>
#include <utility>

namespace {

// Once installed, this is asked for every object; only an actual HelpBrowser gets this interface,
// and any other object gets nullptr, which leaves it to Qt's own factories.
QAccessibleInterface* createFor(const QString& className, QObject* object)
{
    if (className != QLatin1String("HelpBrowser"))
        return nullptr;
    auto* browser = qobject_cast<HelpBrowser*>(object);
    return browser ? new HelpBrowserAccessible(browser) : nullptr;
}

// Qt draws the bullets itself, so the document text has none.
QString marker(const QTextBlock& block)
{
    const QTextList* list = block.textList();
    if (!list)
        return {};
    // Disc, circle and square get a fixed symbol; other styles, such as numbered or lettered ones,
    // take the item's label from the list.
    switch (list->format().style()) {
    case QTextListFormat::ListDisc:
        return QStringLiteral("• ");
    case QTextListFormat::ListCircle:
        return QStringLiteral("◦ ");
    case QTextListFormat::ListSquare:
        return QStringLiteral("▪ ");
    default:
        return list->itemText(block) + QLatin1Char(' ');
    }
}

// A block that opens a table cell other than a row's first follows a tab; every other block a new line.
QChar separatorBefore(QTextDocument* document, const QTextBlock& block)
{
    QTextCursor cursor(document);
    cursor.setPosition(block.position());
    if (const QTextTable* table = cursor.currentTable()) {
        const QTextTableCell cell = table->cellAt(block.position());
        // Only the block that starts a cell gets the tab, so later paragraphs inside a cell, and a
        // first-column cell that starts a row, follow a new line.
        if (cell.isValid() && cell.column() > 0 && cell.firstPosition() == block.position())
            return QLatin1Char('\t');
    }
    return QLatin1Char('\n');
}

bool isDocumentMark(QChar c)
{
    // These are Qt's marks for frame and table boundaries and for embedded objects, none of which
    // is drawn; surrogates that reach here are lone, because reading() copies whole pairs before
    // asking.
    const char16_t u = c.unicode();
    return u == QChar::ObjectReplacementCharacter || (u >= 0xfdd0 && u <= 0xfdef) || u == 0xfffe || u == 0xffff ||
           c.isSurrogate();
}

// The characters of the text read; it must outlive the function.
auto charactersOf(const QString& text)
{
    return [&text](int position) { return text.at(position); };
}

} // namespace

HelpBrowserAccessible::HelpBrowserAccessible(HelpBrowser* browser) : QAccessibleWidget(browser, QAccessible::Document)
{
}

void HelpBrowserAccessible::install()
{
    // std::exchange sets the flag and returns its old value, so a second browser does not install
    // the factory a second time.
    static bool installed = false;
    if (!std::exchange(installed, true))
        QAccessible::installFactory(&createFor);
}

std::optional<QString> HelpBrowserAccessible::quietPageChange(HelpBrowser* browser)
{
    // With no assistive client active, nothing is captured, and the browser's textChanged handler
    // then reports nothing.
    if (!QAccessible::isActive())
        return std::nullopt;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(browser);
    QAccessibleTextInterface* text = iface ? iface->textInterface() : nullptr;
    // The text control reports the document's changes as the widget's; it is the browser's own child.
    QObject* control = nullptr;
    for (QObject* child : browser->children()) {
        if (child->inherits("QWidgetTextControl"))
            control = child;
    }
    if (!text || !control)
        return std::nullopt;
    // Cut off from contentsChange, the text control sends none of its per-edit events while the
    // new page's text is set, so reportPageChange can send a single one. The text returned is what
    // the reader has now, read through this interface.
    QObject::disconnect(browser->document(), &QTextDocument::contentsChange, control, nullptr);
    return text->text(0, text->characterCount());
}

void HelpBrowserAccessible::reportPageChange(HelpBrowser* browser, const QString& before)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(browser);
    QAccessibleTextInterface* text = iface ? iface->textInterface() : nullptr;
    if (!text)
        return;
    const QString after = text->text(0, text->characterCount());
    // An identical text sends nothing. Coming from an empty page, the new text is one insertion at
    // offset 0; otherwise the old text is replaced whole.
    if (after == before)
        return;
    if (before.isEmpty()) {
        QAccessibleTextInsertEvent event(browser, 0, after);
        QAccessible::updateAccessibility(&event);
    } else {
        QAccessibleTextUpdateEvent event(browser, 0, before, after);
        QAccessible::updateAccessibility(&event);
    }
}

HelpBrowser* HelpBrowserAccessible::browser() const
{
    return static_cast<HelpBrowser*>(widget());
}

HelpBrowserAccessible::Reading HelpBrowserAccessible::reading() const
{
    Reading r;
    QTextDocument* document = browser()->document();
    // Rebuilt from the document on each call, so it matches the page shown. positions[k] is the
    // document position of text[k] and never decreases, which offsetOf's binary search needs. The
    // block closing a table is recognised by the mark 0xfdd1 just before it, by being empty and by
    // not being the last block.
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        // The empty block that closes a table is no line of the page.
        if (block.position() > 0 && document->characterAt(block.position() - 1).unicode() == 0xfdd1 &&
            block.length() == 1 && block.next().isValid())
            continue;
        // A separator takes the position of the previous block's end, and a marker takes its
        // block's start. For example, a paragraph "Hi" at 0 and a disc item "Go" at 3 give "Hi\n•
        // Go" with positions 0,1,2,3,3,3,4.
        if (block != document->begin()) {
            r.text += separatorBefore(document, block);
            r.positions += block.position() - 1;
        }
        const QString mark = marker(block);
        r.text += mark;
        r.positions.insert(r.positions.size(), mark.size(), block.position());
        const QString text = block.text();
        for (int i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            // Surrogate pairs stay whole.
            if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
                // Both halves are kept, each with its own position, so isDocumentMark only ever
                // sees lone surrogates.
                r.text += c;
                r.text += text.at(i + 1);
                r.positions += block.position() + i;
                r.positions += block.position() + i + 1;
                ++i;
                continue;
            }
            // A dropped character gets no offset; offsetOf maps its position to the next kept
            // character.
            if (isDocumentMark(c))
                continue;
            const bool lineBreak = c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
            // One character goes out for each one that comes in, so text and positions stay the
            // same length.
            r.text += lineBreak ? QChar(QLatin1Char('\n')) : c == QChar::Nbsp ? QChar(QLatin1Char(' ')) : c;
            r.positions += block.position() + i;
        }
    }
    return r;
}

int HelpBrowserAccessible::offsetOf(int position) const
{
    const QVector<int> positions = reading().positions;
    // Finds the first offset at or after the position. With positions 0,1,2,3,3,3,4, position 3
    // gives offset 3, the bullet, and a position past the last gives the text's length.
    return int(std::lower_bound(positions.begin(), positions.end(), position) - positions.begin());
}

int HelpBrowserAccessible::positionOf(int offset) const
{
    const QVector<int> positions = reading().positions;
    // Offsets before the text go to the document's start, and those at or past its end go to the
    // last cursor position, which lies before the document's closing paragraph separator.
    if (positions.isEmpty() || offset <= 0)
        return 0;
    if (offset >= positions.size())
        return browser()->document()->characterCount() - 1;
    return positions.at(offset);
}

void* HelpBrowserAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State HelpBrowserAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.readOnly = true;
    s.selectableText = true;
    s.multiLine = true;
    s.focusable = true;
    return s;
}

QString HelpBrowserAccessible::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name: {
        const QString name = QAccessibleWidget::text(t);
        if (!name.isEmpty())
            return name;
        const QString title = browser()->documentTitle();
        return title.isEmpty() ? QStringLiteral("Hilfe") : title;
    }
    case QAccessible::Description: {
        // The link that Tab went to: its words and where Enter leads.
        const QTextCursor cursor = browser()->textCursor();
        // A link reached by Tab is selected, so a selection with an anchor in its format is that
        // link; its simplified words and its target become the description sent on highlighted.
        const QString href = cursor.charFormat().anchorHref();
        if (cursor.hasSelection() && !href.isEmpty())
            return QStringLiteral("Verweis: %1 (%2)").arg(cursor.selectedText().simplified(), href);
        return QAccessibleWidget::text(t);
    }
    case QAccessible::Value:
        return reading().text;
    default:
        return QAccessibleWidget::text(t);
    }
}

void HelpBrowserAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    const QTextCursor c = browser()->textCursor();
    // Selection 0 is the only one; without a selection, both ends are 0.
    if (selectionIndex == 0 && c.hasSelection()) {
        *startOffset = offsetOf(c.selectionStart());
        *endOffset = offsetOf(c.selectionEnd());
    } else {
        *startOffset = *endOffset = 0;
    }
}

int HelpBrowserAccessible::selectionCount() const
{
    return browser()->textCursor().hasSelection() ? 1 : 0;
}

void HelpBrowserAccessible::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void HelpBrowserAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex != 0)
        return;
    QTextCursor c = browser()->textCursor();
    c.clearSelection();
    browser()->setTextCursor(c);
}

void HelpBrowserAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex != 0)
        return;
    QTextCursor c = browser()->textCursor();
    // The anchor is set at the start and extended to the end, so an end before the start gives a
    // backward selection.
    c.setPosition(positionOf(startOffset));
    c.setPosition(positionOf(endOffset), QTextCursor::KeepAnchor);
    browser()->setTextCursor(c);
}

int HelpBrowserAccessible::cursorPosition() const
{
    return offsetOf(browser()->textCursor().position());
}

void HelpBrowserAccessible::setCursorPosition(int position)
{
    QTextCursor c = browser()->textCursor();
    c.setPosition(positionOf(position));
    browser()->setTextCursor(c);
}

QString HelpBrowserAccessible::text(int startOffset, int endOffset) const
{
    const QString all = reading().text;
    // A reversed or out-of-range request gives a shorter or empty string rather than failing.
    startOffset = std::clamp(startOffset, 0, int(all.size()));
    endOffset = std::clamp(endOffset, startOffset, int(all.size()));
    return all.mid(startOffset, endOffset - startOffset);
}

QString HelpBrowserAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                                int* startOffset, int* endOffset) const
{
    // Sentences go to the base implementation of QAccessibleTextInterface. Words, lines and
    // characters go to TextBoundaries on the reading text, which outlives the call as charactersOf
    // requires.
    if (boundaryType == QAccessible::SentenceBoundary)
        return QAccessibleTextInterface::textBeforeOffset(offset, boundaryType, startOffset, endOffset);
    const QString all = reading().text;
    const TextBoundaries::Stretch s =
        TextBoundaries::before(charactersOf(all), int(all.size()), offset, TextBoundaries::unitOf(boundaryType));
    *startOffset = s.start;
    *endOffset = s.end;
    return all.mid(s.start, s.end - s.start);
}

QString HelpBrowserAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                               int* endOffset) const
{
    if (boundaryType == QAccessible::SentenceBoundary)
        return QAccessibleTextInterface::textAfterOffset(offset, boundaryType, startOffset, endOffset);
    const QString all = reading().text;
    const TextBoundaries::Stretch s =
        TextBoundaries::after(charactersOf(all), int(all.size()), offset, TextBoundaries::unitOf(boundaryType));
    *startOffset = s.start;
    *endOffset = s.end;
    return all.mid(s.start, s.end - s.start);
}

QString HelpBrowserAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                            int* endOffset) const
{
    const QString all = reading().text;
    const int count = int(all.size());
    // Qt's search for a sentence does not return when asked at the end of the text: there it is asked for the last
    // character's sentence.
    if (boundaryType == QAccessible::SentenceBoundary)
        return QAccessibleTextInterface::textAtOffset(count > 0 ? std::min(offset, count - 1) : offset, boundaryType,
                                                      startOffset, endOffset);
    const TextBoundaries::Stretch s =
        TextBoundaries::at(charactersOf(all), count, offset, TextBoundaries::unitOf(boundaryType));
    *startOffset = s.start;
    *endOffset = s.end;
    return all.mid(s.start, s.end - s.start);
}

int HelpBrowserAccessible::characterCount() const
{
    return int(reading().text.size());
}

QRect HelpBrowserAccessible::characterRect(int offset) const
{
    QTextCursor c(browser()->document());
    c.setPosition(positionOf(offset));
    QRect r = browser()->cursorRect(c);
    // A cursor rectangle is only as wide as the caret; widening it to an average character gives
    // the reader an area, which is then moved from viewport to screen coordinates.
    r.setWidth(std::max(r.width(), browser()->fontMetrics().averageCharWidth()));
    return QRect(browser()->viewport()->mapToGlobal(r.topLeft()), r.size());
}

int HelpBrowserAccessible::offsetAtPoint(const QPoint& point) const
{
    const QPoint local = browser()->viewport()->mapFromGlobal(point);
    // A point outside the visible viewport has no character, so the result is -1.
    if (!browser()->viewport()->rect().contains(local))
        return -1;
    return offsetOf(browser()->cursorForPosition(local).position());
}

void HelpBrowserAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    QTextCursor c(browser()->document());
    // The end is scrolled to first and the start last, so a stretch taller than the view shows its
    // start; the cursor is left there without a selection.
    c.setPosition(positionOf(endIndex));
    browser()->setTextCursor(c);
    browser()->ensureCursorVisible();
    c.setPosition(positionOf(startIndex));
    browser()->setTextCursor(c);
    browser()->ensureCursorVisible();
}

QString HelpBrowserAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    *startOffset = offset;
    *endOffset = offset + 1;
    // No attributes are offered; the range reported is the single character at the offset.
    return {};
}
