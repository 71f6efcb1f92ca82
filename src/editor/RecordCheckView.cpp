#include "editor/RecordCheckView.h"

#include "editor/RecordCount.h"
#include "editor/WordListBox.h"

#include <QEvent>
#include <QHelpEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <tuple>
#include <utility>

namespace {

const QColor kFaultColor(255, 208, 208);
const QColor kDuplicateColor(208, 226, 255);

QTextEdit::ExtraSelection mark(const QTextCursor& cursor, const QColor& color, RecordCheck::Problem problem)
{
    // Made once per kind of mark and shared: the view moves by a page of marks at a time.
    static QHash<QPair<QRgb, int>, QTextCharFormat> formats;
    QTextCharFormat& format = formats[qMakePair(color.rgba(), int(problem))];
    if (!format.hasProperty(RecordCheckView::kProblemProperty)) {
        format.setBackground(color);
        format.setProperty(RecordCheckView::kProblemProperty, int(problem));
    }
    QTextEdit::ExtraSelection s;
    s.cursor = cursor;
    s.format = format;
    return s;
}

QTextCursor span(const QTextBlock& block, int start, int length)
{
    // Each placing of a cursor works out its place on the screen: a span from the line's start is placed once.
    QTextCursor c(block);
    if (start > 0)
        c.setPosition(block.position() + start);
    c.setPosition(block.position() + start + length, QTextCursor::KeepAnchor);
    return c;
}

bool sameMarks(const QList<QTextEdit::ExtraSelection>& a, const QList<QTextEdit::ExtraSelection>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        return x.cursor.anchor() == y.cursor.anchor() && x.cursor.position() == y.cursor.position() &&
               x.format == y.format;
    });
}

} // namespace

RecordCheckView::RecordCheckView(WordListBox* box, LineHash hash)
    : QObject(box), m_box(box), m_viewport(box->viewport()), m_hash(hash)
{
    setObjectName(QStringLiteral("recordCheck"));
    QTextDocument* doc = m_box->document();
    m_lineHashes.assign(size_t(doc->blockCount()), 0);
    checkBulk(doc->begin(), 0, doc->blockCount());

    connect(doc, &QTextDocument::contentsChange, this, &RecordCheckView::onContentsChange);
    // The layout has caught up with a change by the time the box reports it.
    connect(m_box, &QPlainTextEdit::textChanged, this, &RecordCheckView::refreshChanged);
    // Whatever moves the view (keys, wheel, scroll bar, a new text) is reported here, not only the scroll bar's.
    connect(m_box, &QPlainTextEdit::updateRequest, this, &RecordCheckView::onUpdateRequest);
    m_viewport->installEventFilter(this);
    m_box->installEventFilter(this);
    connect(m_box, &QPlainTextEdit::cursorPositionChanged, this, &RecordCheckView::describeCaret);
    refresh();
}

RecordCheckView::~RecordCheckView() = default;

quint64 RecordCheckView::lineHash(QStringView line)
{
    // 64 bits wide on the systems the program is built for; a narrower one only makes the collision check
    // compare lines more often.
    return qHash(line, QHashSeed::globalSeed());
}

quint64 RecordCheckView::hashOf(QStringView line) const
{
    if (line.isEmpty())
        return 0;
    const quint64 hash = m_hash(line);
    return hash != 0 ? hash : 1;
}

void RecordCheckView::checkBlock(QTextBlock block, int number, QStringView text)
{
    const quint64 hash = hashOf(text);
    m_lineHashes[size_t(number)] = hash;
    if (hash != 0) {
        Entry& entry = m_index[hash];
        ++entry.lines;
        entry.sameText = false;
    }
    // Faults are looked for once the line is in view.
    block.setUserState(-1);
}

void RecordCheckView::forget(quint64 hash)
{
    if (hash == 0)
        return;
    const auto it = m_index.find(hash);
    if (it == m_index.end())
        return;
    if (--it->lines == 0)
        m_index.erase(it);
    else
        it->sameText = false;
}

