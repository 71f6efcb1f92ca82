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
    if (whenShown)
        whenShown();
    shown.append({kind, Filter, Flags, DialogTitle, FileName, InitDir});
    if (m_answers.isEmpty()) {
        m_report(QStringLiteral("nobody scripted this %1 dialog (last title \"%2\")").arg(nameOf(kind), DialogTitle));
        return false;
    }
    Answer a = m_answers.takeFirst();
    if (a.proposed) {
        if (FileName.isEmpty() || kind == Kind::Printer) {
            m_report(QStringLiteral("Return in the \"%1\" dialog, which proposes no name").arg(DialogTitle));
            return false;
        }
        a.path = FileName;
    }
    if (a.confirmed && kind != Kind::Printer) {
        FileName = a.path;
        FileTitle = QFileInfo(a.path).fileName();
    }
    return a.confirmed;
}
