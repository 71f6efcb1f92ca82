#include "FakeDialogComponent.h"

#include <QFileInfo>

namespace {

QString nameOf(FakeDialogComponent::Kind kind)
{
    switch (kind) {
    case FakeDialogComponent::Kind::Open:
        return QStringLiteral("open");
    case FakeDialogComponent::Kind::Save:
        return QStringLiteral("save");
    case FakeDialogComponent::Kind::Printer:
        return QStringLiteral("print");
    }
    return QString();
}

} // namespace

FakeDialogComponent::FakeDialogComponent(FaultReporter report) : m_report(std::move(report)) {}

FakeDialogComponent::~FakeDialogComponent()
{
    if (!m_answers.isEmpty())
        m_report(QStringLiteral("%1 scripted dialog answer(s) never used").arg(m_answers.size()));
}

void FakeDialogComponent::confirm(const QString& path)
{
    m_answers.append({true, path});
}

void FakeDialogComponent::cancel()
{
    m_answers.append({false, QString()});
}

void FakeDialogComponent::acceptProposed()
{
    m_answers.append({true, QString(), true});
}

bool FakeDialogComponent::showOpen()
{
    return answer(Kind::Open);
}

bool FakeDialogComponent::showSave()
{
    return answer(Kind::Save);
}

bool FakeDialogComponent::showPrinter()
{
    if (printDialog)
        printDialog();
    return answer(Kind::Printer);
}

bool FakeDialogComponent::answer(Kind kind)
{
    if (whenShown)
        whenShown();
    shown.append({kind, filter, flags, dialogTitle, fileName, initialFolder});
    if (m_answers.isEmpty()) {
        m_report(QStringLiteral("nobody scripted this %1 dialog (last title \"%2\")").arg(nameOf(kind), dialogTitle));
        return false;
    }
    Answer a = m_answers.takeFirst();
    if (a.proposed) {
        if (fileName.isEmpty() || kind == Kind::Printer) {
            m_report(QStringLiteral("Return in the \"%1\" dialog, which proposes no name").arg(dialogTitle));
            return false;
        }
        a.path = fileName;
    }
    if (a.confirmed && kind != Kind::Printer) {
        fileName = a.path;
        fileTitle = QFileInfo(a.path).fileName();
    }
    return a.confirmed;
}
