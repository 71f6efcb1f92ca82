#pragma once

#include <QAccessibleWidget>

class WordListBox;

// What assistive technology reads of the word-list box. Qt's own interface for a plain text edit gives every word
// the same text attributes and reads a wrapped record as two lines; this one tells the marks and reads by record.
//
// The marks are text attributes, "name:value" pairs separated by ';' as AT-SPI passes them on:
//   invalid:spelling             a word the dictionary does not know (what readers announce as misspelt)
//   velmo-mark:<names>           the record checks' marks, several names separated by spaces:
//                                duplicate, too-long, empty, only-spaces, leading-space, trailing-space,
//                                double-space, foreign-character
// A stretch without a mark has no attribute.
class WordListBoxAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit WordListBoxAccessible(WordListBox* box);

    // Makes every word-list box use this interface; more calls do nothing.
    static void install();

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    // A line (and a sentence, a paragraph) is a record, however many rows of the box it takes, with its line break.
    // A word runs from its first letter to the next word's, as AT-SPI readers ask for it (its boundary "word
    // start"): the spaces or line break after it belong to it. Also at the end of the text (see TextBoundaries).
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                             int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                            int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    WordListBox* box() const;
};
