#pragma once

#include "editor/LineMarks.h"
#include "spelling/SpellingCheck.h"

#include <QFutureWatcher>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QTextFormat>
#include <functional>
#include <memory>
#include <optional>

class GermanDictionary;
class QMenu;
class QThread;
class QTimer;
class RecordCheckView;
class WordListBox;

// Shows the spelling check in the word-list box: a wavy red line under every word the German dictionary does
// not know, a tooltip naming it with the suggestions, and the suggestions at the top of the box's context menu.
// The marks join the record checks' and, like them, never touch the document. Without a dictionary the check
// is off and shows nothing.
//
// Suggestions take from milliseconds to seconds, so they are sought off the event thread, one word at a time:
// the tooltip names the word at once and shows the suggestions when they are there; the context menu opens at
// once with a greyed entry saying it searches, which the suggestions replace when they arrive within kMenuWait
// (a busy machine may take that long), else one saying there are none.
class SpellCheckView : public QObject, public LineMarks
{
    Q_OBJECT

public:
    // The property that tells a spelling mark from the record checks' marks.
    static constexpr int kUnknownWordProperty = QTextFormat::UserProperty + 2;
    // How long an open context menu waits for suggestions, in milliseconds.
    static constexpr int kMenuWait = 2000;
    // How long typing must pause before the words not looked up yet are, in milliseconds.
    static constexpr int kLookupPause = 20;

    // Attaches to the box, whose record checks draw the marks; lives as long as the box.
    SpellCheckView(WordListBox* box, RecordCheckView* recordCheck);
    ~SpellCheckView() override;

    // Turns the check on with a dictionary, or off with null.
    void setDictionary(std::shared_ptr<const GermanDictionary> dictionary);

    // Loads the dictionary from the folders off the event thread and turns the check on once it is there;
    // loadFinished tells the outcome. A missing dictionary leaves the check off without a word.
    void loadDictionary(const QStringList& folders);
    // The same, started only once the box holds text: an empty list needs no dictionary, and a program that is
    // started and left alone never pays for one. Started at once when the box holds text already.
    void loadDictionaryWhenNeeded(const QStringList& folders);

    // The check itself; null while the check is off.
    SpellingCheck* check() const { return m_check.get(); }

    void addMarks(const QTextBlock& block, QList<QTextEdit::ExtraSelection>& selections) override;
    QString toolTipAt(const QPoint& pos, QRect& area) override;

    // Starts the search for a word's suggestions off the event thread, unless they are known or being
    // sought; suggestionsReady tells when they are there. Returns whether they are known already.
    bool seekSuggestions(const QString& word);

    // How suggestions are sought: SpellingCheck::find, which the view sets when it is made, unless a test puts a
    // search of its own in its place (one that takes as long as the test wants). Runs off the event thread.
    using Search = std::function<QStringList(const GermanDictionary&, const QString&)>;
    void setSearch(Search search) { m_find = std::move(search); }
    // How the words of the lines are looked up: SpellingCheck::isKnown, which the view sets when it is made, unless a
    // test counts the lookups. Taken by the check the next setDictionary() makes.
    void setLookup(SpellingCheck::Lookup lookup) { m_lookup = std::move(lookup); }

signals:
    void loadFinished(bool on);
    void suggestionsReady(const QString& word);

private:
    // An unknown word at a point of the viewport.
    struct Hit
    {
        int record = 0;
        int start = 0;
        int length = 0;
        QString word;
        QRect area;
    };

    std::optional<Hit> unknownWordAt(const QPoint& pos);
    void addSuggestions(QMenu* menu, const QPoint& pos);
    void replace(const Hit& hit, const QString& suggestion);
    void takeLoaded(std::shared_ptr<const GermanDictionary> dictionary);
    void startSearch(const QString& word);
    void searchFinished();
    void fillMenu(QMenu* menu, QAction* placeholder, const Hit& hit, const QStringList& suggestions);

    WordListBox* m_box;
    QPointer<RecordCheckView> m_recordCheck;
    std::unique_ptr<SpellingCheck> m_check;
    std::unique_ptr<QThread> m_loader;
    QMetaObject::Connection m_waitingForText;

    // The search running, for which word, and the word asked for after it (only the last one asked waits).
    std::unique_ptr<QFutureWatcher<QStringList>> m_search;
    QString m_searchedWord;
    QString m_nextWord;
    // Where the last spelling tooltip was asked for, to show it again once its suggestions are there.
    QPoint m_toolTipPos;
    QString m_toolTipWord;
    Search m_find;
    SpellingCheck::Lookup m_lookup;
    // Looking words up in the dictionary waits for a pause in typing: a key shows its letter without it.
    QTimer* m_lookupLater;
    bool m_lookingUp = false;
    // The lines marked from memory alone since the last lookup: the lookup marks only them again.
    QSet<int> m_notLookedUp;
};
