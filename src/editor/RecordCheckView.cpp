#include "editor/RecordCheckView.h"

#include <QEvent>
#include <QHash>
#include <QHelpEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>
#include <QToolTip>
#include <optional>

namespace {

const QColor kFaultColor(255, 208, 208);
const QColor kDuplicateColor(208, 226, 255);

QTextEdit::ExtraSelection mark(const QTextCursor& cursor, const QColor& color, RecordCheck::Problem problem)
{
    QTextEdit::ExtraSelection s;
    s.cursor = cursor;
    s.format.setBackground(color);
    s.format.setProperty(RecordCheckView::kProblemProperty, int(problem));
    return s;
}

QTextCursor span(const QTextBlock& block, int start, int length)
{
    QTextCursor c(block);
    c.setPosition(block.position() + start);
    c.setPosition(block.position() + start + length, QTextCursor::KeepAnchor);
    return c;
}

} // namespace

// How often each record is in the list, kept by the block checks themselves.
struct RecordCheckView::Index
{
    QHash<QString, int> counts;

    void add(const QString& record)
    {
        if (!record.isEmpty())
            ++counts[record];
    }

    void remove(const QString& record)
    {
        if (record.isEmpty())
            return;
        const auto it = counts.find(record);
        if (it != counts.end() && --it.value() == 0)
            counts.erase(it);
    }
};

// The last checked text of a line and what was found in it. The document deletes it with its line,
// which is when the record leaves the list.
class RecordCheckView::BlockCheck : public QTextBlockUserData
{
public:
    explicit BlockCheck(std::shared_ptr<Index> index) : m_index(std::move(index)) {}
    ~BlockCheck() override { m_index->remove(text); }

    void update(const QString& record)
    {
        m_index->remove(text);
        text = record;
        m_result.reset();
        m_index->add(text);
    }

    // Checked when first asked for: only lines in view are, so a new list costs no more than its index.
    const RecordCheck::Result& result() const
    {
        if (!m_result)
            m_result = RecordCheck::check(text);
        return *m_result;
    }

    QString text;

private:
    std::shared_ptr<Index> m_index;
    mutable std::optional<RecordCheck::Result> m_result;
};

RecordCheckView::RecordCheckView(QPlainTextEdit* box)
    : QObject(box), m_box(box), m_viewport(box->viewport()), m_index(std::make_shared<Index>())
{
    setObjectName(QStringLiteral("recordCheck"));
    QTextDocument* doc = m_box->document();
    if (doc->blockCount() > 0)
        checkBulk(doc->begin(), doc->lastBlock());

    connect(doc, &QTextDocument::contentsChange, this, &RecordCheckView::onContentsChange);
    // The layout has caught up with a change by the time the box reports it.
    connect(m_box, &QPlainTextEdit::textChanged, this, &RecordCheckView::refresh);
    connect(m_box->verticalScrollBar(), &QScrollBar::valueChanged, this, &RecordCheckView::refresh);
    m_viewport->installEventFilter(this);
    refresh();
}

RecordCheckView::~RecordCheckView() = default;

const RecordCheckView::BlockCheck* RecordCheckView::checked(const QTextBlock& block) const
{
    return dynamic_cast<const BlockCheck*>(block.userData());
}

void RecordCheckView::checkBlock(QTextBlock block, const QString& text)
{
    ++m_blocksChecked;
    auto* data = dynamic_cast<BlockCheck*>(block.userData());
    if (data && data->text == text)
        return;
    if (!data) {
        data = new BlockCheck(m_index);
        block.setUserData(data);
    }
    data->update(text);
}

void RecordCheckView::onContentsChange(int position, int, int added)
{
    // Lines that were removed have taken their checks with them; only the lines the change now covers
    // can hold new text.
    QTextDocument* doc = m_box->document();
    QTextBlock block = doc->findBlock(position);
    if (!block.isValid())
        block = doc->lastBlock();
    const int end = position + added;
    const QTextBlock last = doc->findBlock(qMax(position, end - 1));
    if (last.isValid() && last.blockNumber() - block.blockNumber() > kBulkBlocks) {
        checkBulk(block, last);
        return;
    }
    for (; block.isValid(); block = block.next()) {
        checkBlock(block, block.text());
        if (block.position() + block.length() > end)
            break;
    }
}

void RecordCheckView::checkBulk(QTextBlock block, const QTextBlock& last)
{
    // A whole new list: one copy of the text is far cheaper than asking every line for its own.
    const QString raw = m_box->document()->toRawText();
    qsizetype start = block.position();
    for (; block.isValid(); block = block.next()) {
        qsizetype stop = raw.indexOf(QChar::ParagraphSeparator, start);
        if (stop < 0)
            stop = raw.size();
        checkBlock(block, raw.sliced(start, stop - start));
        start = stop + 1;
        if (block == last)
            break;
    }
}

RecordCheck::Problems RecordCheckView::problemsAt(int blockNumber) const
{
    const QTextDocument* doc = m_box->document();
    const BlockCheck* data = checked(doc->findBlockByNumber(blockNumber));
    // An empty box is a list not begun yet rather than an empty record.
    if (!data || doc->isEmpty())
        return {};
    RecordCheck::Problems problems = data->result().problems;
    if (occurrences(data->text) > 1)
        problems |= RecordCheck::Duplicate;
    return problems;
}

QString RecordCheckView::toolTipAt(int blockNumber) const
{
    const RecordCheck::Problems problems = problemsAt(blockNumber);
    if (!problems)
        return {};
    const QString text = m_box->document()->findBlockByNumber(blockNumber).text();
    return RecordCheck::describe(text, problems, occurrences(text));
}

int RecordCheckView::occurrences(const QString& record) const
{
    return m_index->counts.value(record);
}

void RecordCheckView::refresh()
{
    QList<QTextEdit::ExtraSelection> selections;
    const QTextDocument* doc = m_box->document();
    if (!doc->isEmpty()) {
        const QTextBlock first = m_box->cursorForPosition(QPoint(0, 0)).block();
        const int last = m_box->cursorForPosition(QPoint(0, m_viewport->height() - 1)).blockNumber();
        for (QTextBlock b = first; b.isValid() && b.blockNumber() <= last; b = b.next()) {
            const RecordCheck::Problems problems = problemsAt(b.blockNumber());
            if (problems & RecordCheck::Duplicate)
                selections << mark(span(b, 0, b.length() - 1), kDuplicateColor, RecordCheck::Duplicate);
            if (problems & RecordCheck::Empty) {
                QTextEdit::ExtraSelection s = mark(QTextCursor(b), kFaultColor, RecordCheck::Empty);
                s.format.setProperty(QTextFormat::FullWidthSelection, true);
                selections << s;
            }
            if (const BlockCheck* data = checked(b)) {
                for (const RecordCheck::Mark& m : data->result().marks)
                    selections << mark(span(b, m.start, m.length), kFaultColor, m.problem);
            }
            addMoreMarks(b, selections);
        }
    }
    m_box->setExtraSelections(selections);
}

bool RecordCheckView::eventFilter(QObject* watched, QEvent* event)
{
    // Compared by address only: the filter still sees the viewport's last events while the box is destroyed.
    if (watched == m_viewport) {
        switch (event->type()) {
        case QEvent::ToolTip: {
            const auto* help = static_cast<QHelpEvent*>(event);
            if (!showToolTip(help->pos(), help->globalPos())) {
                QToolTip::hideText();
                event->ignore();
            }
            return true;
        }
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
