#include "FakeMessageBoxes.h"

bool FakeMessageBoxes::question(const QString& text)
{
    questions.append(text);
    if (m_answers.isEmpty()) {
        ++unexpected;
        return false;
    }
    return m_answers.takeFirst();
}

void FakeMessageBoxes::error(const QString& text)
{
    errors.append(text);
}
