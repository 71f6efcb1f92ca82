#pragma once

#include <QAccessibleWidget>
#include <QVector>
#include <optional>

class HelpBrowser;

// What assistive technology reads of a help page. Qt offers a text browser to readers as one label without text;
// this one offers the page as a document. Its text is the page's text as a reader should hear it: a list item
// begins with its marker ("• ", "1. "), table cells are separated by a tab and rows by a new line, and none of the
// document's own marks (U+FDD0, U+FDD1, U+2028, U+2029, U+FFFC) gets through. The description names the link that
// has the keyboard focus.
class HelpBrowserAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit HelpBrowserAccessible(HelpBrowser* browser);

    // Makes every help browser use this interface; more calls do nothing.
    static void install();
    // A new page replaces the text: Qt's own report of the change would carry the text as the document holds it,
    // its marks included, so it is left out for this page (Qt makes it again once the page is set). Returns the
    // text a reader had, to report the change with; nothing while no reader listens.
    static std::optional<QString> quietPageChange(HelpBrowser* browser);
    // Once the page is set: tells assistive technology of the new text as a reader gets it.
    static void reportPageChange(HelpBrowser* browser, const QString& before);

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
    // Words and lines of the text read (a line is a paragraph, a list item or a table row); sentences as Qt finds
    // them.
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
    // The text read, with the document position each of its characters stands for.
    struct Reading
    {
        QString text;
        QVector<int> positions;
    };

    HelpBrowser* browser() const;
    Reading reading() const;
    int offsetOf(int position) const;
    int positionOf(int offset) const;
};