void RecordCheckView::onContentsChange(int position, int, int added)
{
    // The lines before the change and after it keep their text, so the lines the change covers now stand in
    // for as many lines fewer or more than the box had before.
    QTextDocument* doc = m_box->document();
    QTextBlock first = doc->findBlock(position);
    if (!first.isValid())
        first = doc->lastBlock();
    QTextBlock last = doc->findBlock(position + added);
    if (!last.isValid())
        last = doc->lastBlock();
    const int firstNumber = first.blockNumber();
    const int grown = doc->blockCount() - int(m_lineHashes.size());
    const int lastNumber = qMax(last.blockNumber(), firstNumber + grown);

    const int count = lastNumber - firstNumber + 1;
    // A few lines changed in place: only they, and the lines that share a text with one of them before or after,
    // may show other marks now. Lines that come or go move the lines after them, and a long stretch is not worth
    // listing: the lines in view are then marked afresh.
    const bool inPlace = grown == 0 && count <= kBulkBlocks;
    if (!inPlace)
        m_shownValid = false;
    auto touch = [this, inPlace](quint64 hash) {
        if (inPlace && hash != 0)
            m_touchedHashes.insert(hash);
    };

    const auto at = m_lineHashes.begin() + firstNumber;
    const auto replacedEnd = at + (lastNumber - firstNumber - grown) + 1;
    if (at == m_lineHashes.begin() && replacedEnd == m_lineHashes.end()) {
        m_index.clear();
    } else {
        for (auto it = at; it != replacedEnd; ++it) {
            touch(*it);
            forget(*it);
        }
    }
    if (grown > 0)
        m_lineHashes.insert(at, size_t(grown), 0);
    else if (grown < 0)
        m_lineHashes.erase(at, at - grown);

    if (count > kBulkBlocks) {
        checkBulk(first, firstNumber, count);
        return;
    }
    for (int n = firstNumber; n <= lastNumber && first.isValid(); ++n, first = first.next()) {
        checkBlock(first, n, first.text());
        if (inPlace)
            m_touchedLines.insert(n);
        touch(m_lineHashes[size_t(n)]);
    }
}

void RecordCheckView::checkBulk(QTextBlock block, int number, int count)
{
    // Many lines at once, as when a list is opened: a stretch of lines read in one piece is far cheaper than
    // asking every line for its own text, and a short stretch needs no copy of the whole list.
    constexpr int kStretchChars = 16384;
    m_index.reserve(m_index.size() + count);
    QTextCursor stretch(m_box->document());
    while (count > 0 && block.isValid()) {
        QTextBlock end = block;
        int lines = 1;
        int chars = block.length();
        while (lines < count && chars < kStretchChars && end.next().isValid()) {
            end = end.next();
            chars += end.length();
            ++lines;
        }
        stretch.setPosition(block.position());
        stretch.setPosition(end.position() + end.length() - 1, QTextCursor::KeepAnchor);
        const QString text = stretch.selectedText();
        qsizetype start = 0;
        for (int i = 0; i < lines; ++i, ++number, block = block.next()) {
            qsizetype stop = text.indexOf(QChar::ParagraphSeparator, start);
            if (stop < 0)
                stop = text.size();
            checkBlock(block, number, QStringView(text).sliced(start, stop - start));
            start = stop + 1;
        }
        count -= lines;
    }
}

RecordCheck::Problems RecordCheckView::faultsOf(const QTextBlock& block) const
{
    int state = block.userState();
    if (state < 0) {
        state = int(RecordCheck::check(block.text()).problems);
        QTextBlock(block).setUserState(state);
    }
    return RecordCheck::Problems::fromInt(state);
}

RecordCheck::Problems RecordCheckView::problemsAt(int blockNumber) const
{
    return problemsOf(m_box->document()->findBlockByNumber(blockNumber), blockNumber);
}

