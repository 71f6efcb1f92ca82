#pragma once

#include "core/MessageBoxes.h"

#include <QList>
#include <QStringList>

// Scripted questions and recorded errors.
class FakeMessageBoxes : public MessageBoxes
{
public:
    void answerYes() { m_answers.append(true); }
    void answerNo() { m_answers.append(false); }

    bool question(const QString& text) override;
    void error(const QString& text) override;

    QStringList questions;
    QStringList errors;
    int unexpected = 0; // questions asked with no answer queued (answered No)
    int pendingAnswers() const { return int(m_answers.size()); }

private:
    QList<bool> m_answers;
};
