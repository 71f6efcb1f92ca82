#include "editor/SpellCheckView.h"

#include "core/Cp1252.h"
#include "editor/RecordCheckView.h"
#include "editor/WordListBox.h"
#include "spelling/GermanDictionary.h"
#include "spelling/SpellingCheck.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QHelpEvent>
#include <QMenu>
#include <QPromise>
#include <QTextBlock>
#include <QTextDocument>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QToolTip>
#include <algorithm>

namespace {

const QColor kUnknownWordColor(255, 0, 0);

} // namespace

SpellCheckView::SpellCheckView(WordListBox* box, RecordCheckView* recordCheck)
    : QObject(box), m_box(box), m_recordCheck(recordCheck)
{
    setObjectName(QStringLiteral("spellCheck"));
    m_lookupLater = new QTimer(this);
    // By this name the tests and the benchmarks wait for the lookup, as they find the controls by theirs.
    m_lookupLater->setObjectName(QStringLiteral("lookupLater"));
    m_lookupLater->setSingleShot(true);
    m_lookupLater->setInterval(kLookupPause);
    connect(m_lookupLater, &QTimer::timeout, this, [this] {
        if (!m_recordCheck || !m_check)
            return;
        m_lookingUp = true;
        m_recordCheck->refreshLines(std::exchange(m_notLookedUp, {}));
        m_lookingUp = false;
    });
    setSearch(&SpellingCheck::find);
    setLookup(&SpellingCheck::isKnown);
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
    // A search still running goes on in the thread pool with its own share of the dictionary; nothing waits
    // for it here.
}