RecordCheck::Problems RecordCheckView::problemsOf(const QTextBlock& block, int number) const
{
    // An empty box is a list not begun yet rather than an empty record.
    if (!block.isValid() || m_box->document()->isEmpty())
        return {};
    RecordCheck::Problems problems = faultsOf(block);
    if (occurrencesAt(block, number) > 1)
        problems |= RecordCheck::Duplicate;
    return problems;
}

QString RecordCheckView::toolTipAt(int blockNumber) const
{
    const RecordCheck::Problems problems = problemsAt(blockNumber);
    if (!problems)
        return {};
    const QTextBlock block = m_box->document()->findBlockByNumber(blockNumber);
    return RecordCheck::describe(block.text(), problems, occurrencesAt(block, blockNumber));
}

int RecordCheckView::occurrences(const QString& record) const
{
    const quint64 hash = hashOf(record);
    const auto it = m_index.constFind(hash);
    return it == m_index.cend() ? 0 : countLines(hash, record);
}

int RecordCheckView::occurrencesAt(const QTextBlock& block, int number) const
{
    if (size_t(number) >= m_lineHashes.size() || m_lineHashes[size_t(number)] == 0)
        return 0;
    const quint64 hash = m_lineHashes[size_t(number)];
    const auto it = m_index.find(hash);
    if (it == m_index.end())
        return 0;
    if (it->lines == 1 || it->sameText)
        return it->lines;
    // Lines that share a hash are the same record only if their text is: compared once until one of them
    // changes.
    const int same = countLines(hash, block.text());
    it->sameText = same == it->lines;
    return same;
}

int RecordCheckView::countLines(quint64 hash, const QString& text) const
{
    const QTextDocument* doc = m_box->document();
    int same = 0;
    int left = m_index.value(hash).lines;
    for (size_t i = 0; left > 0 && i < m_lineHashes.size(); ++i) {
        if (m_lineHashes[i] != hash)
            continue;
        --left;
        if (doc->findBlockByNumber(int(i)).text() == text)
            ++same;
    }
    return same;
}

QList<QTextEdit::ExtraSelection> RecordCheckView::marksOf(const QTextBlock& block, int number) const
{
    QList<QTextEdit::ExtraSelection> marks = recordMarksOf(block, number);
    addMoreMarks(block, marks);
    return marks;
}

QList<QTextEdit::ExtraSelection> RecordCheckView::recordMarksOf(const QTextBlock& block, int number) const
{
    QList<QTextEdit::ExtraSelection> marks;
    const RecordCheck::Problems problems = problemsOf(block, number);
    if (problems & RecordCheck::Duplicate)
        marks << mark(span(block, 0, block.length() - 1), kDuplicateColor, RecordCheck::Duplicate);
    if (problems & RecordCheck::Empty) {
        QTextEdit::ExtraSelection s = mark(QTextCursor(block), kFaultColor, RecordCheck::Empty);
        s.format.setProperty(QTextFormat::FullWidthSelection, true);
        marks << s;
    }
    // Where the faults are is found again for the faulty lines in view only.
    if (problems & ~RecordCheck::Problems(RecordCheck::Duplicate | RecordCheck::Empty)) {
        for (const RecordCheck::Mark& m : RecordCheck::check(block.text()).marks)
            marks << mark(span(block, m.start, m.length), kFaultColor, m.problem);
    }
    return marks;
}

QList<QTextEdit::ExtraSelection> RecordCheckView::recordMarksAt(int blockNumber) const
{
    const QTextBlock block = m_box->document()->findBlockByNumber(blockNumber);
    return block.isValid() ? recordMarksOf(block, blockNumber) : QList<QTextEdit::ExtraSelection>{};
}

void RecordCheckView::refresh()
{
    // Marking may make the box lay out, scroll and report again: a refresh asked for meanwhile is done after this
    // one, never inside it.
    if (m_refreshing) {
        m_refreshAgain = true;
        return;
    }
    m_refreshing = true;
    // A view that keeps moving while it is marked is left to the event loop after a few rounds.
    int rounds = 0;
    do {
        m_refreshAgain = false;
        markView();
    } while (m_refreshAgain && ++rounds < 4);
    m_refreshing = false;
    if (m_refreshAgain) {
        m_refreshAgain = false;
        QTimer::singleShot(0, this, &RecordCheckView::refresh);
    }
}

