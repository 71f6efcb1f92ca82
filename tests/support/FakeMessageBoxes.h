#pragma once

#include "ScriptFaults.h"
#include "core/MessageBoxes.h"

#include <QList>
#include <QStringList>
#include <functional>

// Scripted questions and recorded errors. A question with no answer queued is a fault (and dismissed); so is an
// answer still queued when the fake goes.
class FakeMessageBoxes : public MessageBoxes
{
public:
    // What the teacher does at a question: a button, the Escape key or the box's close button. The last two give
    // the answer the question has for a dismissal.
    enum class Reply { Yes, No, Escape, CloseButton };

    explicit FakeMessageBoxes(FaultReporter report = failRunningTest);
    ~FakeMessageBoxes() override;

    // Queue the answers to the next questions, in order.
    void answer(Reply reply) { m_answers.append(reply); }
    void answer(const QList<Reply>& replies) { m_answers.append(replies); }
    void answerYes() { answer(Reply::Yes); }
    void answerNo() { answer(Reply::No); }
    int pendingAnswers() const { return int(m_answers.size()); }

    Answer question(const QString& text, Answer dismissed) override;
    void error(const QString& text) override;

    // Runs when an error message is shown (to note what the program looked like then).
    std::function<void()> whenError;

    QStringList questions;
    QList<Answer> dismissals; // what each question answers for Escape and the close button
    QStringList errors;

private:
    QList<Reply> m_answers;
    FaultReporter m_report;
};
