#pragma once

#include "editor/LineMarks.h"
#include "editor/RecordCheck.h"

#include <QObject>
#include <QTextFormat>
#include <memory>

class QPlainTextEdit;
class QTextBlock;

// Shows the record checks in the word-list box: a soft background under what is wrong and a tooltip that
// names it. It never touches the document's text or formats, so the box sees no change from it; the marks
// are extra selections, made for the lines in view only.
class RecordCheckView : public QObject
{
    Q_OBJECT

public:
    // The property of a mark's format that holds its RecordCheck::Problem.
    static constexpr int kProblemProperty = QTextFormat::UserProperty + 1;

    // Attaches to the box and lives as long as it does.
    explicit RecordCheckView(QPlainTextEdit* box);
    ~RecordCheckView() override;

    // Problems of a line of the box, duplicates included; none for the empty box.
    RecordCheck::Problems problemsAt(int blockNumber) const;
    // The tooltip over that line, empty when nothing is wrong.
    QString toolTipAt(int blockNumber) const;
    // How often the record is in the list.
    int occurrences(const QString& record) const;

    // Number of times a line has been looked at for a change since the view was attached.
    int blocksChecked() const { return m_blocksChecked; }

    // Marks the lines now in view.
    void refresh();

    // Another check's marks, drawn and explained with these; null for none. Not owned.
    void setMoreMarks(LineMarks* marks);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Index;
    class BlockCheck;

    const BlockCheck* checked(const QTextBlock& block) const;
    void checkBlock(QTextBlock block, const QString& text);
    void checkBulk(QTextBlock block, const QTextBlock& last);
    static constexpr int kBulkBlocks = 32;
    void onContentsChange(int position, int removed, int added);
    bool showToolTip(const QPoint& pos, const QPoint& globalPos);
    void addMoreMarks(const QTextBlock& block, QList<QTextEdit::ExtraSelection>& selections) const;
    void addMoreToolTip(const QPoint& pos, QString& text, QRect& area) const;

    QPlainTextEdit* m_box;
    QWidget* m_viewport;
    std::shared_ptr<Index> m_index;
    int m_blocksChecked = 0;
    LineMarks* m_moreMarks = nullptr;
};
