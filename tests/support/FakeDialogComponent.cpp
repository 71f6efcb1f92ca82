#include "FakeDialogComponent.h"

#include <QFileInfo>

void FakeDialogComponent::confirm(const QString& path)
{
    m_answers.append({true, path});
}

void FakeDialogComponent::cancel()
{
    m_answers.append({false, QString()});
}

bool FakeDialogComponent::ShowOpen()
{
    return answer(Kind::Open);
}

bool FakeDialogComponent::ShowSave()
{
    return answer(Kind::Save);
}

bool FakeDialogComponent::ShowPrinter()
{
    if (printDialog)
        printDialog();
    return answer(Kind::Printer);
}

bool FakeDialogComponent::answer(Kind kind)
{
    shown.append({kind, Filter, Flags, DialogTitle, FileName, InitDir});
    if (m_answers.isEmpty()) {
        ++unexpected;
        return false;
    }
    const Answer a = m_answers.takeFirst();
    if (a.confirmed && kind != Kind::Printer) {
        FileName = a.path;
        FileTitle = QFileInfo(a.path).fileName();
    }
    return a.confirmed;
}
