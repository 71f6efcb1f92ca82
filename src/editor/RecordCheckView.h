#pragma once

#include "editor/LineMarks.h"
#include "editor/RecordCheck.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QSize>
#include <QTextEdit>
#include <QTextFormat>
#include <vector>

class QTextBlock;
class WordListBox;

// Shows the record checks in the word-list box: a soft background under what is wrong and a tooltip that
// names it. It never touches the document's text or formats, so the box sees no change from it; the marks
// are made for the lines in view only, and the box draws them (WordListBox::setMarks).
//
// What it keeps per line is small and holds no copy of the text: a 64-bit hash of each line in one flat array
// (for the duplicate index, and to take a line out of it when it changes), and the line's problems in the text
// block's user state once the line has been in view.
class RecordCheckView : public QObject
{
    Q_OBJECT

public:
    // The property of a mark's format that holds its RecordCheck::Problem.
    static constexpr int kProblemProperty = QTextFormat::UserProperty + 1;

    // The hash of a line's text for the duplicate index, computed once for every line a change reaches.
    using LineHash = quint64 (*)(QStringView line);
    // The program's hash; a test may give one that collides or counts.
    static quint64 lineHash(QStringView line);

    // Attaches to the box and lives as long as it does. Lines with the same hash are compared in the
    // document before they count as the same record, so any hash gives the right marks.
    RecordCheckView(WordListBox* box, LineHash hash);
    ~RecordCheckView() override;

    // Problems of a line of the box, duplicates included; none for the empty box.
    RecordCheck::Problems problemsAt(int blockNumber) const;
    // The tooltip over that line, empty when nothing is wrong.
    QString toolTipAt(int blockNumber) const;
    // How often the record is in the list.
    int occurrences(const QString& record) const;
    // The record checks' marks of a line of the box, as they are drawn when the line is in view.
    QList<QTextEdit::ExtraSelection> recordMarksAt(int blockNumber) const;

    // Marks the lines now in view, each of them afresh. Safe to call while a refresh runs: that one then starts
    // over once it is done.
    void refresh();
    // Marks these lines again where they are in view (all lines in view when they may have moved).
    void refreshLines(const QSet<int>& numbers);

    // What the box's accessible description says: what is wrong with the record the caret is in, in the tooltip's
    // words, then the number of records.
    QString caretDescription() const;

    // Another check's marks, drawn and explained with these; null for none. Not owned.
    void setMoreMarks(LineMarks* marks);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Lines of the list that share one hash.
    struct Entry
    {
        int lines = 0;
        // Known to hold one and the same text; forgotten whenever a line joins or leaves.
        bool sameText = false;
    };

    // The marks of one line in view, as the box shows them.
    struct ShownLine
    {
        int rows = 0; // the rows of the box the line takes
        QList<QTextEdit::ExtraSelection> marks;
    };

    // After a change of the text: marks again only the lines in view that it touched, or whose duplicates it
    // changed; all of them when the lines in view may have moved.
    void refreshChanged();
    void markChanged();
    void markView();
    // The box reports every repaint of its view, and how far it scrolled; a view that moved is marked afresh.
    void onUpdateRequest(const QRect& rect, int dy);
    bool viewMoved() const;
    // Whether the marks are those of the lines the viewport shows now.
    bool showsLinesInView() const;
    QList<QTextEdit::ExtraSelection> marksOf(const QTextBlock& block, int number) const;
    QList<QTextEdit::ExtraSelection> recordMarksOf(const QTextBlock& block, int number) const;
    bool touched(int number) const;
    // Hands the marks to the box.
    void show();
    void forgetTouched();
    // Tells assistive technology of the caret's record and the count, when either changed.
    void describeCaret();

    quint64 hashOf(QStringView line) const;
    void checkBlock(QTextBlock block, int number, QStringView text);
    void checkBulk(QTextBlock block, int number, int count);
    static constexpr int kBulkBlocks = 32;
    void onContentsChange(int position, int removed, int added);
    void forget(quint64 hash);
    RecordCheck::Problems problemsOf(const QTextBlock& block, int number) const;
    RecordCheck::Problems faultsOf(const QTextBlock& block) const;
    int occurrencesAt(const QTextBlock& block, int number) const;
    int countLines(quint64 hash, const QString& text) const;
    bool showToolTip(const QPoint& pos, const QPoint& globalPos);
    void addMoreMarks(const QTextBlock& block, QList<QTextEdit::ExtraSelection>& selections) const;
    void addMoreToolTip(const QPoint& pos, QString& text, QRect& area) const;

    WordListBox* m_box;
    QWidget* m_viewport;
    LineHash m_hash;
    // Per line of the box, in order: the hash of its text as last checked, 0 for an empty line.
    std::vector<quint64> m_lineHashes;
    // Nonempty lines by hash.
    mutable QHash<quint64, Entry> m_index;
    LineMarks* m_moreMarks = nullptr;

    // The lines in view as last marked, from the line numbered m_firstShown on; -1 for none. Invalid once lines
    // came or went, which moves the lines after them.
    int m_firstShown = -1;
    std::vector<ShownLine> m_shown;
    bool m_shownValid = false;
    // Where the view stood when the lines were last marked: the scroll bar's value and the viewport's size.
    int m_shownTop = -1;
    QSize m_shownSize;
    // A refresh is running; one asked for meanwhile makes it start over.
    bool m_refreshing = false;
    bool m_refreshAgain = false;
    // Since the lines were last marked: the lines a change covered, and the hashes of the texts that left or joined
    // the list, whose lines may have become or stopped being duplicates.
    QSet<int> m_touchedLines;
    QSet<quint64> m_touchedHashes;
};
