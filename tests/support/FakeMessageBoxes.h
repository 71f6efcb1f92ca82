#pragma once

#include "ScriptFaults.h"
#include "core/MessageBoxes.h"

#include <QList>
#include <QStringList>

// Scripted questions and recorded errors. A question with no answer queued is a fault (and answered No); so is an
// answer still queued when the fake goes.
class FakeMessageBoxes : public MessageBoxes
{
public:
    enum class Reply { Yes, No };

    explicit FakeMessageBoxes(FaultReporter report = failRunningTest);
    ~FakeMessageBoxes() override;

    // Queue the answers to the next questions, in order.
    void answer(Reply reply) { m_answers.append(reply); }
    void answer(const QList<Reply>& replies) { m_answers.append(replies); }
    void answerYes() { answer(Reply::Yes); }
    void answerNo() { answer(Reply::No); }
    int pendingAnswers() const { return int(m_answers.size()); }

    bool question(const QString& text) override;
    void error(const QString& text) override;

    QStringList questions;
    QStringList errors;

private:
    QList<Reply> m_answers;
    FaultReporter m_report;
};