void RecordCheckView::markView()
{
    std::vector<ShownLine> lines;
    int first = -1;
    if (!m_box->document()->isEmpty()) {
        int last = 0;
        std::tie(first, last) = m_box->linesInView();
        const QTextBlock firstBlock = m_box->document()->findBlockByNumber(first);
        int number = first;
        for (QTextBlock b = firstBlock; b.isValid() && number <= last; b = b.next(), ++number)
            lines.push_back({b.lineCount(), marksOf(b, number)});
    }
    const bool changed =
        !m_shownValid || first != m_firstShown ||
        !std::equal(lines.begin(), lines.end(), m_shown.begin(), m_shown.end(),
                    [](const ShownLine& a, const ShownLine& b) { return sameMarks(a.marks, b.marks); });
    m_firstShown = first;
    m_shown = std::move(lines);
    m_shownValid = true;
    m_shownTop = m_box->verticalScrollBar()->value();
    m_shownSize = m_viewport->size();
    forgetTouched();
    // The box repaints what a new set of marks covers, so the same marks are not handed to it again.
    if (changed)
        show();
}

QString RecordCheckView::caretDescription() const
{
    const QString count = RecordCount::label(1 + m_box->carriageReturns());
    const QString problems = toolTipAt(m_box->textCursor().blockNumber());
    return problems.isEmpty() ? count : problems + u'\n' + count;
}

void RecordCheckView::describeCaret()
{
    // The box's description is what a screen reader speaks after its name; setting it reports the change.
    const QString description = caretDescription();
    if (description != m_box->accessibleDescription())
        m_box->setAccessibleDescription(description);
}

void RecordCheckView::refreshChanged()
{
    if (m_refreshing) {
        m_refreshAgain = true;
        return;
    }
    m_refreshing = true;
    markChanged();
    m_refreshing = false;
    describeCaret();
    if (std::exchange(m_refreshAgain, false))
        refresh();
}

void RecordCheckView::markChanged()
{
    if (!m_shownValid || m_firstShown < 0 || m_box->document()->isEmpty() || viewMoved()) {
        m_refreshAgain = true;
        return;
    }
    bool changed = false;
    QTextBlock block = m_box->document()->findBlockByNumber(m_firstShown);
    // By index, and the list asked for its size each time: nothing here may hold on to a line across a call that
    // could start a refresh.
    for (size_t i = 0; i < m_shown.size(); ++i, block = block.next()) {
        const int number = m_firstShown + int(i);
        if (!block.isValid()) {
            m_refreshAgain = true;
            return;
        }
        if (!touched(number))
            continue;
        // A line that takes more or fewer rows than before moves the lines below it into or out of view.
        if (block.lineCount() != m_shown[i].rows) {
            m_refreshAgain = true;
            return;
        }
        QList<QTextEdit::ExtraSelection> marks = marksOf(block, number);
        if (m_refreshAgain || i >= m_shown.size())
            return;
        if (!sameMarks(marks, m_shown[i].marks)) {
            m_shown[i].marks = std::move(marks);
            changed = true;
        }
    }
    forgetTouched();
    if (changed)
        show();
}

bool RecordCheckView::viewMoved() const
{
    return m_box->verticalScrollBar()->value() != m_shownTop || m_viewport->size() != m_shownSize;
}

bool RecordCheckView::showsLinesInView() const
{
    if (!m_shownValid)
        return false;
    if (m_box->document()->isEmpty())
        return m_firstShown < 0;
    const auto [first, last] = m_box->linesInView();
    return first == m_firstShown && last == m_firstShown + int(m_shown.size()) - 1;
}

