#include "editor/SpellCheckView.h"

#include "core/Cp1252.h"
#include "editor/GermanDictionary.h"
#include "editor/RecordCheckView.h"
#include "editor/SpellingCheck.h"
#include "editor/WordListBox.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QTextBlock>
#include <QThread>
#include <QTimer>

namespace {

const QColor kUnknownWordColor(255, 0, 0);

} // namespace

SpellCheckView::SpellCheckView(WordListBox* box, RecordCheckView* recordCheck)
    : QObject(box), m_box(box), m_recordCheck(recordCheck)
{
    setObjectName(QStringLiteral("spellCheck"));
    m_recordCheck->setMoreMarks(this);
    connect(m_box, &WordListBox::contextMenuOpening, this, &SpellCheckView::addSuggestions);
}

SpellCheckView::~SpellCheckView()
{
    if (m_recordCheck)
        m_recordCheck->setMoreMarks(nullptr);
    // A load still running has nothing to hand its result to; it cannot be stopped, only waited for.
    if (m_loader)
        m_loader->wait();
}

void SpellCheckView::setDictionary(std::shared_ptr<const GermanDictionary> dictionary)
{
    m_check.reset(dictionary ? new SpellingCheck(std::move(dictionary)) : nullptr);
    if (m_recordCheck)
        m_recordCheck->refresh();
}

void SpellCheckView::loadDictionary(const QStringList& folders)
{
    if (m_loader)
        return;
    auto loaded = std::make_shared<std::shared_ptr<const GermanDictionary>>();
    m_loader.reset(QThread::create([folders, loaded] { *loaded = GermanDictionary::load(folders); }));
    m_loader->setObjectName(QStringLiteral("dictionaryLoader"));
    // Emitted on the loading thread: a queued call hands the dictionary to the event thread.
    connect(
        m_loader.get(), &QThread::finished, this, [this, loaded] { takeLoaded(std::move(*loaded)); },
        Qt::QueuedConnection);
    m_loader->start(QThread::LowPriority);
}

void SpellCheckView::loadDictionaryAfterFirstPaint(const QStringList& folders)
{
    m_foldersAfterPaint = folders;
    m_waitingForPaint = true;
    m_box->viewport()->installEventFilter(this);
}

bool SpellCheckView::eventFilter(QObject* watched, QEvent* event)
{
    if (m_waitingForPaint && watched == m_box->viewport() && event->type() == QEvent::Paint) {
        m_waitingForPaint = false;
        m_box->viewport()->removeEventFilter(this);
        // Started from the event loop once this paint, and the window's with it, is done.
        QTimer::singleShot(0, this, [this] { loadDictionary(m_foldersAfterPaint); });
    }
    return QObject::eventFilter(watched, event);
}

void SpellCheckView::takeLoaded(std::shared_ptr<const GermanDictionary> dictionary)
{
    m_loader->wait();
    m_loader.reset();
    const bool on = bool(dictionary);
    if (on)
        setDictionary(std::move(dictionary));
    emit loadFinished(on);
}

void SpellCheckView::addMarks(const QTextBlock& block, QList<QTextEdit::ExtraSelection>& selections)
{
    if (!m_check)
        return;
    for (const SpellingCheck::Word& w : m_check->unknownWords(block.text())) {
        QTextEdit::ExtraSelection s;
        s.cursor = QTextCursor(block);
        s.cursor.setPosition(block.position() + w.start);
        s.cursor.setPosition(block.position() + w.start + w.length, QTextCursor::KeepAnchor);
        s.format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
        s.format.setUnderlineColor(kUnknownWordColor);
        s.format.setProperty(kUnknownWordProperty, true);
        selections << s;
    }
}

std::optional<SpellCheckView::Hit> SpellCheckView::unknownWordAt(const QPoint& pos)
{
    if (!m_check)
        return std::nullopt;
    const QTextCursor at = m_box->cursorForPosition(pos);
    const QTextBlock block = at.block();
    if (!block.isValid())
        return std::nullopt;
    const int offset = at.position() - block.position();
    const QString text = block.text();
    for (const SpellingCheck::Word& w : m_check->unknownWords(text)) {
        if (offset < w.start || offset > w.start + w.length)
            continue;
        // The nearest caret place may lie at a word's edge while the point is over the space beside it.
        QTextCursor c(block);
        c.setPosition(block.position() + w.start);
        const QRect first = m_box->cursorRect(c);
        c.setPosition(block.position() + w.start + w.length);
        const QRect last = m_box->cursorRect(c);
        QRect area;
        if (first.top() == last.top())
            area = QRect(QPoint(first.left(), first.top()), QPoint(last.left(), last.bottom()));
        else // broken over two rows of the box: the rows it covers
            area = QRect(0, first.top(), m_box->viewport()->width(), last.bottom() - first.top() + 1);
        if (!area.contains(pos))
            return std::nullopt;
        return Hit{block.blockNumber(), w.start, w.length, text.mid(w.start, w.length), area};
    }
    return std::nullopt;
}

QString SpellCheckView::toolTipAt(const QPoint& pos, QRect& area)
{
    const std::optional<Hit> hit = unknownWordAt(pos);
    if (!hit)
        return {};
    area = hit->area;
    return SpellingCheck::describe(hit->word, m_check->suggestions(hit->word));
}

void SpellCheckView::addSuggestions(QMenu* menu, const QPoint& pos)
{
    const std::optional<Hit> hit = unknownWordAt(pos);
    if (!hit)
        return;
    QAction* before = menu->actions().value(0);
    const QStringList suggestions = m_check->suggestions(hit->word);
    for (int i = 0; i < suggestions.size(); ++i) {
        auto* choose = new QAction(suggestions[i], menu);
        choose->setObjectName(QStringLiteral("spellSuggestion%1").arg(i));
        connect(choose, &QAction::triggered, this, [this, h = *hit, s = suggestions[i]] { replace(h, s); });
        menu->insertAction(before, choose);
    }
    if (suggestions.isEmpty()) {
        auto* none = new QAction(QStringLiteral("Keine Vorschläge"), menu);
        none->setObjectName(QStringLiteral("spellNoSuggestion"));
        none->setEnabled(false);
        menu->insertAction(before, none);
    }
    menu->insertSeparator(before)->setObjectName(QStringLiteral("spellSeparator"));
}

void SpellCheckView::replace(const Hit& hit, const QString& suggestion)
{
    // The word must still be where the menu found it.
    const QTextBlock block = m_box->document()->findBlockByNumber(hit.record);
    if (!block.isValid() || block.text().mid(hit.start, hit.length) != hit.word)
        return;
    m_box->replaceInRecord(hit.record, hit.start, hit.length, Cp1252::encode(suggestion));
}
