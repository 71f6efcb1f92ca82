#include "FakeMessageBoxes.h"

FakeMessageBoxes::FakeMessageBoxes(FaultReporter report) : m_report(std::move(report)) {}

FakeMessageBoxes::~FakeMessageBoxes()
{
    if (!m_answers.isEmpty())
        m_report(QStringLiteral("%1 scripted answer(s) to questions never used").arg(m_answers.size()));
}

bool FakeMessageBoxes::question(const QString& text)
{
    questions.append(text);
    if (m_answers.isEmpty()) {
        m_report(QStringLiteral("a question came that nobody scripted: \"%1\"").arg(text));
        return false;
    }
    return m_answers.takeFirst() == Reply::Yes;
}

void FakeMessageBoxes::error(const QString& text)
{
    errors.append(text);
}