void RecordCheckView::onUpdateRequest(const QRect&, int dy)
{
    // Reported in the middle of a change too, when the box has laid out the new text but this view has not
    // followed it yet: the change's own report (textChanged) marks the lines then.
    if (size_t(m_box->document()->blockCount()) != m_lineHashes.size()) {
        m_shownValid = false;
        return;
    }
    // Most reports are a blinking caret or a line repainted; only a view that moved costs a refresh.
    if (dy != 0 || viewMoved())
        refresh();
}

void RecordCheckView::refreshLines(const QSet<int>& numbers)
{
    m_touchedLines.unite(numbers);
    refreshChanged();
}

bool RecordCheckView::touched(int number) const
{
    return m_touchedLines.contains(number) ||
           (size_t(number) < m_lineHashes.size() && m_touchedHashes.contains(m_lineHashes[size_t(number)]));
}

void RecordCheckView::forgetTouched()
{
    m_touchedLines.clear();
    m_touchedHashes.clear();
}

void RecordCheckView::show()
{
    QList<QTextEdit::ExtraSelection> selections;
    for (const ShownLine& line : m_shown)
        selections << line.marks;
    m_box->setMarks(selections);
}

bool RecordCheckView::eventFilter(QObject* watched, QEvent* event)
{
    // Compared by address only: the filter still sees the viewport's last events while the box is destroyed.
    if (watched == m_box) {
        // A new font or style lays the lines out anew once this event is through.
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
            QTimer::singleShot(0, this, &RecordCheckView::refresh);
    } else if (watched == m_viewport) {
        switch (event->type()) {
        case QEvent::ToolTip: {
            const auto* help = static_cast<QHelpEvent*>(event);
            if (!showToolTip(help->pos(), help->globalPos())) {
                QToolTip::hideText();
                event->ignore();
            }
            return true;
        }
        case QEvent::Paint:
            // The box lays lines out late, as it paints them: a line that wraps otherwise after an undo or a new
            // font brings lines into view or takes them out with no scrolling. Checked once a frame, before the
            // box paints the marks.
            if (!m_refreshing && !showsLinesInView())
                refresh();
            break;
        case QEvent::Resize:
        case QEvent::Show:
            // The box lays its lines out for the new size only after this event.
            QTimer::singleShot(0, this, &RecordCheckView::refresh);
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

bool RecordCheckView::showToolTip(const QPoint& pos, const QPoint& globalPos)
{
    const QTextBlock block = m_box->cursorForPosition(pos).block();
    if (!block.isValid())
        return false;
    // The point may lie below the last line; the record must be under it.
    QTextCursor c(block);
    const int top = m_box->cursorRect(c).top();
    c.setPosition(block.position() + block.length() - 1);
    const int bottom = m_box->cursorRect(c).bottom();
    if (pos.y() < top || pos.y() > bottom)
        return false;
    QString text = toolTipAt(block.blockNumber());
    QRect area(0, top, m_viewport->width(), bottom - top + 1);
    addMoreToolTip(pos, text, area);
    if (text.isEmpty())
        return false;
    QToolTip::showText(globalPos, text, m_viewport, area);
    return true;
}

void RecordCheckView::setMoreMarks(LineMarks* marks)
{
    m_moreMarks = marks;
    m_shownValid = false;
}

void RecordCheckView::addMoreMarks(const QTextBlock& block, QList<QTextEdit::ExtraSelection>& selections) const
{
    if (m_moreMarks)
        m_moreMarks->addMarks(block, selections);
}

void RecordCheckView::addMoreToolTip(const QPoint& pos, QString& text, QRect& area) const
{
    if (!m_moreMarks)
        return;
    QRect moreArea;
    const QString more = m_moreMarks->toolTipAt(pos, moreArea);
    if (more.isEmpty())
        return;
    // The record's own problems first, then what is wrong with the word under the pointer, which alone
    // holds the tooltip in place.
    text = text.isEmpty() ? more : text + u'\n' + more;
    area = moreArea;
}
