#include "app/QtMessageBoxes.h"

#include "core/Messages.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>

namespace {

// A question box that tells a No apart from a dismissal. QMessageBox takes No for Escape and for its close button,
// the button that ends the question for it; this box notes that the teacher dismissed it instead.
class QuestionBox : public QMessageBox
{
public:
    QuestionBox(const QString& text, QWidget* parent)
        : QMessageBox(QMessageBox::Question, Messages::kQuestionTitle, text, QMessageBox::Yes | QMessageBox::No, parent)
    {
        setDefaultButton(QMessageBox::Yes);
    }

    bool dismissed() const { return m_dismissed; }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->matches(QKeySequence::Cancel))
            m_dismissed = true;
        QMessageBox::keyPressEvent(event);
    }

    // Only the close button and the window manager close the box this way: a clicked button ends it without
    // a close event.
    void closeEvent(QCloseEvent* event) override
    {
        m_dismissed = true;
        QMessageBox::closeEvent(event);
    }

private:
    bool m_dismissed = false;
};

} // namespace

MessageBoxes::Answer QtMessageBoxes::question(const QString& text, Answer dismissed)
{
    QuestionBox box(text, m_parent);
    const int button = box.exec();
    if (box.dismissed())
        return dismissed;
    return button == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

void QtMessageBoxes::error(const QString& text)
{
    QMessageBox::critical(m_parent, Messages::kErrorTitle, text, QMessageBox::Ok);
}
