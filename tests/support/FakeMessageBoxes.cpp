#include "FakeMessageBoxes.h"

FakeMessageBoxes::FakeMessageBoxes(FaultReporter report) : m_report(std::move(report)) {}

FakeMessageBoxes::~FakeMessageBoxes()
{
    if (!m_answers.isEmpty())
        m_report(QStringLiteral("%1 scripted answer(s) to questions never used").arg(m_answers.size()));
}

MessageBoxes::Answer FakeMessageBoxes::question(const QString& text, Answer dismissed)
{
    questions.append(text);
    dismissals.append(dismissed);
    if (m_answers.isEmpty()) {
        m_report(QStringLiteral("a question came that nobody scripted: \"%1\"").arg(text));
        return dismissed;
    }
    switch (m_answers.takeFirst()) {
    case Reply::Yes:
        return Answer::Yes;
    case Reply::No:
        return Answer::No;
    case Reply::Escape:
    case Reply::CloseButton:
        break;
    }
    return dismissed;
}

void FakeMessageBoxes::error(const QString& text)
{
    if (whenError)
        whenError();
    errors.append(text);
}