void SpellCheckView::setDictionary(std::shared_ptr<const GermanDictionary> dictionary)
{
    // A search under way answers for the old dictionary: its answer is dropped.
    m_search.reset();
    m_searchedWord.clear();
    m_nextWord.clear();
    m_check.reset(dictionary ? new SpellingCheck(std::move(dictionary), m_lookup) : nullptr);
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

void SpellCheckView::loadDictionaryWhenNeeded(const QStringList& folders)
{
    QTextDocument* document = m_box->document();
    if (!document->isEmpty()) {
        loadDictionary(folders);
        return;
    }
    disconnect(m_waitingForText);
    m_waitingForText = connect(document, &QTextDocument::contentsChanged, this, [this, document, folders] {
        if (document->isEmpty())
            return;
        disconnect(m_waitingForText);
        // From the event loop, after the change that needs it: the typed letter is painted first.
        QTimer::singleShot(0, this, [this, folders] { loadDictionary(folders); });
    });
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
    // A line whose words are all remembered is marked at once; the words of a line just typed or scrolled
    // into view are looked up once typing pauses, so that a key costs no dictionary lookup.
    bool complete = true;
    const QList<SpellingCheck::Word> unknown =
        m_lookingUp ? m_check->unknownWords(block.text()) : m_check->rememberedUnknownWords(block.text(), complete);
    if (!complete) {
        m_notLookedUp.insert(block.blockNumber());
        m_lookupLater->start();
    }
    if (unknown.isEmpty())
        return;
    // One format for every spelling mark, shared.
    static const QTextCharFormat format = [] {
        QTextCharFormat f;
        f.setUnderlineStyle(QTextCharFormat::WaveUnderline);
        f.setUnderlineColor(kUnknownWordColor);
        f.setProperty(kUnknownWordProperty, true);
        return f;
    }();
    const int position = block.position();
    const qsizetype before = selections.size();
    for (const SpellingCheck::Word& w : unknown) {
        QTextEdit::ExtraSelection s;
        const int start = position + w.start;
        const int end = start + w.length;
        // A mark of the line over the same letters (a duplicate's tint over a one-word record) lends its cursor:
        // placing one works out where on the screen it lands.
        const auto same = std::find_if(selections.cbegin(), selections.cbegin() + before, [&](const auto& m) {
            return m.cursor.selectionStart() == start && m.cursor.selectionEnd() == end;
        });
        if (same != selections.cbegin() + before) {
            s.cursor = same->cursor;
        } else {
            s.cursor = QTextCursor(block);
            if (w.start > 0)
                s.cursor.setPosition(start);
            s.cursor.setPosition(end, QTextCursor::KeepAnchor);
        }
        s.format = format;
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
    m_toolTipPos = pos;
    m_toolTipWord = hit->word;
    if (!seekSuggestions(hit->word))
        return SpellingCheck::describeUnknown(hit->word);
    return SpellingCheck::describe(hit->word, *m_check->rememberedSuggestions(hit->word));
}

bool SpellCheckView::seekSuggestions(const QString& word)
{
    if (!m_check)
        return false;
    if (m_check->rememberedSuggestions(word))
        return true;
    if (word.size() > SpellingCheck::kLongestWordWithSuggestions) {
        m_check->remember(word, {});
        return true;
    }
    if (m_search) {
        if (m_searchedWord != word)
            m_nextWord = word;
        return false;
    }
    startSearch(word);
    return false;
}

void SpellCheckView::startSearch(const QString& word)
{
    auto promise = std::make_shared<QPromise<QStringList>>();
    m_search = std::make_unique<QFutureWatcher<QStringList>>();
    m_searchedWord = word;
    connect(m_search.get(), &QFutureWatcherBase::finished, this, &SpellCheckView::searchFinished);
    m_search->setFuture(promise->future());
    // The search holds the dictionary, not this view: a window closed meanwhile leaves it to end unseen.
    QThreadPool::globalInstance()->start([promise, find = m_find, dictionary = m_check->dictionary(), word] {
        promise->start();
        promise->addResult(find(*dictionary, word));
        promise->finish();
    });
}

void SpellCheckView::searchFinished()
{
    const QString word = m_searchedWord;
    const QStringList found = m_search->future().resultCount() > 0 ? m_search->result() : QStringList();
    // This runs in the watcher's own signal: it goes once the signal has returned.
    m_search.release()->deleteLater();
    m_searchedWord.clear();
    if (m_check)
        m_check->remember(word, found);
    const QString next = std::exchange(m_nextWord, QString());
    if (!next.isEmpty())
        seekSuggestions(next);
    emit suggestionsReady(word);
    // The tooltip still up over this word shows them now.
    if (word == m_toolTipWord && QToolTip::isVisible()) {
        QHelpEvent again(QEvent::ToolTip, m_toolTipPos, m_box->viewport()->mapToGlobal(m_toolTipPos));
        QApplication::sendEvent(m_box->viewport(), &again);
    }
}

void SpellCheckView::addSuggestions(QMenu* menu, const QPoint& pos)
{
    const std::optional<Hit> hit = unknownWordAt(pos);
    if (!hit)
        return;
    QAction* before = menu->actions().value(0);
    auto* placeholder = new QAction(menu);
    placeholder->setEnabled(false);
    menu->insertAction(before, placeholder);
    menu->insertSeparator(before)->setObjectName(QStringLiteral("spellSeparator"));
    if (seekSuggestions(hit->word)) {
        fillMenu(menu, placeholder, *hit, *m_check->rememberedSuggestions(hit->word));
        return;
    }
    placeholder->setText(QStringLiteral("Suche Vorschläge …"));
    placeholder->setObjectName(QStringLiteral("spellSearching"));
    // The menu takes what arrives within the wait and then stays as it is: nothing moves under the pointer
    // later on.
    auto* wait = new QTimer(placeholder);
    wait->setSingleShot(true);
    auto arrived = std::make_shared<QMetaObject::Connection>();
    *arrived = connect(this, &SpellCheckView::suggestionsReady, placeholder,
                       [this, menu, placeholder, wait, arrived, h = *hit](const QString& word) {
                           if (word != h.word || !m_check || !m_check->rememberedSuggestions(word))
                               return;
                           disconnect(*arrived);
                           wait->stop();
                           fillMenu(menu, placeholder, h, *m_check->rememberedSuggestions(word));
                       });
    connect(wait, &QTimer::timeout, placeholder, [this, menu, placeholder, arrived, h = *hit] {
        disconnect(*arrived);
        fillMenu(menu, placeholder, h, {});
    });
    wait->start(kMenuWait);
}

void SpellCheckView::fillMenu(QMenu* menu, QAction* placeholder, const Hit& hit, const QStringList& suggestions)
{
    for (int i = 0; i < suggestions.size(); ++i) {
        auto* choose = new QAction(suggestions[i], menu);
        choose->setObjectName(QStringLiteral("spellSuggestion%1").arg(i));
        connect(choose, &QAction::triggered, this, [this, hit, s = suggestions[i]] { replace(hit, s); });
        menu->insertAction(placeholder, choose);
    }
    if (suggestions.isEmpty()) {
        placeholder->setText(QStringLiteral("Keine Vorschläge"));
        placeholder->setObjectName(QStringLiteral("spellNoSuggestion"));
    } else {
        menu->removeAction(placeholder);
        placeholder->deleteLater();
    }
}

void SpellCheckView::replace(const Hit& hit, const QString& suggestion)
{
    // The word must still be where the menu found it.
    const QTextBlock block = m_box->document()->findBlockByNumber(hit.record);
    if (!block.isValid() || block.text().mid(hit.start, hit.length) != hit.word)
        return;
    m_box->replaceInRecord(hit.record, hit.start, hit.length, Cp1252::encode(suggestion));
}
